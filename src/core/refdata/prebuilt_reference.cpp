#include "refdata/prebuilt_reference.h"

#include "data/connection.h"
#include "data/sql_script.h"
#include "refdata/reference_importer.h"
#include "shell/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::refdata {

QString prebuiltReferenceDatabase()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (programFolder.isEmpty())
        return {};
    const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/vantrel/") + kPrebuiltReferenceName);
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    QDir dir(programFolder);
    for (int level = 0; level < 6; ++level) {
        const QString candidate = dir.filePath(QStringLiteral("reference-db/") + kPrebuiltReferenceName);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
        if (!dir.cdUp())
            break;
    }
    return {};
}

void buildReferenceDatabase(const QString& path, const QString& dataFolder)
{
    const QString partial = path + QStringLiteral(".partial");
    for (const QString& file : {partial, partial + QStringLiteral("-wal"), partial + QStringLiteral("-shm")})
        QFile::remove(file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        data::Connection reference(QStringLiteral("prebuilt-reference"),
                                   data::ConnectionSettings{data::Dialect::SQLite, partial});
        data::runSqlScript(reference, data::readSqlResource(QStringLiteral(":/sql/reference/install.sql")));
        importReferenceData(reference, dataFolder);
        // One self-contained file: no write-ahead log beside it.
        reference.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw DatabaseError(QStringLiteral("Unable to replace %1.").arg(path));
    if (!QFile::rename(partial, path))
        throw DatabaseError(QStringLiteral("Unable to write %1.").arg(path));
}

} // namespace vantrel::refdata
