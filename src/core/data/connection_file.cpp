#include "core/data/connection_file.h"

#include "core/base/errors.h"
#include "core/data/owner_only_files.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>

namespace vantrel::data {

namespace {

const QString kHolder = QStringLiteral("HOLDER");

QString replaceHolder(QString text, const QString& password)
{
    qsizetype at = 0;
    while ((at = text.indexOf(kHolder, at, Qt::CaseInsensitive)) >= 0) {
        text.replace(at, kHolder.size(), password);
        at += password.size();
    }
    return text;
}

// True when a "Password=" of the text holds more than the "HOLDER" for
// the password file: the password itself.
bool holdsPlainPassword(const QString& text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[;\\r\\n]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0 || part.left(eq).trimmed().compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            continue;
        if (!QString(part.mid(eq + 1)).remove(kHolder, Qt::CaseInsensitive).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Throws AccessError, with the problem and its fix, when other users may
// read or write the file. Its owner alone may read it; in a folder shared by
// a group, the folder's group too (the workstation's users of one
// installation).
void requireUnreadableByOthers(const QFileInfo& info, const QString& problem)
{
    const bool sharedWithGroup = isSharedFolder(info.absolutePath())
                                 && info.groupId() == QFileInfo(info.absolutePath()).groupId();
    QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!sharedWithGroup)
        others |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (info.permissions() & others)
        throw AccessError(problem
                          + (sharedWithGroup ? QStringLiteral(" Allow only its owner and the data folder's group to "
                                                              "read it (chmod 640).")
                                             : QStringLiteral(" Allow only its owner to read it (chmod 600).")));
}

// The port of "Port=": a whole number from 1 to 65535; 0 (the driver's
// default) when the value is empty.
int portOf(const QString& value)
{
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const int port = value.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw RuleError(QStringLiteral("The connection file gives the port \"%1\"; a port is a whole number "
                                       "from 1 to 65535.").arg(value));
    return port;
}

} // namespace

ParsedConnectionString parseConnectionString(const QString& rawText, const QString& password)
{
    ParsedConnectionString parsed;
    // The default database: text after "Initial Catalog=" up to the next ";"
    // within the following 300 characters; empty when there is none.
    const QString marker = QStringLiteral("Initial Catalog=");
    const qsizetype at = rawText.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const QString rest = rawText.mid(at + marker.size(), 300);
        const qsizetype end = rest.indexOf(QLatin1Char(';'));
        if (end >= 0)
            parsed.defaultDatabase = rest.left(end).trimmed();
    }

    // Split before the password goes in: a password may hold ";" or "=".
    QString driver;
    const QStringList parts = rawText.split(QRegularExpression(QStringLiteral("[;\\r\\n]")),
                                         Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = replaceHolder(part.mid(eq + 1).trimmed(), password);
        if (key == u"driver" || key == u"provider")
            driver = value.toUpper();
        else if (key == u"host" || key == u"data source" || key == u"server")
            parsed.settings.host = value;
        else if (key == u"port")
            parsed.settings.port = portOf(part.mid(eq + 1).trimmed());   // as written: no password in a message
        else if (key == u"database" || key == u"initial catalog")
            parsed.settings.databaseName = value;
        else if (key == u"user" || key == u"user id" || key == u"username")
            parsed.settings.user = value;
        else if (key == u"password")
            parsed.settings.password = value;
        else if (key == u"options")
            parsed.settings.options = value;
    }
    if (driver.isEmpty() || driver == u"QPSQL" || driver == u"POSTGRESQL")
        parsed.settings.dialect = Dialect::PostgreSQL;
    else if (driver == u"QSQLITE" || driver == u"SQLITE")
        parsed.settings.dialect = Dialect::SQLite;
    else
        throw RuleError(QStringLiteral("The connection file names the driver \"%1\"; "
                                       "use QPSQL (PostgreSQL) or QSQLITE.").arg(driver));
    if (parsed.settings.databaseName.isEmpty())
        throw RuleError(QStringLiteral("The connection file names no database (Initial Catalog=...)."));
    return parsed;
}

QString readPasswordFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DatabaseError(QStringLiteral("The password file %1 does not exist.").arg(path));
    requireUnreadableByOthers(info, QStringLiteral("The password file %1 may be read by other users.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("Unable to read the password file %1.").arg(path));
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

ParsedConnectionString readConnectionFile(const QString& path, const QString& passwordPath)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("Unable to read the connection file %1.").arg(path));
    const QString text = QString::fromUtf8(file.readAll());
    // A password written into the file is as secret as the password file.
    if (holdsPlainPassword(text))
        requireUnreadableByOthers(QFileInfo(path),
                                  QStringLiteral("The connection file %1 holds a password and may be read by other "
                                                 "users.").arg(path));
    QString password;
    if (text.contains(kHolder, Qt::CaseInsensitive))
        password = readPasswordFile(passwordPath);
    return parseConnectionString(text, password);
}

} // namespace vantrel::data
