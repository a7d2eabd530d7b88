#pragma once
// The scripts of the customer database, compiled into the program from
// core/data/sql/customer/: install.sql makes a new database at version 1,
// and upgrade step n (step_nn.sql) takes a database from version n to n + 1.
// Each script is written once for both dialects (core/data/sql_dialect.h).

#include "core/data/dialect.h"

#include <QString>
#include <QStringList>

namespace vantrel::data {

// The statements that make a new customer database at version 1.
QStringList customerInstallStatements(Dialect dialect);

// The statements of upgrade step n. Throws DatabaseError when the program has
// no such step.
QStringList customerStepStatements(int step, Dialect dialect);

} // namespace vantrel::data
