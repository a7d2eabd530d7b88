// A backup file (a SQLite database) imported into a customer database. The
// import either replaces the tables whole or refuses and changes nothing;
// either way the customer database stays sound: no contact without its
// company, every key one the next key can follow.

#include "core/data/connection.h"
#include "core/data/customer_backup.h"
#include "core/data/customer_upgrade.h"
#include "core/data/database_setup.h"
#include "core/data/installation.h"
#include "core/base/prompter.h"
#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace vantrel;

namespace {

// The tables of the backups this target reads: companies, their contacts and
// the reference types (small files, so that the fuzzer reaches their rows).
const QStringList kTables = {QStringLiteral("Entity"), QStringLiteral("EntityContact"), QStringLiteral("CustRefTypes")};

// Start-up's messages (the upgrade's) need no answer here.
class SilentPrompter : public Prompter {
public:
    MessageButton prompt(const Message& message) override { return message.defaultButton; }
};

struct Customer {
    QTemporaryDir folder;
    std::unique_ptr<data::Connection> connection;
    QString backupPath;

    Customer()
    {
        if (!folder.isValid())
            fuzz::fail("no temporary folder");
        data::DatabaseSetup setup(data::Installation(folder.filePath(QStringLiteral("data"))), nullptr);
        connection = setup.open(data::DatabaseRole::Customer, QStringLiteral("fuzz-customer"));
        SilentPrompter prompter;
        data::CustomerUpgrade(*connection, prompter).run();
        backupPath = folder.filePath(QStringLiteral("backup.sqlite"));
    }
};

Customer& customer()
{
    static Customer shared;
    return shared;
}

QString state(data::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Entity) || '/' || (SELECT COUNT(*) FROM EntityContact)"
                                   " || '/' || (SELECT COUNT(*) FROM CustRefTypes) || '/' ||"
                                   " COALESCE((SELECT MAX(ID) FROM Entity), 0)"))
        .toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    Customer& target = customer();
    {
        QFile file(target.backupPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fail("cannot write the backup file");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    data::Connection& c = *target.connection;
    const QString before = state(c);
    try {
        data::importCustomerData(c, target.backupPath, kTables);
    } catch (const Error&) {
        VANTREL_FUZZ_CHECK(state(c) == before);
    }
    VANTREL_FUZZ_CHECK(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID NOT IN "
                                               "(SELECT ID FROM Entity)")).toInt() == 0);
    VANTREL_FUZZ_CHECK(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity WHERE typeof(ID) <> 'integer' OR "
                                               "ID < 1 OR ID > 2147483646")).toInt() == 0);
    // No text longer than its column: a database made here can move to a server.
    VANTREL_FUZZ_CHECK(c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Entity WHERE length(EntityName) > 50 OR "
                                               "length(City) > 50) + (SELECT COUNT(*) FROM EntityContact WHERE "
                                               "length(ContactName) > 50 OR length(Phone) > 25)")).toInt() == 0);
    QFile::remove(target.backupPath);
    return 0;
}
