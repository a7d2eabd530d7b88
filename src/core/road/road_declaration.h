#pragma once
// One road declaration (a bill of lading for dangerous goods) being worked
// on: the declaration of every mode (core/declaration/declaration.h) with
// the road line rules. A road declaration carries dangerous-goods lines,
// whose description is composed from the 49 CFR entry when the line is added
// and stored whole, and free lines of other goods. The window and the
// command line both work through this class.

#include "core/declaration/declaration.h"
#include "core/road/road_entry.h"

#include <optional>

namespace vantrel::road {

using companies::Party;

// What the lines grid lets a clerk change on a line (nullopt: unchanged).
struct RoadLineEdits {
    std::optional<QString> units;        // "No. of Units & Container Type"
    std::optional<QString> description;  // the stored description (free lines: the goods)
    std::optional<QString> flashPoint;
    std::optional<QString> totalQty;
    std::optional<QString> weight;
    std::optional<QString> rate;
    std::optional<QString> charges;
    std::optional<bool> limitedQuantity;
    std::optional<bool> reportableQuantity;
};

class RoadDeclaration : public declaration::Declaration {
    Q_OBJECT

public:
    RoadDeclaration(data::Connection& customer, data::Connection& reference, const security::TDGUser& user,
                    Prompter& prompter, declaration::DeclarationSettings settings, QObject* parent = nullptr);
    ~RoadDeclaration() override;

    data::Connection& reference() const { return m_reference; }
    const declaration::DeclarationSettings& settings() const { return m_settings; }

    // Appends and posts a dangerous-goods line for the entry: its ID number,
    // class, subsidiary hazards and packing group, the description composed
    // with the technical name (asked for n.o.s. entries; nullopt or blank:
    // none given), whether the entry allows a limited quantity, and the
    // flash point. Returns the line's sort order. RuleError without a stored
    // header.
    int AddLineFromDG(const RoadEntry& entry, const std::optional<QString>& technicalName, const QString& flashPoint = {});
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
    declaration::DeclarationSettings m_settings;
};

} // namespace vantrel::road
