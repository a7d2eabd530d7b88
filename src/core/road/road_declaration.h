#pragma once
// One road declaration (a bill of lading for dangerous goods) being worked
// on: the declaration of every mode (core/declaration/declaration.h) with
// the road line rules. A road declaration carries dangerous-goods lines,
// whose description is composed from the 49 CFR entry when the line is added
// and stored whole, and free lines of other goods. The window and the
// command line both work through this class.

#include "core/declaration/declaration.h"
#include "core/road/road_description.h"
#include "core/road/road_entry.h"

#include <optional>

namespace vantrel::road {

using companies::Party;

// What the lines grid lets a clerk change on a line (nullopt: unchanged).
struct RoadLineEdits {
    std::optional<QString> units;        // "No. of Units & Container Type"; its number above zero
    std::optional<QString> description;  // the stored description (free lines: the goods)
    std::optional<QString> flashPoint;   // degrees Celsius, a number that can exist; empty clears it
    std::optional<QString> totalQty;     // "800 L": its number finite and above zero
    std::optional<QString> weight;       // "720 kg": its number finite and above zero
    std::optional<QString> rate;
    std::optional<QString> charges;
    std::optional<bool> limitedQuantity;
    std::optional<bool> reportableQuantity;
    std::optional<bool> marinePollutant; // dangerous goods only; "no" is refused for UN3077, UN3082
    std::optional<int> physicalState;    // kLiquidState or kSolidState (road_columns.h); dangerous goods only
};

class RoadDeclaration : public declaration::Declaration {
    Q_OBJECT

public:
    RoadDeclaration(data::Connection& customer, data::Connection& reference, const security::LogonUser& user,
                    Prompter& prompter, declaration::DeclarationSettings settings, QObject* parent = nullptr);
    ~RoadDeclaration() override;

    data::Connection& reference() const { return m_reference; }
    const declaration::DeclarationSettings& settings() const { return declarationSettings(); }

    // Appends and posts a dangerous-goods line for the entry: its ID number,
    // class, subsidiary hazards and packing group, the description composed
    // (DescribeEntry) with the name to print and the technical name,
    // whether the entry allows a limited quantity, the flash point and the
    // marine pollutant answer (the shipper's, else yes for an entry the
    // reference data lists and always for UN3077 and UN3082, else never
    // answered). A blank last line (no good, description or quantities, as
    // the clerk's "+" adds it) becomes the good's line; otherwise a line is
    // appended. Returns the line's sort order. RuleError without a stored
    // header, when DescribeEntry refuses, for a flash point that cannot
    // exist and for "no" on UN3077 or UN3082; nothing is stored then.
    int AddLineFromDG(const RoadEntry& entry, const std::optional<QString>& technicalName, const QString& flashPoint = {},
                      const QString& psn = {}, std::optional<bool> marinePollutant = std::nullopt);
    // What the description of a line of that entry is made of: the name to
    // print (psn: chosen from the table text, blank for the table text
    // itself; core/declaration/psn_choice.h), the technical name (taken for
    // an n.o.s. entry; nullopt or blank: none given) and the inhalation
    // hazard wording of the entry. RuleError, naming the names the table
    // text offers, for a name the shipper must choose and did not, or one
    // not drawn from the table text; and for a description longer than the
    // line holds.
    DescriptionParts DescribeEntry(const RoadEntry& entry, const QString& psn,
                                   const std::optional<QString>& technicalName) const;
    // The description of the line with that sort order when it prints
    // `psn` (chosen from its entry's table text, as for AddLineFromDG):
    // composed anew with the technical name it holds, its "RQ" and
    // " Ltd. Qty." kept; EditLine stores it. RuleError for an unknown line,
    // a line not made from an entry, a description the clerk has rewritten
    // (its name cannot be found) and the refusals of DescribeEntry.
    QString DescriptionWithName(int sortOrder, const QString& psn);
    // Appends and posts a free line (other goods); returns its sort order.
    int AppendFreeLine(const QString& description);

    // The current line shipped as a limited quantity or not: the tick and the
    // " Ltd. Qty." of the description follow, and the line is posted.
    // RuleError for a line whose entry does not allow it.
    void SetLimitedQuantity(bool limitedQuantity);
    // The current dangerous-goods line as a hazardous substance in a
    // reportable quantity ("RQ" before its description) or not; posts.
    void SetReportableQuantity(bool reportableQuantity);

    // Changes the line with that sort order and posts it. RuleError (nothing
    // changed) for an unknown line, a text longer than its column or a mark
    // the line cannot take.
    void EditLine(int sortOrder, const RoadLineEdits& edits);

    // --- Header controls that post at once -------------------------------
    // Placards offered or not; without placards none can be affixed.
    void SetPlacarded(bool placarded);
    // RuleError when no placards are offered.
    void SetPlacardAffixed(bool affixed);
    // Where the emergency response information is provided (a position of
    // kERInfoTypeTexts; anything else is "Not required").
    void SetERInfoType(int position);

protected:
    void headerBeforePost() override;
    void newLine() override;
    // Road signing: signed today (a later date replaced too), the shipping
    // date when there is none, the signatory's name; an emergency response
    // number already typed is kept, an empty one takes the installation's
    // when it is to be shown.
    void fillSignature(const QDate& today) override;
    std::vector<declaration::CheckedLine> checkedLines() const override;
    void addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions& options) const override;

private:
    void requireCurrentLine() const;

    data::Connection& m_reference;
};

} // namespace vantrel::road
