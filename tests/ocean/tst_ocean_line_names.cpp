// The name an ocean line prints: chosen from the table text when it offers
// more than one name or descriptive text, asked before anything else, its
// technical name asked for an n.o.s. name, changed later with the appended
// description kept; and the printed description with the inhalation hazard
// wording of the entry and "MARINE POLLUTANT".

#include "core/data/record_set.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/ocean/ocean_print_run.h"
#include "core/printing/report_data.h"
#include "ocean_declaration_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;
namespace C = OceanLineColumn;

namespace {

// Ids of the test rows in DGRegs, reused as DGRegID in the packing group, transport mode, subrisk
// and special provision rows.
constexpr int kIsopropanol = 301;
constexpr int kGasoline = 302;
constexpr int kChlorine = 303;
constexpr int kPetroleum = 304;

// Entries as the public table names them, each in one packing group (gases in none).
void addEntries(data::Connection& reference)
{
    struct Entry {
        int id;
        const char* un;
        const char* psn;
        const char* dgClass;
        const char* group;
    };
    // Pre-incremented before each insert, so the four packing group rows get ids 301 to 304.
    int groupID = 300;
    for (const Entry& e : {Entry{kIsopropanol, "1219", "Isopropanol or Isopropyl alcohol", "3", "II"},
                           Entry{kGasoline, "1203",
                                 "Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol", "3",
                                 "II"},
                           Entry{kChlorine, "1017", "Chlorine", "2.3", ""},
                           Entry{kPetroleum, "1268", "Petroleum distillates, n.o.s. or Petroleum products, n.o.s.", "3",
                                 "II"}}) {
        // Every entry gets the same Description, "From the test", which nameChangedOnAStoredLine
        // expects appended to the PSN. Every entry also gets NOS 0, the petroleum one included
        // even though its name contains n.o.s.
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, Description, DGClass, NOS) "
                                      "VALUES (?, ?, ?, ?, 'From the test', ?, 0)"),
                       {e.id, QLatin1String(e.un), QStringLiteral("UN") + QLatin1String(e.un), QLatin1String(e.psn),
                        QLatin1String(e.dgClass)});
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 2)"), {e.id});
        // Chlorine is stored with an empty packing group; the gas rows below use the same empty
        // group to match it.
        reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, MarpolIdentifier, "
                                      "Class3) VALUES (?, ?, ?, 'D', 'N', '0')"),
                       {++groupID, e.id, QLatin1String(e.group)});
    }
    // Chlorine's subsidiary risks, with 5.1 sorted before 8, which is the "(5.1, 8)" order
    // printedDescriptions expects.
    for (const char* risk : {"5.1", "8"})
        reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES (?, '', ?, ?)"),
                       {kChlorine, QLatin1String(risk), QString::fromLatin1(risk) == QLatin1String("8") ? 2 : 1});
    // Chlorine's only special provisions. The inhalation hazard wording in printedDescriptions
    // shows up only when this reference data is passed to the description.
    for (const char* code : {"2", "B9", "B14", "N86", "T50", "TP19"})
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) "
                                      "VALUES (?, '', ?)"),
                       {kChlorine, QLatin1String(code)});
}

// qFatal stops the whole test run instead of failing a single row, since every test here needs
// these entries to exist.
OceanDgEntry entryOf(data::Connection& reference, int id)
{
    const std::optional<OceanDgEntry> found = OceanEntryOf(reference, id, {});
    if (!found)
        qFatal("no ocean entry %d", id);
    return *found;
}

// Answers the name question with `name` (nullopt: Cancel), recording what was offered.
struct NameAnswer {
    // The answer to the name question; nullopt stands for Cancel.
    std::optional<QString> name;
    QString tableText;
    QStringList proposals;
    // Counts calls of the name question, so rows can check that a single-name entry is never
    // asked.
    int asked = 0;
    QString technicalName;
    int technicalNameAsked = 0;

    // The lambdas capture this, so the NameAnswer must outlive every use of the returned
    // questions. The technical name question always answers, with an empty string when none was
    // set.
    OceanLineQuestions questions()
    {
        OceanLineQuestions q;
        q.psn = [this](const QString& table, const QStringList& offered) {
            ++asked;
            tableText = table;
            proposals = offered;
            return name;
        };
        q.technicalName = [this] {
            ++technicalNameAsked;
            return std::optional<QString>(technicalName);
        };
        q.marinePollutantAnswer = false;
        return q;
    }
};

} // namespace

class TestOceanLineNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty stored value means a refusal containing the refused text is expected. Leading and
    // trailing spaces in " Isopropyl alcohol " are trimmed before storing. For chlorine the
    // question is never asked, so "Dry ice" is ignored and "Chlorine" is stored.
    void linesPrintTheChosenName_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QVariant>("answer");       // a QString, or nothing for Cancel
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<int>("asked");             // times the name was asked
        QTest::addColumn<QString>("stored");        // the line's PSN; empty: refused
        QTest::addColumn<QString>("refused");
        QTest::newRow("one of two names") << kIsopropanol << QVariant(QStringLiteral(" Isopropyl alcohol ")) << "" << 1
                                          << "Isopropyl alcohol" << "";
        QTest::newRow("cancelled") << kIsopropanol << QVariant() << "" << 1 << ""
                                   << "UN1219: no name to print was chosen from \"Isopropanol or Isopropyl alcohol\"";
        QTest::newRow("not in the table text") << kIsopropanol << QVariant(QStringLiteral("Rubbing alcohol")) << "" << 1 << ""
                                               << "\"Rubbing alcohol\" is not in the table text";
        QTest::newRow("descriptive text left out") << kGasoline << QVariant(QStringLiteral("Gasoline")) << "" << 1
                                                   << "Gasoline" << "";
        QTest::newRow("a name alone is not asked") << kChlorine << QVariant(QStringLiteral("Dry ice")) << "" << 0
                                                   << "Chlorine" << "";
        QTest::newRow("an n.o.s. name needs its technical name")
            << kPetroleum << QVariant(QStringLiteral("Petroleum products, n.o.s.")) << "" << 1 << ""
            << "is an n.o.s. entry: a technical name is required";
        QTest::newRow("with it") << kPetroleum << QVariant(QStringLiteral("Petroleum products, n.o.s.")) << "kerosene" << 1
                                 << "Petroleum products, n.o.s." << "";
    }
    void linesPrintTheChosenName()
    {
        QFETCH(int, entry);
        QFETCH(QVariant, answer);
        QFETCH(QString, technicalName);
        QFETCH(int, asked);
        QFETCH(QString, stored);
        QFETCH(QString, refused);
        OceanDeclarationFixture f;
        addEntries(f.reference());
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        NameAnswer name;
        // An invalid QVariant, from the cancelled row, becomes nullopt, which the question returns
        // as Cancel.
        name.name = answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
        name.technicalName = technicalName;
        const OceanAddResult added = AddOceanLineFromDG(d, entryOf(f.reference(), entry), name.questions());
        QCOMPARE(name.asked, asked);
        // Isopropanol offers each name on either side of "or" plus the whole table text.
        if (entry == kIsopropanol) {
            QCOMPARE(name.tableText, QStringLiteral("Isopropanol or Isopropyl alcohol"));
            QCOMPARE(name.proposals, (QStringList{QStringLiteral("Isopropanol"), QStringLiteral("Isopropyl alcohol"),
                                                  QStringLiteral("Isopropanol or Isopropyl alcohol")}));
        }
        // A refused add must write no detail row to the customer database.
        if (stored.isEmpty()) {
            QVERIFY(added.refusal);
            QVERIFY2(added.refusal->contains(refused), qPrintable(*added.refusal));
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);
            return;
        }
        QVERIFY2(!added.refusal, qPrintable(added.refusal.value_or(QString())));
        QCOMPARE(d.lines().value(C::PSN).toString(), stored);
        // The technical name is asked only in the row that supplies one, and it is stored wrapped
        // in parentheses.
        QCOMPARE(name.technicalNameAsked, technicalName.isEmpty() ? 0 : 1);
        if (!technicalName.isEmpty())
            QCOMPARE(d.lines().value(C::TechnicalName).toString(), QStringLiteral("(kerosene)"));
    }

    // The description the settings append follows the chosen name, counted
    // against the column, and stays when the name is changed later.
    void nameChangedOnAStoredLine()
    {
        declaration::DeclarationSettings settings;
        // With this setting the stored PSN is the chosen name, "\r\n", then the entry's
        // Description.
        settings.appendDescriptionToPSN = true;
        OceanDeclarationFixture f(settings);
        addEntries(f.reference());
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        NameAnswer name;
        name.name = QStringLiteral("Isopropanol");
        const OceanAddResult added = AddOceanLineFromDG(d, entryOf(f.reference(), kIsopropanol), name.questions());
        QVERIFY(!added.refusal);
        QCOMPARE(d.lines().value(C::PSN).toString(), QStringLiteral("Isopropanol\r\nFrom the test"));

        // Checked without storing, then stored.
        const LineNameChoice choice = LinePsnWithName(d, added.sortOrder, QStringLiteral("isopropyl ALCOHOL"));
        QVERIFY(!choice.refusal);
        QCOMPARE(choice.psn, QStringLiteral("isopropyl ALCOHOL\r\nFrom the test"));
        QCOMPARE(d.lines().value(C::PSN).toString(), QStringLiteral("Isopropanol\r\nFrom the test"));
        // ChooseLineName returns nullopt on success and stores the new name with the description
        // still appended.
        QVERIFY(!ChooseLineName(d, added.sortOrder, QStringLiteral("Isopropyl alcohol")));
        QCOMPARE(f.customer()
                     .scalar(QStringLiteral("SELECT PSN FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND SortOrder = ?"),
                             {d.id(), added.sortOrder})
                     .toString(),
                 QStringLiteral("Isopropyl alcohol\r\nFrom the test"));

        // Refused: a name not drawn from the table text, one too long, an empty row's.
        QVERIFY(ChooseLineName(d, added.sortOrder, QStringLiteral("Propan-2-ol")));
        // "Isopropanol " is 12 characters, times 62 is 744, and 743 once trimmed. Adding "\r\n"
        // (2) and "From the test" (13) gives 758, which is 8 over the 750 the column holds.
        const QString tooLong = QStringLiteral("Isopropanol ").repeated(62).trimmed();   // 743, with the description 758
        const std::optional<QString> longRefusal = LinePsnWithName(d, added.sortOrder, tooLong).refusal;
        QVERIFY(longRefusal);
        QVERIFY2(longRefusal->contains(QStringLiteral("8 characters too long: the line holds 750 characters with the "
                                                      "description appended to it")),
                 qPrintable(*longRefusal));
        // A blank line is not made from an entry, so renaming it is refused. The line added from
        // isopropanol still is.
        const int empty = d.AppendEmptyLine();
        QVERIFY(!LineFromEntry(d, empty));
        QVERIFY(LineFromEntry(d, added.sortOrder));
        const std::optional<QString> emptyRefusal = ChooseLineName(d, empty, QStringLiteral("Isopropanol"));
        QVERIFY(emptyRefusal && emptyRefusal->contains(QStringLiteral("not made from a dangerous goods entry")));
        // None of the refused renames changed the stored PSN.
        QCOMPARE(f.customer()
                     .scalar(QStringLiteral("SELECT PSN FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND SortOrder = ?"),
                             {d.id(), added.sortOrder})
                     .toString(),
                 QStringLiteral("Isopropyl alcohol\r\nFrom the test"));
    }

    // The printed rows: chlorine with its wording and zone right after the
    // class, a marine pollutant marked, the chosen name in the description.
    void printedDescriptions()
    {
        OceanDeclarationFixture f;
        addEntries(f.reference());
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        NameAnswer name;
        // name.name is left unset here, which is harmless because chlorine's single name is never
        // asked.
        const OceanAddResult chlorine = AddOceanLineFromDG(d, entryOf(f.reference(), kChlorine), name.questions());
        QVERIFY(!chlorine.refusal);
        name.name = QStringLiteral("Gasoline");
        // A copy of the questions with the pollutant answer turned on and "benzene" as the
        // component. This yields "Gasoline (benzene)" and "MARINE POLLUTANT" in the description.
        OceanLineQuestions q = name.questions();
        q.marinePollutantAnswer = true;
        q.pollutantComponent = [] { return std::optional<QString>(QStringLiteral("benzene")); };
        const OceanAddResult gasoline = AddOceanLineFromDG(d, entryOf(f.reference(), kGasoline), q);
        QVERIFY(!gasoline.refusal);

        // Keyed by line sort order; the chlorine and gasoline lines, added first and second, are
        // read back at 1 and 2 below.
        const std::map<int, QString> printed = OceanReportDescriptions(f.customer(), f.reference(), d.id());
        QCOMPARE(printed.at(chlorine.sortOrder),
                 QStringLiteral("\r\nUN1017,  Chlorine, Class 2.3 (5.1, 8), Poison-Inhalation Hazard Zone B"));
        QCOMPARE(printed.at(gasoline.sortOrder),
                 QStringLiteral("\r\nUN1203,  Gasoline (benzene), Class 3, PG II, MARINE POLLUTANT"));
        // The report's data set and the command line's description are the same texts.
        const printing::ReportData data = printing::OceanShipDecData(f.customer(), f.reference(), d.id());
        const qsizetype column = printing::ColumnIndex(data, C::DGDesc);
        QCOMPARE(data.rows.size(), size_t(2));
        // Report rows follow the lines in adding order, so row 0 is chlorine and row 1 is
        // gasoline.
        QCOMPARE(data.rows[0].at(column).toString(), printed.at(1));
        QCOMPARE(data.rows[1].at(column).toString(), printed.at(2));
        // locate moves the current row to chlorine, so currentIndex() below refers to that line.
        QVERIFY(d.lines().locate(C::SortOrder, chlorine.sortOrder));
        QCOMPARE(DGDesc(descriptionFieldsAt(d.lines(), d.lines().currentIndex(), f.reference())), printed.at(1));
        // Without the reference data the wording is not there.
        QCOMPARE(DGDesc(descriptionFieldsAt(d.lines(), d.lines().currentIndex())),
                 QStringLiteral("\r\nUN1017,  Chlorine, Class 2.3 (5.1, 8)"));
    }
};

VANTREL_TEST(TestOceanLineNames)
#include "tst_ocean_line_names.moc"
