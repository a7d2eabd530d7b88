// The packing pages of the ocean window's "&DG Details" page: the limited
// quantity page, the packagings of the current line's instruction with the
// number of packages, and the panels that follow the current line.

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_view.h"
#include "ui/ocean/ship_dec_imo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

using ocean::OceanPage;
namespace PackingLineCol = ocean::OceanLineColumn;

namespace {

// These values are the tab indexes given by the order in which buildPackingPages adds the tabs;
// refreshLinePanels enables and selects tabs by them.
enum PackingPage { kLtdQtyPage = 0, kPackingPage = 1, kIbcPage = 2, kTankPage = 3 };

} // namespace

// Builds four tabs. The LTD QTY and Packing tabs each have their own segregation label and list,
// stored at index 0 and 1 of the issue arrays. The IBC and Tank tabs stay disabled. The packing
// choice is also registered as a pending edit, so saving or leaving the line applies it or
// refuses.
QWidget* OceanDeclarationWindow::buildPackingPages()
{
    m_packingPages = new QTabWidget(this);
    m_packingPages->setObjectName(QStringLiteral("PackingPages"));
    m_packingPages->setMinimumWidth(330);
    m_packingPages->setMaximumWidth(380);
    const auto issues = [this](QWidget* owner, QVBoxLayout* into, int index) {
        auto* label = new QLabel(QStringLiteral("Segregation Issues"), owner);
        label->setObjectName(QStringLiteral("SegregationLabel%1").arg(index));
        auto* list = new QListWidget(owner);
        list->setObjectName(QStringLiteral("SegregationIssues%1").arg(index));
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        into->addWidget(label);
        into->addWidget(list, 1);
        m_issueLabels[std::size_t(index)] = label;
        m_issueLists[std::size_t(index)] = list;
    };

    auto* ltdQty = new QWidget(m_packingPages);
    ltdQty->setObjectName(QStringLiteral("LtdQtyPage"));
    auto* ltdLayout = new QVBoxLayout(ltdQty);
    // The limit text starts from an empty value; refreshLinePanels sets the value of the current
    // line.
    m_limitPerInner = new QLabel(ocean::LimitPerInnerText(QString()), ltdQty);
    m_limitPerInner->setObjectName(QStringLiteral("LimitPerInnerLabel"));
    ltdLayout->addWidget(m_limitPerInner);
    ltdLayout->addWidget(new QLabel(ocean::kLimitPerOuter, ltdQty));
    issues(ltdQty, ltdLayout, 0);
    m_packingPages->addTab(ltdQty, QStringLiteral("LTD &QTY"));

    auto* packing = new QWidget(m_packingPages);
    packing->setObjectName(QStringLiteral("PackingPage"));
    auto* packingLayout = new QVBoxLayout(packing);
    auto* form = new QFormLayout;
    const auto combo = [&](const QString& caption, const char* name) {
        auto* box = new QComboBox(packing);
        box->setObjectName(QLatin1String(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(14);
        auto* label = new QLabel(caption, packing);
        label->setBuddy(box);
        form->addRow(label, box);
        return box;
    };
    m_inner = combo(QStringLiteral("Inner:"), "InnerCombo");
    m_outer = combo(QStringLiteral("&Outer:"), "OuterCombo");
    m_single = combo(QStringLiteral("&Single:"), "SingleCombo");
    // activated is emitted only on user choice and not on setCurrentIndex, so the clearing done in
    // packagingChosen does not feed back into it.
    connect(m_outer, &QComboBox::activated, this, [this] { packagingChosen(m_outer); });
    connect(m_single, &QComboBox::activated, this, [this] { packagingChosen(m_single); });
    connect(m_inner, &QComboBox::activated, this, [this] { packagingChosen(m_inner); });
    auto* packagesRow = new QHBoxLayout;
    m_packages = new QSpinBox(packing);
    m_packages->setObjectName(QStringLiteral("PackagesSpin"));
    // A value of 0 means no packages and keeps Apply disabled.
    m_packages->setRange(0, ocean::kMaxPackages);
    m_packages->setGroupSeparatorShown(true);
    connect(m_packages, &QSpinBox::valueChanged, this, &OceanDeclarationWindow::updateApply);
    m_apply = new QPushButton(QStringLiteral("App&ly"), packing);
    m_apply->setObjectName(QStringLiteral("ApplyButton"));
    connect(m_apply, &QPushButton::clicked, this, &OceanDeclarationWindow::ApplyPackaging);
    packagesRow->addWidget(m_packages, 1);
    packagesRow->addWidget(m_apply);
    auto* packagesLabel = new QLabel(QStringLiteral("No. of Packages:"), packing);
    packagesLabel->setBuddy(m_packages);
    form->addRow(packagesLabel, packagesRow);
    packingLayout->addLayout(form);
    issues(packing, packingLayout, 1);
    m_packingPages->addTab(packing, QStringLiteral("&Packing"));

    // The IBC and Tank tabs hold empty widgets and are disabled, but they keep indexes 2 and 3
    // occupied.
    for (const QString& caption : {QStringLiteral("I&BC"), QStringLiteral("Tan&k")}) {
        auto* unused = new QWidget(m_packingPages);
        const int at = m_packingPages->addTab(unused, caption);
        m_packingPages->setTabEnabled(at, false);
    }
    // Nothing is chosen yet, so updateApply leaves Apply disabled.
    m_packingPages->setCurrentIndex(kPackingPage);
    updateApply();
    // A packaging chosen or a number of packages given is applied by a save,
    // or when another line is selected, as "Apply" does; one that cannot be
    // applied yet refuses the save (or keeps the line).
    const auto chosenOrCounted = [this] {
        return m_packages->value() > 0 || m_inner->currentIndex() >= 0 || m_outer->currentIndex() >= 0
               || m_single->currentIndex() >= 0;
    };
    addPendingEdits({chosenOrCounted,
                     [this, chosenOrCounted](CommitOccasion occasion) {
                         // The commit check returns true to let the save or line change proceed.
                         // Nothing entered passes at once.
                         if (!chosenOrCounted())
                             return true;
                         updateApply();
                         // Something was entered but cannot be applied, for example an inner only,
                         // or an outer with 0 packages. A warning is shown and the commit is
                         // stopped.
                         if (!m_apply->isEnabled()) {
                             prompter().ShowWarning(
                                 incompleteEntryText(occasion, QStringLiteral("The packing chosen on the DG Details tab"),
                                                     QStringLiteral("Choose the outer or single packaging and the number "
                                                                    "of packages (the \"Apply\" button becomes "
                                                                    "available), or clear them.")),
                                 incompleteEntryCaption(occasion));
                             return false;
                         }
                         ApplyPackaging();
                         // ApplyPackaging resets the count to 0 only on success, so a refusal or a
                         // failure stops the commit.
                         return m_packages->value() == 0;
                     },
                     [this] {
                         // Discarding clears all three combos and the count.
                         for (QComboBox* box : {m_inner, m_outer, m_single})
                             box->setCurrentIndex(-1);
                         m_packages->setValue(0);
                         updateApply();
                     },
                     true});
    return m_packingPages;
}

// --- The panels of the current line --------------------------------------------------------------

void OceanDeclarationWindow::refreshLinePanels()
{
    // Does nothing until the packing pages exist, because every widget it touches is created by
    // buildPackingPages.
    if (!m_packingPages)
        return;
    const data::RecordSet& lines = m_declaration->lines();
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    const ocean::OceanLineView line(lines);
    const int dgID = hasLine ? line.dgRegID().value_or(0) : 0;
    const QString group = hasLine ? line.packingGroup() : QString();
    const bool isLtdQty = hasLine && line.isLimitedQuantity();

    ocean::OceanLineTexts texts;
    // Without an entry, only the instructions caption is set and the three texts stay empty.
    if (dgID > 0)
        guarded([&] { texts = ocean::OceanLineTextsOf(m_reference, dgID, group, isLtdQty); });
    else
        texts.instructionCaption = QStringLiteral("  Packing Instructions");
    ocean::OceanLineFacts facts;
    facts.dgRegID = dgID;
    facts.isLtdQty = isLtdQty;
    // A line without an entry passes type 0 to the rules.
    facts.ltdQtyType = dgID > 0 ? texts.ltdQtyType : std::optional<int>(0);
    const ocean::OceanLineRules rules = ocean::OceanLineRulesOf(facts);

    m_limitPerInner->setText(ocean::LimitPerInnerText(rules.ltdQtyPage ? texts.ltdQty : QString()));
    // Exactly one of LTD QTY and Packing is enabled, and that one is made current.
    m_packingPages->setTabEnabled(kLtdQtyPage, rules.ltdQtyPage);
    m_packingPages->setTabEnabled(kPackingPage, !rules.ltdQtyPage);
    m_packingPages->setCurrentIndex(rules.ltdQtyPage ? kLtdQtyPage : kPackingPage);

    m_instructionsCaption->setText(texts.instructionCaption);
    // A limited-quantity line without an entry still shows the general limited-quantity
    // instructions.
    if (isLtdQty && dgID <= 0)
        m_instructions->setPlainText(ocean::kLimitedQuantityInstructions);
    else
        m_instructions->setPlainText(texts.instructions);
    m_specialProvisions->setPlainText(texts.specialProvisions);
    m_packingProvisions->setPlainText(texts.packingProvisions);
    // Each box is scrolled back to the top for the new line.
    for (QPlainTextEdit* box : {m_instructions, m_specialProvisions, m_packingProvisions})
        box->moveCursor(QTextCursor::Start);
    // refreshPackagings resets the combos and the count, so a choice not yet applied is discarded;
    // this happens only while the DG Details page is showing.
    if (CurrentPage() == OceanPage::DgDetails)
        refreshPackagings();
    refreshHazardLabels();
    refreshTableText();
}

// The packagings found are kept in m_packagings. The outer and single combos list the singular
// names in the same order, so a combo index is also the index into those vectors, which
// ApplyPackaging relies on.
void OceanDeclarationWindow::refreshPackagings()
{
    const data::RecordSet& lines = m_declaration->lines();
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    const ocean::OceanLineView line(lines);
    const int dgID = hasLine ? line.dgRegID().value_or(0) : 0;
    ocean::OceanPackagings found;
    if (dgID > 0)
        guarded([&] { found = ocean::OceanPackagingsOf(m_reference, dgID, line.packingGroup()); });
    // An entry without an instruction offers nothing to choose.
    m_packagings = found;
    m_inner->clear();
    m_inner->addItems(found.inners);
    m_outer->clear();
    for (const ocean::OceanPackaging& p : found.outers)
        m_outer->addItem(p.singular);
    m_single->clear();
    for (const ocean::OceanPackaging& p : found.singles)
        m_single->addItem(p.singular);
    for (QComboBox* box : {m_inner, m_outer, m_single}) {
        box->setCurrentIndex(-1);
        // A combo with no items is disabled. With no entry all three are empty, so nothing can be
        // chosen.
        box->setEnabled(box->count() > 0);
    }
    m_packages->setValue(0);
    updateApply();
}

void OceanDeclarationWindow::packagingChosen(QComboBox* box)
{
    // An outer clears the single; a single clears the inner and the outer.
    if (box == m_outer)
        m_single->setCurrentIndex(-1);
    if (box == m_single) {
        m_inner->setCurrentIndex(-1);
        m_outer->setCurrentIndex(-1);
    }
    updateApply();
}

void OceanDeclarationWindow::updateApply()
{
    if (!m_apply)
        return;
    // Apply needs an outer or a single; an inner alone is not enough. It also needs at least one
    // package and a non-empty record set. For example, an outer with 0 packages leaves Apply
    // disabled.
    const bool chosen = m_outer->currentIndex() >= 0 || m_single->currentIndex() >= 0;
    const data::RecordSet& lines = m_declaration->lines();
    const bool hasLines = lines.isActive() && !lines.isEmpty();
    m_apply->setEnabled(chosen && m_packages->value() > 0 && hasLines);
}

void OceanDeclarationWindow::ApplyPackaging()
{
    data::RecordSet& lines = m_declaration->lines();
    // Apply's enabled state is checked because the pending-edit commit calls ApplyPackaging
    // directly.
    if (!m_apply->isEnabled() || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const int outer = m_outer->currentIndex();
    const int single = m_single->currentIndex();
    // An outer takes precedence over a single. An index outside the stored vectors gives a default
    // packaging.
    const ocean::OceanPackaging package = outer >= 0 && outer < int(m_packagings.outers.size())
                                              ? m_packagings.outers[std::size_t(outer)]
                                          : single >= 0 && single < int(m_packagings.singles.size())
                                              ? m_packagings.singles[std::size_t(single)]
                                              : ocean::OceanPackaging{};
    std::optional<QString> refusal;
    if (!guarded([&] {
            refusal = ocean::ApplyPackages(*m_declaration, lines.value(PackingLineCol::SortOrder).toInt(),
                                           m_packages->value(), package);
        }))
        return;
    // On a refusal, the choices and the count are kept so they can be corrected.
    if (refusal) {
        showError(*refusal);
        return;
    }
    // After success, the inputs are cleared and the segregation issues are rebuilt.
    for (QComboBox* box : {m_inner, m_outer, m_single})
        box->setCurrentIndex(-1);
    m_packages->setValue(0);
    updateApply();
    RebuildSegregation();
}

} // namespace vantrel::ui
