#include "core/data/customer_scripts.h"

#include "core/data/sql_script.h"

namespace vantrel::data {

namespace {

QString customerScriptFolder(Dialect dialect)
{
    return dialect == Dialect::SQLite ? QStringLiteral(":/sql/customer/sqlite/")
                                      : QStringLiteral(":/sql/customer/postgres/");
}

} // namespace

QStringList customerInstallStatements(Dialect dialect)
{
    return splitSqlScript(readSqlResource(customerScriptFolder(dialect) + QStringLiteral("install.sql")));
}

QStringList customerStepStatements(int step, Dialect dialect)
{
    return splitSqlScript(readSqlResource(
        customerScriptFolder(dialect) + QStringLiteral("step_%1.sql").arg(step, 2, 10, QLatin1Char('0'))));
}

} // namespace vantrel::data
