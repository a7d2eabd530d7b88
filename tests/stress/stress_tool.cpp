// vantrel-stress: the load client and the checker of the crash and load tests
// (tools/load-test.sh, tools/crash-test.sh).
//
//   vantrel-stress load --data DIR --client N --seconds S --log FILE [--user LOGON]
//     One workstation at full speed: logs on once (VANTREL_PASSWORD), then for
//     S seconds creates, edits, clones and deletes air declarations of its own,
//     and clones other clients' (which their owners may be deleting), through
//     the same core services as the window and the command line, each on its
//     own connection. The log lists what it left behind: every live
//     declaration with its lines and reference, every deleted one, every error.
//
//   vantrel-stress check --data DIR [--log FILE]... [--mode air|ocean|road] [--dec ID]...
//     Opens the installation as the program does and checks it: the SQLite
//     files pass PRAGMA integrity_check; no goods line without its declaration;
//     no two lines of a declaration with one sort order; every declaration
//     marked "L<n>" has exactly n lines (the crash test marks them so, in a
//     field a copy takes along: the air destination, the ocean ship's name,
//     the road shipper's company); with the load logs, exactly the
//     declarations the clients left are there, each with its lines and
//     reference. With --dec it prints the lines and grouped lines of that
//     declaration of the --mode (air unless given; "lines=N grouped=M", 0 0
//     when it is missing) for the crash test's checks of one operation. Exit 0
//     when all is whole, 1 otherwise.

#include "core/air/air_declaration.h"
#include "core/air/air_columns.h"
#include "core/air/line_from_dg.h"
#include "core/air/air_settings.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/audit_trail.h"
#include "core/security/logon.h"
#include "core/shell/app_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>

namespace {

using namespace vantrel;

// A single stdout stream shared by every caller through a function-local static, so all output
// goes through one buffer; main flushes it before returning normally.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The stderr counterpart, where usage messages and every check finding are written.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Answers every question with Yes (the delete questions) and keeps the last
// message, which a refusal names.
class YesPrompter : public Prompter {
public:
    // The text is stored before answering, so a refused clone or delete can quote it. With two or
    // more buttons the answer is Yes, whatever the buttons are; with exactly one, that button;
    // with none, Ok.
    MessageButton prompt(const Message& message) override
    {
        last = message.text;
        if (message.buttons.size() > 1)
            return MessageButton::Yes;
        return message.buttons.empty() ? MessageButton::Ok : message.buttons.front();
    }
    // Holds only the most recent message text, overwritten by each prompt; LoadClient quotes it in
    // its refusal errors.
    QString last;
};

// The parsed command line. Absent options keep these defaults: user ADMIN, client 1, ten seconds,
// mode air.
struct Options {
    QString command;
    QString data;
    QString user = QStringLiteral("ADMIN");
    QString log;
    // Holds every --log in the order given, which check reads in full, while load writes only to
    // the last one, kept in log.
    QStringList logs;
    // Declarations whose counts check prints, in the order given.
    QList<int> decs;
    QString mode = QStringLiteral("air");
    int client = 1;
    int seconds = 10;
};

// Reads the command from args[1], then strict name/value pairs. An option with nothing after it,
// an unknown name, a non-number where a number is needed, or an unknown mode raises UsageError,
// which main turns into exit 2. A repeated option overwrites its value, except --log and --dec,
// which collect.
Options parse(const QStringList& args)
{
    Options options;
    if (args.size() < 2)
        throw UsageError(QStringLiteral("usage: vantrel-stress load|check --data DIR ..."));
    options.command = args.at(1);
    for (int i = 2; i < args.size(); ++i) {
        const QString name = args.at(i);
        // Checked before ++i so the value read below is in range; for example "check --data" alone
        // throws "--data needs a value".
        if (i + 1 >= args.size())
            throw UsageError(name + QStringLiteral(" needs a value"));
        const QString value = args.at(++i);
        // Stays true for text options; toInt sets it false on input such as "--seconds ten",
        // giving the "needs a whole number" error.
        bool ok = true;
        if (name == u"--data")
            options.data = value;
        else if (name == u"--user")
            options.user = value;
        else if (name == u"--log") {
            options.log = value;
            options.logs << value;
        } else if (name == u"--client")
            options.client = value.toInt(&ok);
        else if (name == u"--seconds")
            options.seconds = value.toInt(&ok);
        else if (name == u"--dec")
            options.decs << value.toInt(&ok);
        else if (name == u"--mode") {
            options.mode = value;
            // The mode is stored before it is validated, but a bad value throws just below, so it
            // never leaves parse.
            ok = value == u"air" || value == u"ocean" || value == u"road";
        }
        else
            throw UsageError(QStringLiteral("unknown option ") + name);
        if (!ok)
            throw UsageError(name == u"--mode" ? QStringLiteral("--mode is air, ocean or road")
                                               : name + QStringLiteral(" needs a whole number"));
    }
    // Both commands need --data; the command name itself is checked only later, in main.
    if (options.data.isEmpty())
        throw UsageError(QStringLiteral("--data DIR is needed"));
    return options;
}

// --- load ----------------------------------------------------------------------

struct Expected {
    // The number of lines the client knows to be stored for the declaration, raised only after
    // each line's save succeeds.
    int lines = 0;
    // The RefNumber last saved by this client; empty for a copy.
    QString ref;
};

// One load client. It keeps a map of the declarations it believes are live, updated only after
// each save succeeds, plus tallies for the stats line, so the log it writes at the end states what
// the customer database should hold.
class LoadClient {
public:
    // Reads the user's air settings from the customer database, then finds the UN1090 entry and
    // its first packing group (or none) in the reference database. The resulting dangerous goods
    // choice is used for every line created. It throws RuleError before any load runs if the entry
    // or the choice is missing.
    LoadClient(const Options& options, data::DataModule& module, const security::LogonUser& user)
        : m_options(options), m_module(module), m_user(user),
          m_settings(air::readAirSettings(data::Settings(module.CustDB(), user.ID)))
    {
        const QList<int> entries = air::AirEntriesWithUnNumber(module.MainDB(), QStringLiteral("1090"));
        if (entries.isEmpty())
            throw RuleError(QStringLiteral("the air list holds no UN1090"));
        const QStringList groups = air::AirPackingGroupsOf(module.MainDB(), entries.first());
        m_choice = air::DgChoiceOf(module.MainDB(), entries.first(), groups.isEmpty() ? QString() : groups.first());
        if (!m_choice)
            throw RuleError(QStringLiteral("UN1090 cannot be chosen"));
    }

    void run()
    {
        QElapsedTimer timer;
        timer.start();
        // The seed depends only on the client number, so each client rolls its own sequence;
        // client 2 seeds 2*7919+17 = 15855. A rerun repeats the rolls, though outcomes still
        // depend on timing.
        QRandomGenerator random(quint32(m_options.client * 7919 + 17));
        // Widening to qint64 keeps seconds*1000 from overflowing int when --seconds is large.
        while (timer.elapsed() < qint64(m_options.seconds) * 1000) {
            // The roll, 0 to 99, picks the operation: below 40 a create, 40–64 an edit, 65–74 an
            // own clone, 75–84 a foreign clone, 85–99 a delete. Creating whenever m_live is empty
            // keeps pick from ever seeing an empty map.
            const int roll = int(random.bounded(100));
            try {
                if (m_live.empty() || roll < 40)
                    create(1 + int(random.bounded(4)));
                else if (roll < 65)
                    edit(pick(random));
                else if (roll < 75)
                    clone(pick(random));
                else if (roll < 85)
                    cloneForeign(random);
                else
                    remove(pick(random));
            } catch (const Error& error) {
                // An Error ends only that one operation; it is logged and the loop goes on. The
                // checker reports every error line as a finding.
                m_errors << QString::fromUtf8(error.what()).simplified();
            }
        }
        m_elapsedMs = timer.elapsed();
    }

    // Writes, in key order, one line per live declaration (id, lines, ref), then one per deleted
    // id, one per error, and the stats line last. The checker takes a log without a stats line as
    // cut short, so that line must stay the final one.
    void writeLog(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw RuleError(QStringLiteral("cannot write ") + path);
        QTextStream log(&file);
        for (const auto& [id, expected] : m_live)
            log << "live " << id << ' ' << expected.lines << ' ' << expected.ref << '\n';
        for (const int id : m_deleted)
            log << "deleted " << id << '\n';
        for (const QString& error : m_errors)
            log << "error " << error << '\n';
        log << "stats client=" << m_options.client << " ms=" << m_elapsedMs << " creates=" << m_creates
            << " edits=" << m_edits << " clones=" << m_clones << " deletes=" << m_deletes << " saves=" << m_saves
            << " errors=" << m_errors.size() << " foreign-gone=" << m_foreignGone << '\n';
    }

private:
    // Makes a new declaration object for each operation, over the module's customer and reference
    // databases, all sharing the one prompter and settings.
    std::unique_ptr<air::AirDeclaration> session()
    {
        return std::make_unique<air::AirDeclaration>(m_module.CustDB(), m_module.MainDB(), m_user, m_prompter,
                                                     m_settings);
    }

    // Chooses uniformly among the live ids by stepping through the ordered map. Callers must keep
    // m_live non-empty.
    int pick(QRandomGenerator& random) const
    {
        auto it = m_live.begin();
        std::advance(it, random.bounded(int(m_live.size())));
        return it->first;
    }

    // Builds references such as c3n12 (client 3, new, sequence 12). The kind letter separates
    // client and sequence, so c1n12 and c11n2 differ, and distinct client numbers keep references
    // unique across clients.
    QString nextRef(const QString& kind) { return QStringLiteral("c%1%2%3").arg(m_options.client).arg(kind).arg(++m_sequence); }

    // A header (one save), then its lines one by one (a save each), as a clerk adds them.
    void create(int lines)
    {
        // The planned line count is written into DestinationAirport as L<n>; cloneForeign and the
        // checker compare it with the lines actually stored.
        auto declaration = session();
        declaration->NewDeclaration();
        data::RecordSet& header = declaration->header();
        const QString ref = nextRef(QStringLiteral("n"));
        header.setValue(air::AirHeaderColumn::RefNumber, ref);
        header.setValue(air::AirHeaderColumn::DestinationAirport, QStringLiteral("L%1").arg(lines));
        // Save assigns the key; a non-positive id means nothing usable was stored.
        declaration->Save();
        const int id = declaration->id();
        if (id <= 0)
            throw RuleError(QStringLiteral("a new declaration got no key"));
        ++m_saves;
        m_live[id] = {0, ref};   // what is stored so far, should a line fail
        for (int i = 0; i < lines; ++i) {
            // Each line comes from the same UN1090 choice, and both callbacks answer any question
            // with no value.
            const air::AddLineResult result = air::AddLineFromDG(
                *declaration, *m_choice, {}, [](const QString&) { return std::optional<QString>(); },
                [](const QString&, const QStringList&) { return std::optional<QString>(); });
            // A refusal stops the create. m_live already holds the lines posted so far, so the log
            // still matches what is stored.
            if (result.refusal)
                throw RuleError(result.refusal->text);
            ++m_saves;
            // Raised only after the line is saved; a refusal on the third of four lines leaves
            // lines = 2.
            m_live[id].lines = i + 1;
        }
        ++m_creates;
    }

    void edit(int id)
    {
        auto declaration = session();
        declaration->LoadDeclaration(id, false);
        data::RecordSet& header = declaration->header();
        header.edit();
        // Only the reference changes, to a fresh edit reference such as c1e7; the line count stays
        // as it was.
        const QString ref = nextRef(QStringLiteral("e"));
        header.setValue(air::AirHeaderColumn::RefNumber, ref);
        declaration->Save();
        ++m_saves;
        ++m_edits;
        // Recorded only after Save returns, so a throwing save leaves the old reference in the
        // log.
        m_live[id].ref = ref;
    }

    void clone(int id)
    {
        auto declaration = session();
        declaration->LoadDeclaration(id, false);
        if (declaration->lines().isEmpty())
            return;   // refused for a declaration without lines, as in the window
        // The copy takes the lines and the mark with it.
        const int copy = declaration->CloneCurrentDeclaration();
        // A non-positive key means the program refused; m_prompter.last then holds its message.
        if (copy <= 0)
            throw RuleError(QStringLiteral("clone of %1 refused: %2").arg(id).arg(m_prompter.last));
        ++m_saves;
        ++m_clones;
        m_live[copy] = {m_live[id].lines, QString()};   // the reference is not copied
    }

    // A copy of any client's declaration, whole (its lines all posted), which
    // its owner may be deleting meanwhile: the copy is whole or not made.
    void cloneForeign(QRandomGenerator& random)
    {
        data::Connection& db = m_module.CustDB();
        // Picks an existing key at random: a draw from 1 to MAX(ID), then the lowest ID at or
        // above it, which skips gaps left by deletes. With highest 50, a draw of 20 and ids 18 and
        // 23 present, it takes 23. An empty table gives NULL, which toInt turns into 0.
        const int highest = db.scalar(QStringLiteral("SELECT MAX(ID) FROM ShipDecIATA")).toInt();
        if (highest <= 0)
            return;
        const QVariant found = db.scalar(QStringLiteral("SELECT MIN(ID) FROM ShipDecIATA WHERE ID >= ?"),
                                         {1 + int(random.bounded(highest))});
        // NULL here when every id at or above the draw was deleted between the two queries.
        if (data::isNullValue(found))
            return;
        const int id = found.toInt();
        auto declaration = session();
        try {
            // A RuleError on loading is taken to mean the owner deleted the declaration.
            declaration->LoadDeclaration(id, false);
        } catch (const RuleError&) {
            ++m_foreignGone;   // deleted meanwhile
            return;
        }
        static const QRegularExpression mark(QStringLiteral("^L(\\d+)$"));
        const QRegularExpressionMatch match =
            mark.match(declaration->header().value(air::AirHeaderColumn::DestinationAirport).toString());
        const int lines = declaration->lines().recordCount();
        // Only a declaration whose L<n> mark is non-zero and agrees with its stored lines is
        // copied; one still receiving lines fails the comparison and is skipped.
        if (!match.hasMatch() || match.captured(1).toInt() != lines || lines == 0)
            return;   // still being written by its client
        int copy = 0;
        try {
            copy = declaration->CloneCurrentDeclaration();
        } catch (const RuleError&) {
            // The copy made of a declaration deleted meanwhile cannot be opened.
        }
        if (copy <= 0) {
            // A failed copy is an error only while the original is still stored; the original
            // counts as gone when the query yields no value.
            const bool gone = !db.scalar(QStringLiteral("SELECT ID FROM ShipDecIATA WHERE ID = ?"), {id}).isValid();
            if (!gone)
                throw RuleError(QStringLiteral("clone of %1 refused: %2").arg(id).arg(m_prompter.last));
            ++m_foreignGone;   // nothing was copied
            return;
        }
        ++m_saves;
        ++m_clones;
        // The expected lines are those seen at load time, which the mark confirmed.
        m_live[copy] = {lines, QString()};
    }

    // YesPrompter confirms the delete question, so a false return is a real refusal, reported with
    // the last message.
    void remove(int id)
    {
        auto declaration = session();
        declaration->LoadDeclaration(id, false);
        if (!declaration->DeleteCurrentDeclaration())
            throw RuleError(QStringLiteral("delete of %1 refused: %2").arg(id).arg(m_prompter.last));
        ++m_saves;
        ++m_deletes;
        // Moving the id from live to deleted lets the checker tell a leftover deleted declaration
        // apart from one no client made.
        m_live.erase(id);
        m_deleted << id;
    }

    // These references point at objects owned by runLoad, which outlive the client.
    const Options& m_options;
    data::DataModule& m_module;
    const security::LogonUser& m_user;
    air::AirSettings m_settings;
    // Optional only because it is filled in the constructor body; the constructor throws if it
    // stays empty, so later code dereferences it freely.
    std::optional<air::DgChoice> m_choice;
    YesPrompter m_prompter;
    // Ordered by key, so pick and the log order depend only on the set of ids.
    std::map<int, Expected> m_live;
    QList<int> m_deleted;
    QStringList m_errors;
    // Shared by all reference kinds within this client.
    int m_sequence = 0;
    // Counts foreign declarations found deleted, either at load time or when the copy failed.
    int m_foreignGone = 0;
    // m_saves counts every successful save, including each line saved during a create.
    int m_creates = 0, m_edits = 0, m_clones = 0, m_deletes = 0, m_saves = 0;
    qint64 m_elapsedMs = 0;
};

// The order matters: the module is created before logging on, the client needs the logged-on user,
// and the log is written only after run returns, so a client that dies early leaves no stats line.
int runLoad(const Options& options)
{
    if (options.log.isEmpty())
        throw UsageError(QStringLiteral("load needs --log FILE"));
    YesPrompter prompter;
    auto module = makeDataModule(data::Installation(options.data), prompter, false);
    module->create();
    // The password is read from the environment, not from the command line.
    const QString password = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_PASSWORD"));
    const security::LogonUser user = security::logOn(module->CustDB(), options.user, password);
    LoadClient client(options, *module, user);
    client.run();
    client.writeLog(options.log);
    return 0;
}

// --- check ---------------------------------------------------------------------

struct LineTable {
    // One transport mode's table and column names, spliced straight into SQL text.
    const char* mode;
    const char* header;
    const char* lines;
    const char* key;
    const char* mark;  // the header field the crash test marks "L<n>"
};
// All three modes; wholeDeclarations loops over every one, and lineTableOf looks one up by name.
const LineTable kLineTables[] = {{"air", "ShipDecIATA", "ShipDecIATA_Detail", "ShipDecIATA_ID", "DestinationAirport"},
                                 {"ocean", "ShipDecIMO", "ShipDecIMO_Detail", "ShipDecIMO_ID", "ShipsName"},
                                 {"road", "ShipDecCFR", "ShipDecCFR_Detail", "ShipDecCFR_ID", "ShipperCompany"}};

// Throws for any other mode, though parse already limits --mode to these three.
const LineTable& lineTableOf(const QString& mode)
{
    for (const LineTable& t : kLineTables)
        if (mode == QLatin1String(t.mode))
            return t;
    throw UsageError(QStringLiteral("--mode is air, ocean or road"));
}

// Collects findings instead of stopping at the first. Each fail prints a line to stderr and is
// counted, and runCheck turns a non-zero count into exit 1.
class Checker {
public:
    explicit Checker(data::DataModule& module) : m_module(module) {}

    void integrity(data::Connection& connection, const QString& what)
    {
        if (connection.dialect() != data::Dialect::SQLite)
            return;
        QSqlQuery query = connection.exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        if (rows != QStringList{QStringLiteral("ok")})
            fail(what + QStringLiteral(" fails the integrity check: ") + rows.join(QStringLiteral("; ")));
    }

    void wholeDeclarations()
    {
        data::Connection& db = m_module.CustDB();
        for (const LineTable& t : kLineTables) {
            const QString header = QString::fromLatin1(t.header), lines = QString::fromLatin1(t.lines),
                          key = QString::fromLatin1(t.key);
            // A line whose key matches no header ID is an orphan; DISTINCT reports each missing
            // declaration once, however many lines it left.
            QSqlQuery orphans = db.exec(QStringLiteral("SELECT DISTINCT l.%3 FROM %2 l LEFT JOIN %1 h ON h.ID = l.%3 "
                                                       "WHERE h.ID IS NULL")
                                            .arg(header, lines, key));
            while (orphans.next())
                fail(QStringLiteral("%1 holds lines of the missing declaration %2").arg(lines, orphans.value(0).toString()));
            // Groups the lines by declaration and SortOrder; any group counted more than once is a
            // position used twice.
            QSqlQuery twice = db.exec(QStringLiteral("SELECT %2, SortOrder, COUNT(*) FROM %1 GROUP BY %2, SortOrder "
                                                     "HAVING COUNT(*) > 1")
                                          .arg(lines, key));
            while (twice.next())
                fail(QStringLiteral("%1: declaration %2 has %3 lines numbered %4")
                         .arg(lines, twice.value(0).toString(), twice.value(2).toString(), twice.value(1).toString()));
        }
        // Declarations marked with their number of lines hold exactly that many.
        static const QRegularExpression mark(QStringLiteral("^L(\\d+)$"));
        for (const LineTable& t : kLineTables) {
            // Selects every header whose mark column starts with L and counts its lines in a
            // subquery. LIKE also lets through values that are not L followed by digits, and the
            // regex then skips those.
            QSqlQuery marked = db.exec(QStringLiteral("SELECT h.ID, h.%4, (SELECT COUNT(*) FROM %2 l WHERE l.%3 = h.ID) "
                                                      "FROM %1 h WHERE h.%4 LIKE 'L%'")
                                           .arg(QLatin1String(t.header), QLatin1String(t.lines), QLatin1String(t.key),
                                                QLatin1String(t.mark)));
            while (marked.next()) {
                const QRegularExpressionMatch match = mark.match(marked.value(1).toString());
                if (match.hasMatch() && match.captured(1).toInt() != marked.value(2).toInt())
                    fail(QStringLiteral("%1 declaration %2 should have %3 lines and has %4")
                             .arg(QLatin1String(t.mode), marked.value(0).toString(), match.captured(1),
                                  marked.value(2).toString()));
                // Counts every header the LIKE selected, whether or not the regex matched.
                ++m_marked;
            }
        }
    }

    // The declarations the load clients left, and nothing else.
    void loadLogs(const QStringList& logs)
    {
        // Merges all client logs. Live entries go into expected, where a key found in two logs is
        // a finding and the later entry wins; deleted ids go into one set.
        std::map<int, Expected> expected;
        QSet<int> deleted;
        for (const QString& path : logs) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                fail(QStringLiteral("no client log ") + path);
                continue;
            }
            bool stats = false;
            while (!file.atEnd()) {
                // An empty line splits into one empty word, so first() is always present, and such
                // a line matches no keyword.
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                const QStringList words = line.split(QLatin1Char(' '));
                if (words.first() == u"live") {
                    const int id = words.value(1).toInt();
                    if (expected.count(id))
                        fail(QStringLiteral("two clients were given the key %1").arg(id));
                    // Missing fields read as 0 or empty through value().
                    expected[id] = {words.value(2).toInt(), words.value(3)};
                } else if (words.first() == u"deleted") {
                    deleted << words.value(1).toInt();
                } else if (words.first() == u"error") {
                    // mid(6) drops the leading "error " so only the message remains.
                    fail(path + QStringLiteral(": ") + line.mid(6));
                } else if (words.first() == u"stats") {
                    stats = true;
                }
            }
            // The stats line is written last, so its absence means the client stopped before
            // writeLog finished.
            if (!stats)
                fail(path + QStringLiteral(" is cut short: the client did not finish"));
        }
        data::Connection& db = m_module.CustDB();
        std::map<int, Expected> stored;
        // Compares only the air tables, since the load clients make only air declarations.
        QSqlQuery rows = db.exec(QStringLiteral(
            "SELECT h.ID, h.RefNumber, (SELECT COUNT(*) FROM ShipDecIATA_Detail l WHERE l.ShipDecIATA_ID = h.ID) "
            "FROM ShipDecIATA h"));
        while (rows.next())
            stored[rows.value(0).toInt()] = {rows.value(2).toInt(), rows.value(1).toString()};
        // Checks both ways: each expected id must be stored with the same lines and reference, and
        // below, each stored id must be expected. A stored id that a client deleted is named as
        // such.
        for (const auto& [id, want] : expected) {
            const auto found = stored.find(id);
            if (found == stored.end())
                fail(QStringLiteral("declaration %1 is lost").arg(id));
            else if (found->second.lines != want.lines || found->second.ref != want.ref)
                fail(QStringLiteral("declaration %1 holds %2 lines, reference \"%3\"; its client left %4 lines, \"%5\"")
                         .arg(id)
                         .arg(found->second.lines)
                         .arg(found->second.ref)
                         .arg(want.lines)
                         .arg(want.ref));
        }
        for (const auto& [id, row] : stored)
            if (!expected.count(id))
                fail(deleted.contains(id) ? QStringLiteral("deleted declaration %1 is still there").arg(id)
                                          : QStringLiteral("declaration %1 was made by no client").arg(id));
        // Set only here, so runCheck prints the declaration and history counts only when logs were
        // read; otherwise it stays at -1.
        m_declarations = int(stored.size());
        // Every change went with its history: a declaration kept its
        // "created" entry, one with lines a "changed" one (a copy was made
        // with the lines of its original), a deleted one its "deleted" entry.
        for (const auto& [id, row] : stored) {
            // An entry whose detail starts with "copy of" also adds "changed", since a copy
            // receives its lines when it is made rather than one by one; every other entry adds an
            // empty string, which matches nothing sought.
            QStringList actions;
            for (const declaration::AuditEntry& entry : declaration::readAuditTrail(db, TransportMode::Air, id))
                actions << (entry.detail.startsWith(QStringLiteral("copy of")) ? QStringLiteral("changed") : QString())
                        << entry.action;
            if (!actions.contains(QStringLiteral("created")))
                fail(QStringLiteral("declaration %1 has no \"created\" entry in its history").arg(id));
            if (row.lines > 0 && !actions.contains(QStringLiteral("changed")))
                fail(QStringLiteral("declaration %1 holds lines and no \"changed\" entry in its history").arg(id));
            else
                ++m_withHistory;
        }
        // Only the ids that are gone are checked here; a deleted id still stored was already
        // reported above.
        for (const int id : deleted)
            if (!stored.count(id)) {
                QStringList actions;
                for (const declaration::AuditEntry& entry : declaration::readAuditTrail(db, TransportMode::Air, id))
                    actions << entry.action;
                if (!actions.contains(QStringLiteral("deleted")))
                    fail(QStringLiteral("deleted declaration %1 has no \"deleted\" entry in its history").arg(id));
                else
                    ++m_withHistory;
            }
    }

    // Prints "dec=<id> header=0|1 lines=N grouped=M" for the crash test to parse. A missing
    // declaration prints zeros instead of a finding, and grouped is always 0 outside air.
    void printDeclaration(const QString& mode, int id)
    {
        data::Connection& db = m_module.CustDB();
        const LineTable& t = lineTableOf(mode);
        const int lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                        .arg(QLatin1String(t.lines), QLatin1String(t.key)),
                                    {id})
                              .toInt();
        // Only air lines are grouped (all packed in one, overpacks).
        const int grouped = mode != u"air" ? 0
                                           : db.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE "
                                                                      "ShipDecIATA_ID = ? AND (AllPackedInOne < 32767 "
                                                                      "OR Overpack < 32767)"),
                                                       {id})
                                                 .toInt();
        const bool header =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(QLatin1String(t.header)), {id}).toInt() > 0;
        out() << "dec=" << id << " header=" << (header ? 1 : 0) << " lines=" << lines << " grouped=" << grouped << '\n';
    }

    // The only way a check reports: it counts toward the exit code and goes to stderr.
    void fail(const QString& text)
    {
        ++m_findings;
        err() << "finding: " << text << '\n';
    }

    int findings() const { return m_findings; }
    int marked() const { return m_marked; }
    int declarations() const { return m_declarations; }
    int withHistory() const { return m_withHistory; }

private:
    data::DataModule& m_module;
    int m_findings = 0;
    int m_marked = 0;
    // -1 means loadLogs did not run.
    int m_declarations = -1;
    int m_withHistory = 0;
};

// Opens the installation as the program does, then checks both databases' integrity, the line
// structure, the logs when any were given, and the --dec prints. The summary goes to stdout and
// the findings to stderr.
int runCheck(const Options& options)
{
    YesPrompter prompter;
    // Without the shipped data: an emptied reference database is reported, not refilled.
    auto module = makeDataModule(data::Installation(options.data), prompter, false);
    module->create();
    Checker checker(*module);
    checker.integrity(module->CustDB(), QStringLiteral("the customer database"));
    checker.integrity(module->MainDB(), QStringLiteral("the reference database"));
    checker.wholeDeclarations();
    if (!options.logs.isEmpty())
        checker.loadLogs(options.logs);
    // Printed after every check, in the order the ids were given.
    for (const int id : options.decs)
        checker.printDeclaration(options.mode, id);
    out() << "checked: marked=" << checker.marked();
    if (checker.declarations() >= 0)
        out() << " declarations=" << checker.declarations() << " with-history=" << checker.withHistory();
    out() << " findings=" << checker.findings() << '\n';
    // Exit 1 for any finding and 0 otherwise; main gives 2 for usage errors.
    return checker.findings() ? 1 : 0;
}

} // namespace

// Exit codes are 0 for a clean run, 1 for findings or any other std::exception, and 2 for usage
// errors, which are caught first.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Options options = parse(app.arguments());
        // Never returned as 2: both known commands assign it and any other command throws.
        int result = 2;
        if (options.command == u"load")
            result = runLoad(options);
        else if (options.command == u"check")
            result = runCheck(options);
        else
            throw UsageError(QStringLiteral("unknown command ") + options.command);
        // Flushes the buffered static streams before the result is returned.
        out().flush();
        err().flush();
        return result;
    } catch (const UsageError& error) {
        err() << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        err() << "error: " << error.what() << '\n';
        return 1;
    }
}
