// The FedEx waybill of an air declaration: made and refreshed from the
// declaration, the tick-box groups, the commodity lines and their declared
// value, the number written back, the settings of the shipper page.

#include "fedex_fixture.h"
#include "test_registry.h"

#include "core/base/errors.h"
#include "core/fedex/waybill_flags.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

// Turns each change into "column=value", writing an invalid QVariant as "column=NULL". The changes
// keep the order in which ColumnValues yields them, so QCOMPARE checks both the values and their
// order. For example, a change of FedExDomOtherDesc to an invalid value reads
// "FedExDomOtherDesc=NULL".
QStringList changedColumns(const fedex::ColumnValues& changes)
{
    QStringList columns;
    for (const auto& [column, value] : changes)
        columns << column + QLatin1Char('=') + (value.isValid() ? value.toString() : QStringLiteral("NULL"));
    return columns;
}

} // namespace

class TestFedExWaybill : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the form, the flag column clicked and its new state, and the exact changes
    // expected. Ticking a service clears the rest of its group. Clearing an Other or dry ice sets
    // its texts to NULL. FedExPackBox clears a different group on each form. SH_CAO belongs to no
    // group.
    void flagClicks_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("expected");
        // Ticking FedEx2Day also clears FedExDomOther, and so sets FedExDomOtherDesc to NULL in
        // the same change set.
        QTest::newRow("2Day clears the other domestic services and Other's text")
            << true << "FedEx2Day" << true
            << QStringList{"FedEx2Day=1", "FedExDomPriority=0", "FedExDomFirst=0", "FedExDomOther=0", "FedExDomOtherDesc=NULL"};
        QTest::newRow("clearing Other empties its text") << true << "FedExDomOther" << false
                                                         << QStringList{"FedExDomOther=0", "FedExDomOtherDesc=NULL"};
        QTest::newRow("FedEx Box on the domestic form")
            << true << "FedExPackBox" << true
            << QStringList{"FedExPackBox=1", "FedExDomEnvelope=0", "FedExDomPak=0", "FedExPackTube=0", "FedExDomOther1=0"};
        QTest::newRow("FedEx Box on the international form")
            << false << "FedExPackBox" << true
            << QStringList{"FedExPackBox=1", "FedExPackEnvelope=0", "FedExPackPak=0", "FedExPackTube=0",
                           "FedExPack10kgBox=0", "FedExPack25kgBox=0", "FedExPackOther=0", "FedExPackOtherDesc=NULL"};
        QTest::newRow("clearing dry ice empties packages and weight")
            << false << "SH_DryIce" << false << QStringList{"SH_DryIce=0", "SH_PG9Qty=NULL", "SH_PG9Weight=NULL"};
        QTest::newRow("cargo aircraft only stands alone") << true << "SH_CAO" << true << QStringList{"SH_CAO=1"};
        QTest::newRow("customs payer") << false << "BillCustomsRecipient" << true
                                       << QStringList{"BillCustomsRecipient=1", "BillCustomsSender=0", "BillCustomsThirdParty=0"};
    }
    // flagClickChanges is called without a fixture or a database, so the group rules are checked
    // as plain data. The column and value pairs must match the expected list element by element.
    void flagClicks()
    {
        QFETCH(bool, domestic);
        QFETCH(QString, column);
        QFETCH(bool, checked);
        QFETCH(QStringList, expected);
        QCOMPARE(changedColumns(fedex::flagClickChanges(domestic ? FormType::Domestic : FormType::International, column, checked)),
                 expected);
    }

    // The first Start on a declaration makes the waybill row from it. The party, city and
    // reference values compared below are the ones the fixture's declaration holds.
    void firstOpeningMakesTheWaybillFromTheDeclaration()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        waybill->PostPending();
        QCOMPARE(x.stored("ConsigneeCompany").toString(), QStringLiteral("O'Brien Labs"));
        QCOMPARE(x.stored("ShipperCity").toString(), QStringLiteral("Montreal"));
        QCOMPARE(x.stored("InternalReference").toString(), QStringLiteral("PO-4471"));
        // DomesticWaybill is 0 because the form was started as International.
        QCOMPARE(x.stored("DomesticWaybill").toInt(), 0);
        // The number is not taken from the declaration on this first opening. A later opening does
        // fill it (secondOpeningRefreshesPartiesAndKeepsChoices), and so does the print page
        // (pageLists in the wizard tests).
        QVERIFY(x.stored("WaybillNo").toString().isEmpty());
        // Posting the empty number leaves the declaration's own alone.
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {x.id()}).toString(),
                 QStringLiteral("014-12345675"));
        // An international opening makes six commodity lines. There are six both in
        // FedExWaybillDetails for this waybill and in the waybill's own details().
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybillDetails WHERE FedExID = ?"), {x.id()}).toInt(),
                 6);
        QCOMPARE(waybill->details().recordCount(), 6);
    }

    // The first waybill goes out of scope at the closing brace, after its choices are posted. The
    // second Start then works from the stored row and the changed declaration.
    void secondOpeningRefreshesPartiesAndKeepsChoices()
    {
        FedExFixture x;
        {
            auto waybill = x.start(FormType::Domestic);
            waybill->SetFlag(QStringLiteral("FedEx2Day"), true);
            waybill->SetFlag(QStringLiteral("BillRecipient"), true);
            waybill->SetText(QStringLiteral("TotalWeight"), QStringLiteral("12"));
            waybill->PostPending();
        }
        // Setting WaybillDate to a past day lets the check below tell a reopening that stamps
        // today's date from one that keeps the stored date.
        x.customer().exec(QStringLiteral("UPDATE FedExWaybill SET WaybillDate = ? WHERE ID = ?"),
                          {QDateTime(QDate(2020, 1, 2), QTime(9, 0)), x.id()});
        // The declaration's ConsigneeCity is changed and posted between the two openings. The
        // second opening must pick up the new city.
        x.declaration().header().edit();
        x.declaration().header().setValue(QStringLiteral("ConsigneeCity"), QStringLiteral("Cork"));
        x.declaration().header().post();

        auto again = x.start(FormType::Domestic);
        again->PostPending();
        QCOMPARE(x.stored("ConsigneeCity").toString(), QStringLiteral("Cork"));
        // On this second opening the declaration's number is copied into WaybillNo, while
        // FedEx2Day, BillRecipient and TotalWeight keep the choices stored before.
        QCOMPARE(x.stored("WaybillNo").toString(), QStringLiteral("014-12345675"));
        QCOMPARE(x.stored("WaybillDate").toDateTime().date(), QDate::currentDate());
        QCOMPARE(x.stored("FedEx2Day").toInt(), 1);
        QCOMPARE(x.stored("FedExDomPriority").toInt(), 0);
        QCOMPARE(x.stored("BillRecipient").toInt(), 1);
        QCOMPARE(x.stored("TotalWeight").toString(), QStringLiteral("12"));
        // A domestic opening does not add commodity lines.
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybillDetails WHERE FedExID = ?"), {x.id()}).toInt(),
                 0);
    }

    // 20 characters is the longest accepted waybill number or reference. Either one at 21
    // characters refuses the start.
    void tooLongNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("waybill");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("refused");
        QTest::newRow("20 and 20") << QString(20, QLatin1Char('7')) << QString(20, QLatin1Char('R')) << false;
        QTest::newRow("waybill of 21") << QString(21, QLatin1Char('7')) << QStringLiteral("PO-1") << true;
        QTest::newRow("reference of 21") << QStringLiteral("014-1") << QString(21, QLatin1Char('R')) << true;
    }
    void tooLongNumbersAreRefused()
    {
        QFETCH(QString, waybill);
        QFETCH(QString, reference);
        QFETCH(bool, refused);
        // The fixture is made with the declaration's own waybill number and reference, so Start
        // reads these lengths from the declaration.
        FedExFixture x(waybill, reference);
        bool thrown = false;
        // A refused Start must throw RuleError carrying exactly kFedExLengthRefusal. The count
        // below shows that a refused start writes no FedExWaybill row, and an accepted one writes
        // exactly one.
        try {
            x.start(FormType::Domestic);
        } catch (const RuleError& error) {
            thrown = true;
            QCOMPARE(error.message(), fedex::kFedExLengthRefusal);
        }
        QCOMPARE(thrown, refused);
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill")).toInt(), refused ? 0 : 1);
    }

    // An empty expected sum marks a row where DeclaredValueSum must throw RuleError instead of
    // returning a text.
    void declaredValueSum_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("sum");
        // 10.5 + 2 = 12.5, written with two decimals as 12.50. The four empty entries add nothing.
        QTest::newRow("10.5 and 2") << QStringList{"10.5", "2", "", "", "", ""} << "12.50";
        // An entry of only a space counts as empty, like "", so an all-blank list sums to 0.00.
        QTest::newRow("all empty") << QStringList{"", " "} << "0.00";
        // 0.0049 + 0.0049 = 0.0098, which rounds to 0.01. Rounding each value first would give
        // 0.00 + 0.00 = 0.00, so rounding happens only on the sum.
        QTest::newRow("fourth decimals kept until the sum") << QStringList{"0.0049", "0.0049"} << "0.01";
        // One entry that is not a number refuses the whole sum, even though "10" on its own is
        // valid.
        QTest::newRow("a word") << QStringList{"10", "ten"} << "";
    }
    void declaredValueSum()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, sum);
        if (sum.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(RuleError, fedex::DeclaredValueSum(values));
            return;
        }
        QCOMPARE(fedex::DeclaredValueSum(values), sum);
    }

    void commodityLinesSumTheDeclaredValue()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        // SetCommodity takes the line number first, counted from 1, then the column and the value.
        waybill->SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("10.5"));
        waybill->SetCommodity(2, QStringLiteral("ValueForCustoms"), QStringLiteral("2"));
        waybill->PostPending();
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("12.50"));
        // A value that is no number is refused and the line stays as it was stored.
        waybill->SetCommodity(3, QStringLiteral("ValueForCustoms"), QStringLiteral("lots"));
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill->PostPending());
        waybill->details().cancel();
        QVERIFY(x.customer()
                    .scalar(QStringLiteral("SELECT ValueForCustoms FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = 3"),
                            {x.id()})
                    .isNull());
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill->SetCommodity(7, QStringLiteral("CommodityDesc"), QStringLiteral("x")));
    }

    // A line whose value makes the declared value too long for its field is
    // refused before anything is written: the line, the sum, nothing is stored.
    void aLineThatOverflowsTheDeclaredValueIsNotStored()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        waybill->SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("10"));
        waybill->PostPending();
        waybill->SetCommodity(2, QStringLiteral("ValueForCustoms"), QStringLiteral("2147483648"));
        try {
            waybill->PostPending();
            QFAIL("a declared value of 13 characters was stored");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("2147483658.00")) && error.message().contains(QStringLiteral("line 2")),
                     qPrintable(error.message()));
        }
        // Reads ValueForCustoms for one line straight from the table, so what it returns is only
        // what has been stored, never a pending edit.
        const auto storedLine = [&x](int line) {
            return x.customer().scalar(
                QStringLiteral("SELECT ValueForCustoms FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = ?"), {x.id(), line});
        };
        QVERIFY(storedLine(2).isNull());
        // The sum keeps the 10.00 stored by the first post, since the refused post wrote nothing.
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("10.00"));
        // The line stays as typed, to be put right.
        QVERIFY(waybill->details().isEditing());
        waybill->SetCommodity(2, QStringLiteral("ValueForCustoms"), QStringLiteral("2147"));
        waybill->PostPending();
        QCOMPARE(storedLine(2).toString(), QStringLiteral("2147"));
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("2157.00"));
    }

    // A line and the row it sums into are stored together: when the row is
    // refused after the line was written, the line is rolled back and both
    // edits stay pending, so that the next post stores them.
    void lineAndRowAreStoredTogether()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        waybill->PostPending();
        // The line's value is valid. The row is refused by the 21-character WaybillNo, and that
        // refusal must also undo the line written before it.
        waybill->SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("7"));
        waybill->SetText(QStringLiteral("WaybillNo"), QString(21, QLatin1Char('9')));
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill->PostPending());
        // A transaction depth of 0 shows the failed post left no transaction open after rolling
        // back.
        QCOMPARE(x.customer().transactionDepth(), 0);
        QVERIFY(x.customer()
                    .scalar(QStringLiteral("SELECT ValueForCustoms FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = 1"),
                            {x.id()})
                    .isNull());
        // The sum is still NULL, because the earlier post ran before any line had a value.
        QVERIFY(x.stored("TotalDeclaredValue").isNull());
        QVERIFY(waybill->details().isEditing());
        QVERIFY(waybill->waybill().isEditing());
        // Once the number is valid, the same pending edits store the line, the sum 7.00 and the
        // number together.
        waybill->SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 1234"));
        waybill->PostPending();
        QCOMPARE(x.customer()
                     .scalar(QStringLiteral("SELECT ValueForCustoms FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = 1"),
                             {x.id()})
                     .toString(),
                 QStringLiteral("7"));
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("7.00"));
        QCOMPARE(x.stored("WaybillNo").toString(), QStringLiteral("7946 1234"));
    }

    // Leaving a page stores its settings with the row, or nothing of either.
    void leavingAPageStoresAllOrNothing_data()
    {
        QTest::addColumn<bool>("shipperPage");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("rowRefused");
        // The first two rows are refused through a 21-character WaybillNo, on the shipper page and
        // on the shipment page. The third row has a valid row but names a country for which no
        // currency is found.
        QTest::newRow("shipper page, row refused") << true << QString() << true;
        QTest::newRow("shipment page, row refused") << false << QStringLiteral("Canada") << true;
        QTest::newRow("shipment page, country without a currency") << false << QStringLiteral("Atlantis") << false;
    }
    void leavingAPageStoresAllOrNothing()
    {
        QFETCH(bool, shipperPage);
        QFETCH(QString, country);
        QFETCH(bool, rowRefused);
        FedExFixture x;
        // The setting is written before Start, so the shipper page fills FedExAcctNo from it. The
        // post that follows stores that number in the row as the starting point.
        x.settings->SetDomainString(fedex::kAccountNumberSetting, QStringLiteral("2233-4455-6"));
        auto waybill = x.start(FormType::International);
        waybill->EnterShipperPage();
        waybill->PostPending();
        // A new account number is typed. The shipper-page test shows a successful
        // LeaveShipperPage(true) would save it into the setting.
        waybill->SetText(QStringLiteral("FedExAcctNo"), QStringLiteral("9999-1"));
        if (rowRefused)
            waybill->SetText(QStringLiteral("WaybillNo"), QString(21, QLatin1Char('9')));
        // Both leave calls must throw. The checks after them show that nothing from the page
        // reached the settings or the row. The account setting and stored FedExAcctNo keep the old
        // number, the international Block Shipper Address flag stays unset, the currency country
        // stays United States, and CurrencySymbol stays NULL.
        if (shipperPage)
            QVERIFY_THROWS_EXCEPTION(RuleError, waybill->LeaveShipperPage(true));
        else
            QVERIFY_THROWS_EXCEPTION(RuleError, waybill->LeaveShipmentPage(country));
        QCOMPARE(x.customer().transactionDepth(), 0);
        QCOMPARE(x.settings->GetDomainString(fedex::kAccountNumberSetting), QStringLiteral("2233-4455-6"));
        QVERIFY(!x.settings->GetDomainBool(QStringLiteral("FedEx International Block Shipper Address"), false));
        QCOMPARE(waybill->CurrencyCountry(), QStringLiteral("United States"));
        QCOMPARE(x.stored("FedExAcctNo").toString(), QStringLiteral("2233-4455-6"));
        QVERIFY(x.stored("CurrencySymbol").isNull());
    }

    // SetText returns true when the value fits the column and false when it is cut. The
    // 60-character value is stored as its first 54 characters, replacing the 54 b's set before.
    void brokerAddressIsCutTo54()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        QVERIFY(waybill->SetText(QStringLiteral("BrokerAddress"), QString(54, QLatin1Char('b'))));
        QVERIFY(!waybill->SetText(QStringLiteral("BrokerAddress"), QString(60, QLatin1Char('a'))));
        waybill->PostPending();
        QCOMPARE(x.stored("BrokerAddress").toString(), QString(54, QLatin1Char('a')));
    }

    // A dimension that is not a number throws at SetText and leaves DimWidth unset. The valid
    // DimLength set before it still posts.
    void dimensionsAreNumbers()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::Domestic);
        waybill->SetText(QStringLiteral("DimLength"), QStringLiteral("12.5"));
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill->SetText(QStringLiteral("DimWidth"), QStringLiteral("wide")));
        waybill->PostPending();
        QCOMPARE(x.stored("DimLength").toDouble(), 12.5);
        QVERIFY(x.stored("DimWidth").isNull());
    }

    // Posting a WaybillNo also writes it to the declaration's Waybill in ShipDecIATA.
    void waybillNumberIsWrittenBack()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::Domestic);
        waybill->SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 1234 5678"));
        waybill->PostPending();
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {x.id()}).toString(),
                 QStringLiteral("7946 1234 5678"));
        // A number longer than its column is refused naming it; nothing changes.
        waybill->SetText(QStringLiteral("WaybillNo"), QString(21, QLatin1Char('9')));
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill->PostPending());
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {x.id()}).toString(),
                 QStringLiteral("7946 1234 5678"));
    }

    // EnterShipperPage overwrites the typed FedExAcctNo with the account setting, and returns
    // false in this case. LeaveShipperPage(true) then saves the edited number back to the setting.
    // It also sets the Block Shipper Address flag for the domestic form only, leaving the
    // international one unset.
    void shipperPageTakesTheAccountNumberSetting()
    {
        FedExFixture x;
        x.settings->SetDomainString(fedex::kAccountNumberSetting, QStringLiteral("2233-4455-6"));
        auto waybill = x.start(FormType::Domestic);
        waybill->SetText(QStringLiteral("FedExAcctNo"), QStringLiteral("old number"));
        QVERIFY(!waybill->EnterShipperPage());
        QCOMPARE(waybill->waybill().value(QStringLiteral("FedExAcctNo")).toString(), QStringLiteral("2233-4455-6"));
        waybill->SetText(QStringLiteral("FedExAcctNo"), QStringLiteral("9999-1"));
        waybill->LeaveShipperPage(true);
        QCOMPARE(x.settings->GetDomainString(fedex::kAccountNumberSetting), QStringLiteral("9999-1"));
        QVERIFY(x.settings->GetDomainBool(QStringLiteral("FedEx Domestic Block Shipper Address"), false));
        QVERIFY(!x.settings->GetDomainBool(QStringLiteral("FedEx International Block Shipper Address"), false));
    }

    // Before any choice, CurrencyCountry is United States. LeaveShipmentPage("Canada") stores the
    // symbol CAD, which is compared after trimming, and makes Canada the currency country.
    void currencyCountryGivesTheSymbol()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        QCOMPARE(waybill->CurrencyCountry(), QStringLiteral("United States"));
        waybill->LeaveShipmentPage(QStringLiteral("Canada"));
        QCOMPARE(x.stored("CurrencySymbol").toString().trimmed(), QStringLiteral("CAD"));
        QCOMPARE(waybill->CurrencyCountry(), QStringLiteral("Canada"));
    }

    // The question is asked only when the waybill was printed and has no number. Answering Yes
    // keeps the waybill open, and answering No lets it close.
    void closingAfterAPrintAsksForTheNumber_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("not printed") << false << QString() << int(MessageButton::Yes) << false << true;
        QTest::newRow("printed, number recorded") << true << QStringLiteral("7946") << int(MessageButton::Yes) << false << true;
        QTest::newRow("printed, Yes stays open") << true << QString() << int(MessageButton::Yes) << true << false;
        QTest::newRow("printed, No closes") << true << QString() << int(MessageButton::No) << true << true;
    }
    void closingAfterAPrintAsksForTheNumber()
    {
        QFETCH(bool, printed);
        QFETCH(QString, number);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        // The declaration has an empty waybill number, so nothing fills WaybillNo but the value
        // each row sets.
        FedExFixture x(QString(), QStringLiteral("PO-1"));
        auto waybill = x.start(FormType::Domestic);
        // An empty number is set as a null QVariant rather than an empty string.
        waybill->SetText(QStringLiteral("WaybillNo"), number.isEmpty() ? QVariant() : QVariant(number));
        if (printed)
            waybill->MarkPrinted();
        // The prompter answers with the queued button if CloseQuery asks. Its recorded texts show
        // whether kUnrecordedWaybillQuestion was shown at all.
        x.prompter().answer(MessageButton(answer));
        QCOMPARE(waybill->CloseQuery(x.prompter()), closes);
        QCOMPARE(x.prompter().texts().contains(fedex::kUnrecordedWaybillQuestion), asked);
    }

    // The declaration is loaded with the reader's upReadOnly permission only. Start must throw
    // AccessError before any FedExWaybill row is written.
    void readOnlyUsersFillNoWaybill()
    {
        FedExFixture x;
        security::LogonUser reader = x.f.user();
        reader.Permissions = {security::upReadOnly};
        air::AirDeclaration declaration(x.customer(), x.f.installation().module().MainDB(), reader, x.prompter(), {});
        declaration.LoadDeclaration(x.id(), false);
        fedex::FedExWaybill waybill(declaration, *x.settings);
        QVERIFY_THROWS_EXCEPTION(AccessError, waybill.Start(FormType::Domestic));
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill")).toInt(), 0);
    }

    // The fixture's declaration has not been saved, so Start throws RuleError and writes no
    // FedExWaybill row. The settings are read for the fixture's customer database and user ID.
    void anUnsavedDeclarationHasNoWaybill()
    {
        AirDeclarationFixture f;
        const data::Settings settings(f.customer(), f.user().ID);
        fedex::FedExWaybill waybill(f.declaration(), settings);
        QVERIFY_THROWS_EXCEPTION(RuleError, waybill.Start(FormType::Domestic));
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill")).toInt(), 0);
    }
};

VANTREL_TEST(TestFedExWaybill)
#include "tst_fedex_waybill.moc"
