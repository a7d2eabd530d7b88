#pragma once
// The placards a road shipment needs, proposed from the lines of its bill of
// lading by the tables of 49 CFR 172.504 and the subsidiary placards of
// 172.505. The clerk sees the proposal and decides: the lines do not say
// everything the rules ask (bulk or non-bulk packaging, the label of a
// radioactive package), and the proposal's notes name what is left to check.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::road {

// Liquid or solid, where the entry's data or the clerk's answer says so.
enum class PhysicalState { Unknown, Liquid, Solid };

// One line of dangerous goods as the placard rules read it.
struct PlacardLine {
    int lineNo = 0;                  // the line's sort order, for the messages
    QString idNumber;                // "UN1090"
    QString dgClass;                 // "3", "2.3", "1.1D", "Comb liq"
    QString subsidiaryHazards;       // "6.1, 8"
    QString packingGroup;            // "II" or empty
    QString description;             // the shipping description (organic peroxides: type and temperature control)
    QStringList specialProvisions;   // the entry's 172.102 codes ("2", "B9")
    QString weight;                  // the gross weight text: "720 kg", "1200 lb"
    bool limitedQuantity = false;
    PhysicalState state = PhysicalState::Unknown;   // Unknown: the shipping name is read (PhysicalStateOfName)
};

// Placards of a category and the gross weight of its lines.
struct PlacardCategory {
    QString placard;                 // "FLAMMABLE"
    double kilograms = 0;
};

struct PlacardProposal {
    QStringList table1;              // required for any quantity
    // The Table 2 categories in the shipment, whether placarded or not.
    std::vector<PlacardCategory> table2Categories;
    double table2Kilograms = 0;      // the aggregate gross weight of Table 2 materials
    QStringList table2;              // the Table 2 placards required
    // DANGEROUS may take the place of two or more Table 2 placards; those in
    // dangerousKept stay beside it (1,000 kg or more of that category).
    bool dangerousAllowed = false;
    QStringList dangerousKept;
    QStringList subsidiary;          // the subsidiary placards of 172.505
    QStringList unreadable;          // the lines whose gross weight cannot be read
    QStringList notes;               // what the lines cannot decide, and the exceptions applied
    // What only the clerk can answer and that changes the placards; each
    // names its paragraph and the placards either answer gives.
    QStringList questions;
    // For each open question, what the other answer would propose:
    // "in one freight container EXPLOSIVES 1.1 (177.848(i))".
    QStringList alternatives;
    // The paragraph that decided each placard ("172.504(e) Table 1",
    // "172.504(c) Table 2", "172.505(a)", "177.848(i)", "172.504(b)").
    QHash<QString, QString> paragraphs;

    // Every placard of the proposal with separate Table 2 placards, and with
    // DANGEROUS in place of those it may replace (empty when not allowed).
    QStringList placards() const;
    QStringList placardsWithDangerous() const;
    bool noneRequired() const { return placards().isEmpty(); }
    QString paragraphOf(const QString& placard) const { return paragraphs.value(placard); }
    // "FLAMMABLE (172.504(c) Table 2)"; a list of them joined by ", ".
    QString withParagraph(const QString& placard) const;
    QString withParagraphs(const QStringList& placards) const;
};

// The exact placard names of the tables.
namespace Placard {
inline const QString Dangerous = QStringLiteral("DANGEROUS");
inline const QString PoisonGas = QStringLiteral("POISON GAS");
inline const QString PoisonInhalationHazard = QStringLiteral("POISON INHALATION HAZARD");
inline const QString DangerousWhenWet = QStringLiteral("DANGEROUS WHEN WET");
inline const QString Corrosive = QStringLiteral("CORROSIVE");
} // namespace Placard

// The weight text in kilograms ("1200 lb" 544.31); nullopt without a number
// or with a unit other than kilograms or pounds.
std::optional<double> KilogramsOf(const QString& weight);

// The clerk's answers to the proposal's questions; nullopt: not answered.
struct PlacardAnswers {
    // 177.848(i): the Division 1.5D and 1.2D materials travel in one freight container.
    std::optional<bool> explosivesInOneFreightContainer;
};

// The lines of a declaration as these rules read them: PlacardLinesOf (road_check.h).
PlacardProposal ProposePlacards(const std::vector<PlacardLine>& lines, const PlacardAnswers& answers = {});

} // namespace vantrel::road
