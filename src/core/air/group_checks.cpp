/*
 * Holds the checks made when an all-packed-in-one package is closed or an overpack is judged:
 * class segregation across lines, agreement of transport types, the Q value and whether it is
 * printed, the outer packagings every line allows, and whether cargo-aircraft-only goods restrict
 * an overpack. Every function works on value vectors the caller passes in and keeps no state. The
 * caller supplies the lookup of disallowed classes to FindSegregationConflict.
 */
#include "core/air/group_checks.h"

#include "core/air/quantity_rounding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace vantrel::air {

namespace {

// Classes and subrisks as the segregation compares them: blanks and
// parentheses removed, split at ",".
QStringList classItems(const QString& text)
{
    // For example, "(8), 6.1" becomes "8,6.1" and then ["8", "6.1"].
    QString cleaned = text;
    cleaned.remove(QRegularExpression(QStringLiteral("[\\s()]")));
    QStringList items;
    for (const QString& item : cleaned.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << item;
    return items;
}

// Types 1, 2 and 3 pick the limited-quantity, passenger and cargo-only maxima. Any other type, or
// none, gives no maximum, so the line adds nothing to Q.
std::optional<double> maximumFor(const QValueLine& line)
{
    if (!line.transportType)
        return std::nullopt;
    switch (*line.transportType) {
    case 1: return line.ltdQtyMaxQty;
    case 2: return line.paxMaxQty;
    case 3: return line.caoMaxQty;
    default: return std::nullopt;
    }
}

bool isDryIce(const QString& unNumber)
{
    // The comparison is trimmed and ignores case, against kDryIceUnNumber.
    return unNumber.trimmed().compare(kDryIceUnNumber, Qt::CaseInsensitive) == 0;
}

} // namespace

// --- Segregation ----------------------------------------------------------------------

bool ClassDisallowed(const QString& disallowedText, const QString& dgClass)
{
    // A blank class is never disallowed.
    const QString wanted = dgClass.trimmed();
    if (wanted.isEmpty())
        return false;
    // The disallowed text may separate classes with underscores, commas, semicolons or whitespace.
    // Tokens must match exactly, so "6" does not match "6.1".
    static const QRegularExpression separators(QStringLiteral("[_,;\\s]+"));
    const QStringList listed = disallowedText.split(separators, Qt::SkipEmptyParts);
    return listed.contains(wanted, Qt::CaseInsensitive);
}

std::optional<SegregationConflict> FindSegregationConflict(
    const std::vector<SegregationLine>& lines, const std::function<QString(const QString&)>& disallowed)
{
    struct Item {
        QString cls;
        QVariant dg;
        int line;
    };
    std::vector<Item> items;
    // Each line contributes its class and every subsidiary risk, each tagged with the line's
    // dangerous good and index.
    for (int i = 0; i < int(lines.size()); ++i) {
        for (const QString& cls : classItems(lines[i].dgClass))
            items.push_back({cls, lines[i].dgRegID, i});
        for (const QString& cls : classItems(lines[i].subrisk))
            items.push_back({cls, lines[i].dgRegID, i});
    }
    // A stable sort by class text makes the first conflict found, and so the message, follow class
    // order. Items with the same class keep line order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.cls < b.cls; });
    // Items of the same dangerous good never conflict, so a good's class and its own subsidiary
    // risk are not segregated from each other. Two lines with the same dgRegID also count as one
    // good.
    const auto sameGood = [](const Item& a, const Item& b) {
        if (a.dg.isNull() || b.dg.isNull() || !a.dg.isValid() || !b.dg.isValid())
            return a.line == b.line;   // without a dangerous good only the line itself is the same
        return a.dg.toString() == b.dg.toString();
    };
    // The first pair found is returned, with first the class whose list forbids second. disallowed
    // is called once per item, even for repeated classes.
    for (const Item& x : items) {
        const QString text = disallowed(x.cls);
        if (text.trimmed().isEmpty())
            continue;
        for (const Item& y : items) {
            if (&x == &y || sameGood(x, y))
                continue;
            if (ClassDisallowed(text, y.cls))
                return SegregationConflict{x.cls, y.cls};
        }
    }
    return std::nullopt;
}

QString SegregationMessage(const QString& prefix, const SegregationConflict& conflict)
{
    // The prefix must end with its own space, because the fixed text begins "is".
    return prefix + QStringLiteral("is disallowed because it mixes dangerous goods of classes ") + QStringLiteral("\r\n")
        + conflict.first + QStringLiteral(" and ") + conflict.second
        + QStringLiteral(" which must be segregated from each other.");
}

// --- Transport types --------------------------------------------------------------------

TransportTypeCheck CheckAllPackedInOneTransportTypes(const std::vector<std::optional<int>>& distinctTypes)
{
    TransportTypeCheck check;
    // With zero or one distinct type, a missing type, or one outside 1 to 3, is refused without a
    // caption. A valid single type returns the check as constructed.
    if (distinctTypes.size() <= 1) {
        const std::optional<int> type = distinctTypes.empty() ? std::nullopt : distinctTypes.front();
        if (!type || *type < 1 || *type > 3) {
            check.outcome = TransportTypeCheck::Outcome::Refused;
            check.text = QStringLiteral("The All Packed in one cannot be closed until the \"Quantity \r\nand type of "
                                        "packing\" has been assigned to all rows");
        }
        return check;
    }
    // With several distinct types, a missing one refuses with a caption. Otherwise the mix only
    // draws the caution, not a refusal.
    const bool missing = std::any_of(distinctTypes.begin(), distinctTypes.end(),
                                     [](const std::optional<int>& type) { return !type; });
    if (missing) {
        check.outcome = TransportTypeCheck::Outcome::Refused;
        check.text = QStringLiteral(
            "One or more of they DG's in this All packed in one\r\nhave not been assigned to a mode of transport.  "
            "This\r\nis likely because the \"Quantity and Type of Packing\"\r\ncolumn has not been filled in.\r\n\r\n"
            "The All packed in one cannot be closed until this has\r\nbeen corrected.");
        check.caption = QStringLiteral("Cannot Close All packed in one");
        return check;
    }
    check.outcome = TransportTypeCheck::Outcome::MixedWarning;
    check.text = QStringLiteral(
        "CAUTION - You are closing an All packed in one in which you have\r\nmixed transport types; that is, a mix of "
        "PAX, CAO, and/or Ltd. Qty.\r\nWhile this is acceptable per IATA regulations, we suggest you ensure\r\nyou "
        "have packaged and labelled per the most stringent transport type.");
    check.caption = QStringLiteral("CAUTION");
    return check;
}

// --- Q value ------------------------------------------------------------------------------

double RoundUpToTenth(double value)
{
    // A sum of binary fractions lands a little above or below the tenth it
    // stands for; within a ten-millionth it counts as that tenth.
    const double tenths = std::ceil(value * 10.0 - 1e-7);
    // For example, 0.1+0.2 gives ceil(3.0000000000000004 - 1e-7) = 3, so 0.3. But 0.31 gives
    // ceil(3.1 - 1e-7) = 4, so 0.4.
    const double rounded = tenths / 10.0;
    // A value just below 0 rounds to -0.0. Since -0.0 == 0.0, it is replaced by +0.
    return rounded == 0.0 ? 0.0 : rounded;   // no "-0"
}

double QValue(const std::vector<QValueLine>& lines)
{
    // Each line's share is innersPerOuter times qtyPerInner divided by its maximum. For example, 2
    // × 0.5 of a maximum of 5 gives 0.2, and 1 × 1 of 4 gives 0.25. The sum 0.45 rounds up to 0.5.
    double sum = 0;
    for (const QValueLine& line : lines) {
        if (isDryIce(line.unNumber))
            continue;
        const std::optional<double> maximum = maximumFor(line);
        if (!maximum || !(*maximum > 0))
            continue;   // no limit (or none known): no share of the allowance
        sum += line.innersPerOuter * line.qtyPerInner / *maximum;
    }
    return RoundUpToTenth(sum);
}

QString QValueText(double q)
{
    return QStringLiteral("Q=") + ShortestNumber(q);
}

bool PrintsQValue(const std::vector<QValueLine>& lines)
{
    // The Q value is printed only when at least two distinct UN number and packing group pairs
    // remain once dry ice is left out. The pairs are compared trimmed and upper-cased, so two
    // lines of 1203 and II count as one.
    std::set<std::pair<QString, QString>> combinations;
    for (const QValueLine& line : lines)
        if (!isDryIce(line.unNumber))
            combinations.emplace(line.unNumber.trimmed().toUpper(), line.packingGroup.trimmed().toUpper());
    return combinations.size() >= 2;
}

QString QValueTooHighMessage(const QString& qText)
{
    // qText is the caller's text, such as the QValueText of the computed value.
    return QStringLiteral("Cannot close this All packed in one because the Q-Value computes to ") + qText
        + QStringLiteral("\r\n") + QStringLiteral("The Q-Value cannot exceed 1.");
}

// --- Outer packaging ------------------------------------------------------------------

QStringList IntersectOuterPackagings(const std::vector<QStringList>& perLine)
{
    // The optional separates "no list seen yet" from an empty intersection. Once the intersection
    // is empty it stays empty. If every list is blank, the result is empty.
    std::optional<std::set<QString>> common;
    for (const QStringList& list : perLine) {
        std::set<QString> items;
        for (const QString& item : list)
            if (!item.trimmed().isEmpty())
                items.insert(item.trimmed());
        // A line with an empty list is skipped. For example, {4G, 4H2}, {} and {4G} give {4G}.
        if (items.empty())
            continue;   // a line without a list does not narrow the choice
        if (!common) {
            common = std::move(items);
            continue;
        }
        std::set<QString> both;
        std::set_intersection(common->begin(), common->end(), items.begin(), items.end(),
                              std::inserter(both, both.begin()));
        common = std::move(both);
    }
    QStringList result;
    if (common)
        for (const QString& item : *common)
            result << item;
    return result;
}

// --- Cargo aircraft only in an overpack -------------------------------------------------

bool CaoAccessibilityExempt(const QString& dgClass, const QString& subrisk, const QString& packingGroup)
{
    // Classes 6.1, 6.2, 7 and 9 are exempt outright.
    const QString cls = dgClass.trimmed();
    if (cls == QLatin1String("6.1") || cls == QLatin1String("6.2") || cls == QLatin1String("7")
        || cls == QLatin1String("9"))
        return true;
    // Class 3 in packing group III is exempt only when every subsidiary risk is 3, and no
    // subsidiary risk counts as all being 3.
    if (cls != QLatin1String("3") || packingGroup.trimmed() != QLatin1String("III"))
        return false;
    const QStringList risks = classItems(subrisk);
    return std::all_of(risks.begin(), risks.end(), [](const QString& risk) { return risk == QLatin1String("3"); });
}

bool CaoOverpackRestricted(const std::vector<CaoOverpackLine>& lines)
{
    struct Package {
        // exempt starts true and is ANDed across a package's lines, so one non-exempt line makes
        // the whole package non-exempt.
        bool cargoOnly = false;
        bool exempt = true;
        int count = 1;
    };
    // Key: the all-packed-in-one's number, or minus the sort order of a line in none.
    std::map<long long, Package> packages;
    for (const CaoOverpackLine& line : lines) {
        // A line in no package gets its own key of -1 minus its sort order, so each such line
        // counts as a separate package. Sort order 0 gives -1.
        const long long key = line.allPackedInOne ? (long long)*line.allPackedInOne : -1LL - line.sortOrder;
        Package& package = packages[key];
        package.cargoOnly = package.cargoOnly || line.transportType == 3;
        package.exempt = package.exempt && CaoAccessibilityExempt(line.dgClass, line.subrisk, line.packingGroup);
        // The count is the number of all-packed-in-ones for package lines, or the number of outers
        // otherwise. The largest value over a package's lines is kept, and a missing value counts
        // as 1.
        const std::optional<int> count = line.allPackedInOne ? line.noOfAllPackedInOnes : line.noOfOuters;
        package.count = std::max(package.count, count.value_or(1));
    }
    long long total = 0;
    bool restricted = false;
    for (const auto& [key, package] : packages) {
        total += package.count;
        restricted = restricted || (package.cargoOnly && !package.exempt);
    }
    // The result is true only when some package has a cargo-only line that is not exempt and the
    // packages add up to more than one. A lone package with a count of 1 gives false; adding one
    // more line outside any package makes the total 2 and gives true.
    return restricted && total > 1;
}

} // namespace vantrel::air
