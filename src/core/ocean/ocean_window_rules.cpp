/*
 * Rules for the ocean declaration window, kept apart from its widgets and data: page captions,
 * which pages may be entered, what a page change needs, command texts, hints and availability,
 * edit rules and labels for a goods line, package and limit texts, and the signatory's company.
 * Most functions compute their answer only from the facts passed in. OceanLineRulesOf also
 * consults the reference list of always-pollutant identifiers, and SignatoryCompanyAtSigning reads
 * the installation's CompanyName setting and may write it.
 */
#include "core/ocean/ocean_window_rules.h"

#include "core/data/settings.h"
#include "core/refdata/marine_pollutants.h"

#include <QLocale>

namespace vantrel::ocean {

QString OceanPageCaption(OceanPage page)
{
    // Indexed by the enum's value, so the order here must match OceanPage's values 0 to 3.
    static const std::array<QString, kOceanPageCount> captions{
        QStringLiteral("&IMO Shipper's Dec."), QStringLiteral("&DG Details"), QStringLiteral("Searc&h Decs"),
        QStringLiteral("Sear&ch DGs")};
    return captions[std::size_t(page)];
}

std::array<bool, kOceanPageCount> OceanPagesEnabled(const OceanPageFacts& f)
{
    std::array<bool, kOceanPageCount> enabled{};
    enabled[std::size_t(OceanPage::Declaration)] = f.headerOpen;
    // DG Details needs at least one line; Search DGs needs a header record, either stored or being
    // edited or inserted.
    enabled[std::size_t(OceanPage::DgDetails)] = f.headerOpen && f.lineCount > 0;
    enabled[std::size_t(OceanPage::SearchDecs)] = true;
    enabled[std::size_t(OceanPage::SearchDgs)] = f.headerOpen && (f.headerHasRecord || f.headerEditing);
    return enabled;
}

OceanPageChange PlanOceanPageChange(OceanPage from, OceanPage to, bool headerInserting, bool headerModified)
{
    OceanPageChange plan;
    // Staying on the same page needs neither a question nor a save.
    if (from == to)
        return plan;
    // A new declaration that was never changed is simply left; one with
    // changes asks before it is thrown away.
    if (from == OceanPage::Declaration && to == OceanPage::SearchDecs && headerInserting && headerModified)
        plan.askCancelNew = true;
    else
        plan.saveFirst = true;
    return plan;
}

OceanCommandText OceanNewCommandText()
{
    return {QStringLiteral("&New Shipper's Declaration"), QStringLiteral("New Shipper's Declaration")};
}

OceanCommandText OceanAddCommandText()
{
    return {QStringLiteral("Add New DG to this Dec."), QStringLiteral("Add new DG detail line item")};
}

OceanCommandText OceanDeleteCommandText()
{
    return {QStringLiteral("&Delete DG Detail Line"), QStringLiteral("Delete the DG displayed on the current row")};
}

OceanCommandText OceanCloneCommandText()
{
    return {QStringLiteral("C&lone Shipper's Declaration"),
            QStringLiteral("Create an exact copy of the current shipper's declaration with blank reference information.")};
}

QString OceanSearchHint(const QString& caption)
{
    // Captions are compared exactly, so any text differing from these constants, even by the
    // ellipsis, gets the generic "Search".
    if (caption == kSearchShippers)
        return QStringLiteral("Search for a shipper address and contact to populate the Shipper Address Box");
    if (caption == kSearchConsignees)
        return QStringLiteral("Search for a consignee address and contact to populate the Consignee Address Box");
    if (caption == kSearchDangerousGoods)
        return QStringLiteral("Search for a Dangerous Good to create a line item on the declaration");
    return QStringLiteral("Search");
}

OceanCommands OceanCommandsOf(const OceanCommandFacts& f)
{
    OceanCommands c;
    // New is offered only while the page's data is open and not being edited, and never to a
    // read-only user.
    c.newDeclaration = f.pageDataOpen && !f.pageDataEditing && !f.readOnlyUser;
    // The first line too: Add opens the search of the goods from the
    // declaration page as well, saving first what was typed.
    c.add = (f.page == OceanPage::DgDetails || f.page == OceanPage::Declaration) && f.addRight
            && (f.headerID > 0 || f.pageDataEditing);
    // Delete needs the details page, no unsaved changes, the right, and at least one selected row.
    c.deleteLines = f.page == OceanPage::DgDetails && !f.unsavedChanges && f.deleteRight && f.selectedLineRows > 0;
    // Clone needs a stored declaration (headerID above 0), so a new, unsaved one cannot be cloned.
    c.clone = f.pageDataOpen && !f.pageDataEditing && f.headerID > 0;
    // Print, and with it the forms and labels, needs a stored declaration with at least one line.
    c.print = f.headerID > 0 && f.lineCount > 0;
    return c;
}

OceanLineRules OceanLineRulesOf(const OceanLineFacts& line)
{
    OceanLineRules r;
    // Only an explicit 0 forbids a limited quantity: nothing gives true, 0 gives false, 2 gives
    // true.
    const bool permitsLtdQty = !line.ltdQtyType || *line.ltdQtyType != 0;
    r.ltdQtyTickable = permitsLtdQty;
    // Lines from the list (dgRegID above 0) keep their regulation columns fixed; empty rows may be
    // typed into.
    r.regulationEditable = line.dgRegID <= 0;
    // The box is locked when the line's UN number maps to an identifier in the always-pollutant
    // set.
    r.marPolTickable =
        !refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(line.unNumber).value_or(QString()));
    // The limited-quantity page needs both the entry's permission and the line's tick, so a ticked
    // line of a type-0 entry shows the packing page.
    r.ltdQtyPage = permitsLtdQty && line.isLtdQty;
    return r;
}

QStringList OceanLabelsOfLine(const QStringList& entryLabels, bool marinePollutant)
{
    QStringList labels = entryLabels;
    if (marinePollutant)
        labels << kMarinePollutantMark;
    return labels;
}

QString PackagesText(int count, const QString& singular, const QString& plural)
{
    // Only counts above 1 take the plural, so 0 and 1 both use the singular name.
    const QString type = (count > 1 ? plural : singular).trimmed();
    // A fixed US English locale gives comma grouping whatever the system locale: 1200 and "Drums"
    // give "1,200 Drums".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count) + QLatin1Char(' ') + type;
}

bool PartyBlockTooLong(const QString& block)
{
    QString text = block;
    // CRLF is folded to LF so each break counts once, and trailing breaks are dropped so blank end
    // lines do not count: "A\r\nB\r\n" becomes "A\nB", which is two lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // An empty block is never too long; seven lines exceed kPrintedPartyLines (6).
    return !text.isEmpty() && text.count(QLatin1Char('\n')) + 1 > kPrintedPartyLines;
}

QString LimitPerInnerText(const QString& ltdQty)
{
    return QStringLiteral("Limit Per Inner Packaging: ") + ltdQty.trimmed();
}

const QString kLimitedQuantityInstructions = QStringLiteral(
    "General\n"
    "Dangerous goods shipped as limited quantities are packed in inner packagings placed in suitable outer "
    "packagings. The quantity in each inner packaging may not exceed the limit shown for the entry. Intermediate "
    "packagings may be used.\n\n"
    "Packing\n"
    "The gross mass of a combination package may not exceed 30 kg. Shrink-wrapped or stretch-wrapped trays used as "
    "outer packagings may not exceed 20 kg gross mass. Liquids in glass, porcelain or stoneware inner packagings are "
    "enclosed in a compatible and rigid intermediate packaging. The packages are marked with the limited quantity "
    "mark.\n\n"
    "Stowage\n"
    "Limited quantities are allocated stowage category A; the stowage provisions of the Dangerous Goods List do not "
    "apply.\n\n"
    "Segregation\n"
    "The segregation provisions do not apply to limited quantities packed together or with other goods, but they "
    "still may not react dangerously with each other.");

QString SignatoryCompanyAtSigning(const data::Settings& settings, bool boxEditable, const QString& boxText)
{
    const QString typed = boxText.trimmed();
    // A non-empty company typed into an editable box is stored as CompanyName and returned; a
    // blank or locked box falls back to the stored name, trimmed.
    if (boxEditable && !typed.isEmpty()) {
        settings.SetDomainString(kCompanyNameSetting, typed);
        return typed;
    }
    return settings.GetDomainString(kCompanyNameSetting).trimmed();
}

} // namespace vantrel::ocean
