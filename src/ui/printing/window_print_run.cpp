/*
 * Starts a declaration print run for a child window and reports how it ended. It does nothing
 * while the window already marks a run in progress, and it warns when the report engine factory is
 * missing. Otherwise it marks the window busy for the length of the run with a scoped guard and
 * builds the print services from the scripted dialogs or the GUI ones. It then shows the PDF files
 * written, or the error raised. The result goes into the caller's last, which is reset to empty on
 * error.
 */
#include "ui/printing/window_print_run.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/documents_folder.h"
#include "ui/printing/gui_print_dialogs.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vantrel::ui {

namespace {

// Keeps the window from closing while a run is in progress.
class PrintingGuard {
public:
    // The flag is set on construction and cleared in the destructor, so every way out of the run
    // clears it, a thrown Error included; copying is forbidden so one guard clears it once.
    explicit PrintingGuard(ChildWindow& form) : m_form(form) { m_form.SetPrintInProgress(true); }
    ~PrintingGuard() { m_form.SetPrintInProgress(false); }
    PrintingGuard(const PrintingGuard&) = delete;
    PrintingGuard& operator=(const PrintingGuard&) = delete;

private:
    ChildWindow& m_form;
};

// Where a run wrote its PDF files: the declaration's by its path, the others beside it by their names.
QString writtenFilesText(const QStringList& files)
{
    QStringList lines;
    QStringList others = files;
    // The first file ending in " - DEC.pdf" (in any case) is the declaration; it is named by its
    // full path, and the other files are listed under it by file name only.
    const auto declaration = std::find_if(files.cbegin(), files.cend(), [](const QString& file) {
        return file.endsWith(QLatin1String(" - DEC.pdf"), Qt::CaseInsensitive);
    });
    if (declaration != files.cend()) {
        lines << QStringLiteral("The declaration was written to %1.").arg(QDir::toNativeSeparators(*declaration));
        others.removeOne(*declaration);
        if (!others.isEmpty())
            lines << QStringLiteral("Beside it:");
    } else {
        // Without a declaration, the folder of the first file heads the list; the caller calls
        // this only when files is not empty, so front() has an element.
        lines << QStringLiteral("Written to %1:").arg(QDir::toNativeSeparators(QFileInfo(files.front()).absolutePath()));
    }
    for (const QString& file : others)
        lines << QStringLiteral("  ") + QFileInfo(file).fileName();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void runDeclarationPrint(ChildWindow& window, printing::PrintDialogs* scripted, printing::PrintResult& last,
                         const DeclarationPrint& print)
{
    if (window.PrintInProgress())
        return;
    if (!window.reports().createEngine) {
        window.prompter().ShowWarning(
            QStringLiteral("The report project \"ShipDec.rav\" was not found; nothing can be printed."));
        return;
    }
    PrintingGuard guard(window);
    const QString documents = data::DocumentsFolder();
    GuiPrintDialogs gui(&window, window.settings(), window.prompter(), documents, print.shown);
    // Scripted dialogs, when given, take the place of the GUI ones; the GUI dialogs are built
    // either way.
    const printing::PrintServices services{scripted ? *scripted : gui, window.reports().createEngine,
                                         window.reports().pictureFolder, documents, QDate::currentDate()};
    try {
        last = print.run(services);
        if (!last.files.isEmpty())
            window.prompter().ShowInfo(writtenFilesText(last.files), QStringLiteral("PDF File"));
    } catch (const Error& error) {
        // On error the caller's last result is cleared, so it never holds a partial run.
        last = {};
        window.prompter().ShowWarning(error.message());
    }
}

} // namespace vantrel::ui
