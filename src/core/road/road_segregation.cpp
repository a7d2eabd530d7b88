/*
 * Decides which pairs of dangerous goods lines may ride together on one road vehicle, and how
 * strictly they must be kept apart. RoadSegregationTable::read loads the category labels, the note
 * A categories, the segregation cells, the explosives compatibility cells and the numbered
 * explosive rules from the reference connection into keyed maps. SegregationIssues then compares
 * each pair of lines that are neither limited quantity nor the same entry. It uses the
 * compatibility table when both lines are explosives and the class table otherwise, then adds the
 * cyanide and acid rule. Each finding is ranked by strictness and turned into an issue, with
 * forbidden issues sorted first. A corrosive of unknown state is rated as a liquid; its line
 * number is recorded so that LinesToAskForState and AskPhysicalState can put the question to the
 * clerk.
 */
#include "core/road/road_segregation.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/road/road_columns.h"
#include "core/data/connection.h"
#include "core/declaration/chemical_groups.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace vantrel::road {

namespace {

// Raised both when a query fails and when no segregation cells were read, so the clerk gets the
// same instruction either way.
const QString kMissingTable = QStringLiteral(
    "The reference data has no highway segregation table; import the reference data again to check which lines "
    "may be loaded together.");

// The order of the two categories is kept, so "3|8L" and "8L|3" are distinct cells; this is why
// classFinding looks up both directions.
QString cellKey(const QString& a, const QString& b)
{
    return a + QLatin1Char('|') + b;
}

// Both letters are upper-cased, so a lowercase group in the data or on a line still matches; 'd'
// and 'e' give "DE".
QString compatKey(QChar a, QChar b)
{
    return QString(a.toUpper()) + b.toUpper();
}

// How strict a finding is: 0 nothing, 1 a note to apply or check, 2 "O", 3 "X".
constexpr int kNoteFinding = 1;
constexpr int kSeparateFinding = 2;
constexpr int kForbiddenFinding = 3;

// Only "X" and "O" rank here. Any other code, including "*", a blank cell or a numbered note,
// ranks 0, which is why classFinding treats "*" itself.
int strictness(const QString& code)
{
    if (code == QLatin1String("X"))
        return kForbiddenFinding;
    if (code == QLatin1String("O"))
        return kSeparateFinding;
    return 0;
}

// Splits on any run of commas, semicolons, slashes and spaces: "3, 8" gives "3" and "8", and an
// empty text gives an empty list.
QStringList subsidiariesOf(const QString& text)
{
    QStringList hazards;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;/ ]+")), Qt::SkipEmptyParts))
        hazards.append(part.trimmed());
    return hazards;
}

// Each provision is compared trimmed but whole, so "1" does not match "10" or "A1".
bool lineHasProvision(const PlacardLine& line, const QString& code)
{
    return std::any_of(line.specialProvisions.begin(), line.specialProvisions.end(),
                       [&code](const QString& provision) { return provision.trimmed() == code; });
}

QString segregationLineText(const PlacardLine& line)
{
    return QStringLiteral("line %1 (%2, %3)").arg(line.lineNo).arg(line.idNumber, line.dgClass.trimmed());
}

// An explosive's division ("1.1") and compatibility group ('D'); no group: null.
struct Explosive {
    QString division;
    QChar group;
};

// Reads the primary class trimmed and upper-cased. "1.4s" gives division "1.4" and group 'S', and
// "1.1" gives a null group. "1" or "3" gives nothing, so a bare class 1 is not treated as an
// explosive here.
std::optional<Explosive> explosiveOf(const PlacardLine& line)
{
    const QString dgClass = line.dgClass.trimmed().toUpper();
    if (!dgClass.startsWith(QLatin1String("1.")) || dgClass.size() < 3)
        return std::nullopt;
    Explosive explosive{dgClass.left(3), QChar()};
    if (dgClass.size() > 3 && dgClass.back().isLetter())
        explosive.group = dgClass.back();
    return explosive;
}

// Either rule suffices: an identification number in the list, or "firework" anywhere in the
// description, with case ignored.
bool isFireworks(const PlacardLine& line)
{
    static const QStringList fireworks = {QStringLiteral("UN0333"), QStringLiteral("UN0334"), QStringLiteral("UN0335"),
                                          QStringLiteral("UN0336"), QStringLiteral("UN0337")};
    return fireworks.contains(line.idNumber.trimmed().toUpper())
        || line.description.contains(QLatin1String("firework"), Qt::CaseInsensitive);
}

// Detonators: compatibility group B, or a description that names them
// ("Charges, shaped, without detonator" does not).
bool carriesDetonators(const PlacardLine& line, QChar group)
{
    static const QRegularExpression without(QStringLiteral("without\\s+detonators?"), QRegularExpression::CaseInsensitiveOption);
    QString text = line.description;
    text.remove(without);
    // Group B alone counts as detonators, whatever the description says.
    return group == u'B' || text.contains(QLatin1String("detonator"), Qt::CaseInsensitive);
}

// Ammonium nitrate and ammonium nitrate fertilizer: note A of the table lets
// them ride with explosives of division 1.1 or 1.5.
bool isAmmoniumNitrate(const PlacardLine& line)
{
    const QString id = line.idNumber.trimmed().toUpper();
    return id == QLatin1String("UN1942") || id == QLatin1String("UN2067");
}

// The default, strictness 0 with no reason, means there is nothing to report for the pair.
struct Finding {
    int strictness = 0;
    QString reason;
};

// A numbered note of the compatibility table, quoted from the reference data.
QString compatibilityNote(const RoadSegregationTable& table, int number)
{
    // A note missing from the reference data is quoted as "not in the reference data" rather than
    // left blank.
    const QString text = table.ruleText(number);
    return QStringLiteral("note %1 of the compatibility table of explosives (177.848(g)(3)): \"%2\"")
        .arg(number)
        .arg(text.isEmpty() ? QStringLiteral("not in the reference data") : text);
}

Finding explosivesFinding(const RoadSegregationTable& table, const PlacardLine& a, const Explosive& ea,
                          const PlacardLine& b, const Explosive& eb)
{
    // Without a group on either line, no cell can be read, so the pair gets a note to check rather
    // than a decision.
    if (ea.group.isNull() || eb.group.isNull())
        return {kNoteFinding, QStringLiteral("the compatibility group of an explosive is not given; check the compatibility "
                                      "table of explosives before loading them together")};
    const QString cell = table.compatibility(ea.group, eb.group);
    const QString groups = QStringLiteral("compatibility groups %1 and %2").arg(ea.group).arg(eb.group);
    if (cell.startsWith(QLatin1Char('X'))) {
        QString reason = QStringLiteral("explosives of %1 may not be carried on the same vehicle").arg(groups);
        // Only a single digit in parentheses is read as an exception rule: "X(7)" appends the text
        // of rule 7.
        static const QRegularExpression rule(QStringLiteral("\\((\\d)\\)"));
        const QRegularExpressionMatch match = rule.match(cell);
        if (match.hasMatch())
            reason += QStringLiteral(" (except: %1)").arg(table.ruleText(match.captured(1).toInt()));
        return {kForbiddenFinding, reason};
    }
    // The numbered notes of the cell ("2", "4/5"): each is decided from the
    // lines where its text allows, or quoted for the clerk; never read as blank.
    Finding worst;
    QStringList toCheck;
    // Keeps only the strictest level; at an equal level the reason found first stays.
    const auto note = [&worst](int level, const QString& reason) {
        if (level > worst.strictness)
            worst = {level, reason};
    };
    for (const QString& piece : cell.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = piece.trimmed().toInt(&isNumber);
        // A piece that is not a number cannot be judged, so the whole cell is quoted for the
        // clerk, once for each such piece.
        if (!isNumber) {
            toCheck << QStringLiteral("the compatibility table gives \"%1\" for %2").arg(cell, groups);
            continue;
        }
        switch (number) {
        case 1:
            // Note 1 passes lines with the same identification number, ignoring case and blanks,
            // and forbids any other pair.
            if (a.idNumber.trimmed().compare(b.idNumber.trimmed(), Qt::CaseInsensitive) != 0)
                note(kForbiddenFinding, QStringLiteral("an explosive of compatibility group L rides only with an identical "
                                                "explosive (%1)")
                                     .arg(compatibilityNote(table, 1)));
            break;
        case 2:
        case 3:
            // They may ride together; the whole is assigned to another group.
            toCheck << QStringLiteral("%1 ride together as compatibility group %2: %3")
                           .arg(groups, number == 2 ? QStringLiteral("E") : QStringLiteral("D"),
                                compatibilityNote(table, number));
            break;
        case 4:
            if (carriesDetonators(a, ea.group) || carriesDetonators(b, eb.group))
                toCheck << QStringLiteral("detonators ride with other explosives: %1").arg(compatibilityNote(table, 4));
            break;
        case 5: {
            // Note 5 forbids only a group S firework paired with a division 1.1 or 1.2 explosive,
            // for example UN0337 in 1.4S with a 1.1D line. Any other pair adds nothing for note 5.
            const bool fireworksWithMassExplosive =
                (eb.group == u'S' && isFireworks(b) && (ea.division == u"1.1" || ea.division == u"1.2"))
                || (ea.group == u'S' && isFireworks(a) && (eb.division == u"1.1" || eb.division == u"1.2"));
            if (fireworksWithMassExplosive)
                note(kForbiddenFinding, table.ruleText(5).isEmpty()
                                     ? QStringLiteral("1.4S fireworks may not ride with division 1.1 or 1.2 explosives")
                                     : QStringLiteral("%1 (177.848(g)(3))").arg(table.ruleText(5)));
            break;
        }
        case 6: {
            // Group G articles other than fireworks may ride with articles of C, D and E.
            const PlacardLine& articleG = ea.group == u'G' ? a : b;
            const QChar other = ea.group == u'G' ? eb.group : ea.group;
            if (isFireworks(articleG))
                note(kForbiddenFinding, QStringLiteral("fireworks of compatibility group G may not ride with explosives of "
                                                "compatibility group %1; only other articles of group G may (%2)")
                                     .arg(other)
                                     .arg(compatibilityNote(table, 6)));
            else
                toCheck << QStringLiteral("%1 only as the note allows: %2").arg(groups, compatibilityNote(table, 6));
            break;
        }
        default:
            toCheck << compatibilityNote(table, number);
        }
    }
    // A forbidding note overrides everything that only needs checking; otherwise the checks are
    // joined in cell order into one note-level finding.
    if (worst.strictness == kForbiddenFinding)
        return worst;
    if (!toCheck.isEmpty())
        return {kNoteFinding, toCheck.join(QStringLiteral("; "))};
    return {};
}

// 177.848(c): cyanides, cyanide mixtures and solutions never with acids,
// read from the shipping description as every mode reads them.
bool isCyanide(const PlacardLine& line)
{
    return declaration::NamesCyanide(line.description);
}

bool isAcid(const PlacardLine& line)
{
    return declaration::IsNamedAcid(line.dgClass, line.subsidiaryHazards, line.description);
}

Finding cyanideAcidFinding(const PlacardLine& a, const PlacardLine& b)
{
    // The order of the two lines does not matter: a cyanide on either side with an acid on the
    // other is forbidden.
    if ((isCyanide(a) && isAcid(b)) || (isCyanide(b) && isAcid(a)))
        return {kForbiddenFinding, QStringLiteral("cyanides or cyanide mixtures or solutions may not be stored, loaded and transported "
                                  "with acids (177.848(c))")};
    return {};
}

// Two lines of one entry (the same identification number and class) are
// one material: the tables never keep it apart from itself.
bool sameEntry(const PlacardLine& a, const PlacardLine& b)
{
    // An empty identification number never makes two lines the same entry, so unnumbered lines are
    // still compared. The classes are compared trimmed and with case kept.
    return !a.idNumber.trimmed().isEmpty() && a.idNumber.trimmed().compare(b.idNumber.trimmed(), Qt::CaseInsensitive) == 0
           && a.dgClass.trimmed() == b.dgClass.trimmed();
}

// The strictest cell between the hazards of two lines.
Finding classFinding(const RoadSegregationTable& table, const PlacardLine& a, const PlacardLine& b)
{
    Finding worst;
    // Index 0 is the primary class and later entries are subsidiary hazards; the index decides
    // whether the message names a subsidiary hazard.
    const QStringList hazardsA = QStringList{a.dgClass.trimmed()} + subsidiariesOf(a.subsidiaryHazards);
    const QStringList hazardsB = QStringList{b.dgClass.trimmed()} + subsidiariesOf(b.subsidiaryHazards);
    for (qsizetype i = 0; i < hazardsA.size(); ++i)
        for (const QString& categoryA : SegregationCategoriesOf(a, hazardsA[i]))
            for (qsizetype j = 0; j < hazardsB.size(); ++j)
                for (const QString& categoryB : SegregationCategoriesOf(b, hazardsB[j])) {
                    QString code = table.code(categoryA, categoryB);
                    // The stricter of the two directions is used, so an "X" stored for only one
                    // order still forbids the pair.
                    const QString reverse = table.code(categoryB, categoryA);
                    if (strictness(reverse) > strictness(code))
                        code = reverse;
                    if (code == QLatin1String("X")) {
                        // The explosive side is line a when its category is an explosive division,
                        // otherwise line b.
                        const bool explosiveA = categoryA.startsWith(QLatin1String("1."));
                        const PlacardLine& explosiveLine = explosiveA ? a : b;
                        const PlacardLine& other = explosiveA ? b : a;
                        const std::optional<Explosive> explosive = explosiveOf(explosiveLine);
                        // Note A exception: an "X" between two note A categories is skipped when
                        // the other line is ammonium nitrate and the explosive line is division
                        // 1.1 or 1.5. An explosive that is only a subsidiary hazard gets no
                        // division from explosiveOf, so the exception does not apply to it.
                        if (table.hasNoteA(categoryA) && table.hasNoteA(categoryB) && isAmmoniumNitrate(other)
                            && explosive && (explosive->division == u"1.1" || explosive->division == u"1.5"))
                            continue;
                    }
                    int level = strictness(code);
                    // Two explosive categories, one of them a subsidiary hazard: no compatibility
                    // group to read the compatibility table with.
                    const bool starred = code == QLatin1String("*");
                    if (starred)
                        level = kNoteFinding;
                    // Only a strictly stricter cell replaces the finding, so at equal levels the
                    // earlier hazard pair, primary before subsidiary, gives the reason.
                    if (level <= worst.strictness)
                        continue;
                    QString where = QStringLiteral("%1 / %2: %3").arg(table.label(categoryA), table.label(categoryB), code);
                    if (i > 0)
                        where += QStringLiteral(", subsidiary hazard %1 of line %2").arg(hazardsA[i]).arg(a.lineNo);
                    if (j > 0)
                        where += QStringLiteral(", subsidiary hazard %1 of line %2").arg(hazardsB[j]).arg(b.lineNo);
                    if (starred) {
                        worst = {level, QStringLiteral("an explosive subsidiary hazard has no compatibility group: "
                                                       "check the compatibility table of explosives (177.848(f)) "
                                                       "before loading them together (%1)")
                                            .arg(where)};
                        continue;
                    }
                    worst = {level, level == kForbiddenFinding ? QStringLiteral("may not be loaded, transported or stored together on "
                                                                "one vehicle (%1)")
                                                         .arg(where)
                                               : QStringLiteral("may ride together only separated so that leaking "
                                                                "contents cannot mix (%1)")
                                                         .arg(where)};
                }
    return worst;
}

} // namespace

// A group read from the compatibility table keeps only its first character. Empty category or
// compatibility data is accepted; only an empty cell table refuses.
RoadSegregationTable RoadSegregationTable::read(const data::Connection& reference)
{
    RoadSegregationTable table;
    try {
        QSqlQuery categories =
            reference.exec(QStringLiteral("SELECT CategoryKey, Label, Note FROM CFR_SegregationCategories"));
        while (categories.next()) {
            const QString key = categories.value(0).toString();
            table.m_labels.insert(key, categories.value(1).toString());
            if (categories.value(2).toString().trimmed() == QLatin1String("A"))
                table.m_noteA << key;
        }
        QSqlQuery cells = reference.exec(QStringLiteral("SELECT Category1, Category2, Code FROM CFR_Segregation"));
        while (cells.next())
            table.setCode(cells.value(0).toString(), cells.value(1).toString(), cells.value(2).toString());
        QSqlQuery compat = reference.exec(QStringLiteral("SELECT Group1, Group2, Code FROM CFR_ExplosivesCompatibility"));
        while (compat.next()) {
            const QString a = compat.value(0).toString();
            const QString b = compat.value(1).toString();
            // Rows with an empty group are skipped, since they have no character to key on.
            if (!a.isEmpty() && !b.isEmpty())
                table.setCompatibility(a[0], b[0], compat.value(2).toString());
        }
        QSqlQuery rules = reference.exec(QStringLiteral("SELECT RuleNo, RuleText FROM CFR_ExplosivesRules"));
        while (rules.next())
            table.m_rules.insert(rules.value(0).toInt(), rules.value(1).toString());
    } catch (const DatabaseError&) {
        // Any database error from these queries, such as a missing table, is turned into the same
        // refusal as an empty table.
        throw RuleError(kMissingTable);
    }
    if (table.m_cells.isEmpty())
        throw RuleError(kMissingTable);
    return table;
}

QString RoadSegregationTable::code(const QString& category1, const QString& category2) const
{
    return m_cells.value(cellKey(category1, category2));
}

QString RoadSegregationTable::compatibility(QChar group1, QChar group2) const
{
    return m_compat.value(compatKey(group1, group2));
}

void RoadSegregationTable::setCode(const QString& category1, const QString& category2, const QString& code)
{
    // Codes are stored trimmed and upper-cased, so " x" in the data ranks as "X".
    m_cells.insert(cellKey(category1, category2), code.trimmed().toUpper());
}

void RoadSegregationTable::setCompatibility(QChar group1, QChar group2, const QString& code)
{
    m_compat.insert(compatKey(group1, group2), code.trimmed().toUpper());
}

QStringList SegregationCategoriesOf(const PlacardLine& line, const QString& hazardClass)
{
    const QString c = hazardClass.trimmed().toUpper();
    // An explosive subsidiary hazard gives no division: the strictest row.
    if (c == u"1")
        return {QStringLiteral("1.1-1.2")};
    if (c.startsWith(QLatin1String("1."))) {
        // For example, "1.4S" gives "1.4".
        const QString division = c.left(3);
        if (division == u"1.1" || division == u"1.2")
            return {QStringLiteral("1.1-1.2")};
        return {division};
    }
    if (c == u"2.3") {
        // Hazard zones: special provision 1 is zone A, 2 zone B; C and D are not in the table.
        if (lineHasProvision(line, QStringLiteral("2")))
            return {QStringLiteral("2.3B")};
        if (lineHasProvision(line, QStringLiteral("3")) || lineHasProvision(line, QStringLiteral("4")))
            return {};
        return {QStringLiteral("2.3A")};   // zone A, or a zone the entry does not give: the stricter
    }
    if (c == u"6.1") {
        if (line.packingGroup.trimmed().toUpper() == u"I" && lineHasProvision(line, QStringLiteral("1")))
            return {QStringLiteral("6.1I-A")};
        return {};
    }
    if (c == u"8") {
        // The table names corrosive liquids only; a line of unknown state is read as a liquid (the stricter).
        if (PhysicalStateOf(line) == PhysicalState::Solid)
            return {};
        return {QStringLiteral("8L")};
    }
    static const QStringList same = {QStringLiteral("2.1"), QStringLiteral("2.2"), QStringLiteral("3"),
                                     QStringLiteral("4.1"), QStringLiteral("4.2"), QStringLiteral("4.3"),
                                     QStringLiteral("5.1"), QStringLiteral("5.2"), QStringLiteral("7")};
    if (same.contains(c))
        return {c};
    return {};
}

// Looks for whole words only: "Corrosive solid, n.o.s." is solid and "Sodium hydroxide solution"
// is liquid. A name with both words or neither is unknown.
PhysicalState PhysicalStateOfName(const QString& description)
{
    static const QRegularExpression solid(QStringLiteral("\\bsolids?\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression liquid(QStringLiteral("\\b(liquids?|solutions?)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool saysSolid = solid.match(description).hasMatch();
    const bool saysLiquid = liquid.match(description).hasMatch();
    if (saysSolid != saysLiquid)
        return saysSolid ? PhysicalState::Solid : PhysicalState::Liquid;
    return PhysicalState::Unknown;
}

PhysicalState PhysicalStateOf(const PlacardLine& line)
{
    // A known state on the line wins; only an unknown state falls back to the name.
    return line.state != PhysicalState::Unknown ? line.state : PhysicalStateOfName(line.description);
}

// Each line number appears once, in ascending order; issues with {5} and {2, 5} give 2 and 5.
std::vector<int> LinesToAskForState(const std::vector<SegregationIssue>& issues)
{
    std::vector<int> result;
    for (const SegregationIssue& issue : issues)
        for (int lineNo : issue.stateUndecided)
            if (std::find(result.begin(), result.end(), lineNo) == result.end())
                result.push_back(lineNo);
    std::sort(result.begin(), result.end());
    return result;
}

// Yes gives kLiquidState and No gives kSolidState. Cancel, or any other answer, gives nothing, so
// nothing is recorded for the line.
std::optional<int> AskPhysicalState(Prompter& prompter, int lineNo, const QString& description)
{
    Message message;
    message.kind = MessageKind::Question;
    message.caption = QStringLiteral("Liquid or Solid");
    message.text = QStringLiteral("Line %1 (%2): neither its entry nor its name says whether it is a liquid or a "
                                  "solid, and the highway segregation table keeps Class 8 liquids apart where it "
                                  "does not keep solids (177.848(d)).\n\nIs it a liquid? (Yes: a liquid, No: a solid; "
                                  "Cancel: ask later, read as a liquid meanwhile.)")
                       .arg(lineNo)
                       .arg(description.simplified());
    message.buttons = {MessageButton::Yes, MessageButton::No, MessageButton::Cancel};
    message.defaultButton = MessageButton::Cancel;
    message.option = QStringLiteral("state");
    switch (prompter.prompt(message)) {
    case MessageButton::Yes:
        return kLiquidState;
    case MessageButton::No:
        return kSolidState;
    default:
        return std::nullopt;
    }
}

namespace {

bool corrosiveOfUnknownState(const PlacardLine& line)
{
    // Class 8 as either the primary class or a subsidiary hazard counts, but only while neither
    // the line nor its name gives a state.
    return (line.dgClass.trimmed() == u"8" || subsidiariesOf(line.subsidiaryHazards).contains(QStringLiteral("8")))
           && PhysicalStateOf(line) == PhysicalState::Unknown;
}

Finding pairFinding(const RoadSegregationTable& table, const PlacardLine& a, const PlacardLine& b)
{
    const std::optional<Explosive> ea = explosiveOf(a);
    const std::optional<Explosive> eb = explosiveOf(b);
    // The compatibility table is used only when both primary classes are explosive divisions;
    // every other pair goes through the class cells.
    Finding finding = ea && eb ? explosivesFinding(table, a, *ea, b, *eb) : classFinding(table, a, b);
    // The cyanide and acid rule is only checked when the pair is not already forbidden, and it
    // replaces the finding only if it is stricter.
    if (finding.strictness < kForbiddenFinding) {
        const Finding cyanide = cyanideAcidFinding(a, b);
        if (cyanide.strictness > finding.strictness)
            finding = cyanide;
    }
    return finding;
}

} // namespace

// Each unordered pair is compared once, line i before line j, in line order. A limited quantity
// line is skipped on either side.
std::vector<SegregationIssue> SegregationIssues(const RoadSegregationTable& table, const std::vector<PlacardLine>& lines)
{
    std::vector<SegregationIssue> issues;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlacardLine& a = lines[i];
        if (a.limitedQuantity)
            continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const PlacardLine& b = lines[j];
            if (b.limitedQuantity || sameEntry(a, b))
                continue;
            Finding finding = pairFinding(table, a, b);
            if (finding.strictness == 0)
                continue;
            SegregationIssue issue;
            // A corrosive of unknown state is read as a liquid; where as a solid it would be
            // less strict, the state decides the pair and the clerk is asked.
            if (corrosiveOfUnknownState(a) || corrosiveOfUnknownState(b)) {
                PlacardLine solidA = a;
                PlacardLine solidB = b;
                if (corrosiveOfUnknownState(a))
                    solidA.state = PhysicalState::Solid;
                if (corrosiveOfUnknownState(b))
                    solidB.state = PhysicalState::Solid;
                // Each unknown corrosive is re-rated as a solid. If that lowers the strictness,
                // for example because a solid 8 has no category in the class table, the finding
                // depends on the state: those lines are recorded and the reason states the
                // condition. If it does not lower it, the state does not matter and nobody is
                // asked.
                if (pairFinding(table, solidA, solidB).strictness < finding.strictness) {
                    QStringList asked;
                    for (const PlacardLine* line : {&a, &b})
                        if (corrosiveOfUnknownState(*line)) {
                            issue.stateUndecided.push_back(line->lineNo);
                            asked << QString::number(line->lineNo);
                        }
                    finding.reason += QStringLiteral(", if line %1 is a liquid: neither the entry nor the clerk "
                                                     "says whether it is a liquid or a solid")
                                          .arg(asked.join(QStringLiteral(" and ")));
                }
            }
            // Strictness 3 becomes Forbidden and 2 becomes Separate; anything else, here only 1,
            // becomes Note.
            issue.level = finding.strictness == kForbiddenFinding ? SegregationLevel::Forbidden
                          : finding.strictness == kSeparateFinding ? SegregationLevel::Separate
                                                            : SegregationLevel::Note;
            issue.firstLine = a.lineNo;
            issue.secondLine = b.lineNo;
            issue.message =
                QStringLiteral("%1 and %2: %3.").arg(segregationLineText(a), segregationLineText(b), finding.reason);
            issues.push_back(issue);
        }
    }
    // Forbidden issues move to the front. The stable sort keeps pair order within the forbidden
    // issues and within the rest, so Separate and Note issues stay interleaved.
    std::stable_sort(issues.begin(), issues.end(), [](const SegregationIssue& x, const SegregationIssue& y) {
        return x.level == SegregationLevel::Forbidden && y.level != SegregationLevel::Forbidden;
    });
    return issues;
}

QString SegregationIssueText(const SegregationIssue& issue)
{
    // The message already holds both lines and the reason, ending with a period.
    return issue.message;
}

} // namespace vantrel::road
