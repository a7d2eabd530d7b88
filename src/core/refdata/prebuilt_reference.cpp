/*
 * Builds the prebuilt reference database and locates it once installed. A build first refuses a
 * target inside an installation's folder, then creates the schema and imports the shipped data
 * into the temporary path of an OutputFile. SQLite is switched to a rollback journal so the result
 * is a single file, and the OutputFile is committed only after the connection has closed. The
 * finished file is then readable and writable by its owner and readable by everyone else.
 */
#include "core/refdata/prebuilt_reference.h"

#include "core/data/connection.h"
#include "core/data/existing_installation.h"
#include "core/data/installation.h"
#include "core/data/output_file.h"
#include "core/data/sql_script.h"
#include "core/refdata/reference_importer.h"
#include "core/base/errors.h"
#include "core/base/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::refdata {

QString prebuiltReferenceDatabase()
{
    return findProgramFile(kPrebuiltReferenceName, QStringLiteral("reference-db/") + kPrebuiltReferenceName);
}

namespace {

bool isInstallationFolder(const QString& folder)
{
    // A folder counts as an installation unless holdsNoInstallation reports it empty of one.
    return !data::holdsNoInstallation(data::Installation(folder));
}

} // namespace

void requireOutsideInstallations(const QString& path)
{
    const QFileInfo target(path);
    // The folder is checked both as written and with links resolved. canonicalFilePath is empty
    // for a folder that does not exist yet, so the second check is skipped then.
    const QString canonicalFolder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (isInstallationFolder(target.absolutePath())
        || (!canonicalFolder.isEmpty() && isInstallationFolder(canonicalFolder)))
        throw RuleError(QStringLiteral("%1 is in the folder of an installation: a reference database is built into a "
                                       "new file elsewhere, and an installation's reference data changes through "
                                       "refdata import (Full Access).")
                            .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
}

void buildReferenceDatabase(const QString& path, const QString& dataFolder)
{
    requireOutsideInstallations(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    data::OutputFile out(path);
    {
        data::Connection reference(QStringLiteral("prebuilt-reference"),
                                   data::ConnectionSettings{data::Dialect::SQLite, out.temporaryPath()});
        data::runSqlScript(reference, data::readSqlResource(QStringLiteral(":/sql/reference/install.sql")));
        importReferenceData(reference, dataFolder);
        // One self-contained file: no write-ahead log beside it.
        reference.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    out.commit();
    // A file of the program like the ones it installs, for every user to start from
    // (the installations made from it are their owners' own).
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
}

} // namespace vantrel::refdata
