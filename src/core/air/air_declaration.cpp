#include "core/air/air_declaration.h"

#include "core/air/handling_info.h"
#include "core/air/overpack.h"
#include "core/data/connection.h"
#include "core/data/entity_lookups.h"
#include "core/data/keys.h"
#include "core/data/main_dm.h"
#include "core/data/transaction.h"
#include "core/security/permissions.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <set>

namespace vantrel::air {

namespace {

const QString kHeaderSelect = QStringLiteral("SELECT * FROM ShipDecIATA WHERE ID = :ShipDecID");
const QString kLinesSelect = QStringLiteral(
    "SELECT * FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = :DetailID ORDER BY Overpack, AllPackedInOne, SortOrder");

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

QString AuthorizationForType(const QString& authorization, std::optional<int> transportType)
{
    QString rest = authorization;
    rest.remove(kLimitedQuantity, Qt::CaseInsensitive);
    return transportType == 1 ? kLimitedQuantity + rest : rest;
}

AirDeclaration::AirDeclaration(data::Connection& customer, data::Connection& reference,
                               const security::TDGUser& user, Prompter& prompter, AirSettings settings,
                               QObject* parent)
    : QObject(parent),
      m_customer(customer),
      m_reference(reference),
      m_user(user),
      m_prompter(prompter),
      m_settings(std::move(settings)),
      m_header(customer, kHeaderSelect, QStringLiteral("ShipDecIATA"), {QStringLiteral("ID")}),
      m_lines(customer, kLinesSelect, QStringLiteral("ShipDecIATA_Detail"),
              {QStringLiteral("ShipDecIATA_ID"), QStringLiteral("SortOrder")})
{
    m_header.addBeforePost([this](data::RecordSet&) { headerBeforePost(); });
    m_header.addAfterPost([this](data::RecordSet&) {
        // A new header's first post gives it its ID: its lines are those of that ID now.
        if (m_lines.value(QStringLiteral("ShipDecIATA_ID")).toInt() != id() || !m_lines.isActive())
            ReloadLines();
        emit headerReloaded();
    });
    m_lines.addBeforeInsert([this](data::RecordSet&) { linesBeforeInsert(); });
    m_lines.addOnNewRecord([this](data::RecordSet&) { lineOnNewRecord(); });
    m_lines.addBeforePost([this](data::RecordSet&) { lineBeforePost(); });
    m_lines.addAfterPost([this](data::RecordSet&) { lineAfterPost(); });
}

AirDeclaration::~AirDeclaration() = default;

int AirDeclaration::id() const
{
    if (!m_header.isActive() || m_header.isEmpty())
        return 0;
    return m_header.value(QStringLiteral("ID")).toInt();
}

bool AirDeclaration::hasHeader() const
{
    return m_header.isActive() && !m_header.isEmpty();
}

// --- Opening -------------------------------------------------------------------

void AirDeclaration::openHeader(int declarationID)
{
    m_header.open(QVariantMap{{QStringLiteral("ShipDecID"), declarationID}});
    m_openAllPackedInOne = NoGroup;
    m_openOverpack = NoGroup;
    m_shipperUnlocked = m_consigneeUnlocked = false;
}

void AirDeclaration::NewDeclaration()
{
    openHeader(0);
    m_header.append();
    ReloadLines();
    emit headerReloaded();
}

void AirDeclaration::LoadDeclaration(int declarationID, bool checkAddresses)
{
    // Read first, so that a failure leaves the open declaration as it was.
    const QVariant found =
        m_customer.scalar(QStringLiteral("SELECT ID FROM ShipDecIATA WHERE ID = ?"), {declarationID});
    if (!found.isValid())
        throw RuleError(QStringLiteral("There is no air shipper's declaration with the ID %1.").arg(declarationID));
    openHeader(declarationID);
    ReloadLines();
    emit headerReloaded();
    if (checkAddresses)
        companies::CheckAddressCurrent(m_customer, m_header, m_prompter);
}

void AirDeclaration::ReloadLines(std::optional<int> sortOrder)
{
    m_lines.open(QVariantMap{{QStringLiteral("DetailID"), id()}});
    if (sortOrder)
        m_lines.locate(QStringLiteral("SortOrder"), *sortOrder);
    emit linesChanged();
}

void AirDeclaration::Save()
{
    if (m_lines.isActive() && m_lines.isEditing())
        m_lines.post();
    if (m_header.isActive() && m_header.isEditing())
        m_header.post();
}

void AirDeclaration::ensureHeaderEditing()
{
    if (!m_header.isActive()) {
        NewDeclaration();
        return;
    }
    if (m_header.isEmpty()) {
        m_header.append();
        return;
    }
    if (!m_header.isEditing())
        m_header.edit();
}

// --- Posting rules ----------------------------------------------------------------

void AirDeclaration::stamp(data::RecordSet& set) const
{
    if (set.hasField(QStringLiteral("UpdatedBy")))
        set.setValue(QStringLiteral("UpdatedBy"), m_user.ID);
    if (set.hasField(QStringLiteral("UpdatedOn")))
        set.setValue(QStringLiteral("UpdatedOn"), QDateTime::currentDateTime());
}

void AirDeclaration::writePartyBack(Party party)
{
    const QString p = companies::partyPrefix(party);
    const auto v = [&](const char* field) { return m_header.value(p + QLatin1String(field)).toString(); };
    const int contactID = m_header.value(p + QStringLiteral("ContactID")).toInt();
    const int entityID = data::CompanyOfContact(m_customer, contactID);
    // Each statement on its own: a failure is shown and the save goes on.
    const auto run = [this](const QString& sql, const QVariantList& values) {
        try {
            m_customer.exec(sql, values);
        } catch (const DatabaseError& e) {
            m_prompter.prompt(data::updateFailureMessage(e.message(), sql));
        }
    };
    run(QStringLiteral("UPDATE Entity SET EntityName = ?, Address1 = ?, Address2 = ?, City = ?, Region = ?, "
                       "Country = ?, PostalCode = ? WHERE ID = ?"),
        {v("Company"), v("Address1"), v("Address2"), v("City"), v("Region"), v("Country"), v("PostalCode"), entityID});
    run(QStringLiteral("UPDATE EntityContact SET ContactName = ?, Phone = ? WHERE ID = ?"),
        {v("Name"), v("Phone"), contactID});
}

void AirDeclaration::headerBeforePost()
{
    if (m_shipperUnlocked) {
        m_shipperUnlocked = false;
        writePartyBack(Party::Shipper);
    }
    if (m_consigneeUnlocked) {
        m_consigneeUnlocked = false;
        writePartyBack(Party::Consignee);
    }
    for (const Party party : {Party::Shipper, Party::Consignee})
        m_header.setValue(companies::partyPrefix(party),
                          companies::ComposePartyBlock(companies::partyFieldsOf(m_header, party), m_settings.prefixes));
    if (m_header.state() == data::RecordState::Insert) {
        m_header.setValue(QStringLiteral("ID"), data::GetNextShipDecIATA_ID(m_customer));
        if (m_header.isNull(QStringLiteral("CAO")))
            m_header.setValue(QStringLiteral("CAO"), 0);
    }
    stamp(m_header);
}

void AirDeclaration::linesBeforeInsert()
{
    if (!m_header.isActive() || m_header.isEmpty())
        throw RuleError(kNoHeaderForLine);
    if (m_header.isEditing())
        m_header.post();   // a new declaration gets its ID before its first line
    if (id() <= 0)
        throw RuleError(kNoHeaderForLine);
}

void AirDeclaration::lineOnNewRecord()
{
    m_lines.setValue(QStringLiteral("ShipDecIATA_ID"), id());
    m_lines.setValue(QStringLiteral("SortOrder"), data::GetIATA_LineItemSortOrder(m_customer, id()));
    m_lines.setValue(QStringLiteral("Approved"), 0);
    m_lines.setValue(QStringLiteral("AllPackedInOne"), NoGroup);
    m_lines.setValue(QStringLiteral("Overpack"), NoGroup);
    m_lines.setValue(QStringLiteral("NoOfAC_Batteries"), 0);
    m_lineInserted = true;
}

void AirDeclaration::lineBeforePost()
{
    const QVariant type = m_lines.value(QStringLiteral("IATA_TransportTypeID"));
    const QString authorization =
        AuthorizationForType(m_lines.value(QStringLiteral("AuthorizationColumn")).toString(),
                             data::isNullValue(type) ? std::nullopt : std::optional<int>(type.toInt()));
    if (authorization != m_lines.value(QStringLiteral("AuthorizationColumn")).toString())
        m_lines.setValue(QStringLiteral("AuthorizationColumn"), authorization);
    stamp(m_lines);
}

void AirDeclaration::lineAfterPost()
{
    const int sortOrder = m_lines.value(QStringLiteral("SortOrder")).toInt();
    if (m_lineInserted) {
        // A new line takes its place in the order of the grid.
        m_lineInserted = false;
        ReloadLines(sortOrder);
    } else {
        emit linesChanged();
    }
    RefreshHandlingInfo();
}

// --- Parties ------------------------------------------------------------------------

void AirDeclaration::CopyPartyFromRegister(Party party, const companies::RegisterParty& row, bool contactInfo)
{
    ensureHeaderEditing();
    companies::copyRegisterIntoHeader(m_header, party, row, contactInfo);
    m_header.setValue(companies::partyPrefix(party),
                      companies::ComposePartyBlock(companies::partyFieldsOf(m_header, party), m_settings.prefixes));
    m_header.setValue(party == Party::Shipper ? QStringLiteral("DepartureAirport") : QStringLiteral("DestinationAirport"),
                      row.LocalAirport);
    emit partyCopied(party);
}

void AirDeclaration::CopyPartyFromRegister(Party party, int entityID, int contactID)
{
    QSqlQuery query = data::OpenEntityContact(m_customer, entityID, contactID);
    if (!query.next())
        throw RuleError(QStringLiteral("The register holds no contact %1 of company %2.").arg(contactID).arg(entityID));
    CopyPartyFromRegister(party, companies::registerPartyFrom(query.record()),
                          party == Party::Consignee && m_settings.displayConsigneeContactInfo);
}

void AirDeclaration::SetPartyUnlocked(Party party, bool unlocked)
{
    (party == Party::Shipper ? m_shipperUnlocked : m_consigneeUnlocked) = unlocked;
}

bool AirDeclaration::PartyUnlocked(Party party) const
{
    return party == Party::Shipper ? m_shipperUnlocked : m_consigneeUnlocked;
}

// --- Whole declaration ------------------------------------------------------------

bool AirDeclaration::DeleteCurrentDeclaration()
{
    if (!m_prompter.AskYesNo(QStringLiteral("Please confirm that you wish to delete this Air Shipper's Declaration."),
                             QStringLiteral("Delete Current Shipper's Dec."), false, QStringLiteral("confirm")))
        return false;
    if (!m_header.isActive())
        return false;
    if (m_lines.isActive())
        m_lines.cancel();
    m_header.cancel();
    const int declarationID = id();
    if (declarationID > 0) {
        // Header, lines and overpack marks go together or not at all.
        data::Transaction transaction(m_customer);
        m_customer.exec(QStringLiteral("DELETE FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {declarationID});
        m_customer.exec(QStringLiteral("DELETE FROM OverpackNumbers WHERE ShipDecIATA_ID = ?"), {declarationID});
        m_customer.exec(QStringLiteral("DELETE FROM ShipDecIATA WHERE ID = ?"), {declarationID});
        transaction.commit();
    }
    m_lines.close();
    m_header.close();
    NewDeclaration();
    return true;
}

bool AirDeclaration::DeleteLines(const std::vector<int>& sortOrders)
{
    const int declarationID = id();
    if (sortOrders.empty() || declarationID <= 0)
        return false;
    const int count = int(sortOrders.size());
    const QString question =
        count > 1 ? QStringLiteral("You have selected ") + QString::number(count)
                        + QStringLiteral(" rows for deletion. If the rows\r\nmake up part of an All packed in one or "
                                         "an overpack,\r\nit will be cleared.\r\nWould you like to continue?")
                  : QStringLiteral("Delete the selected row?  If the row makes up\r\npart of an All packed in one or "
                                   "an overpack,\r\nit will be cleared.\r\nWould you like to continue?");
    if (!m_prompter.AskYesNo(question, {}, true, QStringLiteral("confirm")))
        return false;
    if (m_lines.isActive())
        m_lines.cancel();

    QVariantList keys{declarationID};
    for (const int sortOrder : sortOrders)
        keys << sortOrder;
    const QString inList = placeholders(count);
    std::set<int> packedInOnes, overpacks;
    {
        QSqlQuery groups = m_customer.exec(QStringLiteral("SELECT AllPackedInOne, Overpack FROM ShipDecIATA_Detail "
                                                          "WHERE ShipDecIATA_ID = ? AND SortOrder IN (")
                                               + inList + QLatin1Char(')'),
                                           keys);
        while (groups.next()) {
            const QVariant a = groups.value(0), o = groups.value(1);
            if (!data::isNullValue(a) && a.toInt() != NoGroup)
                packedInOnes.insert(a.toInt());
            if (!data::isNullValue(o) && o.toInt() != NoGroup)
                overpacks.insert(o.toInt());
        }
    }
    {
        data::Transaction transaction(m_customer);
        m_customer.exec(QStringLiteral("DELETE FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder IN (")
                            + inList + QLatin1Char(')'),
                        keys);
        const auto release = [&](const std::set<int>& groups, const QString& assignment, const QString& column) {
            if (groups.empty())
                return;
            QVariantList values{NoGroup, declarationID};
            for (const int group : groups)
                values << group;
            m_customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET ") + assignment
                                + QStringLiteral(" WHERE ShipDecIATA_ID = ? AND ") + column + QStringLiteral(" IN (")
                                + placeholders(int(groups.size())) + QLatin1Char(')'),
                            values);
        };
        release(packedInOnes, QStringLiteral("AllPackedInOne = ?, QtyAndPackingType = NULL"),
                QStringLiteral("AllPackedInOne"));
        // An overpack that lost a line is taken apart as clearing does: its
        // description comes off its last line and its marks go, so that no
        // line keeps an "Overpack used" text for an overpack that is gone.
        for (const int overpack : overpacks)
            ReleaseOverpack(m_customer, declarationID, overpack);
        transaction.commit();
    }
    if (packedInOnes.count(m_openAllPackedInOne))
        m_openAllPackedInOne = NoGroup;
    if (overpacks.count(m_openOverpack))
        m_openOverpack = NoGroup;
    ReloadLines();
    RefreshHandlingInfo();
    return true;
}

int AirDeclaration::CloneCurrentDeclaration()
{
    const int currentID = id();
    if (currentID <= 0 || !m_lines.isActive())
        return 0;
    if (m_header.isEditing() && m_header.modified() && !m_lines.isEditing()) {
        m_prompter.ShowInfo(QStringLiteral("This shipper's declaration has been modified, but not saved.  The\r\n"
                                           "changes will have to be saved before the clone operation can proceed."));
        return 0;
    }
    if (m_lines.isEmpty()) {
        m_prompter.ShowInfo(QStringLiteral("The clone operation cannot proceed because there\r\nare no detail lines "
                                           "for this shipper's declaration."));
        return 0;
    }
    if (MaxTransportType() == 3)
        m_prompter.ShowWarning(QStringLiteral("The declaration you are cloning contains a CAO Transport Type."),
                               QStringLiteral("Warning"));

    const QStringList headerColumns{
        QStringLiteral("DepartureAirport"), QStringLiteral("DestinationAirport"), QStringLiteral("Shipper"),
        QStringLiteral("Consignee"), QStringLiteral("CAO"), QStringLiteral("AddHandlingInfo"),
        QStringLiteral("EmergencyContactInfo"), QStringLiteral("ShipperContactID"), QStringLiteral("ShipperCompany"),
        QStringLiteral("ShipperName"), QStringLiteral("ShipperPhone"), QStringLiteral("ShipperAddress1"),
        QStringLiteral("ShipperAddress2"), QStringLiteral("ShipperCity"), QStringLiteral("ShipperRegion"),
        QStringLiteral("ShipperCountry"), QStringLiteral("ShipperPostalCode"), QStringLiteral("ConsigneeContactID"),
        QStringLiteral("ConsigneeCompany"), QStringLiteral("ConsigneeName"), QStringLiteral("ConsigneePhone"),
        QStringLiteral("ConsigneeAddress1"), QStringLiteral("ConsigneeAddress2"), QStringLiteral("ConsigneeCity"),
        QStringLiteral("ConsigneeRegion"), QStringLiteral("ConsigneeCountry"), QStringLiteral("ConsigneePostalCode")};
    QStringList lineColumns;
    {
        const QSqlRecord record =
            m_customer.exec(QStringLiteral("SELECT * FROM ShipDecIATA_Detail WHERE 1 = 0")).record();
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            if (name.compare(QLatin1String("ShipDecIATA_ID"), Qt::CaseInsensitive) != 0
                && name.compare(QLatin1String("UpdatedBy"), Qt::CaseInsensitive) != 0
                && name.compare(QLatin1String("UpdatedOn"), Qt::CaseInsensitive) != 0)
                lineColumns << name;
        }
    }

    const QDateTime now = QDateTime::currentDateTime();
    const QString waybill = QStringLiteral("CLONED BY ") + m_user.LogonID;
    int newID = 0;
    try {
        data::Transaction transaction(m_customer);
        newID = data::GetNextShipDecIATA_ID(m_customer);
        const QString h = headerColumns.join(QStringLiteral(", "));
        m_customer.exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, Waybill, UpdatedBy, UpdatedOn, ") + h
                            + QStringLiteral(") SELECT ?, ?, ?, ?, ") + h
                            + QStringLiteral(" FROM ShipDecIATA WHERE ID = ?"),
                        {newID, waybill, m_user.ID, now, currentID});
        const QString l = lineColumns.join(QStringLiteral(", "));
        m_customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, UpdatedBy, UpdatedOn, ") + l
                            + QStringLiteral(") SELECT ?, ?, ?, ") + l
                            + QStringLiteral(" FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                        {newID, m_user.ID, now, currentID});
        transaction.commit();
    } catch (const DatabaseError&) {
        return 0;   // nothing was copied; the open declaration stays
    }
    LoadDeclaration(newID);
    return newID;
}

bool AirDeclaration::Sign(const QDate& today)
{
    if (!m_user.has(security::upIATA_Signer)) {
        m_prompter.ShowInfo(QStringLiteral("You do not have signing rights. To print out a shipper's\r\n"
                                           "declaration, a signing officer must be logged in to the\r\n"
                                           "Vantrel program.  To do this, the program will have\r\nto be restarted."));
        return false;
    }
    ensureHeaderEditing();
    m_header.setValue(QStringLiteral("Signatory"), m_user.SignatoryName);
    m_header.setValue(QStringLiteral("SignatoryTitle"), m_user.SignatoryTitle);
    m_header.setValue(QStringLiteral("SignedAt"), m_user.SignatoryLocation);
    m_header.setValue(QStringLiteral("EmergencyContactInfo"),
                      m_settings.displayEmergencyContactInfo ? m_settings.emergencyContactInfo : QString());
    const QVariant signedOn = m_header.value(QStringLiteral("SignedOn"));
    if (data::isNullValue(signedOn) || signedOn.toDate() < today)
        m_header.setValue(QStringLiteral("SignedOn"), today);
    m_header.post();
    emit signed_();
    return true;
}

void AirDeclaration::SetSignatoryText(const QString& text)
{
    ensureHeaderEditing();
    const int slash = text.indexOf(QLatin1Char('/'));
    m_header.setValue(QStringLiteral("Signatory"), slash < 0 ? text : text.left(slash));
    m_header.setValue(QStringLiteral("SignatoryTitle"), slash < 0 ? QString() : text.mid(slash + 1));
    m_header.post();
}

QString AirDeclaration::SignatoryText() const
{
    if (!hasHeader())
        return {};
    const QString signatory = m_header.value(QStringLiteral("Signatory")).toString();
    if (signatory.isEmpty())
        return {};
    return signatory + QLatin1Char('/') + m_header.value(QStringLiteral("SignatoryTitle")).toString();
}

// --- Derived ----------------------------------------------------------------------

std::optional<int> AirDeclaration::MaxTransportType() const
{
    const QVariant max = m_customer.scalar(
        QStringLiteral("SELECT MAX(IATA_TransportTypeID) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {id()});
    if (data::isNullValue(max))
        return std::nullopt;
    return max.toInt();
}

void AirDeclaration::RefreshHandlingInfo()
{
    const int declarationID = id();
    if (declarationID <= 0)
        return;
    HandlingInfoFacts facts;
    facts.hasClass62 = m_customer
                           .scalar(QStringLiteral("SELECT ShipDecIATA_ID FROM ShipDecIATA_Detail "
                                                  "WHERE ShipDecIATA_ID = ? AND DGClass = '6.2'"),
                                   {declarationID})
                           .isValid();
    QVariantList dgIDs;
    {
        QSqlQuery query = m_customer.exec(
            QStringLiteral("SELECT DISTINCT DGRegID FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND DGRegID IS NOT NULL"),
            {declarationID});
        while (query.next())
            dgIDs << query.value(0).toInt();
    }
    if (!dgIDs.isEmpty())
        facts.hasA20 = m_reference
                           .scalar(QStringLiteral("SELECT SP_Identifier FROM DGRegSpecialProvisions WHERE "
                                                  "SP_Identifier = 'A20' AND TransportModeID = 1 AND DGRegID IN (")
                                       + placeholders(int(dgIDs.size())) + QLatin1Char(')'),
                                   dgIDs)
                           .isValid();
    facts.acBatteries = m_customer
                            .scalar(QStringLiteral("SELECT SUM(NoOfAC_Batteries) FROM ShipDecIATA_Detail "
                                                   "WHERE ShipDecIATA_ID = ?"),
                                    {declarationID})
                            .toInt();
    const QString old = m_header.value(QStringLiteral("AddHandlingInfo")).toString();
    const QString updated = air::RefreshHandlingInfo(old, facts);
    if (updated == old)
        return;
    if (!m_header.isEditing())
        m_header.edit();
    m_header.setValue(QStringLiteral("AddHandlingInfo"), updated);
    m_header.post();
}

} // namespace vantrel::air
