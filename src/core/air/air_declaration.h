#pragma once
// One air declaration being worked on: the declaration of every mode
// (core/declaration/declaration.h) with the air rules: a line's
// authorization column follows its transport type, lines belong to
// all-packed-in-one packages and overpacks (released when a line of theirs
// is deleted), the handling-information sentences follow the lines, the
// parties bring their airports, and cloning warns about cargo-aircraft-only
// lines. The window and the command line both work through this class.

#include "core/air/air_settings.h"
#include "core/declaration/declaration.h"

#include <QString>

#include <optional>
#include <set>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

// A line's AllPackedInOne or Overpack when it belongs to no such group.
inline constexpr int NoGroup = 32767;

using companies::Party;
using declaration::kNoHeaderForLine;

inline const QString kLimitedQuantity = QStringLiteral("Limited Quantity ");

// The authorization column as a line of the given transport type stores it:
// every "Limited Quantity " removed (any case), and for type 1 one put in front.
QString AuthorizationForType(const QString& authorization, std::optional<int> transportType);

class AirDeclaration : public declaration::Declaration {
    Q_OBJECT

public:
    AirDeclaration(data::Connection& customer, data::Connection& reference, const security::LogonUser& user,
                   Prompter& prompter, AirSettings settings, QObject* parent = nullptr);
    ~AirDeclaration() override;

    data::Connection& reference() const { return m_reference; }
    const AirSettings& settings() const { return m_settings; }

    // --- Derived ----------------------------------------------------------------
    // The highest transport type of the stored lines (3: cargo aircraft only).
    std::optional<int> MaxTransportType() const;
    // Re-applies the three handling-information sentences; posts the header
    // only when its text changes.
    void RefreshHandlingInfo();

    // Groups open in this session (issue of the grouping commands).
    int openAllPackedInOne() const { return m_openAllPackedInOne; }
    int openOverpack() const { return m_openOverpack; }
    void setOpenAllPackedInOne(int group) { m_openAllPackedInOne = group; }
    void setOpenOverpack(int group) { m_openOverpack = group; }

protected:
    void declarationOpened() override;
    void headerBeforePost() override;
    void partyCopiedFromRegister(Party party, const companies::RegisterParty& row) override;
    void newLine() override;
    void lineBeforePost() override;
    void lineAfterPost() override;
    void beforeDeletingLines(const QVariantList& sortOrders) override;
    void afterDeletingLines() override;
    void linesDeleted() override;
    bool mayClone() override;
    std::vector<declaration::CheckedLine> checkedLines() const override;
    void addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions& options) const override;

private:
    data::Connection& m_reference;
    AirSettings m_settings;
    int m_openAllPackedInOne = NoGroup;
    int m_openOverpack = NoGroup;
    // The groups of the lines being deleted, released after the delete.
    std::set<int> m_releasedPackedInOnes;
    std::set<int> m_releasedOverpacks;
};

} // namespace vantrel::air
