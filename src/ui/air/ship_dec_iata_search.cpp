// The search pages of the air window: "Searc&h Decs" (stored declarations),
// "Sear&ch DGs" (the dangerous goods a new line is made from) and "Part
// Numbers" (the shipper's parts and their dangerous goods).

#include "core/air/air_declaration.h"
#include "core/air/line_from_dg.h"
#include "core/air/psn_choice.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/air/air_packing_panel.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "core/data/search_condition.h"
#include "core/base/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// The six captions are shared by the DG search page and the part page. Their order must match the
// texts that dgRowTexts returns.
const QStringList kAirDgColumns = dgColumnCaptions({DgColumn::Psn, DgColumn::DgClass, DgColumn::UnNumber,
                                                    DgColumn::PackingGroup, DgColumn::Subrisks, DgColumn::Details});

} // namespace

using air::AirPage;

// --- "Sear&ch DGs" ---------------------------------------------------------------------------------

QStringList AirDeclarationWindow::dgRowTexts(const air::DgSearchRow& r)
{
    // The order matches kAirDgColumns: PSN, class, UN number, packing group, subrisks, details.
    return {r.psn, r.dgClass, r.unNumber, r.packingGroup, r.subrisks, r.description};
}

QWidget* AirDeclarationWindow::buildDgSearchPage()
{
    QStringList fields;
    for (const air::DgSearchField& f : air::DgSearchFields())
        fields << f.caption;
    // A default criteria object supplies the field each of the page's two criteria rows starts on.
    const air::DgSearchCriteria defaults;
    const auto search = [this](const DgSearchPage::Criteria& pageCriteria) {
        air::DgSearchCriteria criteria;
        // The page's two criteria rows are copied field by field into the core's criteria.
        for (int row = 0; row < 2; ++row) {
            criteria.rows[std::size_t(row)].field = pageCriteria.rows[std::size_t(row)].field;
            criteria.rows[std::size_t(row)].text = pageCriteria.rows[std::size_t(row)].text;
        }
        criteria.match = pageCriteria.match;
        criteria.joiner = pageCriteria.joiner;
        air::DgSearchResult found = m_dgSearch->search(criteria);
        // The rows are kept so that a row index chosen on the page maps back to its search row.
        m_dgRows = std::move(found.rows);
        DgSearchPage::Result result;
        for (const air::DgSearchRow& row : m_dgRows)
            result.rows.push_back(dgRowTexts(row));
        result.message = found.message;
        // Rows can be chosen only while the lines record set is active, the same condition
        // addLineFrom checks.
        result.selectable = m_declaration->lines().isActive();
        return result;
    };
    m_dgSearchPage = new DgSearchPage(fields, {defaults.rows[0].field, defaults.rows[1].field}, kAirDgColumns, search,
                                      prompter());
    connect(m_dgSearchPage, &DgSearchPage::chosen, this, [this](int row) {
        // The index is checked because m_dgRows may have changed since the page was filled.
        if (row >= 0 && row < int(m_dgRows.size()))
            addLineFrom(m_dgRows[std::size_t(row)], QString());
    });
    return m_dgSearchPage;
}

QWidget* AirDeclarationWindow::buildPartNumberPage()
{
    const auto goods = [this](const declaration::PartNumberRow& part) {
        // Filling the goods list also replaces m_partDgRows, which the chosen handler indexes
        // into.
        m_partDgRows = air::DGsOfPart(m_reference, part);
        std::vector<QStringList> texts;
        for (const air::DgSearchRow& row : m_partDgRows)
            texts.push_back(dgRowTexts(row));
        return texts;
    };
    m_partPage = new PartNumberPage(customer(), kAirDgColumns, goods, prompter());
    connect(m_partPage, &PartNumberPage::chosen, this, [this](const declaration::PartNumberRow& part, int row) {
        // The part's technical name is proposed for the line added from its goods.
        if (row >= 0 && row < int(m_partDgRows.size()))
            addLineFrom(m_partDgRows[std::size_t(row)], part.technicalName);
    });
    return m_partPage;
}

void AirDeclarationWindow::addLineFrom(const air::DgSearchRow& row, const QString& proposedTechnicalName)
{
    air::AirDeclaration& d = *m_declaration;
    // A new declaration with nothing typed is still a declaration to add to.
    if (!d.lines().isActive() || !d.hasHeader())
        return;
    air::DgChoice choice;
    choice.id = row.id;
    choice.unNumber = row.unNumber;
    choice.psn = row.psn;
    choice.description = row.description;
    choice.dgClass = row.dgClass;
    choice.packingGroup = row.packingGroup;
    // The numeric n.o.s. flag becomes a bool: any non-zero value counts as n.o.s.
    choice.nos = row.nos != 0;
    air::AddLineResult result;
    // Window updates stay locked while the core adds the line and asks its questions. Since
    // guarded returns either way, the unlock always runs.
    LockWindowUpdates();
    const bool done = guarded([&] {
        // The core asks for a technical name or a PSN choice through these callbacks, which route
        // to the window's dialogs or their replacements.
        result = air::AddLineFromDG(
            d, choice, proposedTechnicalName, [this](const QString& proposed) { return askTechnicalName(proposed); },
            [this](const QString& tableText, const QStringList& proposals) { return askPsn(tableText, proposals); });
    });
    UnlockWindowUpdates();
    if (!done)
        return;
    // A refusal from the core is shown, and the page stays where it is.
    if (result.refusal) {
        showMessage(*result.refusal);
        return;
    }
    // A sort order of zero or less means no line was added, so the page does not switch.
    if (result.sortOrder <= 0)
        return;
    m_packingPanel->forgetShownLine();   // the new line shows the tab chosen for it
    showPageDirect(int(AirPage::DgDetails));
    // The tab chosen by the core, if any, is selected before focus moves to the first entry.
    if (result.tab)
        m_packingPanel->SelectTransportTab(*result.tab);
    m_packingPanel->focusFirstEntry();
}

std::optional<QString> AirDeclarationWindow::askPsn(const QString& tableText, const QStringList& proposals)
{
    if (m_askPsn)
        return m_askPsn(tableText, proposals);
    // The dialog is given kPsnWidth as the limit for the chosen PSN.
    return PsnChoiceDialog::Ask(this, tableText, proposals, air::kPsnWidth);
}

} // namespace vantrel::ui
