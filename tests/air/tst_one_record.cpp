// The air declaration as a ONE Record document: written from a signed
// declaration with an all-packed-in-one package inside an overpack, checked
// against the ontology, and read back into a new unsigned declaration equal
// in every field the document carries; a document the rules refuse stores
// nothing.

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/group_lines.h"
#include "core/air/line_from_dg.h"
#include "core/air/one_record.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;
namespace airref = vantrel::test::airref;

namespace {

// Groups numbered 1, 2, … in line order, and no signature: what an import gives back.
AirDeclarationRecord comparable(AirDeclarationRecord record, bool keepSignature)
{
    // Renumbers the groups 1, 2, … in the order they first appear; emplace leaves an existing key
    // alone, so a repeated group gets its first number again, e.g. overpacks 7, 7, 9 become 1, 1,
    // 2.
    std::map<int, int> packages, overpacks;
    for (RecordLine& line : record.lines) {
        if (line.allPackedInOne != NoGroup)
            line.allPackedInOne = packages.emplace(line.allPackedInOne, int(packages.size()) + 1).first->second;
        if (line.overpack != NoGroup)
            line.overpack = overpacks.emplace(line.overpack, int(overpacks.size()) + 1).first->second;
    }
    // An import always makes a new declaration, so the id can never match and is zeroed.
    record.id = 0;
    // An import gives an unsigned declaration, so when the signature is not kept all five
    // signature fields are cleared.
    if (!keepSignature) {
        record.signatory.clear();
        record.signatoryTitle.clear();
        record.signatoryCompany.clear();
        record.signedAt.clear();
        record.signedOn = {};
    }
    return record;
}

// Turns a line into one " | " joined string, with -1 for each empty optional, so a failed
// comparison shows which field differs.
QString describe(const RecordLine& l)
{
    return QStringList{l.unNumber, l.psn, l.technicalName, l.dgClass, l.subrisk, l.packingGroup,
                       QString::number(l.transportType.value_or(-1)), l.packingInstruction, l.authorization,
                       l.qtyAndPackingType, l.innerIdentifier, l.outerIdentifier, l.singleIdentifier,
                       QString::number(l.innersPerOuter.value_or(-1)), QString::number(l.qtyPerInner.value_or(-1)),
                       QString::number(l.outers.value_or(-1)), l.unit, QString::number(l.allPackedInOne),
                       QString::number(l.allPackedInOnes.value_or(-1)), QString::number(l.overpack), l.overpackDesc,
                       QString::number(l.overpackQty.value_or(-1))}
        .join(QStringLiteral(" | "));
}

// Compares field by field first, so a failure names the field; the final == also covers fields not
// listed here.
void compareRecords(const AirDeclarationRecord& actual, const AirDeclarationRecord& expected)
{
    QCOMPARE(actual.refNumber, expected.refNumber);
    QCOMPARE(actual.waybill, expected.waybill);
    QCOMPARE(actual.departureAirport, expected.departureAirport);
    QCOMPARE(actual.destinationAirport, expected.destinationAirport);
    QCOMPARE(actual.cargoAircraftOnly, expected.cargoAircraftOnly);
    QCOMPARE(actual.handlingInfo, expected.handlingInfo);
    QCOMPARE(actual.emergencyContact, expected.emergencyContact);
    QCOMPARE(actual.emergencyRegistrant, expected.emergencyRegistrant);
    QVERIFY(actual.shipper == expected.shipper);
    QVERIFY(actual.consignee == expected.consignee);
    QCOMPARE(actual.signatory, expected.signatory);
    QCOMPARE(actual.signatoryTitle, expected.signatoryTitle);
    QCOMPARE(actual.signatoryCompany, expected.signatoryCompany);
    QCOMPARE(actual.signedAt, expected.signedAt);
    QCOMPARE(actual.signedOn, expected.signedOn);
    QCOMPARE(actual.lines.size(), expected.lines.size());
    for (size_t i = 0; i < actual.lines.size(); ++i)
        QCOMPARE(describe(actual.lines[i]), describe(expected.lines[i]));
    QVERIFY(actual == expected);
}

// Uses /usr/bin/python3 when it exists, and otherwise leaves the lookup of "python3" to the PATH.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

} // namespace

class TestOneRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<AirDeclarationFixture> f;

    AirDeclaration& d() { return f->declaration(); }
    // The main database of the module, which fillAirReference fills with the air list.
    data::Connection& reference() { return f->installation().module().MainDB(); }

    // A line of the reference entry with its packing columns, as the packing tabs leave them.
    int line(int dgID, const QString& group, const QVariantMap& columns, const QString& technicalName = {})
    {
        // Gives 0 when the reference entry or packing group is not in the list.
        const std::optional<DgChoice> choice = DgChoiceOf(reference(), dgID, group);
        if (!choice)
            return 0;
        // The first callback answers the technical-name question with technicalName; the second
        // answers its question with an empty optional.
        const AddLineResult added = AddLineFromDG(
            d(), *choice, technicalName, [&](const QString&) { return std::optional<QString>(technicalName); },
            [&](const QString&, const QStringList&) { return std::optional<QString>(); });
        data::RecordSet& lines = d().lines();
        // Finds the new row by its sort order, then writes the packing columns in one edit and
        // post.
        if (!lines.locate(AirLineColumn::SortOrder, added.sortOrder))
            return 0;
        lines.edit();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            lines.setValue(it.key(), it.value());
        lines.post();
        return added.sortOrder;
    }

    // Four lines: two in an all-packed-in-one package, which with a battery
    // is in an overpack; a limited-quantity line on its own.
    void buildDeclaration(const QString& waybill = QStringLiteral("014-12345675"))
    {
        // A new fixture on each call, so each data row starts from empty databases.
        f = std::make_unique<AirDeclarationFixture>();
        airref::fillAirReference(reference());
        d().NewDeclaration();
        d().CopyPartyFromRegister(companies::Party::Shipper, f->shipperID(), f->contactOf(f->shipperID()));
        d().CopyPartyFromRegister(companies::Party::Consignee, f->consigneeID(), f->contactOf(f->consigneeID()));
        data::RecordSet& header = d().header();
        header.setValue(AirHeaderColumn::Waybill, waybill);
        header.setValue(AirHeaderColumn::RefNumber, QStringLiteral("PO 4471/B"));
        // Saved first, so the declaration has an id for nextGroupNumber.
        d().Save();
        const int id = d().id();
        // The next free package and overpack numbers for this declaration; the first three lines
        // share the overpack.
        const int package = nextGroupNumber(d().customer(), GroupKind::AllPackedInOne, id);
        const int overpack = nextGroupNumber(d().customer(), GroupKind::Overpack, id);
        const QString apio = QStringLiteral("All packed in one fibreboard box");
        // First package line: 4 inners × 0.5 L with one outer, in both the package and the
        // overpack.
        line(airref::kFlammableLiquidID, QStringLiteral("II"),
             {{AirLineColumn::IATA_TransportTypeID, 2},
              {AirLineColumn::PackingInstruction, QStringLiteral("355")},
              {AirLineColumn::InnerIdentifier, QStringLiteral("IP.1")},
              {AirLineColumn::OuterIdentifier, QStringLiteral("4G")},
              {AirLineColumn::NoOfInnersPerOuter, 4},
              {AirLineColumn::QtyPerInner, 0.5},
              {AirLineColumn::NoOfOuters, 1},
              {AirLineColumn::UnitOfMeasure, QStringLiteral("L")},
              {AirLineColumn::QtyAndPackingType, QStringLiteral("4 Glass x 0.5 L")},
              {AirLineColumn::QtyAndPackingTypeHolder, QStringLiteral("4 Glass x 0.5 L")},
              {AirLineColumn::AllPackedInOne, package},
              {AirLineColumn::NoOfAllPackedInOnes, 2},
              {AirLineColumn::Overpack, overpack},
              {AirLineColumn::OverpackDesc, QStringLiteral("Overpack Used")},
              {AirLineColumn::OverpackQty, 1}},
             QStringLiteral("Toluene, Ethanol"));
        // Second package line: same package and overpack, with no inners or outers of its own.
        line(airref::kEthanolSolutionID, QStringLiteral("III"),
             {{AirLineColumn::IATA_TransportTypeID, 2},
              {AirLineColumn::PackingInstruction, QStringLiteral("355")},
              {AirLineColumn::QtyPerInner, 2.0},
              {AirLineColumn::UnitOfMeasure, QStringLiteral("L")},
              {AirLineColumn::QtyAndPackingType, QStringLiteral("2 L")},
              {AirLineColumn::QtyAndPackingTypeHolder, QStringLiteral("2 L")},
              {AirLineColumn::AllPackedInOne, package},
              {AirLineColumn::NoOfAllPackedInOnes, 2},
              {AirLineColumn::Overpack, overpack},
              {AirLineColumn::OverpackDesc, QStringLiteral("Overpack Used")},
              {AirLineColumn::OverpackQty, 1}});
        // Type 3, the cargo-aircraft-only line: in the overpack but in no package, with a single
        // packaging.
        line(airref::kWetBatteryID, QString(),
             {{AirLineColumn::IATA_TransportTypeID, 3},
              {AirLineColumn::PackingInstruction, QStringLiteral("870")},
              {AirLineColumn::SingleIdentifier, QStringLiteral("4H2")},
              {AirLineColumn::QtyPerInner, 25.0},
              {AirLineColumn::NoOfOuters, 1},
              {AirLineColumn::UnitOfMeasure, QStringLiteral("kg G")},
              {AirLineColumn::AuthorizationColumn, QStringLiteral("A51")},
              {AirLineColumn::QtyAndPackingType, QStringLiteral("1 Plastic box x 25 kg G")},
              {AirLineColumn::QtyAndPackingTypeHolder, QStringLiteral("1 Plastic box x 25 kg G")},
              {AirLineColumn::Overpack, overpack},
              {AirLineColumn::OverpackDesc, QStringLiteral("Overpack Used")},
              {AirLineColumn::OverpackQty, 1}});
        // Type 1 limited-quantity line: 3 outers × 2 inners × 0.5 L, in no group.
        line(airref::kFlammableLiquidID, QStringLiteral("II"),
             {{AirLineColumn::IATA_TransportTypeID, 1},
              {AirLineColumn::PackingInstruction, QStringLiteral("Y341")},
              {AirLineColumn::InnerIdentifier, QStringLiteral("IP.1")},
              {AirLineColumn::OuterIdentifier, QStringLiteral("4G")},
              {AirLineColumn::NoOfInnersPerOuter, 2},
              {AirLineColumn::QtyPerInner, 0.5},
              {AirLineColumn::NoOfOuters, 3},
              {AirLineColumn::UnitOfMeasure, QStringLiteral("L")},
              {AirLineColumn::QtyAndPackingType, QStringLiteral("3 Fibreboard boxes x 2 Glass x 0.5 L")},
              {AirLineColumn::QtyAndPackingTypeHolder, QStringLiteral("3 Fibreboard boxes x 2 Glass x 0.5 L")}},
             QStringLiteral("Xylene"));
        // The place of signing is stored before Sign is called.
        d().header().edit();
        d().header().setValue(AirHeaderColumn::SignedAt, QStringLiteral("Montreal"));
        d().Save();
        // Sign returns whether signing succeeded; the rest of the test needs a signed declaration.
        QVERIFY(d().Sign(QDate(2026, 12, 14)));
        // Signing fills the emergency number from the settings; the clerk types the one to print.
        d().header().edit();
        d().header().setValue(AirHeaderColumn::EmergencyContactInfo, QStringLiteral("24h: CANUTEC 1-888-226-8832"));
        d().header().setValue(AirHeaderColumn::EmergencyRegistrant, QStringLiteral("Northern Chemicals, contract 4471"));
        d().Save();
    }

private Q_SLOTS:
    // An air waybill number, and a document number the model has no number for.
    void roundTrip_data()
    {
        // Holds the waybill column; documentFitsTheOntology expects a waybill with a blank to be
        // written under otherIdentifiers instead of waybillNumber.
        QTest::addColumn<QString>("waybill");
        QTest::newRow("air waybill") << QStringLiteral("014-12345675");
        QTest::newRow("other document") << QStringLiteral("CLONED BY ADMIN");
    }
    void roundTrip()
    {
        QFETCH(QString, waybill);
        buildDeclaration(waybill);
        // The declaration as read from the database, the baseline for both comparisons.
        const AirDeclarationRecord original = ReadAirDeclarationRecord(d());
        QCOMPARE(original.lines.size(), size_t(4));
        QVERIFY(!original.signatory.isEmpty());
        QVERIFY(!original.emergencyContact.isEmpty());
        const QByteArray document = ExportOneRecord(d());

        // The document holds what the declaration holds, signature included.
        compareRecords(comparable(ReadOneRecordDocument(document), true), comparable(original, true));

        // Read back: a new unsigned declaration, equal in every other field.
        const int id = ImportOneRecord(d(), document);
        // Importing stores a new declaration and leaves d() on it.
        QVERIFY(id != original.id);
        QCOMPARE(d().id(), id);
        QVERIFY(!d().IsSigned());
        compareRecords(comparable(ReadAirDeclarationRecord(d()), false), comparable(original, false));
        // Each line chosen from the air list as a typed one is.
        QCOMPARE(d().lines().valueAt(0, AirLineColumn::DGRegID).toInt(), airref::kFlammableLiquidID);
        // Row 2 is the battery line, the third line built.
        QCOMPARE(d().lines().valueAt(2, AirLineColumn::DGRegID).toInt(), airref::kWetBatteryID);
    }

    // Every class and property the document uses, against the ontology.
    void documentFitsTheOntology_data() { roundTrip_data(); }
    // Writes the export to a temporary file and runs the check script on the ontology directory
    // and that file; the script must exit with 0 and its output must name each class and property
    // listed below.
    void documentFitsTheOntology()
    {
        QFETCH(QString, waybill);
        buildDeclaration(waybill);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("declaration.jsonld"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ExportOneRecord(d()));
        file.close();
        QProcess check;
        check.start(python(), {test::testsPath(QStringLiteral("air/check_one_record.py")),
                               test::sourcePath(QStringLiteral("data/one-record")), path});
        // Waits up to 120000 ms, two minutes.
        QVERIFY(check.waitForFinished(120000));
        const QString out = QString::fromUtf8(check.readAllStandardOutput());
        // On failure, the script's standard error is shown as the message.
        QVERIFY2(check.exitCode() == 0, qPrintable(QString::fromUtf8(check.readAllStandardError())));
        for (const char* used : {"DgDeclaration", "PieceDg", "ItemDg", "ProductDg", "Party", "Waybill", "Value"})
            QVERIFY2(out.contains(QStringLiteral("class https://onerecord.iata.org/ns/cargo#") + QLatin1String(used)),
                     used);
        for (const char* used : {"allPackedInOneIndicator", "overpackIndicator", "packingInstructionNumber",
                                 "declarationDate", "declarationPlace", "unit", "emergencyContact",
                                 waybill.contains(QLatin1Char(' ')) ? "otherIdentifiers" : "waybillNumber"})
            QVERIFY2(out.contains(QStringLiteral("property https://onerecord.iata.org/ns/cargo#") + QLatin1String(used)),
                     used);
    }

    void unsignedIsNotExported()
    {
        buildDeclaration();
        // Unsigns the built declaration, so exporting it must throw a RuleError whose message is
        // kExportUnsigned with the declaration's id.
        QVERIFY(d().Unsign());
        try {
            ExportOneRecord(d());
            QFAIL("an unsigned declaration was exported");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), kExportUnsigned.arg(d().id()));
        }
    }

    // A document the rules refuse anywhere stores nothing.
    void refusedDocuments_data()
    {
        // Each row replaces every occurrence of from with to in the exported document, and the
        // error message must contain message, ignoring case.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        // The wet battery's UN number, followed by its closing quote, is changed to one that is
        // not in the list; it is the third line.
        QTest::newRow("unknown UN number") << QByteArray("2794\"") << QByteArray("9999\"")
                                           << QStringLiteral("Line 3: the air list holds no dangerous good with the UN number");
        QTest::newRow("class not the list's") << QByteArray("\"cargo:hazardClassificationId\": \"8\"")
                                              << QByteArray("\"cargo:hazardClassificationId\": \"3\"")
                                              << QStringLiteral("the class \"3\", the air list \"8\"");
        // The battery line's 25 becomes -25.
        QTest::newRow("quantity below zero") << QByteArray("\"@value\": 25")
                                             << QByteArray("\"@value\": -25")
                                             << QStringLiteral("line 3");
        QTest::newRow("no declaration") << QByteArray("cargo:DgDeclaration") << QByteArray("cargo:Booking")
                                        << QStringLiteral("it holds no DgDeclaration");
        // Every "{" becomes "[[", so the text is no longer valid JSON.
        QTest::newRow("not JSON") << QByteArray("{") << QByteArray("[[")
                                  << QStringLiteral("the JSON cannot be read");
    }
    void refusedDocuments()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        buildDeclaration();
        QByteArray document = ExportOneRecord(d());
        // The pattern must be in the export, or the replacement would change nothing.
        QVERIFY2(document.contains(from), from.constData());
        document.replace(from, to);
        // Header and line counts before the import; both must be the same after a refused import.
        const int before = d().customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt();
        const int lines = d().customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt();
        try {
            ImportOneRecord(d(), document);
            QFAIL("the document was imported");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(message, Qt::CaseInsensitive), qPrintable(error.message()));
        }
        // Nothing from the refused document stays in the database: neither a header nor a line.
        QCOMPARE(d().customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt(), before);
        QCOMPARE(d().customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt(), lines);
    }
};

VANTREL_TEST(TestOneRecord)
#include "tst_one_record.moc"
