// archive list, show, verify and remove: the shipper's archive of printed
// documents, through the same archive the print runs write.

#include "cli/commands/command.h"
#include "cli/commands/declaration_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/base/transport_mode.h"
#include "core/data/main_dm.h"
#include "core/data/output_file.h"
#include "core/data/print_archive.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

// An absent --mode gives nullopt, meaning all modes. Text that transportModeFromText cannot read
// is refused, and the message lists the accepted choices.
std::optional<TransportMode> modeOption(const CliContext& context)
{
    if (!context.args().has(QStringLiteral("mode")))
        return std::nullopt;
    const auto mode = transportModeFromText(context.args().option(QStringLiteral("mode")));
    if (!mode)
        throw UsageError(QStringLiteral("--mode takes %1.").arg(transportModeChoices()));
    return *mode;
}

// One JSON object per archive entry. The mode is lowercased, and dates are written in ISO form.
QJsonObject entryJson(const data::ArchiveEntry& e)
{
    return {{QStringLiteral("id"), e.id},
            {QStringLiteral("mode"), transportModeName(e.mode).toLower()},
            {QStringLiteral("dec"), e.declarationID},
            {QStringLiteral("document"), e.document},
            {QStringLiteral("file"), e.fileName},
            {QStringLiteral("sha256"), e.sha256},
            {QStringLiteral("bytes"), e.byteCount},
            {QStringLiteral("user"), e.logonID},
            {QStringLiteral("printed"), e.printedOn.toString(Qt::ISODate)},
            {QStringLiteral("destination"), e.destination},
            {QStringLiteral("state"), e.state},
            {QStringLiteral("retain_until"), e.retainUntil.toString(Qt::ISODate)},
            {QStringLiteral("printed_for"), e.reference},
            {QStringLiteral("declaration_uid"), e.declarationUid}};
}

// The declaration an entry was printed for, as it was named then: a restored
// backup may since have given its number to another declaration.
QString printedFor(const data::ArchiveEntry& e)
{
    // Entries with no recorded reference show a fixed placeholder instead of an empty field.
    return e.reference.isEmpty() ? QStringLiteral("(not recorded)") : e.reference;
}

// The fields are joined by two spaces. The hash is cut to its first 12 characters, and the "for"
// field appears only when a reference was recorded.
QString entryLine(const data::ArchiveEntry& e)
{
    QStringList fields{QString::number(e.id), transportModeName(e.mode).toLower(), QString::number(e.declarationID),
                       e.document, e.printedOn.toString(QStringLiteral("yyyy-MM-dd HH:mm")), e.logonID,
                       e.sha256.left(12), QStringLiteral("until ") + e.retainUntil.toString(Qt::ISODate),
                       e.destination};
    if (!e.reference.isEmpty())
        fields << QStringLiteral("for ") + e.reference;
    return fields.join(QStringLiteral("  "));
}

// The archive is read by who may open declarations of the entry's mode.
void requireOpen(CliContext& context, std::optional<TransportMode> mode)
{
    // With no mode, the rights check is made for Air.
    context.require(security::Operation::OpenDeclarations, mode.value_or(TransportMode::Air));
}

// --id must be positive. An ID that the archive does not hold is refused.
data::ArchiveEntry entryOption(CliContext& context, const data::PrintArchive& archive)
{
    const int id = positiveOption(context, QStringLiteral("id"));
    const std::optional<data::ArchiveEntry> e = archive.entry(id);
    if (!e)
        throw RuleError(QStringLiteral("The archive holds no entry %1.").arg(id));
    return *e;
}

} // namespace

// Giving --dec without --mode means an air declaration, so "--dec 5" lists air declaration 5.
// Rights are then checked for the mode in effect. JSON output is always an object with an entries
// array, which may be empty. Text output prints one line per entry, and when there are none the
// note goes to standard error, leaving standard output empty.
int runArchiveList(CliContext& context)
{
    requireNoWords(context, "archive list");
    requireKnownOptions(context, "archive list", {QStringLiteral("mode"), QStringLiteral("dec")});
    std::optional<TransportMode> mode = modeOption(context);
    std::optional<int> dec;
    if (context.args().has(QStringLiteral("dec"))) {
        dec = positiveOption(context, QStringLiteral("dec"));
        mode = mode.value_or(TransportMode::Air);
    }
    requireOpen(context, mode);
    const data::PrintArchive archive(context.dataModule().CustDB());
    const std::vector<data::ArchiveEntry> entries = archive.entries(mode, dec);
    if (context.args().json) {
        QJsonArray rows;
        for (const data::ArchiveEntry& e : entries)
            rows.append(entryJson(e));
        context.printJson(QJsonObject{{QStringLiteral("entries"), rows}});
        return 0;
    }
    for (const data::ArchiveEntry& e : entries)
        context.out() << entryLine(e) << '\n';
    if (entries.empty())
        context.err() << "no archived copies\n";
    return 0;
}

// Rights are checked only after the entry is read, against the entry's own mode. With --out, the
// stored bytes are hashed again and compared with the recorded SHA-256 before anything is written.
// A mismatch refuses the command, so the changed bytes are not written and the details are not
// printed.
int runArchiveShow(CliContext& context)
{
    requireNoWords(context, "archive show");
    requireKnownOptions(context, "archive show", {QStringLiteral("id"), QStringLiteral("out")});
    const data::PrintArchive archive(context.dataModule().CustDB());
    const data::ArchiveEntry e = entryOption(context, archive);
    requireOpen(context, e.mode);
    if (context.args().has(QStringLiteral("out"))) {
        const QByteArray bytes = archive.content(e);
        const QString hash = data::archiveHash(bytes);
        if (hash != e.sha256)
            throw RuleError(QStringLiteral("The archived copy %1 changed since it was printed (SHA-256 %2, archived %3); "
                                           "it is not written out.")
                                .arg(e.id)
                                .arg(hash, e.sha256));
        data::OutputFile file(context.args().option(QStringLiteral("out")));
        file.device().write(bytes);
        file.commit();
    }
    if (context.args().json) {
        context.printJson(entryJson(e));
        return 0;
    }
    context.out() << "entry: " << e.id << '\n'
                  << "declaration: " << transportModeName(e.mode).toLower() << ' ' << e.declarationID << '\n'
                  << "printed for: " << printedFor(e) << '\n'
                  << "document: " << e.document << '\n'
                  << "file: " << e.fileName << '\n'
                  << "sha256: " << e.sha256 << '\n'
                  << "bytes: " << e.byteCount << '\n'
                  << "printed: " << e.printedOn.toString(Qt::ISODate) << " by " << e.logonID << '\n'
                  << "destination: " << e.destination << '\n'
                  << "state: " << e.state << '\n'
                  << "retain until: " << e.retainUntil.toString(Qt::ISODate) << '\n';
    return 0;
}

// Rights are checked with no mode, which means Air. The exit code is 1 when any copy changed and 0
// otherwise, so scripts can test it. Text output puts CHANGED lines on standard output and the
// count summary on standard error.
int runArchiveVerify(CliContext& context)
{
    requireNoWords(context, "archive verify");
    requireKnownOptions(context, "archive verify", {});
    requireOpen(context, std::nullopt);
    const data::ArchiveCheck check = data::PrintArchive(context.dataModule().CustDB()).verify();
    if (context.args().json) {
        QJsonArray changed;
        for (const auto& [e, what] : check.changed) {
            QJsonObject row = entryJson(e);
            row.insert(QStringLiteral("problem"), what);
            changed.append(row);
        }
        context.printJson(QJsonObject{{QStringLiteral("checked"), check.checked}, {QStringLiteral("changed"), changed}});
    } else {
        for (const auto& [e, what] : check.changed)
            context.out() << "CHANGED " << entryLine(e) << ": " << what << '\n';
        context.err() << check.checked << " archived copies checked, " << check.changed.size() << " changed\n";
    }
    return check.changed.empty() ? 0 : 1;
}

// Removal needs the ImportData right rather than the right to open declarations. This command
// makes no retention-date check of its own; that is left to PrintArchive::remove. The removed ID
// is printed once remove returns.
int runArchiveRemove(CliContext& context)
{
    requireNoWords(context, "archive remove");
    requireKnownOptions(context, "archive remove", {QStringLiteral("id")});
    context.require(security::Operation::ImportData);
    data::PrintArchive archive(context.dataModule().CustDB());
    const data::ArchiveEntry e = entryOption(context, archive);
    archive.remove(e.id);
    context.out() << e.id << '\n';
    return 0;
}

// Each entry gives the command's name, its usage text, a one-line summary, a flag and the handler
// to run.
std::vector<Command> archiveCommands()
{
    return {
        {QStringLiteral("archive list"), QStringLiteral("[--mode ") + transportModeChoices() + QStringLiteral("] [--dec ID] [--json]"),
         QStringLiteral("the printed copies the shipper's archive keeps, of one declaration or all"), true,
         &runArchiveList},
        {QStringLiteral("archive show"), QStringLiteral("--id N [--out FILE] [--json]"),
         QStringLiteral("one archived copy: hash, user, time, destination, state; --out writes its bytes"), true,
         &runArchiveShow},
        {QStringLiteral("archive verify"), QStringLiteral("[--json]"),
         QStringLiteral("hash every archived copy again and name those that changed; exit 1 when one did"), true,
         &runArchiveVerify},
        {QStringLiteral("archive remove"), QStringLiteral("--id N"),
         QStringLiteral("remove an archived copy past its retention date (Full Access); refused before it"), true,
         &runArchiveRemove},
    };
}

} // namespace vantrel::cli
