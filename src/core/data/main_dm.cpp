/*
 * Opens and holds the two database connections of a run and the data loaded from them at start.
 * create opens the reference database, runs the optional fill on it, then opens and upgrades the
 * customer database before storing it and reading its look-up lists and settings. MainDB and
 * CustDB throw until their connection is set, so create must run first. ExecUpdate turns failures
 * into a prompt instead of an exception; the other queries let errors propagate.
 */
#include "core/data/main_dm.h"

#include "core/data/customer_upgrade.h"
#include "core/data/settings.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/text_utils.h"

#include <QAtomicInt>
#include <QSqlQuery>

namespace vantrel::data {

namespace {

// Each module gets connection names of its own, so that two modules (a test
// and its fixture, say) can be open in one process.
QString uniqueName(const QString& base)
{
    static QAtomicInt counter;
    // fetchAndAddRelaxed returns the value before the increment and the counter is shared by the
    // process, so the first module gets "MainDB_0" and "CustDB_1", and a second module gets
    // "MainDB_2" and "CustDB_3".
    return base + QLatin1Char('_') + QString::number(counter.fetchAndAddRelaxed(1));
}

} // namespace

Message updateFailureMessage(const QString& error, const QString& statement, MessageKind kind)
{
    return Message{kind,
                   QStringLiteral("Update of database failed due to the following error:\n") + error
                       + QStringLiteral("\n\nSQL statement at time of failure:\n") + statement,
                   kUpdateFailureCaption, {MessageButton::Ok}, MessageButton::Ok, {}};
}

DataModule::DataModule(Installation installation, Prompter& prompter, DatabaseSeed seedCustomer, DatabaseSeed fillReference)
    : m_installation(std::move(installation)), m_prompter(prompter), m_seedCustomer(std::move(seedCustomer)),
      m_fillReference(std::move(fillReference))
{
}

DataModule::~DataModule() = default;

void DataModule::create()
{
    DatabaseSetup setup(m_installation, m_seedCustomer);
    for (const auto& [role, path] : m_templates)
        setup.setTemplateFile(role, path);
    // The main database is opened and filled before the customer database is touched, so a failure
    // here leaves both connections unset.
    m_main = setup.open(DatabaseRole::Main, uniqueName(QStringLiteral("MainDB")));
    if (m_fillReference)
        m_fillReference(*m_main);
    auto customer = setup.open(DatabaseRole::Customer, uniqueName(QStringLiteral("CustDB")));
    // Read from setup right after opening, since only setup knows whether this open created the
    // file.
    m_customerCreated = setup.created(DatabaseRole::Customer);
    // The customer database is offered to the windows only once it is current.
    CustomerUpgrade(*customer, m_prompter).run();
    // Moved in only after the upgrade returns; if CustomerUpgrade throws, m_customer stays null,
    // isOpen stays false and the local connection is destroyed, while m_main stays set.
    m_customer = std::move(customer);
    // Both loads need m_customer already set, so they come last.
    m_lookupLists = loadLookupLists(*m_customer);
    m_cachedSettings = ReadCachedSettings(Settings(*m_customer));
}

void DataModule::CopyLookupList(QStringList& target, int kind) const
{
    data::CopyLookupList(m_lookupLists, target, kind);
}

Connection& DataModule::MainDB()
{
    if (!m_main)
        throw DatabaseError(QStringLiteral("The reference database is not open."));
    return *m_main;
}

Connection& DataModule::CustDB()
{
    if (!m_customer)
        throw DatabaseError(QStringLiteral("The customer database is not open."));
    return *m_customer;
}

int DataModule::ExecUpdate(const QString& sql, const QVariantList& values, bool customer)
{
    try {
        Connection& connection = customer ? CustDB() : MainDB();
        QSqlQuery query = connection.exec(sql, values);
        // numRowsAffected gives -1 when the driver cannot tell; that becomes 0, the same value a
        // failed statement returns.
        return query.numRowsAffected() < 0 ? 0 : query.numRowsAffected();
    } catch (const Error& error) {
        m_prompter.prompt(updateFailureMessage(error.message(), sql));
        return 0;
    }
}

bool DataModule::HasRecords(const QString& sql, const QVariantList& values)
{
    // Always queries the customer database; a failing statement throws instead of prompting.
    QSqlQuery query = CustDB().exec(sql, values);
    return query.next();
}

QString DataModule::referenceEdition()
{
    const QVariant edition = MainDB().scalar(
        QStringLiteral("SELECT KeyValue FROM ReferenceInfo WHERE KeyName = ?"), {QStringLiteral("Edition")});
    const QString text = edition.toString().trimmed();
    // A missing row gives an invalid QVariant whose text is empty, so it reports "none" just as a
    // blank value does.
    return text.isEmpty() ? QStringLiteral("none") : text;
}

int DataModule::customerSchemaVersion()
{
    return readCustomerVersion(CustDB());
}

} // namespace vantrel::data
