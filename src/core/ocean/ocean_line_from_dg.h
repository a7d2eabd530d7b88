#pragma once
// Turning an entry of the ocean dangerous goods list (one entry and packing
// group) into a goods line of an ocean declaration: the competent
// authority's text of special provision 76, the technical name of an n.o.s.
// entry, the flash point where the entry asks for one, the marine pollutant
// answer and its causing component. A line is a marine pollutant when the
// clerk says so, always for UN3077 and UN3082, by the question for a
// potential pollutant ("P"), by its entry's code for a listed one; an entry
// the data knows nothing of ("N") leaves the answer open for the check.
// The line takes over what the entry gives (name, class, subsidiary risks,
// packing group, segregation, stowage, EmS, limited quantity, marine
// pollutant code); what the reference data does not hold stays empty.

#include "core/declaration/psn_choice.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::ocean {

class OceanDeclaration;

// One row of the ocean list: an entry with one of its packing-group rows.
struct OceanDgEntry {
    int id = 0;                     // DGRegs.ID
    QString unNumber;               // four digits, as the reference holds it
    QString psn;
    QString description;
    QString dgClass;
    bool nos = false;               // a technical name is required
    QString subrisks;               // "6.1, 8" for the packing group
    // The packing-group row (IMO_PackingGroup); segregationID 0 when the
    // entry has none.
    int segregationID = 0;
    QString packingGroup;
    QString segregation;
    QString stowage;
    QString ltdQtyType;             // "" when the data gives none
    QString ltdQty;
    QString segregationClasses;
    QString explosivesSuffix;
    QString marpol;                 // "P" potential, "N" none, other: a pollutant
    bool class3 = false;            // the flash point must be given
    QString ems;
};

// The rows of the ocean list with that UN number (four digits or with its
// prefix), by entry and packing group, as the UN number lookup finds them.
// RuleError for a number that is not one.
QList<OceanDgEntry> OceanEntriesWithUnNumber(const data::Connection& reference, const QString& unNumber);
// The entry with that ID under the packing group (blank: the entry's first
// row); nothing when the ocean list does not hold it.
std::optional<OceanDgEntry> OceanEntryOf(const data::Connection& reference, int dgID, const QString& packingGroup);

// The entry carries special provision 76 of the IMDG Code (imported IMDG
// data only: a 49 CFR code of that number is another provision).
bool HasSpecialProvision76(const data::Connection& reference, int dgID);

inline const QString kFlashPointCaption = QStringLiteral("Flash Point Required");
inline const QString kPotentialMarpolCaption = QStringLiteral("Potential MARPOL");
inline const QString kComponentCaption = QStringLiteral("Information Required");
inline const QString kComponentQuestion =
    QStringLiteral("What component causes this to be classed as a marine pollutant?");
// The flash point question for a UN number.
QString FlashPointQuestion(const QString& unNumber);
// "Is UN1234 a marine pollutant?"
QString MarinePollutantQuestion(const QString& unNumber);
// The refusal of an n.o.s. entry without its technical name.
QString OceanTechnicalNameRequired(const OceanDgEntry& entry);

// The questions of adding a line, answered by the window's dialogs or the
// command line's options. A text question returns nullopt for Cancel.
struct OceanLineQuestions {
    // The name to print, asked when the table text offers a choice
    // (core/declaration/psn_choice.h); Cancel abandons the line.
    declaration::PsnAsker psn;
    // The competent authority's text for special provision 76; Cancel abandons the line.
    std::function<std::optional<QString>()> sp76Authorization;
    // The technical name of an n.o.s. entry (one marked as needing it, or
    // whose name is an n.o.s. name).
    std::function<std::optional<QString>()> technicalName;
    // The flash point; refusal is empty at the first asking, else why the
    // last answer was refused. Asked until the answer is a number.
    std::function<std::optional<QString>(const QString& question, const QString& refusal)> flashPoint;
    // The clerk's answer given beforehand (the command line's
    // --marine-pollutant): it stands for the question and for the entry's
    // code. "No" is refused for UN3077 and UN3082.
    std::optional<bool> marinePollutantAnswer;
    // Whether an entry the data marks as a potential pollutant is one.
    std::function<bool(const QString& question)> marinePollutant;
    // The component that makes the goods a marine pollutant (may be empty);
    // not asked for UN3077 and UN3082, whose technical name names it.
    std::function<std::optional<QString>()> pollutantComponent;
};

struct OceanAddResult {
    int sortOrder = 0;                  // the new line's, 0 when none was added
    std::optional<QString> refusal;     // why no line was added
};

// Adds the line for the entry and posts it (a new declaration is stored
// first); the new line is current afterwards. Nothing is stored when a
// question is cancelled that abandons the line or the line is refused.
OceanAddResult AddOceanLineFromDG(OceanDeclaration& declaration, const OceanDgEntry& entry,
                                  const OceanLineQuestions& questions);

} // namespace vantrel::ocean
