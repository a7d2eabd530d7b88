// The name a road line prints: chosen from the table text when it offers
// more than one name or descriptive text, with the inhalation hazard wording
// of its entry after the description, changed later with the technical name
// and marks kept, and "MARINE POLLUTANT" printed for a marine pollutant in
// bulk.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/printing/report_data.h"
#include "core/road/road_print_run.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_description.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::road;
namespace LineColumn = declaration::LineColumn;

namespace {

// IDs under which init inserts four reference entries, used with entry() in the tests below.
constexpr int kIsopropanol = 910001;
constexpr int kGasoline = 910002;
constexpr int kChlorine = 910003;
constexpr int kPetroleum = 910004;

// Inserts one reference entry. It adds one row linking it to transport mode 3 and one
// packing-group row whose limited-quantity text is "173.150". Subrisks are stored with SortOrder
// starting at 1, in list order, and each code becomes one special-provision row for the same
// packing group.
void addEntry(data::Connection& reference, int id, const char* un, const QString& psn, const char* dgClass, int nos,
              const char* pg, const QStringList& subrisks = {}, const QStringList& provisions = {})
{
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, QString::fromLatin1(un), QStringLiteral("UN") + QString::fromLatin1(un), psn,
                    QString::fromLatin1(dgClass), nos});
    reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 3)"), {id});
    reference.exec(QStringLiteral("INSERT INTO CFR_PackingGroup (DGRegID, PackingGroup, LtdQty) VALUES (?, ?, '173.150')"),
                   {id, QString::fromLatin1(pg)});
    for (qsizetype i = 0; i < subrisks.size(); ++i)
        reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES (?, ?, ?, ?)"),
                       {id, QString::fromLatin1(pg), subrisks[i], int(i) + 1});
    for (const QString& code : provisions)
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) "
                                      "VALUES (?, ?, ?)"),
                       {id, QString::fromLatin1(pg), code});
}

} // namespace

// Tests how a road line's printed name is chosen, changed and printed. Each test runs on a fresh
// installation holding the four entries init adds.
class TestRoadLineNames : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestInstallation> m_installation;
    security::LogonUser m_user;

    // Uses default settings, and posts the header so that lines can be added at once.
    std::unique_ptr<RoadDeclaration> newDeclaration()
    {
        auto d = std::make_unique<RoadDeclaration>(m_installation->customer(), m_installation->module().MainDB(), m_user,
                                                   m_installation->prompter(), declaration::DeclarationSettings{});
        d->NewDeclaration();
        d->header().post();
        return d;
    }

    // Dereferences the read without a check. The IDs passed in are the ones init inserts.
    RoadEntry entry(int id) { return *ReadRoadEntry(m_installation->module().MainDB(), id); }

private Q_SLOTS:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        data::Connection& reference = m_installation->module().MainDB();
        // The isopropanol text offers two names joined by " or ". The gasoline text is followed by
        // descriptive text. Chlorine has no packing group, two subrisks and six provisions, and
        // the petroleum entry offers two n.o.s. names.
        addEntry(reference, kIsopropanol, "1219", QStringLiteral("Isopropanol or Isopropyl alcohol"), "3", 0, "II");
        addEntry(reference, kGasoline, "1203",
                 QStringLiteral("Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol"), "3",
                 0, "II");
        addEntry(reference, kChlorine, "1017", QStringLiteral("Chlorine"), "2.3", 0, "", {"5.1", "8"},
                 {"2", "B9", "B14", "N86", "T50", "TP19"});
        addEntry(reference, kPetroleum, "1268", QStringLiteral("Petroleum distillates, n.o.s. or Petroleum products, n.o.s."),
                 "3", 0, "II");
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.SignatoryName = QStringLiteral("Dana Whitfield");
        m_user.Permissions = {security::upFullAccess};
    }

    // The names the table texts offer, printed alone; nothing stored on a refusal.
    void linesPrintTheChosenName_data()
    {
        // An empty expected description means the line must be refused, with a message containing
        // the refused text.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<QString>("expected");   // the description; empty: refused
        QTest::addColumn<QString>("refused");
        QTest::newRow("one of two names") << kIsopropanol << "Isopropyl alcohol" << "" << "UN1219 Isopropyl alcohol  Class 3  PG II"
                                          << "";
        QTest::newRow("the other, in the table's case") << kIsopropanol << "isopropanol" << ""
                                                        << "UN1219 isopropanol  Class 3  PG II" << "";
        // With no name chosen, the refusal lists each name on offer and the full text.
        QTest::newRow("no name chosen") << kIsopropanol << "" << "" << ""
                                        << "offers \"Isopropanol\", \"Isopropyl alcohol\", \"Isopropanol or Isopropyl alcohol\"";
        QTest::newRow("a name not in the table text") << kIsopropanol << "Rubbing alcohol" << "" << ""
                                                      << "\"Rubbing alcohol\" is not in the table text";
        QTest::newRow("the description left out") << kGasoline << "Gasoline" << "" << "UN1203 Gasoline  Class 3  PG II" << "";
        // The descriptive text after the name is left out, and choosing no name for such an entry
        // is refused.
        QTest::newRow("descriptive text is no name to print") << kGasoline << "" << "" << "" << "choose the name to print";
        QTest::newRow("inhalation hazard and its zone") << kChlorine << "" << ""
                                                        << "UN1017 Chlorine  Class 2.3 (5.1, 8)  Poison-Inhalation Hazard Zone B"
                                                        << "";
        QTest::newRow("an n.o.s. name takes the technical name")
            << kPetroleum << "Petroleum products, n.o.s." << "kerosene"
            << "UN1268 Petroleum products, n.o.s. (kerosene)  Class 3  PG II" << "";
    }
    // The third argument to AddLineFromDG is the flash point, left empty, and the fourth is the
    // chosen name. A refused line leaves the declaration with no lines.
    void linesPrintTheChosenName()
    {
        QFETCH(int, entry);
        QFETCH(QString, psn);
        QFETCH(QString, technicalName);
        QFETCH(QString, expected);
        QFETCH(QString, refused);
        auto d = newDeclaration();
        const RoadEntry chosen = this->entry(entry);
        if (expected.isEmpty()) {
            try {
                d->AddLineFromDG(chosen, technicalName, {}, psn);
                QFAIL("the line was added");
            } catch (const RuleError& error) {
                QVERIFY2(error.message().contains(refused), qPrintable(error.message()));
            }
            QCOMPARE(d->lines().recordCount(), 0);
            return;
        }
        const int line = d->AddLineFromDG(chosen, technicalName, {}, psn);
        QVERIFY(d->lines().locate(LineColumn::SortOrder, line));
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(), expected);
    }

    // The name changed later keeps the technical name, "RQ" and " Ltd. Qty.".
    void nameChangedOnAStoredLine()
    {
        // The line starts with the technical name kerosene and both marks, set on the current
        // line.
        auto d = newDeclaration();
        const int line = d->AddLineFromDG(entry(kPetroleum), QStringLiteral("kerosene"), {},
                                          QStringLiteral("Petroleum distillates, n.o.s."));
        d->SetLimitedQuantity(true);
        d->SetReportableQuantity(true);
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(),
                 QStringLiteral("RQ UN1268 Petroleum distillates, n.o.s. (kerosene)  Class 3  PG II Ltd. Qty."));
        RoadLineEdits edits;
        // DescriptionWithName only builds the new text, swapping the name and keeping "RQ", the
        // technical name and " Ltd. Qty.". Storing it takes EditLine. A name the entry does not
        // offer is refused.
        edits.description = d->DescriptionWithName(line, QStringLiteral("Petroleum products, n.o.s."));
        d->EditLine(line, edits);
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(),
                 QStringLiteral("RQ UN1268 Petroleum products, n.o.s. (kerosene)  Class 3  PG II Ltd. Qty."));
        QVERIFY_THROWS_EXCEPTION(RuleError, d->DescriptionWithName(line, QStringLiteral("Kerosene")));

        // A rewritten description, a free line, a line that is not there.
        edits.description = QStringLiteral("Kerosene, 4 drums");
        d->EditLine(line, edits);
        QVERIFY_THROWS_EXCEPTION(RuleError, d->DescriptionWithName(line, QStringLiteral("Petroleum products, n.o.s.")));
        const int free = d->AppendFreeLine(QStringLiteral("Empty pallets"));
        QVERIFY_THROWS_EXCEPTION(RuleError, d->DescriptionWithName(free, QStringLiteral("Empty pallets")));
        QVERIFY_THROWS_EXCEPTION(RuleError, d->DescriptionWithName(99, QStringLiteral("Gasoline")));
    }

    void nameInDescription_data()
    {
        // An empty expected name means no name is found. technicalAsked makes the function split
        // off the technical name with its parentheses.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<bool>("technicalAsked");
        QTest::addColumn<QString>("name");            // empty: not found
        QTest::addColumn<QString>("technicalName");
        QTest::newRow("plain") << "UN1203 Gasoline  Class 3  PG II" << "UN1203" << "3" << false << "Gasoline" << "";
        QTest::newRow("marks and technical name")
            << "RQ UN1993 Flammable liquid, n.o.s. (xylene)  Class 3  PG II Ltd. Qty." << "UN1993" << "3" << true
            << "Flammable liquid, n.o.s." << "(xylene)";
        // Without technicalAsked, the parentheses stay part of the name.
        QTest::newRow("parentheses of the name stay")
            << "UN1754 Chlorosulfonic acid (with or without sulfur trioxide)  Class 8  PG I" << "UN1754" << "8" << false
            << "Chlorosulfonic acid (with or without sulfur trioxide)" << "";
        // With no class, the name runs to the end of the description. With a class, a description
        // without its class part finds nothing.
        QTest::newRow("no class") << "UN0190 Samples, explosive" << "UN0190" << "" << false << "Samples, explosive" << "";
        QTest::newRow("inhalation wording after it")
            << "UN1017 Chlorine  Class 2.3 (5.1, 8)  Poison-Inhalation Hazard Zone B" << "UN1017" << "2.3" << false
            << "Chlorine" << "";
        // A description whose ID number differs, or that does not start with one, finds nothing.
        QTest::newRow("another ID number") << "UN1203 Gasoline  Class 3  PG II" << "UN1090" << "3" << false << "" << "";
        QTest::newRow("rewritten") << "Gasoline, 4 drums" << "UN1203" << "3" << false << "" << "";
        QTest::newRow("the class rewritten") << "UN1203 Gasoline, flammable liquid" << "UN1203" << "3" << false << ""
                                             << "";
    }
    void nameInDescription()
    {
        QFETCH(QString, description);
        QFETCH(QString, idNumber);
        QFETCH(QString, dgClass);
        QFETCH(bool, technicalAsked);
        QFETCH(QString, name);
        QFETCH(QString, technicalName);
        const std::optional<DescribedName> found = NameInDescription(description, idNumber, dgClass, technicalAsked);
        QCOMPARE(found ? found->name : QString(), name);
        QCOMPARE(found ? found->technicalName : QString(), technicalName);
    }

    void printedDescription_data()
    {
        // The printed text gains "  MARINE POLLUTANT" only when the line is both a marine
        // pollutant and in bulk. It goes before " Ltd. Qty.", and a stored text that already
        // carries the words, even in another case, gets no second copy.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("marinePollutant");
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<QString>("printed");
        const QString base = QStringLiteral("UN3082 Environmentally hazardous substance, liquid, n.o.s. (toluene)  Class 9  PG III");
        QTest::newRow("in bulk") << base << true << true << base + "  MARINE POLLUTANT";
        QTest::newRow("non-bulk: not regulated by highway") << base << true << false << base;
        QTest::newRow("not a pollutant") << base << false << true << base;
        QTest::newRow("before the limited quantity") << base + " Ltd. Qty." << true << true
                                                     << base + "  MARINE POLLUTANT Ltd. Qty.";
        QTest::newRow("once") << base + "  Marine Pollutant" << true << true << base + "  Marine Pollutant";
    }
    void printedDescription()
    {
        QFETCH(QString, stored);
        QFETCH(bool, marinePollutant);
        QFETCH(bool, bulk);
        QFETCH(QString, printed);
        QCOMPARE(PrintedDescription(stored, marinePollutant, bulk), printed);
    }

    // The bill of lading's data: the answer and the packaging of the stored line.
    void billOfLadingPrintsTheMarinePollutant()
    {
        auto d = newDeclaration();
        const int line = d->AddLineFromDG(entry(kGasoline), std::nullopt, {}, QStringLiteral("Gasoline"));
        // The answer and the bulk packing type are written straight into the stored row, so the
        // report is built from the database alone.
        m_installation->customer().exec(QStringLiteral("UPDATE ShipDecCFR_Detail SET IsMarPol = 1, PackingTypeID = ? "
                                                       "WHERE ShipDecCFR_ID = ? AND SortOrder = ?"),
                                        {kBulkPackingType, d->id(), line});
        // The report data is read from the stored declaration, and the PSN column is found by
        // name.
        const printing::ReportData data = printing::RoadShipDecData(m_installation->customer(), d->id());
        QCOMPARE(data.rows.size(), size_t(1));
        QCOMPARE(data.rows.front().at(printing::ColumnIndex(data, LineColumn::PSN)).toString(),
                 QStringLiteral("UN1203 Gasoline  Class 3  PG II  MARINE POLLUTANT"));
    }
};

VANTREL_TEST(TestRoadLineNames)
#include "tst_road_line_names.moc"
