/*
 * Shows the print archive's entries for one declaration number in a read-only tree and lets the
 * user save or remove the selected entry. The number comes from the declarationID callback on
 * every refresh, so the list follows whichever declaration the owner holds at that moment. Scope
 * chooses between printing::OwnPrintedCopies and all PrintArchive entries under the number. Each
 * row keeps its archive entry id in column 0's user data, and selectedEntry reads it back for both
 * buttons. showPrintedCopiesDialog puts one list in a modal dialog with the EveryCopyOfTheNumber
 * scope.
 */
#include "ui/declaration/printed_copies_list.h"

#include "core/base/errors.h"
#include "core/data/output_file.h"
#include "core/data/print_archive.h"
#include "core/printing/printed_copies.h"
#include "ui/shell/error_guard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

PrintedCopiesList::PrintedCopiesList(data::Connection& customer, Prompter& prompter, TransportMode mode,
                                     std::function<int()> declarationID, QWidget* parent, Scope scope)
    : QWidget(parent), m_customer(customer), m_prompter(prompter), m_mode(mode), m_declarationID(std::move(declarationID)),
      m_scope(scope)
{
    setObjectName(QStringLiteral("PrintedCopies"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("PrintedCopiesList"));
    m_list->setHeaderLabels({QStringLiteral("Printed"), QStringLiteral("User"), QStringLiteral("Document"),
                             QStringLiteral("Destination"), QStringLiteral("Printed For"), QStringLiteral("Declaration"),
                             QStringLiteral("Kept Until"),
                             QStringLiteral("SHA-256")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    // Column widths come from sample texts measured in the widget's font, plus padding. The
    // SHA-256 column gets no width and takes the remaining space.
    const QFontMetrics metrics = fontMetrics();
    m_list->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("2026-12-13 10:02")) + 24);
    m_list->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("XXXXXXXXXXXX")) + 16);
    m_list->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("ERF (01) UN1203")) + 24);
    m_list->setColumnWidth(3, metrics.horizontalAdvance(QStringLiteral("printer Shipping-Laser-2")) + 24);
    m_list->setColumnWidth(4, metrics.horizontalAdvance(QStringLiteral("Waybill 014-12345675, Ref R-1234")) + 24);
    m_list->setColumnWidth(5, metrics.horizontalAdvance(QStringLiteral("signed 2026-12-13 by Mary Keller/DG Officer at Montreal")) + 24);
    m_list->setColumnWidth(6, metrics.horizontalAdvance(QStringLiteral("2029-12-13")) + 24);
    m_save = new QPushButton(QStringLiteral("&Save Copy As..."), this);
    m_save->setObjectName(QStringLiteral("SaveCopyButton"));
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("RemoveCopyButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_remove);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &PrintedCopiesList::saveSelectedAs);
    connect(m_remove, &QPushButton::clicked, this, &PrintedCopiesList::removeSelected);
    // Both buttons follow the selection: they are enabled only while a row with a non-zero id is
    // selected.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        m_save->setEnabled(selectedEntry() != 0);
        m_remove->setEnabled(selectedEntry() != 0);
    });
    // Fills the list at once, so declarationID is called during construction.
    refresh();
}

void PrintedCopiesList::refresh()
{
    m_list->clear();
    // An empty callback counts as 0, and 0 leaves the list empty.
    const int id = m_declarationID ? m_declarationID() : 0;
    if (id != 0) {
        try {
            const std::vector<data::ArchiveEntry> copies = m_scope == Scope::Own
                                                               ? printing::OwnPrintedCopies(m_customer, m_mode, id)
                                                               : data::PrintArchive(m_customer).entries(m_mode, id);
            for (const data::ArchiveEntry& e : copies) {
                auto* item = new QTreeWidgetItem(
                    m_list, {e.printedOn.toString(QStringLiteral("yyyy-MM-dd HH:mm")), e.logonID, e.document,
                             e.destination, e.reference, e.state, e.retainUntil.toString(Qt::ISODate), e.sha256});
                // The archive id is kept on the row, so saving and removing never have to parse
                // the row's texts.
                item->setData(0, Qt::UserRole, e.id);
                // Tooltips show the full text of the wide columns, which the view can cut short.
                item->setToolTip(3, e.destination);
                item->setToolTip(4, e.reference);
                item->setToolTip(5, e.state);
                item->setToolTip(7, e.sha256);
            }
        } catch (const DatabaseError&) {
            // An archive that cannot be read leaves the list empty; the declaration works on.
        }
    }
    // After the refill nothing is selected, so both buttons start disabled.
    m_save->setEnabled(false);
    m_remove->setEnabled(false);
}

int PrintedCopiesList::selectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // With single selection there is at most one item. An empty selection gives 0, which the
    // callers treat as no entry.
    return selected.isEmpty() ? 0 : selected.front()->data(0, Qt::UserRole).toInt();
}

void PrintedCopiesList::removeSelected()
{
    const int id = selectedEntry();
    if (id == 0)
        return;
    // A refused or failed removal is shown through runGuarded, and the list is reloaded either
    // way.
    runGuarded(m_prompter, [&] { data::PrintArchive(m_customer).remove(id); });
    refresh();
}

void PrintedCopiesList::saveSelectedAs()
{
    const int id = selectedEntry();
    if (id == 0)
        return;
    runGuarded(m_prompter, [&] {
        const data::PrintArchive archive(m_customer);
        // The entry is read again by its id instead of being taken from the row. An id the archive
        // no longer holds stops with a message.
        const std::optional<data::ArchiveEntry> e = archive.entry(id);
        if (!e)
            throw RuleError(QStringLiteral("The archive holds no entry %1.").arg(id));
        const QByteArray bytes = archive.content(*e);
        // The stored bytes are hashed and compared with the hash recorded at print time before any
        // path is asked for, so a changed copy is never written out.
        if (data::archiveHash(bytes) != e->sha256)
            throw RuleError(QStringLiteral("The archived copy %1 changed since it was printed; it is not written out.")
                                .arg(id));
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Copy As"),
                                                          QDir::home().filePath(e->fileName));
        // An empty path means the file dialog was cancelled. Returning from the lambda writes
        // nothing.
        if (path.isEmpty())
            return;
        data::OutputFile file(path);
        file.device().write(bytes);
        // The bytes go through data::OutputFile, which is committed only after the write.
        file.commit();
    });
}

void showPrintedCopiesDialog(QWidget* parent, data::Connection& customer, Prompter& prompter, TransportMode mode,
                             int declarationID)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintedCopiesDialog"));
    dialog.setWindowTitle(QStringLiteral("Printed Copies of %1 Declaration %2").arg(transportModeName(mode)).arg(declarationID));
    auto* layout = new QVBoxLayout(&dialog);
    // The number is captured by value, so this list always shows the same number.
    auto* copies = new PrintedCopiesList(customer, prompter, mode, [declarationID] { return declarationID; }, &dialog,
                                         PrintedCopiesList::Scope::EveryCopyOfTheNumber);
    layout->addWidget(copies);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(close, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(close);
    // Wide enough for every column and the whole hash.
    int width = copies->fontMetrics().horizontalAdvance(QString(64, QLatin1Char('8'))) + 60;
    for (int column = 0; column < 7; ++column)
        width += copies->list()->columnWidth(column);
    dialog.resize(width, 320);
    // Modal. The list is a child of the stack dialog and is deleted with it when the function
    // returns.
    dialog.exec();
}

} // namespace vantrel::ui
