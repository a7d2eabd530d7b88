// The air window's "Export ONE Record...": the open declaration written as
// a ONE Record JSON-LD document (core/air/one_record.h) to a file the user
// chooses; an unsigned declaration is refused with the core's message.

#include "core/air/air_declaration.h"
#include "core/air/one_record.h"
#include "core/data/output_file.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/shell/error_guard.h"

#include <QDir>
#include <QFileDialog>

namespace vantrel::ui {

void AirDeclarationWindow::ExportOneRecord()
{
    air::AirDeclaration& dec = declaration();
    runGuarded(dec.prompter(), [&] {
        const QByteArray document = air::ExportOneRecord(dec);
        const QString suggested = QDir::home().filePath(QStringLiteral("Declaration %1.jsonld").arg(dec.id()));
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export ONE Record"), suggested,
                                                          QStringLiteral("ONE Record JSON-LD (*.jsonld *.json)"));
        if (path.isEmpty())
            return;
        data::OutputFile file(path);
        file.device().write(document);
        file.commit();
    });
}

} // namespace vantrel::ui
