/*
 * Builds the customer database's statement lists from scripts stored as Qt resources under
 * :/sql/customer/: each script is read, expanded for the given dialect, then split into
 * statements.
 */
#include "core/data/customer_scripts.h"

#include "core/data/customer_steps.h"
#include "core/data/sql_dialect.h"
#include "core/data/sql_script.h"
#include "core/base/errors.h"

namespace vantrel::data {

namespace {

QStringList customerScriptStatements(const QString& fileName, Dialect dialect)
{
    const QString path = QStringLiteral(":/sql/customer/") + fileName;
    return splitSqlScript(expandScript(readSqlResource(path), dialect, fileName));
}

} // namespace

QStringList customerInstallStatements(Dialect dialect)
{
    return customerScriptStatements(QStringLiteral("install.sql"), dialect);
}

QStringList customerStepStatements(int step, Dialect dialect)
{
    if (step < 1 || step > kCustomerUpgradeSteps)
        throw DatabaseError(QStringLiteral("The program has no upgrade step %1 of the customer database.").arg(step));
    // The step number is padded to two digits (7 gives step_07.sql), and the dialect's upgrade
    // preamble comes before the step's own statements.
    return upgradeStepPreamble(dialect)
           + customerScriptStatements(QStringLiteral("step_%1.sql").arg(step, 2, 10, QLatin1Char('0')), dialect);
}

} // namespace vantrel::data
