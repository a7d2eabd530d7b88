/*
 * Test fixture that creates an installation, either its own or one on a given PostgreSQL server,
 * then a signing user, two companies and an AirDeclaration, all in start(). The accessors return
 * references to objects the fixture owns. addLine posts declaration lines through the record set
 * and writes over-long texts with direct SQL.
 */
#pragma once
// An installation with an air declaration open on it, a logged-on user who may
// sign, and a shipper and a consignee in the register.

#include "core/air/air_declaration.h"
#include "core/companies/company_store.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "test_fixture.h"

#include <memory>

namespace vantrel::test {

class AirDeclarationFixture {
public:
    // m_installation stays empty here, so start() creates a default TestInstallation.
    explicit AirDeclarationFixture(air::AirSettings settings = {}) { start(std::move(settings)); }
    AirDeclarationFixture(const PostgresDatabase& server, air::AirSettings settings = {})
        : m_installation(std::make_unique<TestInstallation>(server))
    {
        start(std::move(settings));
    }

    TestInstallation& installation() { return *m_installation; }
    ScriptedPrompter& prompter() { return m_installation->prompter(); }
    data::Connection& customer() { return m_installation->customer(); }
    air::AirDeclaration& declaration() { return *m_declaration; }
    security::LogonUser& user() { return m_user; }
    int shipperID() const { return m_shipperID; }
    int consigneeID() const { return m_consigneeID; }
    int contactOf(int entityID)
    {
        // MIN over no rows is NULL, so an entity without contacts gives 0.
        return customer().scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }

    // Appends a line with the given columns and posts it; returns its sort order.
    // A text longer than its column, which the program no longer saves, is
    // written afterwards as an older database stored it.
    int addLine(const QVariantMap& columns)
    {
        const QString table = QStringLiteral("ShipDecIATA_Detail");
        QVariantMap tooLong;
        data::RecordSet& lines = declaration().lines();
        lines.append();
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            const std::optional<int> width = data::customerColumnWidth(table, it.key());
            // Only string values of a column with a known width are checked, measured with
            // data::textLength.
            if (it.value().typeId() == QMetaType::QString && width && data::textLength(it.value().toString()) > *width)
                tooLong.insert(it.key(), it.value());
            else
                lines.setValue(it.key(), it.value());
        }
        const int sortOrder = lines.value(QStringLiteral("SortOrder")).toInt();
        lines.post();
        // The UPDATE runs after post so that the row exists; the column name goes into the SQL
        // text because it cannot be bound.
        for (auto it = tooLong.begin(); it != tooLong.end(); ++it)
            customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET %1 = ? WHERE ShipDecIATA_ID = ? AND SortOrder = ?")
                                .arg(it.key()),
                            {it.value(), declaration().id(), sortOrder});
        if (!tooLong.isEmpty())
            declaration().LoadDeclaration(declaration().id(), false);
        return sortOrder;
    }

private:
    void start(air::AirSettings settings)
    {
        if (!m_installation)
            m_installation = std::make_unique<TestInstallation>();
        // User ID 1 is also recorded as the creator of both companies.
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.Permissions = {security::upFullAccess, security::upIATA_Signer};
        m_user.SignatoryName = QStringLiteral("Mary Keller");
        m_user.SignatoryTitle = QStringLiteral("DG Officer");
        m_user.SignatoryLocation = QStringLiteral("Montreal");
        companies::CompanyFields shipper;
        shipper.entityTypeID = 1;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.Address1 = QStringLiteral("12 Quai Street");
        shipper.City = QStringLiteral("Montreal");
        shipper.Region = QStringLiteral("QC");
        shipper.PostalCode = QStringLiteral("H2X 1Y4");
        shipper.Country = QStringLiteral("Canada");
        shipper.LocalAirport = QStringLiteral("YUL");
        m_shipperID = companies::addCompany(customer(), shipper, m_user.ID);
        companies::CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("O'Brien Labs");
        consignee.Address1 = QStringLiteral("4 Harbour Road");
        consignee.Address2 = QStringLiteral("Unit 7");
        consignee.City = QStringLiteral("Dublin");
        consignee.Country = QStringLiteral("Ireland");
        consignee.LocalAirport = QStringLiteral("DUB");
        consignee.ContactInfo = QStringLiteral("24h: +353 1 555 0100");
        m_consigneeID = companies::addCompany(customer(), consignee, m_user.ID);
        // The declaration comes last and keeps the customer connection, the module's reference
        // database and the user.
        m_declaration = std::make_unique<air::AirDeclaration>(customer(), m_installation->module().MainDB(), m_user,
                                                              prompter(), std::move(settings));
    }

    // Members are destroyed in reverse order, so the declaration goes before the user and the
    // installation it refers to.
    std::unique_ptr<TestInstallation> m_installation;
    security::LogonUser m_user;
    int m_shipperID = 0;
    int m_consigneeID = 0;
    std::unique_ptr<air::AirDeclaration> m_declaration;
};

} // namespace vantrel::test
