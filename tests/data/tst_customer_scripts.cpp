// The customer schema's scripts, written once for SQLite and PostgreSQL: the
// placeholders and dialect blocks they are written in, the number of upgrade
// steps taken from the files, and every document that states that number.

#include "core/data/customer_scripts.h"
#include "core/data/customer_upgrade.h"
#include "core/data/sql_dialect.h"
#include "core/base/errors.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using data::Dialect;

namespace {

QString stepFileName(int step)
{
    // The step number is zero-padded to two digits: 7 gives step_07.sql and 42 gives step_42.sql.
    return QStringLiteral("step_%1.sql").arg(step, 2, 10, QLatin1Char('0'));
}

QString readSourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

int lineOfOffset(const QString& text, qsizetype offset)
{
    return int(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

// What a text says about the customer upgrade steps that the tree does not
// bear out: a step file beyond the last, a range of steps that ends elsewhere,
// a number of steps or a version after them that is not the tree's, a folder
// of the scripts that does not exist.
QStringList stepCountDisagreements(const QString& name, const QString& text, const QDir& scripts)
{
    const int steps = data::kCustomerUpgradeSteps;
    QStringList found;
    // Each report reads "name:line: what", with the line where the match starts.
    const auto report = [&](qsizetype offset, const QString& what) {
        found << QStringLiteral("%1:%2: %3").arg(name).arg(lineOfOffset(text, offset)).arg(what);
    };
    static const QRegularExpression stepFile(QStringLiteral("step_(\\d+)\\.sql"));
    for (auto it = stepFile.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A step file numbered past the last step is reported wherever it appears, inside a range
        // or not.
        if (m.captured(1).toInt() > steps)
            report(m.capturedStart(), QStringLiteral("names %1; the last step is %2").arg(m.captured(0), stepFileName(steps)));
    }
    // "step_01.sql … step_42.sql take it to version 43", with or without quotes and folders.
    static const QRegularExpression range(
        QStringLiteral("step_\\d+\\.sql`?\\s*(?:\u2026|\\.\\.\\.|to|through|-|\u2013)\\s*`?[\\w/{},.]*?step_(\\d+)\\.sql"));
    // Takes the first "version N" within 120 characters after a range, before any full stop or
    // semicolon, so a version named in a later sentence is not taken as the range's.
    static const QRegularExpression versionAfter(QStringLiteral("^[^.;]{0,120}?\\bversion\\s+(\\d+)"));
    // A range is a first step file, an optional backquote, a separator (ellipsis, three dots, to,
    // through, hyphen or en dash), then lazily any path characters before a second step file,
    // whose number is captured. "step_01.sql to step_36.sql" captures 36.
    for (auto it = range.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).toInt() != steps)
            report(m.capturedStart(), QStringLiteral("says the steps end at step_%1.sql; the tree's last is %2")
                                          .arg(m.captured(1), stepFileName(steps)));
        // Only the 200 characters after the range are searched. A range ending at step_37.sql
        // followed by "version 38" reports 38 unless the tree has 37 steps.
        const QRegularExpressionMatch version = versionAfter.match(text.mid(m.capturedEnd(), 200));
        if (version.hasMatch() && version.captured(1).toInt() != steps + 1)
            report(m.capturedStart(), QStringLiteral("says the steps lead to version %1; they lead to %2")
                                          .arg(version.captured(1))
                                          .arg(steps + 1));
    }
    // "42 steps (`step_01.sql` ...": a number of steps said beside the files.
    static const QRegularExpression count(QStringLiteral("\\b(\\d+)\\s+(?:upgrade\\s+)?steps\\b(?=[^.]{0,80}step_\\d+\\.sql)"));
    // The count must come within 80 characters, with no full stop between, before a step file
    // name. "41 steps (`step_42.sql`)" reports 41 when the tree has 42 steps; a count with no file
    // name nearby is not checked.
    for (auto it = count.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).toInt() != steps)
            report(m.capturedStart(), QStringLiteral("counts %1 steps; the tree has %2").arg(m.captured(1)).arg(steps));
    }
    // "sql/customer/sqlite/" or "sql/customer/{sqlite,postgres}/": folders the scripts would be in.
    static const QRegularExpression folder(QStringLiteral("sql/customer/\\{?([A-Za-z_,]+)\\}?/"));
    // Braces list several folders: "sql/customer/{sqlite,postgres}/" is split into sqlite and
    // postgres, and each is checked against the script folder and reported on its own.
    for (auto it = folder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const QString& part : m.captured(1).split(QLatin1Char(',')))
            if (!scripts.exists(part))
                report(m.capturedStart(), QStringLiteral("names the folder sql/customer/%1/, which the tree does not have; "
                                                         "the scripts are written once in sql/customer/")
                                              .arg(part));
    }
    // Reports come in the order of the four checks, not in the order of their place in the text.
    return found;
}

} // namespace

class TestSqlDialect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives one script and what expandScript must make of it for SQLite and for
    // PostgreSQL.
    void placeholdersAndBlocksBecomeTheDialectsWords_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        // On PostgreSQL, {NOCASE} and the blank before it vanish, leaving the comma right after
        // the type.
        QTest::newRow("text compared ignoring case")
            << "Name VARCHAR(50) {NOCASE}," << "Name VARCHAR(50) COLLATE NOCASE," << "Name VARCHAR(50),";
        QTest::newRow("double") << "Qty {DOUBLE}," << "Qty REAL," << "Qty DOUBLE PRECISION,";
        QTest::newRow("binary") << "Picture {BLOB}," << "Picture BLOB," << "Picture BYTEA,";
        QTest::newRow("numbered key")
            << "ID {AUTONUMBER_KEY(PK_Audit)}," << "ID INTEGER CONSTRAINT PK_Audit PRIMARY KEY AUTOINCREMENT,"
            << "ID INTEGER GENERATED BY DEFAULT AS IDENTITY CONSTRAINT PK_Audit PRIMARY KEY,";
        QTest::newRow("case folded") << "ON T ({FOLD}(Name));" << "ON T (FoldCase(Name));" << "ON T (LOWER(Name));";
        // On SQLite the descending markers vanish with their blanks, so there the index is plain
        // ascending.
        QTest::newRow("newest first") << "ON T (SignedOn {DESC_NULLS_LAST}, ID {DESC});" << "ON T (SignedOn, ID);"
                                      << "ON T (SignedOn DESC NULLS LAST, ID DESC);";
        QTest::newRow("two on a line") << "A {DOUBLE}, B {DOUBLE}" << "A REAL, B REAL"
                                       << "A DOUBLE PRECISION, B DOUBLE PRECISION";
        // Braces inside a comment, like those inside a string literal below, are left as written;
        // only placeholders in statement text are expanded.
        QTest::newRow("comment kept as written") << "-- {NOCASE} and {anything}\nX;" << "-- {NOCASE} and {anything}\nX;"
                                                 << "-- {NOCASE} and {anything}\nX;";
        QTest::newRow("array literal is no placeholder")
            << "SELECT '{1,2}';" << "SELECT '{1,2}';" << "SELECT '{1,2}';";
        // The directive lines and the other dialect's lines are removed, and the remaining lines
        // are joined in order.
        QTest::newRow("blocks") << "A;\n-- @sqlite\nB;\n-- @postgres\nC;\n-- @end\nD;" << "A;\nB;\nD;" << "A;\nC;\nD;";
        QTest::newRow("one dialect only") << "A;\n-- @postgres\nALTER TABLE T ALTER COLUMN C TYPE VARCHAR(5);\n-- @end"
                                          << "A;" << "A;\nALTER TABLE T ALTER COLUMN C TYPE VARCHAR(5);";
        // A script that is all one dialect's block expands to empty text for the other dialect.
        QTest::newRow("placeholder in a block") << "-- @sqlite\nX {BLOB};\n-- @end" << "X BLOB;" << "";
    }
    void placeholdersAndBlocksBecomeTheDialectsWords()
    {
        QFETCH(QString, script);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        // The file name given is the one the error messages name.
        QCOMPARE(data::expandScript(script, Dialect::SQLite, QStringLiteral("probe.sql")), sqlite);
        QCOMPARE(data::expandScript(script, Dialect::PostgreSQL, QStringLiteral("probe.sql")), postgres);
    }

    // A mistake in a script is found whichever database runs it, and named
    // with its script and line.
    void aMistakenScriptIsRefusedOnBothDialects_data()
    {
        // Each row is a script that must be refused, with the exact message naming script and
        // line.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown placeholder") << "A;\nX {NOCASES};" << "probe.sql, line 2: unknown placeholder {NOCASES}.";
        QTest::newRow("argument not taken") << "X {DOUBLE(8)};" << "probe.sql, line 1: {DOUBLE} takes no argument.";
        QTest::newRow("key without a name")
            << "ID {AUTONUMBER_KEY}," << "probe.sql, line 1: {AUTONUMBER_KEY(name)} names its primary key.";
        QTest::newRow("key with a bad name")
            << "ID {AUTONUMBER_KEY(PK X)}," << "probe.sql, line 1: {AUTONUMBER_KEY(name)} names its primary key.";
        // A mistake inside the SQLite block is also reported on PostgreSQL, so a run with one
        // database still finds errors written for the other.
        QTest::newRow("in the other dialect's block")
            << "-- @sqlite\nX {BLOBS};\n-- @end" << "probe.sql, line 2: unknown placeholder {BLOBS}.";
        // An open block is reported at the line where it opens, not at the end of the script.
        QTest::newRow("block left open") << "A;\n-- @postgres\nB;"
                                         << "probe.sql, line 2: the block opened here has no \"-- @end\".";
        QTest::newRow("end of no block") << "A;\n-- @end" << "probe.sql, line 2: \"-- @end\" closes no block.";
        QTest::newRow("unknown directive") << "-- @mysql\nA;" << "probe.sql, line 1: unknown directive \"-- @mysql\".";
    }
    void aMistakenScriptIsRefusedOnBothDialects()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        // Both dialects get the same script and must both throw with the same message.
        for (const Dialect dialect : {Dialect::SQLite, Dialect::PostgreSQL}) {
            try {
                data::expandScript(script, dialect, QStringLiteral("probe.sql"));
                // Reached only if expandScript returned without throwing.
                QFAIL("the script was taken");
            } catch (const DatabaseError& error) {
                QCOMPARE(error.message(), message);
            }
        }
    }
};

class TestCustomerScripts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps are the files of the tree, numbered without a gap; the
    // current version is one more.
    void theStepsAreTheFilesOfTheTree()
    {
        const QDir scripts(test::sourcePath(QStringLiteral("src/core/data/sql/customer")));
        // Sorted by name, the files equal the list from 1 to kCustomerUpgradeSteps only with no
        // gap, no extra and no missing file; the two-digit padding keeps name order equal to
        // number order.
        const QStringList files = scripts.entryList({QStringLiteral("step_*.sql")}, QDir::Files, QDir::Name);
        QStringList expected;
        for (int step = 1; step <= data::kCustomerUpgradeSteps; ++step)
            expected << stepFileName(step);
        QCOMPARE(files, expected);
        QCOMPARE(data::kCurrentCustomerVersion, data::kCustomerUpgradeSteps + 1);
        QVERIFY(!data::customerStepStatements(data::kCustomerUpgradeSteps, Dialect::SQLite).isEmpty());
        // Step numbers outside 1 to kCustomerUpgradeSteps throw DatabaseError, both one past the
        // last and zero.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 data::customerStepStatements(data::kCustomerUpgradeSteps + 1, Dialect::SQLite));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, data::customerStepStatements(0, Dialect::PostgreSQL));
        // One source: no script of a dialect of its own.
        QCOMPARE(scripts.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // Every script reads for both databases, whichever of them the test run has.
    void everyScriptExpandsForBothDialects()
    {
        for (const Dialect dialect : {Dialect::SQLite, Dialect::PostgreSQL}) {
            QVERIFY(!data::customerInstallStatements(dialect).isEmpty());
            for (int step = 1; step <= data::kCustomerUpgradeSteps; ++step)
                for (const QString& statement : data::customerStepStatements(step, dialect))
                    QVERIFY2(!statement.contains(QLatin1String("-- @")),
                             qPrintable(QStringLiteral("step %1: %2").arg(step).arg(statement)));
        }
    }

    // The README, the documents and the scripts' own comments state the
    // number of steps the tree has, or none.
    void documentsStateTheStepsOfTheTree()
    {
        const QDir scripts(test::sourcePath(QStringLiteral("src/core/data/sql/customer")));
        // The texts checked are the README, each Markdown file in docs, and every .sql file in the
        // script folder, install.sql included.
        QStringList texts{QStringLiteral("README.md")};
        const QDir docs(test::sourcePath(QStringLiteral("docs")));
        for (const QString& doc : docs.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
            texts << QStringLiteral("docs/") + doc;
        for (const QString& script : scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            texts << QStringLiteral("src/core/data/sql/customer/") + script;
        QStringList disagreements;
        for (const QString& name : texts)
            disagreements << stepCountDisagreements(name, readSourceText(test::sourcePath(name)), scripts);
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
    }

    // The check itself, on texts that disagree with the tree in each way.
    void theStepCheckFindsEachDisagreement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        // Rows are built from the tree's own count n, so they keep their meaning as steps are
        // added; the old-range rows hold only while the tree has more than 37 steps.
        const int n = data::kCustomerUpgradeSteps;
        const QString last = stepFileName(n);
        // Written the way the documents write it, a range up to the last step and version n+1, so
        // nothing is reported.
        QTest::newRow("the tree's range") << QStringLiteral("`step_01.sql` \u2026 `%1` take it to version %2.").arg(last).arg(n + 1) << 0;
        QTest::newRow("no number at all") << QStringLiteral("The upgrade steps (step_01.sql onwards) take it there.") << 0;
        QTest::newRow("an old range") << QStringLiteral("step_01.sql to step_36.sql take it to the current version") << 1;
        // Two reports: the range ends at 37, and version 38 is not n+1.
        QTest::newRow("an old range and version")
            << QStringLiteral("`step_01.sql` \u2026 `step_37.sql` take it to version 38.") << 2;
        QTest::newRow("a step beyond the last") << QStringLiteral("see %1").arg(stepFileName(n + 1)) << 1;
        // One report, for the count n-1; the file named is the last one, so the step-file check
        // adds nothing.
        QTest::newRow("a count of steps") << QStringLiteral("%1 steps (`%2`)").arg(n - 1).arg(last) << 1;
        // The two folder names give one report each; the range adds nothing, since its lazy path
        // characters let it reach the last step file.
        QTest::newRow("a folder per dialect")
            << QStringLiteral("(`src/core/data/sql/customer/{sqlite,postgres}/step_01.sql` \u2026 `%1`)").arg(last) << 2;
    }
    void theStepCheckFindsEachDisagreement()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        // The real script folder is used, so the folder check answers for this tree.
        const QDir scripts(test::sourcePath(QStringLiteral("src/core/data/sql/customer")));
        const QStringList disagreements = stepCountDisagreements(QStringLiteral("probe.md"), text, scripts);
        // The number of reports is compared, and on failure the reports themselves are printed.
        QVERIFY2(disagreements.size() == found, qPrintable(disagreements.join(QLatin1Char('\n'))));
    }
};

VANTREL_TEST(TestSqlDialect)
VANTREL_TEST(TestCustomerScripts)
#include "tst_customer_scripts.moc"
