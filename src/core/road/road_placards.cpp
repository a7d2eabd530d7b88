/*
 * Proposes the placards for a road shipment's dangerous goods lines. ProposePlacards sends each
 * line through categoryOf, which picks Table 1 or Table 2 and a placard from the class and appends
 * notes. It then weighs the Table 2 lines together, asks about or applies the 1.5D/1.2D freight
 * container rule, removes the placards excepted by 172.504(f), decides on DANGEROUS, adds the
 * 172.505 subsidiary placards and prunes the paragraphs. KilogramsOf turns each weight text into
 * kilograms, and the PlacardProposal methods list the result with or without DANGEROUS and with
 * the paragraph that decided each placard; kTableOrder fixes the order of every listing.
 */
#include "core/road/road_placards.h"

#include "core/road/road_totals.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <map>

namespace vantrel::road {

namespace {

// The exact kilograms of the international pound: KilogramsOf multiplies pounds by it and
// weightText divides kilograms by it.
constexpr double kKilogramsPerPound = 0.45359237;
// 172.504(c): under 454 kg (1,001 lb) of Table 2 materials no Table 2 placard
// is required (materials subject to 172.505 excepted); uranium hexafluoride
// takes its subsidiary placards of 172.505(b) from the same weight.
constexpr double kPlacardKilograms = 454;
// 172.504(b): 1,000 kg (2,205 lb) or more of one category keeps its placard beside DANGEROUS.
constexpr double kKeepKilograms = 1000;

// The placards in the order of the two tables, for a steady listing.
const QStringList kTableOrder = {
    QStringLiteral("EXPLOSIVES 1.1"), QStringLiteral("EXPLOSIVES 1.2"), QStringLiteral("EXPLOSIVES 1.3"),
    Placard::PoisonGas, Placard::DangerousWhenWet, QStringLiteral("ORGANIC PEROXIDE"),
    Placard::PoisonInhalationHazard, QStringLiteral("RADIOACTIVE"), QStringLiteral("EXPLOSIVES 1.4"),
    QStringLiteral("EXPLOSIVES 1.5"), QStringLiteral("EXPLOSIVES 1.6"), QStringLiteral("FLAMMABLE GAS"),
    QStringLiteral("NON-FLAMMABLE GAS"), QStringLiteral("FLAMMABLE"), QStringLiteral("COMBUSTIBLE"),
    QStringLiteral("FLAMMABLE SOLID"), QStringLiteral("SPONTANEOUSLY COMBUSTIBLE"), QStringLiteral("OXIDIZER"),
    QStringLiteral("POISON"), Placard::Corrosive, Placard::Dangerous};

// Appends a placard only if it is absent, so a placard keeps the first position it took and lists
// built from several sources hold each name once.
void addOnce(QStringList& list, const QString& placard)
{
    if (!list.contains(placard))
        list.append(placard);
}

// Sorts by position in kTableOrder; a name not in it has index -1 and goes first, and the stable
// sort keeps such names, and any ties, in their existing order.
void sortByTables(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return kTableOrder.indexOf(a) < kTableOrder.indexOf(b);
    });
}

// Formats a weight both ways with one decimal: 300 gives "300.0 kg (661.4 lb)", the pounds being
// 300 / 0.45359237 = 661.39.
QString weightText(double kilograms)
{
    return QStringLiteral("%1 kg (%2 lb)")
        .arg(QString::number(kilograms, 'f', 1), QString::number(kilograms / kKilogramsPerPound, 'f', 1));
}

QString placardLineText(const PlacardLine& line)
{
    return QStringLiteral("line %1 (%2)").arg(line.lineNo).arg(line.idNumber.isEmpty() ? line.dgClass : line.idNumber);
}

// Splits a subsidiary hazard text at commas, semicolons, slashes and spaces and drops empty parts:
// "6.1, 8" gives 6.1 and 8, and an empty text gives no hazards.
QStringList hazardsOf(const QString& text)
{
    QStringList hazards;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;/ ]+")), Qt::SkipEmptyParts))
        hazards.append(part.trimmed());
    return hazards;
}

// Poisonous by inhalation: the special provisions that say so for every
// packing of the entry (hazard zones A to D, and provision 6).
bool poisonousByInhalation(const PlacardLine& line)
{
    // Provisions are compared after trimming, so " 2" counts as 2.
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("6")};
    return std::any_of(line.specialProvisions.begin(), line.specialProvisions.end(),
                       [](const QString& code) { return codes.contains(code.trimmed()); });
}

// None: the line takes no place in either table and its weight is not counted toward the 454 kg.
enum class Table { None, One, Two };

// Table Two with an empty placard still adds the line's weight to the Table 2 total without giving
// a placard of its own.
struct Category {
    Table table = Table::None;
    QString placard;
};

// Maps a line's class, trimmed and uppercased, to its table and placard, and appends to notes
// whatever the class alone cannot settle; a class it does not know gives None with a note, and
// ORM-D gives None silently.
Category categoryOf(const PlacardLine& line, QStringList& notes)
{
    const QString dgClass = line.dgClass.trimmed().toUpper();
    const QString where = placardLineText(line);
    // An explosive's division is its first three characters, so "1.1D" gives EXPLOSIVES 1.1 in
    // Table 1 and "1.4S" gives EXPLOSIVES 1.4 in Table 2 along with the 1.4S note.
    if (dgClass.startsWith(QLatin1String("1."))) {
        const QString division = dgClass.left(3);
        const Table table = (division == QLatin1String("1.1") || division == QLatin1String("1.2")
                             || division == QLatin1String("1.3"))
                                ? Table::One
                                : Table::Two;
        if (division == QLatin1String("1.4") && dgClass.endsWith(QLatin1Char('S')))
            notes << QStringLiteral("%1: EXPLOSIVES 1.4 is not required for 1.4S material that need not be labelled 1.4S "
                                    "(172.504(f)(6)).")
                         .arg(where);
        return {table, QStringLiteral("EXPLOSIVES ") + division};
    }
    if (dgClass == QLatin1String("2.1"))
        return {Table::Two, QStringLiteral("FLAMMABLE GAS")};
    if (dgClass == QLatin1String("2.2")) {
        const QString id = line.idNumber.trimmed().toUpper();
        // Oxygen only earns a note; the placard stays NON-FLAMMABLE GAS for the clerk to swap.
        if (id == QLatin1String("UN1072") || id == QLatin1String("UN1073"))
            notes << QStringLiteral("%1: the OXYGEN placard may be used in place of NON-FLAMMABLE GAS (172.504(f)(7)).")
                         .arg(where);
        return {Table::Two, QStringLiteral("NON-FLAMMABLE GAS")};
    }
    if (dgClass == QLatin1String("2.3"))
        return {Table::One, Placard::PoisonGas};
    if (dgClass == QLatin1String("3"))
        return {Table::Two, QStringLiteral("FLAMMABLE")};
    // Any class starting with COMB, such as "Comb liq", is left without a placard because bulk or
    // non-bulk packaging is not on the line; the note leaves the choice to the clerk.
    if (dgClass.startsWith(QLatin1String("COMB"))) {
        notes << QStringLiteral("%1: a combustible liquid in non-bulk packaging needs no placard (172.504(f)(8)); "
                                "in a bulk packaging it needs COMBUSTIBLE (or FLAMMABLE on a cargo or portable tank).")
                     .arg(where);
        return {};
    }
    if (dgClass == QLatin1String("4.1"))
        return {Table::Two, QStringLiteral("FLAMMABLE SOLID")};
    if (dgClass == QLatin1String("4.2"))
        return {Table::Two, QStringLiteral("SPONTANEOUSLY COMBUSTIBLE")};
    if (dgClass == QLatin1String("4.3"))
        return {Table::One, Placard::DangerousWhenWet};
    if (dgClass == QLatin1String("5.1"))
        return {Table::Two, QStringLiteral("OXIDIZER")};
    // Only a description naming both "type b" and "temperature controlled", in any case, moves an
    // organic peroxide to Table 1.
    if (dgClass == QLatin1String("5.2")) {
        const QString text = line.description.toLower();
        const bool typeBControlled = text.contains(QLatin1String("type b")) && text.contains(QLatin1String("temperature controlled"));
        return {typeBControlled ? Table::One : Table::Two, QStringLiteral("ORGANIC PEROXIDE")};
    }
    // The inhalation provisions come first; provision 5 alone only adds a note, since the placard
    // then depends on the shipping name.
    if (dgClass == QLatin1String("6.1")) {
        if (poisonousByInhalation(line))
            return {Table::One, Placard::PoisonInhalationHazard};
        if (line.specialProvisions.contains(QStringLiteral("5")))
            notes << QStringLiteral("%1: where the material is poisonous by inhalation its shipping name says so and it "
                                    "needs POISON INHALATION HAZARD in place of POISON.")
                         .arg(where);
        return {Table::Two, QStringLiteral("POISON")};
    }
    // Table 2 without a placard of their own: their weight still counts
    // toward the 454 kg (1,001 lb) of 172.504(c).
    if (dgClass == QLatin1String("6.2"))
        return {Table::Two, QString()};
    if (dgClass == QLatin1String("7")) {
        // Table 1: RADIOACTIVE for packages bearing the RADIOACTIVE YELLOW-III
        // label. The description names the label category (172.203(d)).
        static const QRegularExpression yellow3(QStringLiteral("YELLOW[- ]?(III|3)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression otherLabel(QStringLiteral("WHITE[- ]?(I|1)\\b|YELLOW[- ]?(II|2)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        // YELLOW-III is tried first, so a description naming several labels still gets
        // RADIOACTIVE; "YELLOW 3" and "yellow-iii" match as well.
        if (yellow3.match(line.description).hasMatch())
            return {Table::One, QStringLiteral("RADIOACTIVE")};
        if (otherLabel.match(line.description).hasMatch()) {
            notes << QStringLiteral("%1: no RADIOACTIVE placard for the declared label, only RADIOACTIVE YELLOW-III "
                                    "requires it (172.504(e) Table 1), unless the material is LSA or SCO in "
                                    "exclusive use (173.427).")
                         .arg(where);
            return {};
        }
        notes << QStringLiteral("%1: RADIOACTIVE is required for packages bearing the RADIOACTIVE YELLOW-III label only; "
                                "the description does not name the label category (172.203(d)).")
                     .arg(where);
        return {};
    }
    if (dgClass == QLatin1String("8"))
        return {Table::Two, Placard::Corrosive};
    if (dgClass == QLatin1String("9")) {
        notes << QStringLiteral("%1: no CLASS 9 placard in domestic transport (172.504(f)(9)); a bulk packaging shows "
                                "the identification number. Its weight counts toward the 454 kg (1,001 lb) of Table 2 "
                                "materials (172.504(c)).")
                     .arg(where);
        return {Table::Two, QString()};
    }
    if (dgClass == QLatin1String("ORM-D"))
        return {};
    notes << QStringLiteral("%1: class \"%2\" is not in the placard tables.").arg(where, line.dgClass.trimmed());
    return {};
}

} // namespace

// Reads the first number of the text and the unit after it, lowercased with trailing dots dropped,
// so "500 Kgs." gives 500 and "1200 lb" gives 1200 × 0.45359237 = 544.31; a missing number or
// another unit, such as "t", gives nullopt.
std::optional<double> KilogramsOf(const QString& weight)
{
    const std::optional<double> number = FirstNumber(weight);
    if (!number)
        return std::nullopt;
    QString unit = UnitAfterNumber(weight).toLower();
    while (unit.endsWith(QLatin1Char('.')))
        unit.chop(1);
    static const QStringList kilograms = {QStringLiteral("kg"), QStringLiteral("kgs"), QStringLiteral("kilo"),
                                          QStringLiteral("kilos"), QStringLiteral("kilogram"), QStringLiteral("kilograms")};
    static const QStringList pounds = {QStringLiteral("lb"), QStringLiteral("lbs"), QStringLiteral("pound"),
                                       QStringLiteral("pounds")};
    if (kilograms.contains(unit))
        return *number;
    if (pounds.contains(unit))
        return *number * kKilogramsPerPound;
    return std::nullopt;
}

// A placard without a recorded paragraph is returned bare.
QString PlacardProposal::withParagraph(const QString& placard) const
{
    const QString paragraph = paragraphOf(placard);
    return paragraph.isEmpty() ? placard : QStringLiteral("%1 (%2)").arg(placard, paragraph);
}

QString PlacardProposal::withParagraphs(const QStringList& placards) const
{
    QStringList texts;
    for (const QString& placard : placards)
        texts << withParagraph(placard);
    return texts.join(QStringLiteral(", "));
}

// Table 1 placards come first, then the Table 2 and subsidiary placards not already listed, each
// name once.
QStringList PlacardProposal::placards() const
{
    QStringList all = table1;
    for (const QString& placard : table2)
        addOnce(all, placard);
    for (const QString& placard : subsidiary)
        addOnce(all, placard);
    return all;
}

// Table 1, then the Table 2 placards kept at 1,000 kg or more, then DANGEROUS in place of the
// others, then the subsidiaries.
QStringList PlacardProposal::placardsWithDangerous() const
{
    if (!dangerousAllowed)
        return {};
    QStringList all = table1;
    for (const QString& placard : dangerousKept)
        addOnce(all, placard);
    addOnce(all, Placard::Dangerous);
    for (const QString& placard : subsidiary)
        addOnce(all, placard);
    return all;
}

// Gathers the facts of each line in one pass, then settles the shipment in a fixed order: Table 2
// weights, the 177.848(i) answer, the 172.504(f) exceptions, DANGEROUS, the 172.505 subsidiaries
// and last the paragraph pruning. The exceptions must follow 177.848(i) so that an added
// EXPLOSIVES 1.1 takes the place of 1.2 and 1.5.
PlacardProposal ProposePlacards(const std::vector<PlacardLine>& lines, const PlacardAnswers& answers)
{
    PlacardProposal proposal;
    // Keyed by placard name, so iteration is alphabetical until table2Categories is sorted into
    // table order.
    std::map<QString, double> table2Weights;       // by placard
    QHash<QString, QString> table2AnyWeight;        // subject to 172.505: placarded whatever the weight, and why
    // Set when a Table 2 line's weight could not be read, so the under-454 kg note can warn that
    // the total may be too low.
    bool table2Unreadable = false;
    bool wetSubsidiary = false;                     // 172.505(c): whatever the weight
    double hexafluorideKilograms = 0;               // uranium hexafluoride of both entries
    QStringList inhalationSubsidiary;
    // Points into lines, so it is valid only during this call; only the first 1.5D line and the
    // first 1.2D line are kept for the question.
    const PlacardLine* division15D = nullptr;       // 177.848(i)
    const PlacardLine* division12D = nullptr;

    for (const PlacardLine& line : lines) {
        // A limited quantity line is left out entirely: its class and weight count for nothing,
        // not even for the 1.5D and 1.2D pairing.
        if (line.limitedQuantity) {
            proposal.notes
                << QStringLiteral("%1: a limited quantity needs no placard (172.500(b)).").arg(placardLineText(line));
            continue;
        }
        // categoryOf may add its notes even for a line that is dropped just below.
        const Category category = categoryOf(line, proposal.notes);
        const QString dgClass = line.dgClass.trimmed().toUpper();
        if (dgClass == QLatin1String("1.5D") && !division15D)
            division15D = &line;
        if (dgClass == QLatin1String("1.2D") && !division12D)
            division12D = &line;
        const QStringList subsidiaries = hazardsOf(line.subsidiaryHazards);
        const QString id = line.idNumber.trimmed().toUpper();
        // Inhalation comes from the provisions or from class 2.3 itself, and marks the line for
        // 172.505 whatever its table.
        const bool inhalation = poisonousByInhalation(line) || line.dgClass.trimmed() == QLatin1String("2.3");
        const bool wet = subsidiaries.contains(QStringLiteral("4.3"));
        const bool hexafluoride = id == QLatin1String("UN2977") || id == QLatin1String("UN2978");
        // A line with no table still goes on when it is wet, uranium hexafluoride or poisonous by
        // inhalation, because those raise subsidiary placards.
        if (category.table == Table::None && !wet && !hexafluoride && !inhalation)
            continue;

        const std::optional<double> kilograms = KilogramsOf(line.weight);
        if (!kilograms) {
            // A blank weight is not given rather than unreadable: the check says so on its own.
            if (!line.weight.trimmed().isEmpty())
                proposal.unreadable << QStringLiteral("%1: \"%2\"").arg(placardLineText(line), line.weight.trimmed());
            // An unreadable Table 2 weight counts as 0 toward the aggregate, which can leave it
            // under 454 kg; the flag lets the note say so.
            if (category.table == Table::Two)
                table2Unreadable = true;
        }
        const double weight = kilograms.value_or(0);

        // Table 1 placards need no weight; a later insert for the same placard, such as
        // 177.848(i), replaces this paragraph.
        if (category.table == Table::One) {
            addOnce(proposal.table1, category.placard);
            proposal.paragraphs.insert(category.placard, QStringLiteral("172.504(e) Table 1"));
        }
        if (category.table == Table::Two) {
            // Lines of 6.2 and class 9 add here even though they have no placard: 300 kg of class
            // 3 and 200 kg of class 9 total 500 kg, which puts FLAMMABLE up.
            proposal.table2Kilograms += weight;
            if (!category.placard.isEmpty()) {
                // Only categories with a placard get a weight of their own; the first 172.505
                // reason recorded for a placard stays, and inhalation is tried before wet.
                table2Weights[category.placard] += weight;
                // 172.504(c) does not except materials subject to 172.505(a) or (c).
                if (inhalation && !table2AnyWeight.contains(category.placard))
                    table2AnyWeight.insert(category.placard, QStringLiteral("172.504(c), 172.505(a)"));
                else if (wet && !table2AnyWeight.contains(category.placard))
                    table2AnyWeight.insert(category.placard, QStringLiteral("172.504(c), 172.505(c)"));
            }
        }
        // 172.505(a): a material poisonous by inhalation of another class shows the inhalation placard too.
        if (inhalation && category.placard != Placard::PoisonGas && category.placard != Placard::PoisonInhalationHazard)
            addOnce(inhalationSubsidiary,
                    subsidiaries.contains(QStringLiteral("2.3")) ? Placard::PoisonGas : Placard::PoisonInhalationHazard);
        // One wet line anywhere in the shipment is enough for the DANGEROUS WHEN WET subsidiary.
        if (wet)
            wetSubsidiary = true;
        // Only readable weights add up; an unreadable one leaves the hexafluoride total as it was.
        if (hexafluoride && kilograms)
            hexafluorideKilograms += weight;
    }

    // Table 2 placards from 454 kg (1,001 lb) aggregate gross weight on.
    const bool table2Weighs = proposal.table2Kilograms >= kPlacardKilograms;
    // Each Table 2 category with a placard is listed with its weight, placarded or not; it is
    // placarded when the aggregate reaches 454 kg or when 172.505 covers it, and the aggregate's
    // paragraph wins when both apply.
    for (const auto& [placard, kilograms] : table2Weights) {
        proposal.table2Categories.push_back({placard, kilograms});
        if (table2Weighs || table2AnyWeight.contains(placard)) {
            addOnce(proposal.table2, placard);
            proposal.paragraphs.insert(placard, table2Weighs ? QStringLiteral("172.504(c) Table 2")
                                                             : table2AnyWeight.value(placard));
        }
    }
    // The map keys are unique, so the sort needs no stability; the categories end in table order,
    // which also fixes the order of dangerousKept.
    std::sort(proposal.table2Categories.begin(), proposal.table2Categories.end(),
              [](const PlacardCategory& a, const PlacardCategory& b) {
                  return kTableOrder.indexOf(a.placard) < kTableOrder.indexOf(b.placard);
              });
    // Only categories with a placard of their own enter table2Weights, so a shipment whose Table 2
    // lines are all 6.2 or class 9 gets no note.
    if (!table2Weights.empty() && !table2Weighs) {
        proposal.notes << QStringLiteral("Table 2 materials weigh %1, under 454 kg (1,001 lb): no Table 2 placard "
                                         "required (172.504(c)) unless they are in bulk packagings.")
                              .arg(weightText(proposal.table2Kilograms));
        if (table2Unreadable)
            proposal.notes << QStringLiteral("Table 2 placards may be needed once the unreadable gross weights are "
                                             "corrected.");
    }

    // 177.848(i): "When Division 1.5 materials, compatibility group D, are
    // transported in the same freight container as Division 1.2 (explosive)
    // materials, compatibility group D, the shipment must be transported as
    // Division 1.1 (explosive) materials, compatibility group D." The lines
    // do not say whether they share a freight container: the clerk answers.
    if (division15D && division12D) {
        const auto explosiveLine = [](const PlacardLine& line, const char* division) {
            return QStringLiteral("line %1 (%2%3)")
                .arg(line.lineNo)
                .arg(line.idNumber.isEmpty() ? QString() : line.idNumber + QStringLiteral(", "), QLatin1String(division));
        };
        const QString pair =
            QStringLiteral("%1 and %2").arg(explosiveLine(*division15D, "1.5D"), explosiveLine(*division12D, "1.2D"));
        // Unanswered, the question and the other answer's result are listed and no placard is
        // added; answered yes, EXPLOSIVES 1.1 joins Table 1 and the (f)(1) step below drops 1.2
        // and 1.5 beside it.
        if (!answers.explosivesInOneFreightContainer) {
            proposal.questions << QStringLiteral("Are %1 in one freight container? If so the shipment is transported "
                                                 "as Division 1.1, compatibility group D, and needs EXPLOSIVES 1.1 "
                                                 "(177.848(i)); if not, EXPLOSIVES 1.2 (172.504(f)(1)).")
                                      .arg(pair);
            proposal.alternatives << QStringLiteral("in one freight container EXPLOSIVES 1.1 (177.848(i))");
        } else if (*answers.explosivesInOneFreightContainer) {
            addOnce(proposal.table1, QStringLiteral("EXPLOSIVES 1.1"));
            proposal.paragraphs.insert(QStringLiteral("EXPLOSIVES 1.1"), QStringLiteral("177.848(i)"));
            proposal.notes << QStringLiteral("%1 in one freight container: transported as Division 1.1, "
                                             "compatibility group D (177.848(i)).")
                                  .arg(pair);
        } else {
            proposal.notes << QStringLiteral("%1 not in one freight container: 177.848(i) does not apply.").arg(pair);
        }
    }

    // Exceptions of 172.504(f).
    const auto has = [&proposal](const QString& placard) {
        return proposal.table1.contains(placard) || proposal.table2.contains(placard);
    };
    // Picks the lowest division by string comparison, which holds for single digits: "EXPLOSIVES
    // 1.1" sorts before "EXPLOSIVES 1.4".
    QString lowestExplosive;
    for (const QString& placard : proposal.table1 + proposal.table2)
        if (placard.startsWith(QLatin1String("EXPLOSIVES ")) && (lowestExplosive.isEmpty() || placard < lowestExplosive))
            lowestExplosive = placard;
    // Iterates over a copy because removeAll changes the list; with 1.1 and 1.2 in Table 1 and 1.4
    // in Table 2, 1.2 and 1.4 go with a note each, and the endsWith check adds ", 172.504(f)(1)"
    // to the 1.1 paragraph only once.
    for (QStringList* list : {&proposal.table1, &proposal.table2})
        for (const QString& placard : QStringList(*list))
            if (placard.startsWith(QLatin1String("EXPLOSIVES ")) && placard != lowestExplosive) {
                list->removeAll(placard);
                proposal.notes << QStringLiteral("%1 not required beside %2 (172.504(f)(1)).").arg(placard, lowestExplosive);
                QString& decided = proposal.paragraphs[lowestExplosive];
                if (!decided.endsWith(QLatin1String("(f)(1)")))
                    decided += QStringLiteral(", 172.504(f)(1)");
            }
    // The removed placard's paragraph stays until the pruning at the end.
    if (proposal.table2.contains(QStringLiteral("NON-FLAMMABLE GAS")) && has(QStringLiteral("FLAMMABLE GAS"))) {
        proposal.table2.removeAll(QStringLiteral("NON-FLAMMABLE GAS"));
        proposal.notes << QStringLiteral("NON-FLAMMABLE GAS not required beside FLAMMABLE GAS (172.504(f)(3)).");
    }
    // Runs after the explosive reductions, so only the lowest explosive is left to test.
    if (proposal.table2.contains(QStringLiteral("OXIDIZER"))
        && (has(QStringLiteral("EXPLOSIVES 1.1")) || has(QStringLiteral("EXPLOSIVES 1.2"))
            || has(QStringLiteral("EXPLOSIVES 1.5")))) {
        proposal.table2.removeAll(QStringLiteral("OXIDIZER"));
        proposal.notes << QStringLiteral("OXIDIZER not required beside EXPLOSIVES 1.1, 1.2 or 1.5 (172.504(f)(4), (5)).");
    }
    sortByTables(proposal.table1);
    sortByTables(proposal.table2);

    // DANGEROUS in place of two or more Table 2 placards; 1,000 kg of one category keeps its own.
    if (proposal.table2.size() >= 2) {
        // A placarded category of 1,000 kg or more stays beside DANGEROUS; the categories come in
        // table order.
        for (const PlacardCategory& category : proposal.table2Categories)
            if (proposal.table2.contains(category.placard) && category.kilograms >= kKeepKilograms)
                proposal.dangerousKept << category.placard;
        // DANGEROUS only when it replaces at least one placard: FLAMMABLE 1,200 kg with CORROSIVE
        // 300 kg keeps FLAMMABLE and allows it, while both at 1,000 kg or more leave nothing to
        // replace.
        proposal.dangerousAllowed = proposal.dangerousKept.size() < proposal.table2.size();
        if (proposal.dangerousAllowed)
            proposal.paragraphs.insert(Placard::Dangerous, QStringLiteral("172.504(b)"));
        if (proposal.dangerousAllowed)
            proposal.notes << QStringLiteral("DANGEROUS may replace the Table 2 placards of non-bulk packagings "
                                             "(172.504(b)).");
    }

    // Subsidiary placards of 172.505.
    for (const QString& placard : inhalationSubsidiary)
        if (!proposal.table1.contains(placard)) {
            // An inhalation placard already in Table 1 is not repeated as a subsidiary.
            addOnce(proposal.subsidiary, placard);
            proposal.paragraphs.insert(placard, QStringLiteral("172.505(a)"));
        }
    // The count returned by removeAll makes the note appear only when a POISON INHALATION HAZARD
    // subsidiary was actually dropped.
    if (proposal.table1.contains(Placard::PoisonGas) || proposal.subsidiary.contains(Placard::PoisonGas))
        if (proposal.subsidiary.removeAll(Placard::PoisonInhalationHazard) > 0)
            proposal.notes << QStringLiteral("POISON INHALATION HAZARD not required beside POISON GAS (172.504(f)(11)).");
    // Skipped when DANGEROUS WHEN WET is already a Table 1 placard from a class 4.3 line.
    if (wetSubsidiary && !proposal.table1.contains(Placard::DangerousWhenWet)) {
        addOnce(proposal.subsidiary, Placard::DangerousWhenWet);
        proposal.paragraphs.insert(Placard::DangerousWhenWet, QStringLiteral("172.505(c)"));
    }
    // 172.505(b): 454 kg or more of uranium hexafluoride shows CORROSIVE and POISON.
    if (hexafluorideKilograms >= kPlacardKilograms)
        for (const QString& placard : {Placard::Corrosive, QStringLiteral("POISON")})
            if (!proposal.table2.contains(placard)) {
                // CORROSIVE or POISON already placarded under Table 2 is not repeated as a
                // subsidiary.
                addOnce(proposal.subsidiary, placard);
                proposal.paragraphs.insert(placard, QStringLiteral("172.505(b)"));
            }
    sortByTables(proposal.subsidiary);
    // Only the placards proposed keep their paragraph.
    const QStringList proposed = proposal.placards() + proposal.placardsWithDangerous();
    for (auto it = proposal.paragraphs.begin(); it != proposal.paragraphs.end();)
        it = proposed.contains(it.key()) ? std::next(it) : proposal.paragraphs.erase(it);
    return proposal;
}

} // namespace vantrel::road
