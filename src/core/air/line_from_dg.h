#pragma once
// Turning a dangerous good chosen from the reference data into a goods line
// of an air declaration: the forbidden check, the technical name of an N.O.S.
// entry, the subrisks, the allowances of each transport type, and joining
// the all-packed-in-one or overpack that is open.

#include "core/air/packaging_lists.h"
#include "core/air/transport_tabs.h"
#include "core/base/prompter.h"
#include "core/declaration/psn_choice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vantrel::data {
class Connection;
class RecordSet;
}

namespace vantrel::air {

class AirDeclaration;

// The reference row the user chose (one dangerous good and packing group).
struct DgChoice {
    int id = 0;                 // DGRegs.ID; 0: nothing chosen
    QString unNumber;           // as the reference holds it ("1203")
    QString psn;
    QString description;
    QString dgClass;
    QString packingGroup;
    bool nos = false;           // the table marks the entry as needing a technical name
};

// Whether a line of the entry needs a technical name by air: the table's
// mark, or an n.o.s. entry the table left unmarked (an "n.o.s." in the name:
// a carrier asks for the technical name of every generic entry).
bool NeedsTechnicalName(const DgChoice& choice);

// The refusal of an n.o.s. line without its technical name.
QString TechnicalNameRequiredText(const DgChoice& choice);

// The air entry with that ID (IATADG) under the packing group; nothing when
// the air list does not hold it.
std::optional<DgChoice> DgChoiceOf(const data::Connection& reference, int dgID, const QString& packingGroup);
// The packing groups of the entry's air packing rows, in order ("" for an entry without groups).
QStringList AirPackingGroupsOf(const data::Connection& reference, int dgID);
// The IDs of the air entries with that UN number (four digits, or with its prefix).
QList<int> AirEntriesWithUnNumber(const data::Connection& reference, const QString& unNumber);

// Asks for the technical name with a proposal; nullopt for Cancel.
using TechnicalNameAsker = std::function<std::optional<QString>(const QString& proposed)>;

// Asks for the proper shipping name to print (core/declaration/psn_choice.h).
using PsnAsker = declaration::PsnAsker;

inline const QString kForbiddenByAir = QStringLiteral("This dangerous good is forbidden to transport via PAX or CAO");
inline const QString kForbiddenCaption = QStringLiteral("Disallowed");

struct AddLineResult {
    int sortOrder = 0;                      // the new line's, 0 when none was added
    std::optional<Message> refusal;         // "forbidden" (caption "Disallowed")
    std::optional<TransportType> tab;       // the packing tab to show for the new line
};

// Writes the allowance columns of the line being edited (limited quantity,
// passenger and cargo aircraft: instruction and maximum; the unit) from the
// reference rows of its entry and packing group; a type without a row is
// cleared.
LineAllowances WriteAllowances(data::RecordSet& lines, const std::vector<AirPackingGroupRow>& rows);

// The current line's allowances as the reference data gives them now (after
// licensed tables were loaded, for example): a line not yet packed takes
// them and is posted; a limited quantity the clerk entered stays where the
// data has none. Returns whether the line changed.
bool RefreshAllowances(AirDeclaration& declaration);

// Adds the line and posts it; the new line is current afterwards. Nothing
// happens when the choice is empty or no declaration is open. A line that
// needs a technical name is refused without one (a blank answer, or a
// cancelled question without a proposed name) and with one too long for its
// column; nothing is stored then. A table text that offers a choice of names
// (or a name without its descriptive text) asks for the name to print; a
// cancelled question (or none to ask) and a name the table text does not
// hold are refused, and nothing is stored.
AddLineResult AddLineFromDG(AirDeclaration& declaration, const DgChoice& choice, const QString& proposedTechnicalName,
                            const TechnicalNameAsker& askTechnicalName, const PsnAsker& askPsn);

} // namespace vantrel::air
