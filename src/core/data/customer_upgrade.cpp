/*
 * Upgrades the customer database one step at a time until its stored version reaches
 * kCurrentCustomerVersion. run rereads the version before each step and passes it to runStep as
 * the step number. runStep runs that step's statements, taken from the injected UpgradeStepSource,
 * and writes step + 1 as the new version in the same outer transaction, which is what moves the
 * loop forward. Failures other than tolerated already-exists errors end as a TerminationRequest.
 */
#include "core/data/customer_upgrade.h"

#include "core/data/customer_scripts.h"
#include "core/data/keys.h"
#include "core/data/main_dm.h"
#include "core/data/settings.h"
#include "core/data/settings_store.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/text_utils.h"

#include <QSqlQuery>

#include <utility>
#include <vector>

namespace vantrel::data {

namespace {

void writeVersion(Connection& customer, int version)
{
    // Stored as decimal text, and readCustomerVersion parses it back, falling back to
    // kCustomerDBVersionDefault when the text is not a number.
    SetDomainSetting(customer, kCustomerDBVersionKey, QString::number(version));
}

QString terminationMessage(int from)
{
    // For from = 7 this reads "from version 7 to version 8".
    return QStringLiteral("Unable to update the database from version %1 to version %2.\n"
                          "The application will now terminate.  Please contact your system administrator.")
        .arg(from)
        .arg(from + 1);
}

} // namespace

bool isAlreadyExistsError(const DatabaseError& error)
{
    // PostgreSQL: duplicate column, table, object, function, schema.
    static const QStringList states = {QStringLiteral("42701"), QStringLiteral("42P07"), QStringLiteral("42710"),
                                       QStringLiteral("42723"), QStringLiteral("42P06")};
    // Native codes are checked first, and the message text covers errors whose code is not in this
    // list.
    if (states.contains(error.nativeCode()))
        return true;
    const QString text = error.message();
    return text.contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("already exists"), Qt::CaseInsensitive);
}

QStringList compiledUpgradeStep(int step, Dialect dialect)
{
    return customerStepStatements(step, dialect);
}

int readCustomerVersion(Connection& customer)
{
    return StrToIntOr(GetDomainSetting(customer, kCustomerDBVersionKey), kCustomerDBVersionDefault);
}

CustomerUpgrade::CustomerUpgrade(Connection& customer, Prompter& prompter, UpgradeStepSource source)
    : m_customer(customer), m_prompter(prompter), m_source(std::move(source))
{
}

int CustomerUpgrade::run()
{
    int steps = 0;
    for (;;) {
        int version = 1;
        try {
            version = readCustomerVersion(m_customer);
        } catch (const Error& error) {
            // A failed read is reported as the step from 1 to 2, with the read error's message
            // appended.
            throw TerminationRequest(terminationMessage(1) + QLatin1Char('\n') + error.message());
        }
        // Each pass moves up exactly one version because runStep(version) writes version + 1: a
        // stored 3 with a current 5 runs steps 3 and 4, then returns 2.
        if (version >= kCurrentCustomerVersion)
            return steps;
        runStep(version);
        ++steps;
    }
}

void CustomerUpgrade::runStep(int step)
{
    try {
        Transaction transaction(m_customer);
        // A step below 1 (stored version 0 or negative) runs no statements and only writes step +
        // 1.
        if (step >= 1) {
            const QStringList statements = m_source(step, m_customer.dialect());
            for (const QString& statement : statements) {
                // Each statement in a savepoint of its own: a tolerated failure
                // undoes only that statement (PostgreSQL would otherwise refuse
                // every later statement of the transaction).
                Transaction attempt(m_customer);
                try {
                    m_customer.exec(statement);
                    attempt.commit();
                } catch (const DatabaseError& error) {
                    attempt.rollback();
                    // Tolerated ("already exists") failures are a warning; the others end the step.
                    const bool tolerated = isAlreadyExistsError(error);
                    m_prompter.prompt(updateFailureMessage(error.message(), statement,
                                                           tolerated ? MessageKind::Warning : MessageKind::Error));
                    if (!tolerated)
                        throw;
                }
            }
            // Step 35 also adds the missing contacts inside the same outer transaction, so a
            // failure there also keeps the old version.
            if (step == 35)
                addMissingContacts(m_customer);
        }
        writeVersion(m_customer, step + 1);
        transaction.commit();
    } catch (const TerminationRequest&) {
        throw;
    } catch (const Error& error) {
        // Any other Error, including a statement error rethrown above, leaves the outer
        // transaction uncommitted. It is replaced by a message naming only the versions; the
        // prompter has already shown the text of a failed statement.
        throw TerminationRequest(terminationMessage(step));
    }
}

int addMissingContacts(Connection& customer)
{
    Transaction transaction(customer);
    std::vector<std::pair<int, int>> companies;
    {
        // The left join with IS NULL keeps only entities that have no EntityContact row, one row
        // each. The block ends the query before the inserts below write to that table.
        QSqlQuery query = customer.exec(
            QStringLiteral("SELECT Entity.ID, Entity.EntityTypeID FROM Entity LEFT JOIN EntityContact "
                           "ON Entity.ID = EntityContact.EntityID WHERE EntityContact.EntityID IS NULL"));
        while (query.next())
            companies.emplace_back(query.value(0).toInt(), query.value(1).toInt());
    }
    for (const auto& [companyID, typeID] : companies) {
        const int contactID = GetNextContactID(customer);
        customer.exec(QStringLiteral("INSERT INTO EntityContact (ID, EntityID, ContactName) VALUES (?, ?, ?)"),
                      {contactID, companyID,
                       typeID == 1 ? QStringLiteral("Shipping") : QStringLiteral("Receiving")});
    }
    transaction.commit();
    return int(companies.size());
}

} // namespace vantrel::data
