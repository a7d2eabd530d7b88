#pragma once
// Command-line arguments: the common options, the command words and the
// command's own options ("--name value" or "--name=value"; flags stand alone).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vantrel::cli {

struct CliArgs {
    QString dataFolder;          // --data
    QString user;                // --user before the command: the logon
    QStringList userAfterCommand; // --user after the command word(s)
    bool json = false;           // --json
    bool help = false;           // --help / -h
    QStringList words;           // command and sub-command words and positional values
    QMap<QString, QString> options;  // the command's own options, without "--"

    QString option(const QString& name, const QString& fallback = {}) const
    {
        return options.value(name, fallback);
    }
    bool has(const QString& name) const { return options.contains(name); }
};

// Options that take no value: "--name=VALUE" for one of them is a usage error.
inline const QSet<QString> kFlagOptions = {QStringLiteral("json"), QStringLiteral("help"), QStringLiteral("all")};

// Throws UsageError for an option without its value, a flag given a value
// and an option given twice.
CliArgs parseArguments(const QStringList& arguments, const QSet<QString>& flags = kFlagOptions);
// The program's arguments as it got them (argv without the program's name):
// each is decoded as UTF-8; one that is not UTF-8 text is a UsageError
// naming its option, never taken with replacement characters.
CliArgs parseArguments(const QList<QByteArray>& arguments, const QSet<QString>& flags = kFlagOptions);

} // namespace vantrel::cli
