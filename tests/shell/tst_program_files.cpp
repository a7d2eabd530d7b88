// The files that ship with the program are found among the installed files
// beside it, or, for a program run from its build folder, in that build
// folder and in the source tree, wherever the build folder lies. An installed
// program never looks into a build or source tree.

#include "core/base/program_files.h"
#include "test_registry.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

void touch(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Folders relative to a temporary root: the source tree "src-tree" and a
    // build folder beside it ("build", outside the tree) or in it.
    void findsTheShippedFiles_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("inTree");
        QTest::addColumn<QString>("expected");   // empty: not found

        const QStringList tree{"src-tree/data/reports/ShipDec.rav", "src-tree/data/help/index.html",
                               "build/reference-db/Vantrel-reference.sqlite"};
        QTest::newRow("report project from a build folder outside the tree")
            << "build/src/cli" << "build" << tree << "reports/ShipDec.rav" << "data/reports/ShipDec.rav"
            << "src-tree/data/reports/ShipDec.rav";
        QTest::newRow("help from a build folder outside the tree")
            << "build/src/app" << "build" << tree << "help/index.html" << "data/help/index.html"
            << "src-tree/data/help/index.html";
        QTest::newRow("reference database from the build folder")
            << "build/tests" << "build" << tree << "Vantrel-reference.sqlite"
            << "reference-db/Vantrel-reference.sqlite" << "build/reference-db/Vantrel-reference.sqlite";
        QTest::newRow("build folder inside the tree")
            << "src-tree/build/src/cli" << "src-tree/build" << tree << "reports/ShipDec.rav"
            << "data/reports/ShipDec.rav" << "src-tree/data/reports/ShipDec.rav";

        const QStringList prefix{"prefix/share/vantrel/reports/ShipDec.rav",
                                 "prefix/share/vantrel/Vantrel-reference.sqlite"};
        QTest::newRow("installed report project")
            << "prefix/bin" << "build" << prefix + tree << "reports/ShipDec.rav" << "data/reports/ShipDec.rav"
            << "prefix/share/vantrel/reports/ShipDec.rav";
        QTest::newRow("installed reference database")
            << "prefix/bin" << "build" << prefix + tree << "Vantrel-reference.sqlite"
            << "reference-db/Vantrel-reference.sqlite" << "prefix/share/vantrel/Vantrel-reference.sqlite";
        QTest::newRow("an installed program does not look into the trees")
            << "prefix/bin" << "build" << prefix + tree << "help/index.html" << "data/help/index.html" << "";
        QTest::newRow("installed inside the build folder: the installed files first")
            << "build/install/bin" << "build"
            << tree + QStringList{"build/install/share/vantrel/reports/ShipDec.rav"} << "reports/ShipDec.rav"
            << "data/reports/ShipDec.rav" << "build/install/share/vantrel/reports/ShipDec.rav";
        QTest::newRow("a folder whose name begins like the build folder's is outside it")
            << "build2/src/cli" << "build" << tree << "reports/ShipDec.rav" << "data/reports/ShipDec.rav" << "";
        QTest::newRow("missing everywhere")
            << "build/src/cli" << "build" << tree << "reports/Other.rav" << "data/reports/Other.rav" << "";
    }
    void findsTheShippedFiles()
    {
        QFETCH(QString, program);
        QFETCH(QString, build);
        QFETCH(QStringList, files);
        QFETCH(QString, installed);
        QFETCH(QString, inTree);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QDir root(QFileInfo(dir.path()).canonicalFilePath());
        for (const QString& file : files)
            touch(root.filePath(file));
        QVERIFY(QDir().mkpath(root.filePath(program)));
        const ProgramFolders folders{root.filePath(program), root.filePath(build), root.filePath("src-tree")};
        const QString found = findProgramFileIn(folders, installed, inTree);
        QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected));
    }

    // This test program runs from the build folder: it finds the report
    // project of the source tree and the reference database the build made.
    void theRunningProgramFindsItsBuildsFiles()
    {
        const QString report = findProgramFile(QStringLiteral("reports/ShipDec.rav"),
                                               QStringLiteral("data/reports/ShipDec.rav"));
        QVERIFY2(QFileInfo(report).isFile(), qPrintable(report));
        QCOMPARE(QFileInfo(report).canonicalFilePath(),
                 QFileInfo(test::sourcePath(QStringLiteral("data/reports/ShipDec.rav"))).canonicalFilePath());
    }
};

VANTREL_TEST(TestProgramFiles)
#include "tst_program_files.moc"
