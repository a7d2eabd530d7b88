#pragma once
// The central data module: owns the connections to the reference (main) and
// customer databases and the query services every window shares.

#include "data/connection.h"
#include "data/database_setup.h"
#include "data/installation.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {

inline const QString kUpdateFailureCaption = QStringLiteral("Database Update Failure");

class TMainDM {
public:
    TMainDM(Installation installation, Prompter& prompter, DatabaseSeed seedCustomer = {});
    ~TMainDM();
    TMainDM(const TMainDM&) = delete;
    TMainDM& operator=(const TMainDM&) = delete;

    // Runs the creation steps in order: open (creating on first start) the
    // main database, then the customer database. Throws on the first failure;
    // the module then stays without the connections it could not open.
    void create();

    bool isOpen() const { return m_main && m_customer; }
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

    // The edition of the imported reference data, or "none".
    QString referenceEdition();
    // "Customer DB Version" of the customer database (1 when it was never set).
    int customerSchemaVersion();

private:
    Installation m_installation;
    Prompter& m_prompter;
    DatabaseSeed m_seedCustomer;
    std::unique_ptr<Connection> m_main;
    std::unique_ptr<Connection> m_customer;
    bool m_customerCreated = false;
};

} // namespace vantrel::data
