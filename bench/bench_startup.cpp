// Start-up to the logon dialog, without the splash window's two seconds, on a
// new installation (the clerk says yes to making it) and on an existing one.
// Both sides use the same files, connections and schema scripts, and end with
// the same logon dialog shown:
// - ours: the program's start-up (ProgramStartup): the central data module
//   (both databases opened, made on a new installation, the customer schema
//   brought up to date one step per transaction, the look-up lists, the
//   cached settings), then the logon dialog;
// - literal: the same steps in the same order as the original ran them:
//   for each database the machine settings (the registry of the original)
//   and the attach bookkeeping of VantrelDB.ini read before its connection
//   opens, a database not yet recorded made and recorded; then the upgrade
//   loop reading the version through the settings procedure and running
//   every statement of a step on its own, with no transaction around the
//   step, and storing the version after it; the four look-up lists, each by
//   its own statement; the five cached settings, each read on its own.
// The reference database of a new installation is on both sides a copy of
// the one built with the program (the data file the original's installer
// delivered and attached); the customer database starts from the version-1
// schema the installation delivers.

#include "silent_prompter.h"
#include "bench_support.h"
#include "core/base/prompter.h"
#include "core/data/cached_settings.h"
#include "core/data/customer_scripts.h"
#include "core/data/customer_upgrade.h"
#include "core/data/database_setup.h"
#include "core/data/installation.h"
#include "core/data/main_dm.h"
#include "core/data/settings.h"
#include "core/data/settings_store.h"
#include "core/data/sql_script.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/text_utils.h"
#include "core/refdata/prebuilt_reference.h"
#include "core/security/logon.h"
#include "ui/security/logon_form.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"

#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace vantrel;

// The clerk of a new workstation: yes to making the new installation, and
// the messages kept, so that a start-up that fails says why.
class StartingClerk : public Prompter {
public:
    MessageButton prompt(const Message& message) override
    {
        last = message.text;
        const auto yes = std::find(message.buttons.begin(), message.buttons.end(), MessageButton::Yes);
        return yes != message.buttons.end() ? *yes : message.defaultButton;
    }
    QString last;
};

void showLogon(ui::LogonDialog& logon)
{
    logon.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(&logon);
}

// --- Ours ------------------------------------------------------------------------------------

void startToLogon(const QString& dataFolder, const QString& settingsFile)
{
    StartingClerk prompter;
    QSettings settings(settingsFile, QSettings::IniFormat);
    ui::ProgramStartup startup(prompter, settings, {0, dataFolder});
    if (!startup.createDataModule() || !startup.dataModule().isOpen())
        throw std::runtime_error("start-up failed: " + prompter.last.toStdString());
    auto logon = startup.createLogonForm();
    showLogon(*logon);
}

// --- Literal ---------------------------------------------------------------------------------

namespace literal {

QString attachedKey(data::DatabaseRole role)
{
    return data::connectionName(role) + QStringLiteral("_Attached");
}

// VantrelDB.ini: both databases "False" when the file is missing.
std::map<QString, QString> readBookkeeping(const data::Installation& installation)
{
    std::map<QString, QString> values{{attachedKey(data::DatabaseRole::Main), QStringLiteral("False")},
                                      {attachedKey(data::DatabaseRole::Customer), QStringLiteral("False")}};
    QFile file(installation.bookkeepingPath());
    if (!file.open(QIODevice::ReadOnly))
        return values;
    values.clear();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return values;
}

void writeBookkeeping(const data::Installation& installation, const std::map<QString, QString>& values)
{
    QFile file(installation.bookkeepingPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("VantrelDB.ini cannot be written");
    for (const auto& [key, value] : values)
        file.write((key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8());
}

// What the installation delivers beside the databases: where they are,
// not yet attached (the registry keys of the original).
void deliverMachineSettings(const data::Installation& installation)
{
    installation.ensureFolder();
    QSettings machine(installation.machineSettingsPath(), QSettings::IniFormat);
    const std::pair<data::DatabaseRole, const char*> databases[] = {{data::DatabaseRole::Main, "Vantrel"},
                                                                   {data::DatabaseRole::Customer, "VantrelCustomer"}};
    for (const auto& [role, name] : databases) {
        const QString key = data::machineKey(role);
        machine.setValue(key + QStringLiteral("/DataBase"), QString::fromLatin1(name));
        machine.setValue(key + QStringLiteral("/DatabaseFile"), QString::fromLatin1(name) + QStringLiteral(".sqlite"));
        machine.setValue(key + QStringLiteral("/AttachSuccessful"), false);
    }
}

// Before a connection opens: the machine settings and the bookkeeping; a
// database recorded "False" is attached (made) and recorded "True".
std::unique_ptr<data::Connection> openDatabase(const data::Installation& installation, data::DatabaseRole role,
                                               const QString& connectionName)
{
    std::map<QString, QString> bookkeeping = readBookkeeping(installation);
    const QString key = attachedKey(role);
    {
        QSettings machine(installation.machineSettingsPath(), QSettings::IniFormat);
        if (machine.value(data::machineKey(role) + QStringLiteral("/AttachSuccessful"), false).toBool())
            bookkeeping[key] = QStringLiteral("True");
    }
    const bool attach = bookkeeping[key] == u"False";
    const data::ConnectionSettings settings = data::DatabaseSetup(installation, {}).settingsFor(role);
    if (attach && role == data::DatabaseRole::Main
        && !QFile::copy(refdata::prebuiltReferenceDatabase(), settings.databaseName))
        throw std::runtime_error("the reference database cannot be copied");
    auto connection = std::make_unique<data::Connection>(connectionName, settings);
    if (attach && role == data::DatabaseRole::Customer) {
        // The version-1 database a fresh installation delivers.
        data::Transaction transaction(*connection);
        data::runSqlStatements(*connection, data::customerInstallStatements(data::Dialect::SQLite));
        data::runSqlScript(*connection, data::readSqlResource(QStringLiteral(":/sql/customer/seed_security.sql")));
        security::createAdministratorAccount(*connection);
        transaction.commit();
    }
    if (attach) {
        bookkeeping[key] = QStringLiteral("True");
        writeBookkeeping(installation, bookkeeping);
    }
    return connection;
}

// The upgrade loop: the version read through the settings procedure; each
// statement of a step run on its own (a failure is shown and the step goes
// on); the version stored after the step.
// Returns the number of statements that failed.
int upgrade(data::Connection& customer, Prompter& prompter)
{
    int failed = 0;
    for (;;) {
        const int version = StrToIntOr(data::GetDomainSetting(customer, data::kCustomerDBVersionKey),
                                       data::kCustomerDBVersionDefault);
        if (version >= data::kCurrentCustomerVersion)
            return failed;
        if (version >= 1) {
            for (const QString& statement : data::compiledUpgradeStep(version, customer.dialect())) {
                try {
                    customer.exec(statement);
                } catch (const DatabaseError& error) {
                    prompter.prompt(data::updateFailureMessage(error.message(), statement));
                    ++failed;
                }
            }
            if (version == 35)
                data::addMissingContacts(customer);
        }
        data::SetDomainSetting(customer, data::kCustomerDBVersionKey, QString::number(version + 1));
    }
}

QStringList lookupList(data::Connection& customer, const QString& sql)
{
    QStringList values;
    QSqlQuery query = customer.exec(sql);
    while (query.next())
        if (!query.value(0).toString().isEmpty())
            values << query.value(0).toString();
    return values;
}

void startToLogon(const QString& dataFolder, const QString& settingsFile, bool newInstallation)
{
    bench::SilentPrompter prompter;
    QSettings userSettings(settingsFile, QSettings::IniFormat);
    const data::Installation installation(dataFolder);
    if (newInstallation)
        deliverMachineSettings(installation);
    // The data module: look-up lists, main database, customer database,
    // upgrade, look-up lists loaded, cached settings.
    std::vector<QStringList> lists(4);
    const auto main = openDatabase(installation, data::DatabaseRole::Main, QStringLiteral("literal_MainDB"));
    const auto customer = openDatabase(installation, data::DatabaseRole::Customer, QStringLiteral("literal_CustDB"));
    if (upgrade(*customer, prompter) > 0)
        throw std::runtime_error("a statement of the upgrade failed");
    lists[0] = lookupList(*customer, QStringLiteral("Select City from ENTITY where City is not null group by City Order by City"));
    lists[1] = lookupList(*customer, QStringLiteral("Select Region from ENTITY where Region is not null Group by Region Order by Region"));
    lists[2] = lookupList(*customer, QStringLiteral("Select Country from ENTITY where Country is not null Group by Country Order by Country"));
    lists[3] = lookupList(*customer, QStringLiteral("Select LocalAirport from ENTITY where LocalAirport is not null "
                                                    "Group by LocalAirport Order by LocalAirport"));
    QStringList cached;
    for (const QString& key : {data::kReferencePrefixKey, data::kReferenceFieldsVersionKey, data::kContactPrefixKey,
                               data::kPhoneAbbreviationKey, data::kFaxAbbreviationKey})
        cached << data::GetDomainSetting(*customer, key);
    benchmark::DoNotOptimize(lists.data());
    benchmark::DoNotOptimize(cached.data());
    // The same dialog as ours; it holds a data module for the logon and reads
    // nothing from it before.
    data::DataModule module(installation, prompter);
    ui::LogonDialog logon(module, prompter, userSettings, QString());
    showLogon(logon);
}

} // namespace literal

// --- Benchmarks ------------------------------------------------------------------------------

// Each start in a folder of its own, made and removed outside the timing.
template <typename Start>
void newInstallations(benchmark::State& state, Start start)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        try {
            start(dir->filePath(QStringLiteral("data")), dir->filePath(QStringLiteral("user.ini")));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}

void BM_StartupNewInstallation(benchmark::State& state)
{
    newInstallations(state, [](const QString& data, const QString& settings) { startToLogon(data, settings); });
    state.SetLabel("ours: new installation made (customer schema one step per transaction), logon dialog shown");
}

void BM_StartupNewInstallationLiteral(benchmark::State& state)
{
    newInstallations(state, [](const QString& data, const QString& settings) {
        literal::startToLogon(data, settings, true);
    });
    state.SetLabel("literal: new installation made, each upgrade statement on its own, logon dialog shown");
}

// An installation made once (by our start-up; both sides find the same files).
template <typename Start>
void existingInstallation(benchmark::State& state, Start start)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString settings = dir.filePath(QStringLiteral("user.ini"));
    try {
        startToLogon(data, settings);
        for (auto _ : state)
            start(data, settings);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_StartupExistingInstallation(benchmark::State& state)
{
    existingInstallation(state, [](const QString& data, const QString& settings) { startToLogon(data, settings); });
    state.SetLabel("ours: both databases opened, schema current, look-up lists, settings, logon dialog shown");
}

void BM_StartupExistingInstallationLiteral(benchmark::State& state)
{
    existingInstallation(state, [](const QString& data, const QString& settings) {
        literal::startToLogon(data, settings, false);
    });
    state.SetLabel("literal: the same steps, each list and setting by its own statement, logon dialog shown");
}

BENCHMARK(BM_StartupNewInstallation)->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupNewInstallationLiteral)->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupExistingInstallation)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupExistingInstallationLiteral)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);

// The offscreen platform says once per shown window that it does not
// support size hints: not worth a line per start.
QtMessageHandler previousHandler = nullptr;

void quietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vantrel::ui::VantrelApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(quietSizeHints);
    benchmark::Initialize(&argc, argv);
    vantrel::bench::ComparisonReporter reporter({{"BM_StartupNewInstallation", "BM_StartupNewInstallationLiteral"},
                                        {"BM_StartupExistingInstallation", "BM_StartupExistingInstallationLiteral"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
