/*
 * Prepares the overpack-details dialog and does its composition. ReadOverpackDetailsStart and
 * ReadOverpackComposerContext query the overpack's stored lines, the other overpacks' mark ranges,
 * the OverpackQuantities sums and the reference units, so the composer itself runs no queries.
 * OverpackDetailsComposer::Apply checks an entry against that context, asks through the prompter
 * and dialogs, and keeps the preview it builds. Commit accepts only the preview of the latest
 * successful Apply and moves it to the result that committed() exposes.
 */
#include "core/air/overpack_composer.h"

#include "core/air/air_declaration.h"
#include "core/air/overpack_description.h"
#include "core/air/quantity_rounding.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/base/prompter.h"

#include <QSqlQuery>

#include <climits>
#include <cmath>
#include <map>

namespace vantrel::air {

namespace {

// "Number of Overpacks:" takes up to six digits.
constexpr long long kMostOverpacks = 999999;

// True for a null value or one holding only whitespace; a line counts as unpackaged only when all
// three identifier columns are blank in this sense.
bool blank(const QVariant& value)
{
    return data::isNullValue(value) || value.toString().trimmed().isEmpty();
}

} // namespace

OverpackDetailsStart ReadOverpackDetailsStart(const data::Connection& customer, int declarationID, int overpack,
                                              bool useTotalNetQuantity)
{
    OverpackDetailsStart start;
    start.useTotalNetQuantity = useTotalNetQuantity;
    // Aggregates without GROUP BY yield one row even when the overpack has no lines, so next()
    // succeeds and the NULLs read as an empty description and 0 numbers; MAX takes one value per
    // column from the overpack's lines.
    QSqlQuery stored = customer.exec(
        QStringLiteral("SELECT MAX(OverpackDesc), MAX(OverpackNumbering), MAX(OverpackNetQty), MAX(OverpackLastNumber), "
                       "MAX(OverpackFirstNumber), MAX(OverpackQty) FROM ShipDecIATA_Detail "
                       "WHERE ShipDecIATA_ID = ? AND Overpack = ?"),
        {declarationID, overpack});
    QString description;
    int first = 0, last = 0;
    if (stored.next()) {
        description = stored.value(0).toString().trimmed();
        last = stored.value(3).toInt();
        first = stored.value(4).toInt();
        // A stored count of 0, or none, is shown as 1.
        start.numberOfOverpacks = stored.value(5).toInt() > 0 ? stored.value(5).toInt() : 1;
        if (!description.isEmpty())
            start.description = ComposeOverpackDescription(description, stored.value(1).toString(),
                                                           stored.value(2).toString());
    }
    // A described overpack with marks keeps its stored range; otherwise numbering resumes after
    // the highest last mark of any overpack in the declaration, so a highest of 24 gives 25 and no
    // marks at all give 1.
    if (!description.isEmpty() && first > 0) {
        start.autonumberStart = first;
        start.storedLast = last;
    } else {
        start.autonumberStart =
            customer
                .scalar(QStringLiteral("SELECT COALESCE(MAX(OverpackLastNumber), 0) FROM ShipDecIATA_Detail "
                                       "WHERE ShipDecIATA_ID = ? AND Overpack < ?"),
                        {declarationID, NoGroup})
                .toInt()
            + 1;
    }
    // Each row is one overpack of the declaration, this one included when it has lines; several
    // overpacks, or another one counting 2 or more, tick the multiple box, and the box stays
    // changeable only with one overpack or none.
    QSqlQuery overpacks = customer.exec(QStringLiteral("SELECT Overpack, MAX(OverpackQty) FROM ShipDecIATA_Detail "
                                                       "WHERE ShipDecIATA_ID = ? AND Overpack < ? GROUP BY Overpack"),
                                        {declarationID, NoGroup});
    int count = 0;
    bool anotherCountsSeveral = false;
    while (overpacks.next()) {
        ++count;
        if (overpacks.value(0).toInt() != overpack && overpacks.value(1).toInt() >= 2)
            anotherCountsSeveral = true;
    }
    start.multipleOverpacks = anotherCountsSeveral || count > 1;
    start.multipleEnabled = count <= 1;
    return start;
}

OverpackComposerContext ReadOverpackComposerContext(const AirDeclaration& declaration, int overpack,
                                                    int proposedStart)
{
    data::Connection& customer = declaration.customer();
    const int declarationID = declaration.id();
    OverpackComposerContext context;
    context.proposedStart = proposedStart;
    // The default the preferences show, so that what the user sees there is what the marks carry.
    context.abbreviation =
        data::Settings(customer).GetDomainString(kNumberAbbrSettingKey, kNumberAbbrDefault).trimmed();
    context.rounding = declaration.settings().rounding;

    QSqlQuery lines = customer.exec(
        QStringLiteral("SELECT QtyAndPackingType, InnerIdentifier, OuterIdentifier, SingleIdentifier "
                       "FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND Overpack = ? "
                       "ORDER BY AllPackedInOne, SortOrder"),
        {declarationID, overpack});
    // Rows come in AllPackedInOne then SortOrder order and each overwrites lastLineOwnText, so it
    // ends as the last row's text with its overpack description removed; a single line with no
    // identifier makes the net quantity be asked instead of summed.
    while (lines.next()) {
        context.lastLineOwnText = RemoveOverpackText(lines.value(0).toString());
        if (blank(lines.value(1)) && blank(lines.value(2)) && blank(lines.value(3)))
            context.everyLineHasPackaging = false;
    }

    QSqlQuery ranges = customer.exec(
        QStringLiteral("SELECT Overpack, MAX(OverpackFirstNumber), MAX(OverpackLastNumber) FROM ShipDecIATA_Detail "
                       "WHERE ShipDecIATA_ID = ? AND Overpack < ? AND Overpack <> ? GROUP BY Overpack"),
        {declarationID, NoGroup, overpack});
    // Overpacks whose first number is 0 or missing have no marks and take no part in overlap
    // checks.
    while (ranges.next())
        if (ranges.value(1).toInt() > 0)
            context.otherRanges.emplace_back(ranges.value(1).toInt(), ranges.value(2).toInt());

    // Units that differ only in trailing blanks are one unit.
    std::map<QString, double> sums;
    QSqlQuery quantities = customer.exec(
        QStringLiteral("SELECT SUM(Qty), UnitOfMeasure FROM OverpackQuantities WHERE ShipDecIATA_ID = ? "
                       "AND Overpack = ? GROUP BY UnitOfMeasure ORDER BY UnitOfMeasure"),
        {declarationID, overpack});
    // A NULL sum is skipped; keying the map by the trimmed unit adds up rows that SQL grouped
    // apart, and the units come out sorted.
    while (quantities.next())
        if (!data::isNullValue(quantities.value(0)))
            sums[quantities.value(1).toString().trimmed()] += quantities.value(0).toDouble();
    for (const auto& [unit, sum] : sums)
        context.sums.emplace_back(sum, unit);

    // Only units without ApplicableUnits are offered, and accepted, when the net quantity is
    // asked.
    QSqlQuery units = declaration.reference().exec(
        QStringLiteral("SELECT Identifier FROM UnitsOfMeasure WHERE ApplicableUnits IS NULL ORDER BY Identifier"));
    while (units.next())
        context.units << units.value(0).toString().trimmed();
    return context;
}

OverpackDetailsComposer::OverpackDetailsComposer(OverpackComposerContext context, Prompter& prompter,
                                                 GroupDialogs& dialogs)
    : m_context(std::move(context)), m_prompter(prompter), m_dialogs(dialogs)
{
}

// A start of 0 or below means no marks, so it never conflicts; otherwise a number shared with any
// other overpack's range counts.
bool OverpackDetailsComposer::overlaps(int first, int last) const
{
    if (first <= 0)
        return false;
    for (const auto& [otherFirst, otherLast] : m_context.otherRanges)
        if (OverpackRangesOverlap(first, last, otherFirst, otherLast))
            return true;
    return false;
}

// Sums the stored quantities when every line has packaging and asks the user otherwise. For
// example, sums of 2 L and 5 kg give "2 L, 5 kg". Nothing means refused or cancelled, and Apply
// stops on it.
std::optional<QString> OverpackDetailsComposer::netQuantity()
{
    if (m_context.everyLineHasPackaging) {
        const QString text = FormatOverpackNetQuantity(m_context.sums, m_context.rounding);
        if (text.isEmpty())
            m_prompter.ShowInfo(QStringLiteral("The total net quantity of this overpack cannot be calculated: its "
                                               "lines hold no quantities."));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    const std::optional<NetQuantity> asked = m_dialogs.AskNetQuantity(m_context.units);
    // Cancelling the dialog ends without a message.
    if (!asked)
        return std::nullopt;
    const QString unit = asked->unit.trimmed();
    if (!std::isfinite(asked->quantity) || asked->quantity <= 0 || unit.isEmpty()) {
        m_prompter.ShowInfo(QStringLiteral("Enter the net quantity of the overpack as a number above 0, with its unit "
                                           "of measure."));
        return std::nullopt;
    }
    // Without any reference units, any non-empty unit is accepted.
    if (!m_context.units.isEmpty() && !m_context.units.contains(unit)) {
        m_prompter.ShowInfo(QStringLiteral("The unit of measure \"%1\" is not one of %2.")
                                .arg(unit, m_context.units.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return FormatQuantity(asked->quantity, m_context.rounding) + QLatin1Char(' ') + unit;
}

std::optional<OverpackComposer::Preview> OverpackDetailsComposer::Apply(const OverpackDetailsEntry& entry)
{
    // Cleared first so that any refusal below leaves Commit nothing to accept.
    m_applied.reset();
    bool ok = false;
    const long long typed = entry.numberOfOverpacks.trimmed().toLongLong(&ok);
    if (!ok || typed < 0 || typed > kMostOverpacks) {
        m_prompter.ShowInfo(kInvalidNumberOfOverpacks);
        return std::nullopt;
    }
    Preview preview;
    int count = int(typed);
    // Header and label use the typed count before adjustment, so 0 and 1 both give the plain
    // "Overpack used" header.
    preview.header = OverpackHeader(count);
    const QString label = OverpackQuantityLabel(entry.useTotalNetQuantity, count);
    // Without the multiple box, 0 becomes 1. With the box ticked, 0 stays 0, the mark block is
    // skipped, and first and last stay 0.
    if (count < 2 && !entry.multipleOverpacks)
        count = 1;
    preview.numberOfOverpacks = count;

    // The net quantity is settled before the marks, so it is asked even when a later check refuses
    // the entry.
    const std::optional<QString> net = netQuantity();
    if (!net)
        return std::nullopt;
    preview.netQuantityForLabel = *net;
    preview.netQuantityLine = label + *net;

    if (count > 0) {
        bool started = false;
        const long long entered = entry.autonumberStart.trimmed().toLongLong(&started);
        // The entered start counts only when it is above the proposed one. With 25 proposed, an
        // entered 10 gives 25 and an entered 30 gives 30; 20 overpacks from 25 end at 44.
        const long long first = started && entered > m_context.proposedStart ? entered : m_context.proposedStart;
        const long long last = first + count - 1;
        // The long long sum catches a last number beyond int. A mark is the abbreviation plus the
        // number, so "No." and 44 make 5 characters against the limit of 10.
        if (last > INT_MAX || (m_context.abbreviation + QString::number(last)).size() > kOverpackMarkMaxLength) {
            m_prompter.ShowInfo(QStringLiteral("The overpack mark \"%1\" would be longer than the %2 characters a mark "
                                               "can hold.  Choose a lower start number or a shorter numeric "
                                               "abbreviation.")
                                    .arg(m_context.abbreviation + QString::number(last))
                                    .arg(kOverpackMarkMaxLength));
            return std::nullopt;
        }
        preview.first = int(first);
        preview.last = int(last);
        if (overlaps(preview.first, preview.last)
            && !m_prompter.AskYesNo(kAutonumberOverlapQuestion, {}, true, QStringLiteral("overlap")))
            return std::nullopt;
        preview.marks = OverpackMarks(m_context.abbreviation, preview.first, preview.last);
        preview.numbering = OverpackNumberingText(m_context.abbreviation, preview.first, preview.last);
        // An over-long numbering only warns; the preview is still produced.
        if (preview.numbering.size() > kOverpackNumberingMaxLength)
            m_prompter.ShowWarning(kNumberingTooLongWarning, QStringLiteral("Warning"));
    }

    if (entry.manualDescription) {
        // The description is found again by its "Overpack used" when the
        // overpack is reopened or cleared, and the declaration must state it.
        if (!entry.manualText.trimmed().startsWith(kOverpackUsed)) {
            m_prompter.ShowInfo(QStringLiteral("An overpack description edited by hand must begin with \"%1\".")
                                    .arg(kOverpackUsed));
            return std::nullopt;
        }
        preview.description = entry.manualText.trimmed();
    } else {
        preview.description = ComposeOverpackDescription(preview.header, preview.numbering, preview.netQuantityLine);
    }

    const DescribedLine described = AppendOverpackDescription(m_context.lastLineOwnText, preview.description);
    if (!described.ownTextFits) {
        m_prompter.ShowInfo(QStringLiteral("The quantity and type of packing of the overpack's last line leaves no room "
                                           "for the overpack description."));
        return std::nullopt;
    }
    // The warning gives what survives of the description: 300 minus the own text minus the
    // two-character CR LF, which is 18 for a 280-character own text.
    if (described.descriptionCut)
        m_prompter.ShowWarning(DescriptionCutWarning(kQtyAndPackingTypeMaxLength - int(m_context.lastLineOwnText.size())
                                                     - 2),
                               QStringLiteral("Warning"));
    m_applied = preview;
    return preview;
}

bool OverpackDetailsComposer::Commit()
{
    // Nothing to accept unless the last Apply succeeded.
    if (!m_applied)
        return false;
    // The overlap is asked again here; No returns false and leaves m_committed as it was.
    if (overlaps(m_applied->first, m_applied->last)
        && !m_prompter.AskYesNo(kAutonumberOverlapQuestion, {}, true, QStringLiteral("overlap")))
        return false;
    m_committed = m_applied;
    return true;
}

} // namespace vantrel::air
