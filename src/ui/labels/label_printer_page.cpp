/*
 * A preferences page that chooses where labels go: no label printer, one of the CUPS queues this
 * computer reports, or PNG files in a folder. Each combo item carries its kind under kKindRole
 * and, for queues, the queue name under kQueueRole; item 0 is always "none" and the PNG choice is
 * always last. showChoice maps the stored destination onto the combo, chosen() maps the combo and
 * folder back into a LabelDestination, check() rejects a PNG choice without a folder, and store()
 * writes the choice. addLabelPrinterPage hands check and store to the preferences dialog, while
 * Test Print uses the shown choice before anything is stored.
 */
#include "ui/labels/label_printer_page.h"

#include "core/base/prompter.h"
#include "core/labels/label_printer_choice.h"
#include "label_output/cups_label_output.h"
#include "label_output/label_station.h"
#include "label_output/png_label_output.h"
#include "ui/shell/preferences_form.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

using labels::LabelDestination;

// The combo box keeps each item's kind and queue name.
constexpr int kKindRole = Qt::UserRole;
// kKindRole equals Qt::UserRole, the role that addItem's second argument fills, so each addItem
// call sets the kind directly.
constexpr int kQueueRole = Qt::UserRole + 1;

const QString kPngChoice = QStringLiteral("PNG files in a folder");

} // namespace

LabelPrinterPage::LabelPrinterPage(const data::Settings& settings, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_prompter(prompter)
{
    setObjectName(QStringLiteral("LabelPrinterPage"));
    // Server and queues are read once here; a queue added later only appears when the page is
    // built again.
    const QString server = labels::cupsServerName();
    const std::vector<labels::CupsQueue> queues = labels::listCupsQueues();

    auto* intro = new QLabel(this);
    intro->setWordWrap(true);
    intro->setText(
        queues.empty()
            ? QStringLiteral("Labels print on a CUPS print queue of this computer, or are written as PNG files into a "
                             "folder. The print server %1 has no queue: set up the label printer in the system's "
                             "printer settings, or choose PNG files.")
                  .arg(server)
            : QStringLiteral("Labels print on a CUPS print queue of this computer (print server %1), or are written "
                             "as PNG files into a folder. Every workstation of the installation uses this choice.")
                  .arg(server));

    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("LabelPrinterBox"));
    m_printer->addItem(QStringLiteral("(no label printer)"), int(LabelDestination::Kind::None));
    for (const labels::CupsQueue& queue : queues) {
        QString caption = queue.name;
        // The description is appended only when it adds something, giving "name — description".
        if (!queue.description.isEmpty() && queue.description != queue.name)
            caption += QStringLiteral(" \u2014 ") + queue.description;
        m_printer->addItem(caption, int(LabelDestination::Kind::Queue));
        // The bare queue name is kept apart from the caption, so chosen() returns the name without
        // the description.
        m_printer->setItemData(m_printer->count() - 1, queue.name, kQueueRole);
    }
    m_printer->addItem(kPngChoice, int(LabelDestination::Kind::PngFolder));
    // Long model names do not widen the dialog; the list shows them whole.
    m_printer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the combo reserves room for 28 characters instead of the longest caption.
    m_printer->setMinimumContentsLength(28);

    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("LabelFolderEdit"));
    m_folder->setPlaceholderText(QStringLiteral("The folder that receives the label pictures"));
    m_browse = new QPushButton(QStringLiteral("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("LabelFolderButton"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);

    auto* form = new QFormLayout;
    auto* printerCaption = new QLabel(QStringLiteral("&Label printer:"), this);
    printerCaption->setBuddy(m_printer);
    form->addRow(printerCaption, m_printer);
    auto* folderCaption = new QLabel(QStringLiteral("PNG f&older:"), this);
    folderCaption->setBuddy(m_folder);
    form->addRow(folderCaption, folderRow);

    m_test = new QPushButton(QStringLiteral("&Test Print"), this);
    m_test->setObjectName(QStringLiteral("TestPrintButton"));
    m_test->setToolTip(QStringLiteral("Print one test label to the label printer shown (before it is stored)"));
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(m_test);
    testRow->addStretch();
    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("TestPrintOutcome"));
    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(testRow);
    layout->addWidget(m_outcome);
    layout->addStretch();

    connect(m_printer, &QComboBox::currentIndexChanged, this, [this] { updateControls(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(m_test, &QPushButton::clicked, this, [this] { testPrint(); });
    showChoice(labels::storedLabelDestination(settings));
}

void LabelPrinterPage::showChoice(const LabelDestination& destination)
{
    int index = 0;
    switch (destination.kind) {
    case LabelDestination::Kind::None:
        break;
    case LabelDestination::Kind::Queue:
        // Looks the stored queue up by name under kQueueRole, not by caption.
        index = m_printer->findData(destination.target, kQueueRole);
        if (index < 0) {
            // A stored queue the server does not list stays the choice, marked.
            m_printer->insertItem(1, QStringLiteral("%1 (not found on the print server)").arg(destination.target),
                                  int(LabelDestination::Kind::Queue));
            m_printer->setItemData(1, destination.target, kQueueRole);
            index = 1;
        }
        break;
    case LabelDestination::Kind::PngFolder:
        index = m_printer->count() - 1;
        // Shown with native separators; chosen() converts them back.
        m_folder->setText(QDir::toNativeSeparators(destination.target));
        break;
    }
    m_printer->setCurrentIndex(index);
    updateControls();
}

void LabelPrinterPage::updateControls()
{
    // The folder and Browse controls only apply to the PNG choice.
    const bool png = m_printer->currentData(kKindRole).toInt() == int(LabelDestination::Kind::PngFolder);
    m_folder->setEnabled(png);
    m_browse->setEnabled(png);
    // Test Print is enabled for PNG even with an empty folder; testPrint then stops at check().
    m_test->setEnabled(m_printer->currentData(kKindRole).toInt() != int(LabelDestination::Kind::None));
}

LabelDestination LabelPrinterPage::chosen() const
{
    switch (LabelDestination::Kind(m_printer->currentData(kKindRole).toInt())) {
    case LabelDestination::Kind::None:
        return {};
    case LabelDestination::Kind::Queue:
        return LabelDestination::queue(m_printer->currentData(kQueueRole).toString());
    case LabelDestination::Kind::PngFolder:
        // An empty folder still yields a PNG destination, with an empty target, so check() can
        // report it.
        if (m_folder->text().trimmed().isEmpty())
            return LabelDestination{LabelDestination::Kind::PngFolder, {}};
        // A relative entry is made absolute against the working directory and cleaned, so
        // "labels/../out" becomes the absolute path of "out".
        return LabelDestination::pngFolder(
            QDir::cleanPath(QDir(QDir::fromNativeSeparators(m_folder->text().trimmed())).absolutePath()));
    }
    return {};
}

std::optional<QString> LabelPrinterPage::check() const
{
    if (chosen().kind == LabelDestination::Kind::PngFolder && chosen().target.isEmpty())
        return QStringLiteral("Choose the folder that receives the label pictures (General \u25B8 Label Printer), "
                              "or another label printer.");
    return std::nullopt;
}

void LabelPrinterPage::store() const
{
    labels::storeLabelDestination(m_settings, chosen());
}

QString LabelPrinterPage::outcome() const
{
    return m_outcome->text();
}

void LabelPrinterPage::chooseFolder()
{
    // The folder dialog opens at the typed folder, or at the home directory when none is typed.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Folder for the Label Pictures"),
                                                             m_folder->text().isEmpty() ? QDir::homePath()
                                                                                        : m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

bool LabelPrinterPage::testPrint()
{
    // The same rule as the preferences dialog's check, shown as information instead of printing.
    if (const std::optional<QString> message = check()) {
        m_prompter.ShowInfo(*message);
        return false;
    }
    const LabelDestination destination = chosen();
    m_outcome->clear();
    // The label environment comes from a station built for the shown destination, so the test uses
    // the unstored choice.
    const labels::LabelStation station(destination);
    const labels::LabelRunReport report = labels::PrintTestLabel(station.environment(m_prompter), destination);
    // A run that did not complete, or completed without printing any label, counts as a failure.
    if (!report.completed || report.printed.empty()) {
        m_outcome->setText(QStringLiteral("The test label could not be printed to %1.")
                               .arg(labels::describeLabelDestination(destination)));
        return false;
    }
    QString text;
    if (destination.kind == LabelDestination::Kind::Queue)
        text = QStringLiteral("A test label went to the CUPS queue \"%1\" of the print server %2.")
                   .arg(destination.target, labels::cupsServerName());
    else
        text = QStringLiteral("A test label was written to the PNG folder %1 as %2.")
                   .arg(QDir::toNativeSeparators(destination.target), labels::lastPngLabelFile(destination.target));
    m_outcome->setText(text);
    m_prompter.ShowInfo(text);
    return true;
}

// Registers the page under General with two callbacks, one for check and one for store, both
// calling the page through the captured pointer.
LabelPrinterPage* addLabelPrinterPage(PreferencesDialog& dialog, const data::Settings& settings, Prompter& prompter)
{
    auto* page = new LabelPrinterPage(settings, prompter);
    dialog.addGeneralPage(page, QStringLiteral("Label Printer"),
                          {[page] { return page->check(); }, [page] { page->store(); }});
    return page;
}

} // namespace vantrel::ui
