#pragma once
// The checks before printing that every mode runs, on the header and on
// each goods line as the mode describes it: the parties, the signature, the
// 24-hour emergency response number and its registrant, the UN number, the
// proper shipping name and the technical name of an n.o.s. entry. A mode's
// own rules (packing, limits, segregation, placards) come on top.

#include "core/declaration/findings.h"
#include "core/declaration/inhalation_hazard.h"

#include <QString>

#include <map>
#include <optional>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::declaration {

struct DeclarationKind;

struct CheckOptions {
    // The 24-hour number a print shows in place of the stored one, when it
    // has been given for that print.
    std::optional<QString> emergencyContact;
    // Answers given for the check alone (not stored): a line's base-or-acid
    // question of a generic corrosive entry, sort order -> answer (ocean).
    std::map<int, int> corrosiveAnswers;
};

// A dangerous-goods line as the shared checks see it.
struct CheckedLine {
    int sortOrder = 0;
    QString unNumber;          // as stored ("UN1993", "1993", "NA1993")
    QString dgClass;
    QString name;              // the proper shipping name as it prints, without an appended description
    bool nos = false;          // the entry is n.o.s. (or the name says so)
    bool hasTechnicalName = false;
    QString tableText;         // the entry's name as the table gives it; empty when unknown
    std::optional<QString> flashPoint;   // as stored, where the mode keeps one
    bool combustibleLiquid = false;      // the class is that of a combustible liquid (49 CFR 173.120(b))
    QString description;       // the description as it prints, where the mode composes one
    // The inhalation hazard wording the entry calls for (road and ocean).
    std::optional<InhalationHazard> inhalationHazard;
};

// Whether the country text names the United States ("US", "U.S.A.", "United States of America").
bool isUnitedStates(const QString& country);

// The header's findings: a shipper and a consignee; the 24-hour number
// (an error where the kind requires one always, or the shipment leaves or
// reaches the United States; a warning otherwise) and, beside a number,
// the registrant's name or contract number; the signature (not signed, or
// signed by someone else: warnings). Nothing for a declaration without
// dangerous-goods lines but the parties and the signature.
void checkHeader(FindingList& findings, const data::RecordSet& header, const DeclarationKind& kind,
                 const security::LogonUser& user, const CheckOptions& options, bool anyDangerousGoods);

// The line's findings: a UN number; a name that is the table's whole text
// where it offers a choice or holds descriptions (an error), or that still
// holds alternatives (" or ") or descriptive text (" includes ",
// parentheses: a warning); the technical name of an n.o.s. entry; a flash
// point that cannot exist or does not fit the class; the inhalation hazard
// wording and zone the description must show.
void checkLine(FindingList& findings, const CheckedLine& line);

} // namespace vantrel::declaration
