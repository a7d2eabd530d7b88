#pragma once
// The central data module: owns the connections to the reference (main) and
// customer databases and the query services every window shares.

#include "core/data/connection.h"
#include "core/data/database_setup.h"
#include "core/data/cached_settings.h"
#include "core/data/entity_lookups.h"
#include "core/data/installation.h"
#include "core/base/prompter.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>


namespace vantrel::data {

inline const QString kUpdateFailureCaption = QStringLiteral("Database Update Failure");

// The message of a failed update statement: the error and the statement.
Message updateFailureMessage(const QString& error, const QString& statement,
                             MessageKind kind = MessageKind::Error);

class DataModule {
public:
    // seedCustomer fills a customer database that was just created;
    // fillReference runs on the reference database at every start (it may
    // import the shipped data into an empty one).
    DataModule(Installation installation, Prompter& prompter, DatabaseSeed seedCustomer = {},
            DatabaseSeed fillReference = {});
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // Runs the creation steps in order: open (creating on first start) the
    // main database, then the customer database, bring the customer schema up
    // to date, load the look-up lists. Throws on the first failure (a failed
    // schema step as TerminationRequest); the module then stays without the
    // connections it could not open.
    void create();

    bool isOpen() const { return m_main && m_customer; }
    // A SQLite file that a new database of the role starts as a copy of.
    void setTemplateFile(DatabaseRole role, const QString& path) { m_templates[role] = path; }
    Connection& MainDB();
    Connection& CustDB();
    const Installation& installation() const { return m_installation; }
    Prompter& prompter() { return m_prompter; }
    bool customerCreated() const { return m_customerCreated; }

    // Runs a statement that returns no rows on the customer database (or the
    // main one); on failure shows "Database Update Failure" with the error and
    // the statement and returns 0 instead of raising.
    int ExecUpdate(const QString& sql, const QVariantList& values = {}, bool customer = true);

    // True when the query returns at least one row.
    bool HasRecords(const QString& sql, const QVariantList& values = {});

    // Replaces the target's items by the cities (0), regions (1), countries (2)
    // or local airports (3) loaded at start-up; other kinds do nothing.
    void CopyLookupList(QStringList& target, int kind) const;
    // The settings read once at start-up.
    const CachedSettings& cachedSettings() const { return m_cachedSettings; }
    CachedSettings& cachedSettings() { return m_cachedSettings; }

    // The edition of the imported reference data, or "none".
    QString referenceEdition();
    // "Customer DB Version" of the customer database (1 when it was never set).
    int customerSchemaVersion();

private:
    Installation m_installation;
    Prompter& m_prompter;
    DatabaseSeed m_seedCustomer;
    DatabaseSeed m_fillReference;
    std::unique_ptr<Connection> m_main;
    std::unique_ptr<Connection> m_customer;
    bool m_customerCreated = false;
    LookupLists m_lookupLists;
    std::map<DatabaseRole, QString> m_templates;
    CachedSettings m_cachedSettings;
};

} // namespace vantrel::data
