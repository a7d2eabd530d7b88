/*
 * Applies the air rules to the shared declaration's editing events. These are defaults for new
 * headers and lines, airports copied from the register, and the limited-quantity prefix of the
 * authorization before a line is posted. The handling information is refreshed after lines are
 * posted or deleted. Deleting runs in two phases: beforeDeletingLines records the groups and
 * overpacks of the chosen lines, and afterDeletingLines dissolves them once the lines are gone.
 * The checks before printing go to the acceptance check functions.
 */
#include "core/air/air_declaration.h"

#include "core/air/acceptance_check.h"

#include "core/air/air_columns.h"
#include "core/air/handling_info.h"
#include "core/air/overpack.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/declaration/declaration_kind.h"
#include "core/air/air_kind.h"

#include <QSqlQuery>

namespace vantrel::air {

using declaration::placeholders;

// Removes the prefix wherever it stands, in any case, and puts it back in front only for type 1,
// so it appears at most once. With any other type or none, it is dropped.
QString AuthorizationForType(const QString& authorization, std::optional<int> transportType)
{
    QString rest = authorization;
    rest.remove(kLimitedQuantity, Qt::CaseInsensitive);
    return transportType == 1 ? kLimitedQuantity + rest : rest;
}

AirDeclaration::AirDeclaration(data::Connection& customer, data::Connection& reference,
                               const security::LogonUser& user, Prompter& prompter, AirSettings settings,
                               QObject* parent)
    // The base copies the shared part of the settings before they are moved here.
    : declaration::Declaration(air::airKind(), customer, user, prompter, settings, parent),
      m_reference(reference),
      m_settings(std::move(settings))
{
}

AirDeclaration::~AirDeclaration() = default;

// --- Posting rules ----------------------------------------------------------------

void AirDeclaration::declarationOpened()
{
    // Forgets any group left open by a declaration opened earlier.
    m_openAllPackedInOne = NoGroup;
    m_openOverpack = NoGroup;
}

void AirDeclaration::headerBeforePost()
{
    // Only a newly inserted header without a CAO value gets 0.
    if (header().state() == data::RecordState::Insert && header().isNull(AirHeaderColumn::CAO))
        header().setValue(AirHeaderColumn::CAO, 0);
}

void AirDeclaration::partyCopiedFromRegister(Party party, const companies::RegisterParty& row)
{
    // The shipper's local airport becomes the departure airport; any other party's becomes the
    // destination.
    header().setValue(party == Party::Shipper ? AirHeaderColumn::DepartureAirport : AirHeaderColumn::DestinationAirport,
                      row.LocalAirport);
}

void AirDeclaration::newLine()
{
    lines().setValue(AirLineColumn::Approved, 0);
    lines().setValue(AirLineColumn::AllPackedInOne, NoGroup);
    lines().setValue(AirLineColumn::Overpack, NoGroup);
    lines().setValue(AirLineColumn::NoOfAC_Batteries, 0);
}

void AirDeclaration::lineBeforePost()
{
    // A null transport type counts as none, so the prefix is removed.
    const QVariant type = lines().value(AirLineColumn::IATA_TransportTypeID);
    const QString stored = lines().value(AirLineColumn::AuthorizationColumn).toString();
    const QString authorization =
        AuthorizationForType(stored, data::isNullValue(type) ? std::nullopt : std::optional<int>(type.toInt()));
    // Writes only when the text changes.
    if (authorization != stored)
        lines().setValue(AirLineColumn::AuthorizationColumn, authorization);
}

void AirDeclaration::lineAfterPost()
{
    RefreshHandlingInfo();
}

// --- Deleting lines ------------------------------------------------------------------

void AirDeclaration::beforeDeletingLines(const QVariantList& sortOrders)
{
    // Cleared first so that groups recorded for an earlier deletion are not released again.
    m_releasedPackedInOnes.clear();
    m_releasedOverpacks.clear();
    // Runs while the lines still exist, so their group numbers can be read; null and NoGroup are
    // not recorded.
    QSqlQuery groups = customer().exec(QStringLiteral("SELECT AllPackedInOne, Overpack FROM ShipDecIATA_Detail "
                                                      "WHERE ShipDecIATA_ID = ? AND SortOrder IN (")
                                           + placeholders(int(sortOrders.size())) + QLatin1Char(')'),
                                       QVariantList{id()} + sortOrders);
    while (groups.next()) {
        const QVariant a = groups.value(0), o = groups.value(1);
        if (!data::isNullValue(a) && a.toInt() != NoGroup)
            m_releasedPackedInOnes.insert(a.toInt());
        if (!data::isNullValue(o) && o.toInt() != NoGroup)
            m_releasedOverpacks.insert(o.toInt());
    }
}

void AirDeclaration::afterDeletingLines()
{
    const int declarationID = id();
    if (!m_releasedPackedInOnes.empty()) {
        // Bound in placeholder order: the new group value, the declaration, then each released
        // group. Every remaining line of those groups goes back to NoGroup and its quantity and
        // packing text is cleared.
        QVariantList values{NoGroup, declarationID};
        for (const int group : m_releasedPackedInOnes)
            values << group;
        customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, QtyAndPackingType = NULL "
                                       "WHERE ShipDecIATA_ID = ? AND AllPackedInOne IN (")
                            + placeholders(int(m_releasedPackedInOnes.size())) + QLatin1Char(')'),
                        values);
    }
    // An overpack that lost a line is taken apart as clearing does: its
    // description comes off its last line and its marks go, so that no
    // line keeps an "Overpack used" text for an overpack that is gone.
    for (const int overpack : m_releasedOverpacks)
        ReleaseOverpack(customer(), declarationID, overpack);
    // An open group that was just released is forgotten too.
    if (m_releasedPackedInOnes.count(m_openAllPackedInOne))
        m_openAllPackedInOne = NoGroup;
    if (m_releasedOverpacks.count(m_openOverpack))
        m_openOverpack = NoGroup;
}

void AirDeclaration::linesDeleted()
{
    RefreshHandlingInfo();
}

// --- Clone ---------------------------------------------------------------------------

bool AirDeclaration::mayClone()
{
    // The warning shows when the highest type on the lines is 3; cloning always goes ahead.
    if (MaxTransportType() == 3)
        prompter().ShowWarning(QStringLiteral("The declaration you are cloning contains a CAO Transport Type."),
                               QStringLiteral("Warning"));
    return true;
}

// --- Derived ----------------------------------------------------------------------

std::optional<int> AirDeclaration::MaxTransportType() const
{
    // A declaration without lines, or whose lines all have a null type, gives NULL and so nullopt.
    const QVariant max = customer().scalar(
        QStringLiteral("SELECT MAX(IATA_TransportTypeID) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {id()});
    if (data::isNullValue(max))
        return std::nullopt;
    return max.toInt();
}

void AirDeclaration::RefreshHandlingInfo()
{
    const int declarationID = id();
    // A declaration without a positive id is skipped.
    if (declarationID <= 0)
        return;
    HandlingInfoFacts facts;
    facts.hasClass62 = customer()
                           .scalar(QStringLiteral("SELECT ShipDecIATA_ID FROM ShipDecIATA_Detail "
                                                  "WHERE ShipDecIATA_ID = ? AND DGClass = '6.2'"),
                                   {declarationID})
                           .isValid();
    // Special provision A20 as the IATA DGR gives it, for the line's own
    // packing group: the 49 CFR provision A20 means something else.
    QSqlQuery lines = customer().exec(
        QStringLiteral("SELECT DISTINCT DGRegID, PackingGroup FROM ShipDecIATA_Detail "
                       "WHERE ShipDecIATA_ID = ? AND DGRegID IS NOT NULL"),
        {declarationID});
    // Stops at the first entry with A20, matching provisions given without a packing group or for
    // the line's own group.
    while (!facts.hasA20 && lines.next()) {
        const QString group = lines.value(1).toString().trimmed();
        facts.hasA20 = m_reference
                           .scalar(QStringLiteral("SELECT SP_Identifier FROM DGRegSpecialProvisions WHERE "
                                                  "SP_Identifier = 'A20' AND TransportModeID = 1 AND Source = 'IATA' "
                                                  "AND DGRegID = ? AND (TRIM(PackingGroup) = '' OR TRIM(PackingGroup) = ?)"),
                                   {lines.value(0).toInt(), group.isNull() ? QStringLiteral("") : group})
                           .isValid();
    }
    // NULL when there are no lines, which toInt turns into 0.
    facts.acBatteries = customer()
                            .scalar(QStringLiteral("SELECT SUM(NoOfAC_Batteries) FROM ShipDecIATA_Detail "
                                                   "WHERE ShipDecIATA_ID = ?"),
                                    {declarationID})
                            .toInt();
    const QString old = header().value(AirHeaderColumn::AddHandlingInfo).toString();
    const QString updated = air::RefreshHandlingInfo(old, facts);
    if (updated == old)
        return;
    // Edits only if not already editing, then posts; this also ends an edit that was open before
    // the call.
    if (!header().isEditing())
        header().edit();
    header().setValue(AirHeaderColumn::AddHandlingInfo, updated);
    header().post();
}

std::vector<declaration::CheckedLine> AirDeclaration::checkedLines() const
{
    return airCheckedLines(*this);
}

// The check options play no part in the air findings.
void AirDeclaration::addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions&) const
{
    addAirFindings(findings, *this);
}

} // namespace vantrel::air
