// The air declaration record: numbering, posting rules, parties, deleting,
// cloning, signing and the automatic handling information.

#include "core/air/air_declaration.h"
#include "core/air/handling_info.h"
#include "air_declaration_fixture.h"
#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "postgres_fixture.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;

namespace {

// Builds the field map for one dangerous-goods line by writing UN_Number, a PSN made from the UN
// number and DGClass into the extra fields, so these three keys override any of the same name in
// more. For example, dgLine("UN1203", "3") gives UN_Number UN1203, PSN "Test substance UN1203" and
// DGClass 3.
QVariantMap dgLine(const QString& un, const QString& dgClass, QVariantMap more = {})
{
    more.insert(QStringLiteral("UN_Number"), un);
    more.insert(QStringLiteral("PSN"), QStringLiteral("Test substance ") + un);
    more.insert(QStringLiteral("DGClass"), dgClass);
    return more;
}

// Runs a scalar query and reads the result as an int, so COUNT(*) results can be compared
// directly. A null or non-numeric result reads as 0 through QVariant::toInt.
int count(data::Connection& c, const QString& sql, const QVariantList& values = {})
{
    return c.scalar(sql, values).toInt();
}

} // namespace

// Most slots build their own AirDeclarationFixture, so no state carries over between them. Each
// slot ending in _data supplies rows to the slot of the same name without the suffix, as QTest
// pairs them.
class TestAirDeclaration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new declaration stays unsaved, with id 0 and its header in Insert, until its first line is
    // added. Adding that line posts the header, links the line to it and starts the sort order at
    // 1.
    void newDeclarationIsNumberedByItsFirstLine()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        QCOMPARE(d.id(), 0);
        QCOMPARE(d.header().state(), data::RecordState::Insert);
        // addLine returns the SortOrder given to the new line.
        const int sortOrder = f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3")));
        QVERIFY(d.id() > 0);
        QCOMPARE(d.header().state(), data::RecordState::Browse);
        // After the first line's post, the stored header has CAO 0 and UpdatedBy 1.
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT CAO FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toInt(), 0);
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT UpdatedBy FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toInt(), 1);
        QCOMPARE(sortOrder, 1);
        QCOMPARE(d.lines().recordCount(), 1);
        QCOMPARE(d.lines().value(QStringLiteral("ShipDecIATA_ID")).toInt(), d.id());
        // A line added without AllPackedInOne ends up in no group and is not approved.
        QCOMPARE(d.lines().value(QStringLiteral("AllPackedInOne")).toInt(), NoGroup);
        QCOMPARE(d.lines().value(QStringLiteral("Approved")).toInt(), 0);
        QCOMPARE(f.addLine(dgLine(QStringLiteral("UN1993"), QStringLiteral("3"))), 2);

        // A second declaration is numbered on its own.
        const int first = d.id();
        // Starting another declaration resets the numbering: its first line is again SortOrder 1,
        // while its id is larger than the first one's.
        d.NewDeclaration();
        f.addLine(dgLine(QStringLiteral("UN1263"), QStringLiteral("3")));
        QVERIFY(d.id() > first);
        QCOMPARE(d.lines().value(QStringLiteral("SortOrder")).toInt(), 1);
    }

    void lineWithoutDeclarationIsRefused()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        // The lines are opened on DetailID 0 while no header has been started. Appending must
        // therefore throw RuleError with kNoHeaderForLine, and nothing may reach the detail table.
        d.lines().open(QVariantMap{{QStringLiteral("DetailID"), 0}});
        try {
            d.lines().append();
            QFAIL("a line needs a declaration");
        } catch (const RuleError& e) {
            QCOMPARE(e.message(), kNoHeaderForLine);
        }
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")), 0);
    }

    void limitedQuantityAuthorization_data()
    {
        // Each row pairs an authorization text and a transport type with the text
        // AuthorizationForType should return. A type of 0 in a row stands for no type at all.
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // The rows show the rule. Type 1 puts "Limited Quantity " in front exactly once, finding
        // the phrase in any case and position. Type 2 strips the phrase, and so does a missing
        // type, which leaves an empty string when nothing else remains.
        QTest::newRow("type 1 gets it in front") << "A81 " << 1 << "Limited Quantity A81 ";
        QTest::newRow("not twice") << "Limited Quantity A81 " << 1 << "Limited Quantity A81 ";
        QTest::newRow("any case, anywhere") << "A81 limited quantity " << 1 << "Limited Quantity A81 ";
        QTest::newRow("type 2 loses it") << "Limited Quantity A81 " << 2 << "A81 ";
        QTest::newRow("no type") << "Limited Quantity " << 0 << "";
    }
    void limitedQuantityAuthorization()
    {
        QFETCH(QString, authorization);
        QFETCH(int, type);
        QFETCH(QString, expected);
        // Type 0 is passed as std::nullopt, so the "no type" row tests the empty optional rather
        // than a type whose value is 0.
        QCOMPARE(AuthorizationForType(authorization, type ? std::optional<int>(type) : std::nullopt), expected);
    }

    // The limited-quantity rule is applied on each post of a line, not only on insert. An
    // unrelated edit keeps the prefix, and changing the transport type to 2 removes it.
    void limitedQuantityRuleRunsAtEveryLinePost()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(dgLine(QStringLiteral("UN1266"), QStringLiteral("3"),
                         {{QStringLiteral("IATA_TransportTypeID"), 1}, {QStringLiteral("AuthorizationColumn"), "A81 "}}));
        // Reads the column straight from the database, so each check sees what post wrote rather
        // than the in-memory record.
        const auto stored = [&] {
            return f.customer().scalar(QStringLiteral("SELECT AuthorizationColumn FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                                       {d.id()}).toString();
        };
        QCOMPARE(stored(), QStringLiteral("Limited Quantity A81 "));
        d.lines().edit();
        d.lines().setValue(QStringLiteral("QtyPerInner"), 1.0);
        d.lines().post();
        QCOMPARE(stored(), QStringLiteral("Limited Quantity A81 "));
        d.lines().edit();
        d.lines().setValue(QStringLiteral("IATA_TransportTypeID"), 2);
        d.lines().post();
        QCOMPARE(stored(), QStringLiteral("A81 "));
    }

    void composePartyBlock_data()
    {
        QTest::addColumn<QStringList>("fields");   // company, name, phone, a1, a2, city, region, country, postal
        QTest::addColumn<QString>("expected");
        // The expected blocks show the layout. The company comes first, trimmed. Next come the
        // address lines joined by ", ", then city, region, postal code and country separated by
        // two spaces, then "Attn: " with the contact and ", Ph. " with the phone. Empty parts drop
        // out of their line, but the CRLF breaks stay.
        QTest::newRow("no second address, region or phone")
            << QStringList{"Acme", "Jo Bloggs", "", "1 Main St", "", "Springfield", "", "USA", "12345"}
            << "Acme\r\n1 Main St\r\nSpringfield  12345  USA\r\nAttn: Jo Bloggs";
        QTest::newRow("everything")
            << QStringList{" Acme ", "Jo", "555-1234", "1 Main St", "Suite 2", "Springfield", "IL", "USA", "12345"}
            << "Acme\r\n1 Main St, Suite 2\r\nSpringfield  IL  12345  USA\r\nAttn: Jo, Ph. 555-1234";
        QTest::newRow("phone only, empty lines stay")
            << QStringList{"Acme", "", "555", "", "", "", "", "", ""} << "Acme\r\n\r\n\r\nPh. 555";
    }
    void composePartyBlock()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // The nine list entries map to PartyFields in the order given by the column comment:
        // company, name, phone, address 1, address 2, city, region, country, postal code.
        const companies::PartyFields p{fields[0], fields[1], fields[2], fields[3], fields[4],
                                       fields[5], fields[6], fields[7], fields[8]};
        // A default PartyPrefixes yields the "Attn:" and "Ph." labels. The second call shows that
        // custom prefixes replace only those two labels and leave the rest of the block unchanged.
        QCOMPARE(companies::ComposePartyBlock(p, {}), expected);
        companies::PartyPrefixes other;
        other.contact = QStringLiteral("Contact:");
        other.phone = QStringLiteral("Tel.");
        QCOMPARE(companies::ComposePartyBlock(p, other),
                 QString(expected).replace(QStringLiteral("Attn:"), QStringLiteral("Contact:"))
                     .replace(QStringLiteral("Ph."), QStringLiteral("Tel.")));
    }

    // With displayConsigneeContactInfo on, copying the consignee also fills ConsigneeContactInfo
    // from the register. Together, the two copies also fill the departure and destination airports
    // in the header.
    void partiesComeFromTheRegister()
    {
        AirSettings settings;
        settings.displayConsigneeContactInfo = true;
        AirDeclarationFixture f(settings);
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.CopyPartyFromRegister(Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        QCOMPARE(d.header().value(QStringLiteral("DepartureAirport")).toString(), QStringLiteral("YUL"));
        QCOMPARE(d.header().value(QStringLiteral("DestinationAirport")).toString(), QStringLiteral("DUB"));
        QCOMPARE(d.header().value(QStringLiteral("ConsigneeContactInfo")).toString(), QStringLiteral("24h: +353 1 555 0100"));
        // The stored Shipper and Consignee columns hold the register data in the ComposePartyBlock
        // layout. The consignee has no region, so that part drops out of its city line.
        d.Save();
        QVERIFY(d.id() > 0);
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT Shipper FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString(),
                 QStringLiteral("Northern Chemicals\r\n12 Quai Street\r\nMontreal  QC  H2X 1Y4  Canada\r\nAttn: Shipping"));
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT Consignee FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString(),
                 QStringLiteral("O'Brien Labs\r\n4 Harbour Road, Unit 7\r\nDublin  Ireland\r\nAttn: Receiving"));

        // Opening it again finds both copies current: no message.
        f.prompter().clear();
        d.LoadDeclaration(d.id());
        QVERIFY(f.prompter().messages().empty());
    }

    // An unlocked party's edited address and phone are written back to the register entity and
    // contact on save. The composed Shipper block is also rebuilt from the new address.
    void unlockedPartyIsWrittenBackToTheRegister()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.Save();
        d.SetPartyUnlocked(Party::Shipper, true);
        d.header().edit();
        d.header().setValue(QStringLiteral("ShipperAddress1"), QStringLiteral("14 Quai Street"));
        d.header().setValue(QStringLiteral("ShipperPhone"), QStringLiteral("514-555-0199"));
        d.Save();
        // Save resets the unlock, so the next edit in this test happens on a locked party.
        QVERIFY(!d.PartyUnlocked(Party::Shipper));
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT Address1 FROM Entity WHERE ID = ?"), {f.shipperID()}).toString(),
                 QStringLiteral("14 Quai Street"));
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT Phone FROM EntityContact WHERE ID = ?"),
                                     {f.contactOf(f.shipperID())}).toString(),
                 QStringLiteral("514-555-0199"));
        QVERIFY(d.header().value(QStringLiteral("Shipper")).toString().contains(QStringLiteral("14 Quai Street")));

        // A locked party's typed change stays on the declaration only.
        d.header().edit();
        d.header().setValue(QStringLiteral("ShipperCity"), QStringLiteral("Laval"));
        d.Save();
        // The entity keeps its registered city, because the party was locked when the city was
        // changed.
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT City FROM Entity WHERE ID = ?"), {f.shipperID()}).toString(),
                 QStringLiteral("Montreal"));
    }

    // On load, each copied party is compared with the register. The consignee's city is changed
    // directly in the database to create one mismatch.
    void changedRegisterIsReportedOnOpening()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.CopyPartyFromRegister(Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        d.Save();
        const int id = d.id();
        f.customer().exec(QStringLiteral("UPDATE Entity SET City = 'Cork' WHERE ID = ?"), {f.consigneeID()});
        f.prompter().clear();
        d.LoadDeclaration(id);
        // Only the consignee differs and the shipper still matches, so exactly one message
        // appears.
        QCOMPARE(f.prompter().messages().size(), size_t(1));
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("The Consignee address on this declaration does not match")));

        // A contact no longer in the register is not compared.
        f.customer().exec(QStringLiteral("DELETE FROM EntityContact WHERE EntityID = ?"), {f.consigneeID()});
        f.prompter().clear();
        d.LoadDeclaration(id);
        // The city in the register still differs, yet no message appears once the consignee's
        // contacts are gone.
        QVERIFY(f.prompter().messages().empty());
    }

    void loadingAMissingDeclarationKeepsTheOpenOne()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3")));
        const int id = d.id();
        // Loading an id that no row has throws RuleError and leaves the open declaration and its
        // one line loaded. Here id + 100 is simply an id that does not exist.
        QVERIFY_THROWS_EXCEPTION(RuleError, d.LoadDeclaration(id + 100));
        QCOMPARE(d.id(), id);
        QCOMPARE(d.lines().recordCount(), 1);
    }

    void deletingTheDeclarationTakesItsLinesAndMarks()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3"), {{QStringLiteral("Overpack"), 1}}));
        const int id = d.id();
        // The overpack number row is inserted directly, so the test can show that deletion also
        // clears rows keyed by ShipDecIATA_ID outside the detail table.
        f.customer().exec(QStringLiteral("INSERT INTO OverpackNumbers (ShipDecIATA_ID, OverPack, OverpackNo) VALUES (?, 1, '5')"), {id});

        // The prompter is given its answer before the call. The question offers No as the default
        // and carries the caption checked below.
        f.prompter().answer(MessageButton::No);
        QVERIFY(!d.DeleteCurrentDeclaration());
        QCOMPARE(f.prompter().last().defaultButton, MessageButton::No);
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Delete Current Shipper's Dec."));
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")), 1);

        f.prompter().answer(MessageButton::Yes);
        // Answering Yes removes the header, its lines and its overpack numbers, then leaves a new
        // declaration open.
        QVERIFY(d.DeleteCurrentDeclaration());
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")), 0);
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")), 0);
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers")), 0);
        QCOMPARE(d.header().state(), data::RecordState::Insert);   // a new declaration is started
    }

    void deletingLinesReleasesTheirGroups()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        // Three lines share package group 1 with the same packing texts, and two further lines
        // share overpack 2.
        const QVariantMap grouped{{QStringLiteral("AllPackedInOne"), 1},
                                  {QStringLiteral("QtyAndPackingType"), "1 Fibreboard box x 3 L"},
                                  {QStringLiteral("QtyAndPackingTypeHolder"), "1 L"}};
        const int first = f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3"), grouped));
        f.addLine(dgLine(QStringLiteral("UN1993"), QStringLiteral("3"), grouped));
        f.addLine(dgLine(QStringLiteral("UN1263"), QStringLiteral("3"), grouped));
        const int inOverpack = f.addLine(dgLine(QStringLiteral("UN1090"), QStringLiteral("3"), {{QStringLiteral("Overpack"), 2}}));
        f.addLine(dgLine(QStringLiteral("UN1170"), QStringLiteral("3"), {{QStringLiteral("Overpack"), 2}}));

        f.prompter().answer(MessageButton::Yes);
        // Deletes the first grouped line and the first overpack line by sort order. This leaves
        // two former package members and one former overpack member.
        QVERIFY(d.DeleteLines({first, inOverpack}));
        // The prompt wording depends on the count: two rows get this multi-row text, while a
        // single row below gets "Delete the selected row?".
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("You have selected 2 rows for deletion. If the rows\r\n")));
        const int id = d.id();
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {id}), 3);
        // All three surviving lines show 32767 in both AllPackedInOne and Overpack, so the
        // remaining members of both groups have been released.
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                                    "AND AllPackedInOne = 32767 AND Overpack = 32767"), {id}), 3);
        // The two former package members lose QtyAndPackingType but keep QtyAndPackingTypeHolder.
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                                    "AND QtyAndPackingType IS NULL AND QtyAndPackingTypeHolder = '1 L'"), {id}), 2);
        QCOMPARE(d.lines().recordCount(), 3);

        f.prompter().answer(MessageButton::No);
        // Answering No to the single-row question returns false and keeps all three lines.
        QVERIFY(!d.DeleteLines({d.lines().value(QStringLiteral("SortOrder")).toInt()}));
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("Delete the selected row?")));
        QCOMPARE(d.lines().recordCount(), 3);
    }

    // A clone copies the parties and lines but empties the reference fields, the signature fields
    // and the consignee contact info, and replaces the waybill.
    void cloneCopiesAllButReferencesAndSignature()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.header().setValue(QStringLiteral("Waybill"), QStringLiteral("014-12345675"));
        d.header().setValue(QStringLiteral("RefNumber"), QStringLiteral("PO 77"));
        d.header().setValue(QStringLiteral("AddRefInfo"), QStringLiteral("rush"));
        d.header().setValue(QStringLiteral("CustRef"), QStringLiteral("C-1"));
        d.header().setValue(QStringLiteral("VTLNumber"), 42);
        d.header().setValue(QStringLiteral("ConsigneeContactInfo"), QStringLiteral("call first"));
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3"),
                         {{QStringLiteral("IATA_TransportTypeID"), 3}, {QStringLiteral("QtyAndPackingType"), "1 Steel drum x 60 L"}}));
        f.addLine(dgLine(QStringLiteral("UN1993"), QStringLiteral("3")));
        // Signing first fills the signature fields, so the checks below show that the clone clears
        // them.
        QVERIFY(d.Sign());
        const int original = d.id();

        // After the clear, the first message is the CAO transport type warning, given here for a
        // declaration with a line of IATA_TransportTypeID 3.
        f.prompter().clear();
        const int copy = d.CloneCurrentDeclaration();
        // The clone is stored under a new, larger id and becomes the open declaration.
        QVERIFY(copy > original);
        QCOMPARE(d.id(), copy);
        QCOMPARE(f.prompter().messages().front().text, QStringLiteral("The declaration you are cloning contains a CAO Transport Type."));
        QCOMPARE(f.prompter().messages().front().caption, QStringLiteral("Warning"));
        const data::RecordSet& h = d.header();
        QCOMPARE(h.value(QStringLiteral("Waybill")).toString(), QStringLiteral("CLONED BY ADMIN"));
        // Each listed field counts as cleared if it is either null or an empty string. The field
        // name serves as the failure message.
        for (const char* blank : {"RefNumber", "AddRefInfo", "CustRef", "VTLNumber", "Signatory", "SignatoryTitle",
                                  "SignedAt", "SignedOn", "ConsigneeContactInfo"})
            QVERIFY2(h.isNull(QLatin1String(blank)) || h.value(QLatin1String(blank)).toString().isEmpty(), blank);
        QCOMPARE(h.value(QStringLiteral("ShipperCompany")).toString(), QStringLiteral("Northern Chemicals"));
        // The clone's Shipper block equals the block stored on the original.
        QCOMPARE(h.value(QStringLiteral("Shipper")).toString(),
                 f.customer().scalar(QStringLiteral("SELECT Shipper FROM ShipDecIATA WHERE ID = ?"), {original}).toString());
        QCOMPARE(d.lines().recordCount(), 2);
        // Exactly one of the clone's lines keeps the packing text and transport type 3, so line
        // fields survive the copy.
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                                    "AND QtyAndPackingType = '1 Steel drum x 60 L' AND IATA_TransportTypeID = 3"),
                       {copy}),
                 1);
    }

    // Cloning is refused in two cases: a saved declaration with no lines, and a declaration with
    // unsaved header edits. Each refusal returns 0 with its own message.
    void cloneNeedsASavedDeclarationWithLines()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.Save();
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("The clone operation cannot proceed")));
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3")));
        d.header().edit();
        d.header().setValue(QStringLiteral("Waybill"), QStringLiteral("typed"));
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("This shipper's declaration has been modified, but not saved.")));
        // Only the original header exists, so neither refused clone wrote a row.
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")), 1);
    }

    void signing_data()
    {
        // The stored value is the SignedOn offset in days from the test's fixed day, with 999
        // leaving SignedOn null. The expected value is the offset Sign should leave. An empty or
        // past date becomes the signing day, and a later date is kept: -1 becomes 0, while 3 stays
        // 3.
        QTest::addColumn<int>("storedDaysFromToday");   // 999: none
        QTest::addColumn<int>("expectedDaysFromToday");
        QTest::newRow("unsigned") << 999 << 0;
        QTest::newRow("yesterday becomes today") << -1 << 0;
        QTest::newRow("a later date stays") << 3 << 3;
    }
    void signing()
    {
        QFETCH(int, storedDaysFromToday);
        QFETCH(int, expectedDaysFromToday);
        // With emergency contact display on, signing also stores emergencyContactInfo in the
        // header's EmergencyContactInfo column.
        AirSettings settings;
        settings.displayEmergencyContactInfo = true;
        settings.emergencyContactInfo = QStringLiteral("CANUTEC 613-996-6666");
        AirDeclarationFixture f(settings);
        AirDeclaration& d = f.declaration();
        const QDate today(2026, 12, 12);
        d.NewDeclaration();
        if (storedDaysFromToday != 999)
            d.header().setValue(QStringLiteral("SignedOn"), today.addDays(storedDaysFromToday));
        d.Save();
        // Sign is given the day explicitly, so the result does not depend on the clock. Afterwards
        // the header is posted and back in Browse.
        QVERIFY(d.Sign(today));
        QCOMPARE(d.header().state(), data::RecordState::Browse);
        QCOMPARE(d.header().value(QStringLiteral("SignedOn")).toDate(), today.addDays(expectedDaysFromToday));
        // SignatoryText joins signatory and title with "/", and SignedAt is filled too. The name,
        // title and place come from the fixture's setup.
        QCOMPARE(d.SignatoryText(), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(d.header().value(QStringLiteral("SignedAt")).toString(), QStringLiteral("Montreal"));
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT EmergencyContactInfo FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString(),
                 QStringLiteral("CANUTEC 613-996-6666"));
    }

    void signingNeedsTheSignerPermission()
    {
        AirDeclarationFixture f;
        // A user holding only upIATA_Shipper lacks signing rights. Sign returns false, shows the
        // rights message and leaves Signatory null.
        f.user().Permissions = {security::upIATA_Shipper};
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.Save();
        QVERIFY(!d.Sign());
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("You do not have signing rights.")));
        QVERIFY(d.header().isNull(QStringLiteral("Signatory")));
    }

    void typedSignatory_data()
    {
        // The typed text splits at the first "/": the left part becomes the signatory and the rest
        // the title. With no slash, the title becomes empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signatory");
        QTest::addColumn<QString>("title");
        QTest::newRow("name and title") << "Ann Lee/Manager" << "Ann Lee" << "Manager";
        QTest::newRow("name only empties the title") << "Ann Lee" << "Ann Lee" << "";
        QTest::newRow("first slash splits") << "A/B/C" << "A" << "B/C";
    }
    void typedSignatory()
    {
        QFETCH(QString, typed);
        QFETCH(QString, signatory);
        QFETCH(QString, title);
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        // An earlier title is set, so the name-only row proves that the title is cleared rather
        // than left in place.
        d.header().setValue(QStringLiteral("SignatoryTitle"), QStringLiteral("old"));
        d.SetSignatoryText(typed);
        // The header was never saved before SetSignatoryText, yet the values read back from the
        // database, so the call stores the header as well.
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT Signatory FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString(), signatory);
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT SignatoryTitle FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString(), title);
    }

    // Fixed sentences are appended to the typed AddHandlingInfo according to the lines: the
    // prior-arrangements sentence for the 6.2 lines here, and the A51 sentence for a line with
    // batteries. Deleting lines removes any sentence that no remaining line needs.
    void handlingInformationFollowsTheLines()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.header().setValue(QStringLiteral("AddHandlingInfo"), QStringLiteral("Keep upright."));
        const int infectious = f.addLine(dgLine(QStringLiteral("UN3373"), QStringLiteral("6.2")));
        const auto info = [&] {
            return f.customer().scalar(QStringLiteral("SELECT AddHandlingInfo FROM ShipDecIATA WHERE ID = ?"), {d.id()}).toString();
        };
        // The typed text and the appended sentence are joined by one space.
        QCOMPARE(info(), QStringLiteral("Keep upright. ") + PriorArrangementsSentence());
        f.addLine(dgLine(QStringLiteral("UN2814"), QStringLiteral("6.2")));
        // A second line of the same kind does not add the sentence again.
        QCOMPARE(info().count(PriorArrangementsSentence()), 1);
        const int battery = f.addLine(dgLine(QStringLiteral("UN2794"), QStringLiteral("8"), {{QStringLiteral("NoOfAC_Batteries"), 1}}));
        QVERIFY(info().endsWith(A51BatterySentence()));

        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteLines({infectious, battery}));
        // UN2814 remains, so the prior-arrangements sentence stays, while the battery sentence
        // goes with its line.
        QVERIFY(info().contains(PriorArrangementsSentence().trimmed()));   // UN2814 is still there
        QVERIFY(!info().contains(A51BatterySentence()));
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteLines({d.lines().value(QStringLiteral("SortOrder")).toInt()}));
        // Once the last 6.2 line is deleted, only the typed text remains, with no trailing space.
        QCOMPARE(info(), QStringLiteral("Keep upright."));
    }

    // MaxTransportType is empty while there are no lines, and otherwise the largest
    // IATA_TransportTypeID among the lines: 2 after the first line, 3 after the second.
    void shipmentTypeIsTheHighestTransportType()
    {
        AirDeclarationFixture f;
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.Save();
        QVERIFY(!d.MaxTransportType());
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("3"), {{QStringLiteral("IATA_TransportTypeID"), 2}}));
        QCOMPARE(d.MaxTransportType(), 2);
        f.addLine(dgLine(QStringLiteral("UN1993"), QStringLiteral("3"), {{QStringLiteral("IATA_TransportTypeID"), 3}}));
        QCOMPARE(d.MaxTransportType(), 3);
    }

    void postgresWalk()
    {
        // Runs the main flow against a PostgreSQL server, guarded by VANTREL_REQUIRE_POSTGRES.
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        AirDeclarationFixture f(server);
        AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        // Instruction identifiers and classes of the public reference data fit.
        f.addLine(dgLine(QStringLiteral("UN1203"), QStringLiteral("Comb liq"),
                         {{QStringLiteral("PAX_PI"), "173.202"}, {QStringLiteral("IATA_TransportTypeID"), 3},
                          {QStringLiteral("AllPackedInOne"), 1}}));
        f.addLine(dgLine(QStringLiteral("UN3373"), QStringLiteral("6.2"), {{QStringLiteral("AllPackedInOne"), 1}}));
        QVERIFY(d.header().value(QStringLiteral("AddHandlingInfo")).toString().contains(PriorArrangementsSentence()));
        QVERIFY(d.Sign());
        // The clone becomes the open declaration, so the line deletion that follows acts on the
        // copy.
        const int copy = d.CloneCurrentDeclaration();
        QVERIFY(copy > 0);
        QCOMPARE(d.lines().recordCount(), 2);
        f.prompter().answer(MessageButton::Yes);
        // Deleting one of the copy's two grouped lines releases the other from package group 1.
        QVERIFY(d.DeleteLines({d.lines().value(QStringLiteral("SortOrder")).toInt()}));
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                                    "AND AllPackedInOne = 32767"), {copy}), 1);
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteCurrentDeclaration());
        // Deleting the copy leaves only the original header.
        QCOMPARE(count(f.customer(), QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")), 1);
    }
};

VANTREL_TEST(TestAirDeclaration)
#include "tst_air_declaration.moc"
