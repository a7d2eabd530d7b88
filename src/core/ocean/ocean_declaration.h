#pragma once
// One ocean declaration being worked on: the declaration of every mode
// (core/declaration/declaration.h) with the ocean line rules: a new line is
// no limited quantity until the user says so, an empty row starts without
// limited quantity and with its marine pollutant question unanswered, and
// the free-text fields of a line (weights, flash point, names,
// authorization) are checked before they are stored. The window and the
// command line both work through this class.

#include "core/declaration/declaration.h"
#include "core/declaration/declaration_settings.h"

#include <QString>

#include <optional>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::ocean {

using companies::Party;
using declaration::kNoHeaderForLine;

// What a user may type into a stored line; nullopt leaves the column as it is.
struct LineEdits {
    std::optional<QString> qtyAndPackingType;
    std::optional<QString> grossWeight;         // "25 kg": its number finite and above zero
    std::optional<QString> netQuantity;
    std::optional<QString> netWeight;
    std::optional<QString> cube;                // "0.5 m3": its number finite and above zero
    std::optional<QString> flashPoint;          // a number of degrees Celsius that can exist; empty clears it
    std::optional<QString> technicalName;       // stored in parentheses; empty clears it
    std::optional<QString> userDetail;
    std::optional<QString> sp76Authorization;
    std::optional<bool> isLtdQty;
    std::optional<bool> isMarPol;               // the shipper's answer; "no" is refused for UN3077, UN3082
};

// The refusal of a flash point that is not a number ("'abc' is not a valid
// number.  Please reenter the flash point") or one that cannot exist (not
// finite, below absolute zero, above 1000 °C), or nullopt for a valid one.
std::optional<QString> FlashPointRefusal(const QString& answer);

class OceanDeclaration : public declaration::Declaration {
    Q_OBJECT

public:
    OceanDeclaration(data::Connection& customer, data::Connection& reference, const security::LogonUser& user,
                     Prompter& prompter, declaration::DeclarationSettings settings, QObject* parent = nullptr);
    ~OceanDeclaration() override;

    data::Connection& reference() const { return m_reference; }
    const declaration::DeclarationSettings& settings() const { return declarationSettings(); }

    // Appends an empty row (no entry, no UN number, the marine pollutant
    // question unanswered, no limited quantity) and posts it; a new
    // declaration is stored first.
    // Returns its sort order; the new row is current.
    int AppendEmptyLine();
    // Inserts an empty row in the place of the line with that sort order:
    // that line and every line after it move one place down, all in one
    // transaction. Returns the new row's sort order (the one given); the new
    // row is current. RuleError when the declaration has no such line.
    int InsertEmptyLine(int sortOrder);

    // Stores the edits on the line with that sort order and posts it. A
    // refusal (a flash point or weight that cannot exist, a text too long
    // for its column, a limited quantity the entry does not permit, "not a
    // marine pollutant" for UN3077 or UN3082) is returned and nothing is
    // stored.
    std::optional<QString> EditLine(int sortOrder, const LineEdits& edits);

protected:
    void newLine() override;
    std::vector<declaration::CheckedLine> checkedLines() const override;
    void addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions& options) const override;

private:
    std::optional<QString> refusalOf(const LineEdits& edits) const;
    // Fills and posts the new row being inserted as an empty row.
    int postEmptyRow(std::optional<int> sortOrder);

    data::Connection& m_reference;
};

} // namespace vantrel::ocean
