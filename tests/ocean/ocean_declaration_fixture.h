/*
 * Both constructors end in start(), which makes its own installation unless a server was given,
 * fills the reference database, sets up the user, registers the two companies and only then builds
 * the declaration over the customer and reference connections. The accessors return references
 * into the owned installation and declaration, so they stay valid only while the fixture lives.
 * The count, contactOf and addLine helpers query and change the same customer database the
 * declaration uses.
 */
#pragma once
// An installation with an ocean declaration open on it, a logged-on user who
// may sign ocean declarations, a shipper and a consignee in the register, and
// the small ocean reference data of ocean_reference_fixture.h.

#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "core/ocean/ocean_declaration.h"
#include "ocean_reference_fixture.h"
#include "postgres_fixture.h"
#include "test_fixture.h"

#include <memory>

namespace vantrel::test {

class OceanDeclarationFixture {
public:
    // Without a server, start() creates its own installation.
    explicit OceanDeclarationFixture(declaration::DeclarationSettings settings = {}) { start(std::move(settings)); }
    // The installation runs on the given Postgres server, and the declaration settings are left at
    // their defaults.
    explicit OceanDeclarationFixture(const PostgresDatabase& server)
        : m_installation(std::make_unique<TestInstallation>(server))
    {
        start({});
    }

    TestInstallation& installation() { return *m_installation; }
    ScriptedPrompter& prompter() { return m_installation->prompter(); }
    data::Connection& customer() { return m_installation->customer(); }
    // Reference data lives in the module's main database, apart from the customer database.
    data::Connection& reference() { return m_installation->module().MainDB(); }
    ocean::OceanDeclaration& declaration() { return *m_declaration; }
    security::LogonUser& user() { return m_user; }
    int shipperID() const { return m_shipperID; }
    int consigneeID() const { return m_consigneeID; }
    // The entity's lowest contact ID.
    int contactOf(int entityID)
    {
        return customer().scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }
    int count(const QString& sql, const QVariantList& values = {})
    {
        return customer().scalar(sql, values).toInt();
    }

    // Appends a line with the given columns and posts it; returns its sort order.
    int addLine(const QVariantMap& columns)
    {
        // The new row is appended and its columns set; the sort order is read before post() while
        // the appended row is still current.
        data::RecordSet& lines = declaration().lines();
        lines.append();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            lines.setValue(it.key(), it.value());
        const int sortOrder = lines.value(QStringLiteral("SortOrder")).toInt();
        lines.post();
        return sortOrder;
    }

private:
    // The order matters: the reference data and companies must exist before the declaration is
    // built over the connections, the user and the prompter.
    void start(declaration::DeclarationSettings settings)
    {
        if (!m_installation)
            m_installation = std::make_unique<TestInstallation>();
        fillOceanReference(reference());
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        // The signer permission lets this user sign ocean declarations.
        m_user.Permissions = {security::upFullAccess, security::upIMO_Signer};
        m_user.SignatoryName = QStringLiteral("Mary Keller");
        m_user.SignatoryTitle = QStringLiteral("DG Officer");
        m_user.SignatoryLocation = QStringLiteral("Halifax");
        companies::CompanyFields shipper;
        // The shipper is registered with entity type 1 and the consignee with type 2; addCompany
        // returns the IDs kept for the tests.
        shipper.entityTypeID = 1;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.Address1 = QStringLiteral("12 Quai Street");
        shipper.City = QStringLiteral("Montreal");
        shipper.Country = QStringLiteral("Canada");
        m_shipperID = companies::addCompany(customer(), shipper, m_user.ID);
        companies::CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("O'Brien Labs");
        consignee.City = QStringLiteral("Dublin");
        consignee.Country = QStringLiteral("Ireland");
        m_consigneeID = companies::addCompany(customer(), consignee, m_user.ID);
        // The user is held by this fixture and passed by reference, so its fields must not be
        // changed in a way the declaration would not expect.
        m_declaration = std::make_unique<ocean::OceanDeclaration>(customer(), reference(), m_user, prompter(),
                                                                  std::move(settings));
    }

    std::unique_ptr<TestInstallation> m_installation;
    security::LogonUser m_user;
    int m_shipperID = 0;
    int m_consigneeID = 0;
    // Declared after the installation, so it is destroyed first, while the connections it uses
    // still exist.
    std::unique_ptr<ocean::OceanDeclaration> m_declaration;
};

} // namespace vantrel::test
