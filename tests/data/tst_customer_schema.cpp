// The customer database of a new installation, after its upgrade to the
// current version, on SQLite and on PostgreSQL: every table, column and view
// the program uses, the defaults it relies on, the road-declaration trigger,
// the numbering columns and the text functions of the report queries.
// The PostgreSQL half is skipped when no test server is named (VANTREL_TEST_PG).

#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/customer_upgrade.h"
#include "core/data/main_dm.h"
#include "core/data/sql_text_functions.h"
#include "postgres_fixture.h"
#include "scripted_prompter.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;
using data::OptionalText;

namespace {

// One entry of the schema list: a table or view, the columns it must have, and the columns it must
// no longer have. The columns text is split by words(), so an empty absent string gives an empty
// list, and a table with no removed columns can leave that field out.
struct TableColumns {
    const char* table;
    const char* columns;        // blank-separated
    const char* absent = "";    // columns that an upgrade step removes
};

// These nine shipper columns and the nine consignee columns below are added to a table's list only
// when hasPartyColumns() names it. Each block ends in a blank so the two could be joined as text,
// but words() splits each one separately.
const QString kShipperBlock = QStringLiteral(
    "ShipperCompany ShipperName ShipperPhone ShipperAddress1 ShipperAddress2 ShipperCity ShipperRegion "
    "ShipperCountry ShipperPostalCode ");
const QString kConsigneeBlock = QStringLiteral(
    "ConsigneeCompany ConsigneeName ConsigneePhone ConsigneeAddress1 ConsigneeAddress2 ConsigneeCity "
    "ConsigneeRegion ConsigneeCountry ConsigneePostalCode ");

// The tables and views of the customer database at the current version, each
// with the columns the program reads or writes.
const TableColumns kSchemaTables[] = {
    {"Users", "ID LogonID LogonPassword SigningPassword RoleID FullName Department Address Telephone Comments "
              "SignatoryName SignatoryTitle SignatoryLocation SignatoryReportFileName EmergencyContactInfo "
              "UserID UpdatedOn FailedLogons LastFailedLogonOn"},
    {"UserRoles", "ID UserRole Description"},
    {"Permissions", "ID Permission Description"},
    {"RolePermission", "RoleID PermissionID"},
    {"SettingDomain", "KeyName KeyValue"},
    {"SettingUser", "UserID KeyName KeyValue"},
    {"KeySequences", "SequenceName LastValue"},
    {"SeqNumbers", "VantrelNumber"},
    {"CustRefTypes", "ID CustRefType"},
    {"DeclarationAudit", "ID Mode DeclarationID Action UserID LogonID AtTime Detail Findings"},
    {"EntityTypes", "ID EntityType"},
    {"Entity", "ID EntityTypeID EntityName Address1 Address2 City Region Country PostalCode LocalAirport "
               "ContactInfo Info UserID UpdatedOn",
     "PD_SiteID"},
    {"EntityContact", "ID EntityID ContactName Title Phone Mobile Fax Email UserID UpdatedOn"},
    {"Countries", "ID Country"},
    {"Regions", "ID CountryID Region"},
    {"PartNumber", "PartNo ManuPartNo MatlCode ManuName UNNumber PSN TechnicalName Class Subrisk PackingGroup "
                   "FlashPoint NetExpWt"},
    {"ShipDecIATA", "ID Waybill RefNumber AddRefInfo VTLNumber VTLNumberSuffix CustRef CustRefTypeID "
                    "DepartureAirport DestinationAirport Shipper Consignee ShipperContactID ConsigneeContactID "
                    "ConsigneeContactInfo CAO AddHandlingInfo EmergencyContactInfo EmergencyRegistrant Signatory SignatoryTitle "
                    "SignedAt SignedOn UpdatedBy UpdatedOn DeclarationUid",
     "UserID"},
    {"ShipDecIATA_Detail",
     "ShipDecIATA_ID SortOrder DGRegID UN_Number PSN TechnicalName UserDetail DGClass Subrisk PackingGroup "
     "IATA_TransportTypeID PackingInstruction QtyAndPackingType QtyAndPackingTypeHolder AuthorizationColumn "
     "InnerIdentifier OuterIdentifier SingleIdentifier NoOfInnersPerOuter QtyPerInner NoOfOuters "
     "MaxQtyPerPackage UnitOfMeasure LtdQtyPI PAX_PI CAO_PI LtdQtyMaxQty PAX_MaxQty CAO_MaxQty AllPackedInOne "
     "NoOfAllPackedInOnes Overpack OverpackDesc OverpackNumbering OverpackNetQty OverpackNetQtyForLabel "
     "OverpackQty OverpackFirstNumber OverpackLastNumber NoOfAC_Batteries Approved ApprovedOn UpdatedBy "
     "UpdatedOn"},
    {"OverpackNumbers", "ShipDecIATA_ID OverPack OverpackNo SortOrder"},
    {"ShipDecIMO", "ID BookingNo RefNumber AddRefInfo VTLNumber VTLNumberSuffix CustRef CustRefTypeID Shipper "
                   "Consignee ShipperContactID ConsigneeContactID ConsigneeContactInfo ShipsName VoyageNo "
                   "PortOfLoading PortOfDischarge PackerName PackerCompany PackerSignedAt PackerSignedOn "
                   "ContainerType ContainerNo SealNo AddHandlingInfo EmergencyContactInfo EmergencyRegistrant Signatory "
                   "SignatoryTitle SignatoryCompany SignedAt SignedOn UpdatedBy UpdatedOn ForwarderRef Carrier SailingOn "
                   "Destination ShippingMarks TareMass TotalGrossMass HaulierName VehicleRegNo DeclarationUid",
     "UserID"},
    {"ShipDecIMO_Detail",
     "ShipDecIMO_ID SortOrder DGRegID PackingGroup PackingTypeID UN_Number PSN TechnicalName DescriptiveText "
     "DGClass Subrisk ClassSubrisk QtyAndPackingType QtyAndPackingTypeHolder InnerIdentifier OuterIdentifier "
     "SingleIdentifier NoOfInnersPerOuter QtyPerInner NoOfOuters QtyPerPackage UnitOfMeasure IsMarPol MarPol "
     "IsLargePackaging LtdQtyMaxQty StandardMaxQty IBC_MaxQty TankIMO_MaxQty TankUN_MaxQty GrossWeight "
     "NetQuantity NetWeight Cube FlashPoint EmS Segregation Stowage SP76_Authorization IsLtdQty LtdQty LtdQtyType "
     "IMO_SegregationID SegregationClasses ExplosivesSuffix TabIndex UserDetail Approved ApprovedOn UpdatedBy "
     "UpdatedOn AcidSegText CorrosiveType"},
    {"ShipDecCFR", "ID Shipper Consignee ShipperContactID ConsigneeContactID ConsigneeContactInfo BillOfLadingNo "
                   "RefNumber AddRefInfo VTLNumber VTLNumberSuffix CustRef CustRefTypeID AddHandlingInfo "
                   "EmergencyContactInfo EmergencyRegistrant Placarded PlacardAffixed PlacardTypes ERInfoType Carrier ShipDate "
                   "DeclaredValue DeclaredValuePer FreightCharges TotalCharges FreightCOD RemitCODtoName "
                   "RemitCODtoAddr CODAmount CODCollect Signatory SignatoryTitle SignatoryCompany SignedAt "
                   "SignedOn SignatureImage DigitalSignature UpdatedBy UpdatedOn DeclarationUid",
     "UserID CODPrepaid"},
    {"ShipDecCFR_Detail", "ShipDecCFR_ID SortOrder DGRegID PackingGroup PackingTypeID UN_Number DGClass Subrisk "
                          "NoOfUnits IsDG PSN IsLtdQty LtdQtyPermitted FlashPoint TotalQty Weight Rate Charges "
                          "UserDetail UpdatedBy UpdatedOn IsMarPol PhysicalState"},
    {"FedExWaybill",
     "ID DomesticWaybill Freight GST PST OtherTax TotalTaxAndFreight WaybillDate WaybillNo FedExAcctNo "
     "InternalReference CustomsTaxID TotalNoOfPackages TotalWeight MetricWeight DimLength DimWidth DimHeight "
     "MetricMeasure TotalValueForCarriage TotalDeclaredValue NoB13A_Required ManualB13A_Attached "
     "B13A_FiledElectronically B13A_SummaryReporting AuthID FedExDomPriority FedExDomFirst FedEx2Day "
     "FedExDomOther FedExDomOtherDesc FedEx1DayFreight FedExFreightBookingNo FedExDomEnvelope FedExDomPak "
     "FedExPackBox FedExPackTube FedExDomOther1 FedExDomOther2 FedExDomOther2Desc FedExIntlPriority "
     "FedExIntlFirst FedExIntlEconomy FedExIntlOther FedExIntlOtherDesc FedExIntlPriorityFreight "
     "FedExIntlFreightOther FedExIntlFreightOtherDesc BookingNo FedExPackEnvelope FedExPackPak FedExPack10kgBox "
     "FedExPack25kgBox FedExPackOther FedExPackOtherDesc SH_Hold SH_SatDelivery SH_Other SH_OtherDesc "
     "SH_NoShipDec SH_ShipDecAttached SH_ShipDecNotRequired SH_DryIce SH_PG9Qty SH_PG9Weight SH_DescCheck "
     "SH_Description SH_CAO Broker BrokerName BrokerAddress BrokerPostalCode BrokerPhone BillSender "
     "BillRecipient BillThirdParty BillCreditCard BillCash BillFedExAcctNo BillCreditCardNo BillCreditCardExpiry "
     "BillCreditCardAuth BillCustomsSender BillCustomsRecipient BillCustomsThirdParty BillCustomsFedExAcctNo "
     "CurrencySymbol"},
    {"FedExWaybillDetails", "FedExID OrderID CommodityDesc HarmonizedCode CountryOfManufacturer ValueForCustoms"},
    {"OverpackQuantities", "Qty ShipDecIATA_ID OverPack UnitOfMeasure"},
    {"RegionList", "Region"},
    {"CountryList", "Country"},
    {"LocalAirportList", "LocalAirport"},
};

// The tables that also carry the shipper and consignee column by column.
bool hasPartyColumns(const QString& table)
{
    // The four tables listed here get the 18 party columns added to their expected list in
    // everyTableHasItsColumns_data. No other table in kSchemaTables gets them.
    return table == QLatin1String("ShipDecIATA") || table == QLatin1String("ShipDecIMO")
           || table == QLatin1String("ShipDecCFR") || table == QLatin1String("FedExWaybill");
}

// Splits on single blanks and drops empty parts, so trailing blanks, doubled blanks and an empty
// string give no empty names. For example, "UserID CODPrepaid" gives two names and "" gives an
// empty list.
QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Lower-cases every field name so a listed column can be found by lower-casing it, on SQLite and
// on PostgreSQL alike. PostgreSQL returns unquoted names in lower case.
QStringList lowerFieldNames(const QSqlRecord& record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i).toLower());
    return names;
}

// Writes one file of a PostgreSQL installation's connection settings, truncating any earlier
// content. It throws Error when the file cannot be opened. openPostgres lets that error reach
// initTestCase, which records it as the PostgreSQL problem.
void writeConnectionFile(const QString& path, const QString& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Cannot write %1.").arg(path));
    file.write(text.toUtf8());
    file.close();
    // The permissions are set after the file is closed. Callers pass owner read and write only.
    file.setPermissions(permissions);
}

// Gives a test one data row per dialect, tagged and valued "sqlite" and "postgres". FETCH_CUSTOMER
// then picks the connection from that value.
void addDialectRows()
{
    QTest::addColumn<QString>("dialect");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgres") << QStringLiteral("postgres");
}

// QVariant::toString gives an empty string for a null value. After trimming, a NULL and a blank
// CHAR value both read as "".
QString text(const QVariant& value)
{
    return value.toString().trimmed();   // CHAR columns come back padded on PostgreSQL
}

} // namespace

// Fetches the "dialect" column and the customer connection of that dialect,
// skipping the PostgreSQL rows when no test server is named.
#define FETCH_CUSTOMER(c)                                                                          \
    QFETCH(QString, dialect);                                                                      \
    data::Connection* c##Pointer = connectionFor(dialect);                                         \
    if (!c##Pointer && dialect == QLatin1String("postgres") && m_pgSkip)                           \
        QSKIP(qPrintable(m_pgProblem));                                                            \
    QVERIFY2(c##Pointer, qPrintable(dialect == QLatin1String("postgres") ? m_pgProblem : m_sqliteProblem)); \
    data::Connection& c = *c##Pointer

// Checks the customer database of one new SQLite installation and one new PostgreSQL installation.
// initTestCase builds both, and every data-driven slot then runs once per dialect against the one
// it names. Each slot writes rows under its own IDs (9101–9104, 9201, 9301–9302, 9401–9405, 9501)
// and deletes most of them again. The rows of ID 9201 stay until the installations are released.
class TestCustomerSchema : public QObject {
    Q_OBJECT
private:
    // Null when building the SQLite installation threw. m_sqliteProblem then holds the reason.
    std::unique_ptr<test::TestInstallation> m_sqlite;
    QString m_sqliteProblem;

    // Collects the messages the PostgreSQL data module shows while it opens.
    // newInstallationIsAtTheCurrentVersionWithoutAMessage expects none.
    test::ScriptedPrompter m_pgPrompter;
    std::unique_ptr<test::PostgresDatabase> m_server;
    std::unique_ptr<QTemporaryDir> m_pgDir;
    // Set only when openPostgres got as far as makeDataModule. It is reset again if any later step
    // threw, so a non-null value means create() returned.
    std::unique_ptr<data::DataModule> m_pg;
    QString m_pgProblem;
    // True only when no test server is named, because openPostgres sets it from !serverNamed(). A
    // named but unavailable server, or a failed installation, leaves it false, so the PostgreSQL
    // rows fail with m_pgProblem instead of being skipped.
    bool m_pgSkip = false;

    // Returns null when that dialect's installation was not built. FETCH_CUSTOMER turns the null
    // into a skip or a failure, so slots never dereference it themselves.
    data::Connection* connectionFor(const QString& dialect)
    {
        if (dialect == QLatin1String("sqlite"))
            return m_sqlite ? &m_sqlite->customer() : nullptr;
        return m_pg ? &m_pg->CustDB() : nullptr;
    }

    // Dereferences m_sqlite for the SQLite dialect without a check. Call it only after
    // FETCH_CUSTOMER has passed, which guarantees the installation exists.
    const std::vector<Message>& startMessages(const QString& dialect)
    {
        return dialect == QLatin1String("sqlite") ? m_sqlite->prompter().messages() : m_pgPrompter.messages();
    }

    // The steps run in this order: check for a server, write the two owner-only connection files
    // into a fresh temporary directory, build the data module over that directory, then create it.
    // If no server is available, this returns early with m_pg still null and the reason in
    // m_pgProblem.
    void openPostgres()
    {
        m_server = std::make_unique<test::PostgresDatabase>();
        if (!m_server->isAvailable()) {
            m_pgSkip = !m_server->serverNamed();
            m_pgProblem = QStringLiteral("no PostgreSQL test server: ") + m_server->whyUnavailable();
            return;
        }
        // The temporary directory serves as the installation folder, and makeDataModule is pointed
        // at its path. It must outlive m_pg, which is why cleanupTestCase resets m_pg first.
        m_pgDir = std::make_unique<QTemporaryDir>();
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        writeConnectionFile(m_pgDir->filePath(QStringLiteral("ConnectCustDB.ini")), m_server->connectionFileText(),
                            ownerOnly);
        writeConnectionFile(m_pgDir->filePath(QStringLiteral("ConnectCustDB.password")),
                            QStringLiteral("unused-with-trust\n"), ownerOnly);
        m_pg = makeDataModule(data::Installation(m_pgDir->path()), m_pgPrompter);
        // An Error thrown here propagates to initTestCase, which drops the half-built module.
        m_pg->create();
    }

private Q_SLOTS:
    // One new installation per dialect, opened as the program opens it; the
    // tests below share it and keep to their own keys.
    void initTestCase()
    {
        // Each dialect is set up in its own try block, so a failure of one still lets the other
        // dialect's rows run.
        try {
            m_sqlite = std::make_unique<test::TestInstallation>();
        } catch (const Error& error) {
            m_sqliteProblem = QStringLiteral("the new SQLite installation failed: ") + error.message();
        }
        try {
            openPostgres();
        } catch (const Error& error) {
            // m_pg may already be set when create() throws. Resetting it makes connectionFor
            // return null for PostgreSQL.
            m_pg.reset();
            m_pgProblem = QStringLiteral("the new PostgreSQL installation failed: ") + error.message();
        }
    }
    // Releases in dependency order: the two data modules, then the directory holding the
    // connection files, and the test server last.
    void cleanupTestCase()
    {
        m_sqlite.reset();
        m_pg.reset();
        m_pgDir.reset();
        m_server.reset();
    }

    void newInstallationIsAtTheCurrentVersionWithoutAMessage_data() { addDialectRows(); }
    // Three checks on a new installation: the stored customer version equals the current one,
    // opening produced no prompter message, and on PostgreSQL no foreign-key constraint is left in
    // the current schema. Any messages are printed as "caption: text", one per line, when the
    // check fails.
    void newInstallationIsAtTheCurrentVersionWithoutAMessage()
    {
        FETCH_CUSTOMER(customer);
        QCOMPARE(data::readCustomerVersion(customer), data::kCurrentCustomerVersion);
        QStringList messages;
        for (const auto& message : startMessages(dialect))
            messages.append(message.caption + QStringLiteral(": ") + message.text);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        // The dialect is checked on the connection itself rather than the data value, so the
        // catalogue query only ever reaches PostgreSQL.
        if (customer.dialect() == data::Dialect::PostgreSQL) {
            // The first edition's foreign keys are gone.
            QCOMPARE(customer
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.table_constraints "
                                                "WHERE constraint_type = 'FOREIGN KEY' AND table_schema = current_schema()"))
                         .toInt(),
                     0);
        }
    }

    // The one table of text widths, read from the scripts, is what a server
    // holds: every width of the server's tables (views are not written to).
    void textWidthsAreTheServers()
    {
        // This slot has no data rows because it only reads the PostgreSQL catalogue. It repeats
        // FETCH_CUSTOMER's rule: skip when no server is named, fail otherwise.
        if (!m_pg) {
            if (m_pgSkip)
                QSKIP(qPrintable(m_pgProblem));
            QFAIL(qPrintable(m_pgProblem));
        }
        data::Connection& customer = m_pg->CustDB();
        // Lists every text column that has a maximum length in the base tables of the current
        // schema. Joining information_schema.tables keeps views out.
        QSqlQuery widths = customer.exec(QStringLiteral(
            "SELECT c.table_name, c.column_name, c.character_maximum_length FROM information_schema.columns c "
            "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
            "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
            "AND c.character_maximum_length IS NOT NULL"));
        int compared = 0;
        QStringList differing;
        while (widths.next()) {
            const QString table = widths.value(0).toString();
            const QString column = widths.value(1).toString();
            const int width = widths.value(2).toInt();
            // A column that customerColumnWidth does not know gives nullopt, which never equals a
            // server width. It is then reported with scripts width 0, through value_or.
            if (data::customerColumnWidth(table, column) != std::optional<int>(width))
                differing << QStringLiteral("%1.%2: server %3, scripts %4")
                                 .arg(table, column)
                                 .arg(width)
                                 .arg(data::customerColumnWidth(table, column).value_or(0));
            ++compared;
        }
        // A lower bound on the columns seen, so an empty catalogue result cannot pass by comparing
        // nothing.
        QVERIFY(compared > 200);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
        // The columns a step widened on the server: SQLite still declares their first width.
        QCOMPARE(data::customerColumnWidth(QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("PAX_PI")).value_or(0), 20);
        // PD_SiteID is one of Entity's absent columns in kSchemaTables, so the widths table must
        // not know it either.
        QVERIFY(!data::customerColumnWidth(QStringLiteral("Entity"), QStringLiteral("PD_SiteID")));
    }

    void everyTableHasItsColumns_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("absent");
        // Rows are tagged like "postgres ShipDecCFR". Each table's expected list gets the 18 party
        // columns when hasPartyColumns names it. For example, ShipDecCFR is checked for its 44
        // listed columns plus 18, which is 62.
        for (const char* dialect : {"sqlite", "postgres"}) {
            for (const TableColumns& entry : kSchemaTables) {
                const QString table = QString::fromLatin1(entry.table);
                QStringList columns = words(QString::fromLatin1(entry.columns));
                if (hasPartyColumns(table))
                    columns += words(kShipperBlock) + words(kConsigneeBlock);
                QTest::addRow("%s %s", dialect, entry.table)
                    << QString::fromLatin1(dialect) << table << columns << words(QString::fromLatin1(entry.absent));
            }
        }
    }
    void everyTableHasItsColumns()
    {
        FETCH_CUSTOMER(customer);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, absent);
        // PostgreSQL keeps unquoted names in lower case, and looks them up as given.
        const QString name = customer.dialect() == data::Dialect::PostgreSQL ? table.toLower() : table;
        // QSqlDatabase::record gives an empty record for a table or view that does not exist, so
        // an empty list below means the relation is missing.
        const QStringList present = lowerFieldNames(customer.database().record(name));
        QVERIFY2(!present.isEmpty(), qPrintable(table + QStringLiteral(" does not exist")));
        QStringList missing;
        for (const QString& column : columns)
            if (!present.contains(column.toLower()))
                missing.append(column);
        QVERIFY2(missing.isEmpty(), qPrintable(table + QStringLiteral(" lacks ") + missing.join(QLatin1Char(' '))));
        QStringList left;
        for (const QString& column : absent)
            if (present.contains(column.toLower()))
                left.append(column);
        QVERIFY2(left.isEmpty(), qPrintable(table + QStringLiteral(" still has ") + left.join(QLatin1Char(' '))));
        // Every column stands in the lists above: nothing stray is left behind.
        QCOMPARE(present.size(), columns.size());
    }

    void lookupRowsAndTheNumberSequence_data() { addDialectRows(); }
    // A new installation holds exactly four entity types with IDs 1 to 4 in this order, and a
    // single SeqNumbers row whose VantrelNumber is 1000. The type names go through text() because
    // they may come back as padded CHAR values.
    void lookupRowsAndTheNumberSequence()
    {
        FETCH_CUSTOMER(customer);
        QSqlQuery types = customer.exec(QStringLiteral("SELECT ID, EntityType FROM EntityTypes ORDER BY ID"));
        QStringList found;
        while (types.next())
            found.append(types.value(0).toString() + QLatin1Char(' ') + text(types.value(1)));
        QCOMPARE(found, (QStringList{QStringLiteral("1 Shipper"), QStringLiteral("2 Consignee"),
                                     QStringLiteral("3 Supplier"), QStringLiteral("4 Bill To")}));
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM SeqNumbers")).toInt(), 1);
        QCOMPARE(customer.scalar(QStringLiteral("SELECT VantrelNumber FROM SeqNumbers")).toInt(), 1000);
    }

    void deletingRoadDeclarationsDeletesTheirLines_data() { addDialectRows(); }
    // Each of four road declarations gets two detail lines. Deleting declarations must remove
    // their lines while leaving the lines of the others in place.
    void deletingRoadDeclarationsDeletesTheirLines()
    {
        FETCH_CUSTOMER(customer);
        // Here 9101 is deleted alone, 9102 and 9103 together, and 9104 only at the end. Before
        // that final delete, 9104's two lines show that the earlier deletes touched nothing else.
        for (int id : {9101, 9102, 9103, 9104}) {
            customer.exec(QStringLiteral("INSERT INTO ShipDecCFR (ID, BillOfLadingNo) VALUES (?, 'B/L')"), {id});
            for (int line : {1, 2})
                customer.exec(QStringLiteral("INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder, PSN) VALUES (?, ?, 'x')"),
                              {id, line});
        }
        // Counts the detail lines still pointing at one declaration ID.
        const auto lines = [&](int id) {
            return customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"), {id})
                .toInt();
        };
        customer.exec(QStringLiteral("DELETE FROM ShipDecCFR WHERE ID = 9101"));
        QCOMPARE(lines(9101), 0);
        QCOMPARE(lines(9102), 2);
        // One statement deleting two declarations deletes the lines of both.
        customer.exec(QStringLiteral("DELETE FROM ShipDecCFR WHERE ID IN (9102, 9103)"));
        QCOMPARE(lines(9102), 0);
        QCOMPARE(lines(9103), 0);
        QCOMPARE(lines(9104), 2);
        // Only the declaration is deleted here, and its lines go with it in the same way the
        // checks above showed.
        customer.exec(QStringLiteral("DELETE FROM ShipDecCFR WHERE ID = 9104"));
    }

    void rowsStoredWithoutAValueGetTheirDefaults_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // One default check: a row name, a query selecting a single value of the rows keyed 9201,
        // and the value expected as trimmed text.
        struct Case {
            const char* name;
            const char* query;
            const char* expected;
        };
        // Every query reads a column the seeding insert left out, so the value comes from the
        // column's default. The COALESCE case expects "none", meaning AuthID is stored as NULL
        // when not given.
        const Case cases[] = {
            {"road placarded", "SELECT Placarded FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road affixed", "SELECT PlacardAffixed FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road emergency info", "SELECT ERInfoType FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road freight COD", "SELECT FreightCOD FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road COD collect", "SELECT CODCollect FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road shipper contact", "SELECT ShipperContactID FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road consignee contact", "SELECT ConsigneeContactID FROM ShipDecCFR WHERE ID = 9201", "0"},
            {"road line is DG", "SELECT IsDG FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = 9201", "0"},
            {"road line ltd qty", "SELECT IsLtdQty FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = 9201", "0"},
            {"road line ltd qty permitted", "SELECT LtdQtyPermitted FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = 9201", "0"},
            {"ocean contact", "SELECT ShipperContactID FROM ShipDecIMO WHERE ID = 9201", "0"},
            {"ocean line ltd qty", "SELECT IsLtdQty FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = 9201", "0"},
            {"air contact", "SELECT ConsigneeContactID FROM ShipDecIATA WHERE ID = 9201", "0"},
            {"air line batteries", "SELECT NoOfAC_Batteries FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = 9201", "0"},
            {"air line approved", "SELECT Approved FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = 9201", "0"},
            {"air line in no all packed in one", "SELECT AllPackedInOne FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = 9201", "32767"},
            {"air line in no overpack", "SELECT Overpack FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = 9201", "32767"},
            {"waybill domestic", "SELECT DomesticWaybill FROM FedExWaybill WHERE ID = 9201", "1"},
            {"waybill priority overnight", "SELECT FedExDomPriority FROM FedExWaybill WHERE ID = 9201", "1"},
            {"waybill international priority", "SELECT FedExIntlPriority FROM FedExWaybill WHERE ID = 9201", "1"},
            {"waybill declaration attached", "SELECT SH_ShipDecAttached FROM FedExWaybill WHERE ID = 9201", "1"},
            {"waybill dry ice", "SELECT SH_DryIce FROM FedExWaybill WHERE ID = 9201", "0"},
            {"waybill box", "SELECT FedExPackBox FROM FedExWaybill WHERE ID = 9201", "0"},
            {"waybill tube", "SELECT FedExPackTube FROM FedExWaybill WHERE ID = 9201", "0"},
            {"waybill 2day", "SELECT FedEx2Day FROM FedExWaybill WHERE ID = 9201", "0"},
            {"waybill 1day freight", "SELECT FedEx1DayFreight FROM FedExWaybill WHERE ID = 9201", "0"},
            {"waybill auth ID", "SELECT COALESCE(AuthID, 'none') FROM FedExWaybill WHERE ID = 9201", "none"},
        };
        // All SQLite rows are added before all PostgreSQL rows, and each row carries its dialect
        // in its tag and value.
        for (const char* dialect : {"sqlite", "postgres"})
            for (const Case& c : cases)
                QTest::addRow("%s %s", dialect, c.name) << QString::fromLatin1(dialect) << QString::fromLatin1(c.query)
                                                        << QString::fromLatin1(c.expected);
    }
    void rowsStoredWithoutAValueGetTheirDefaults()
    {
        FETCH_CUSTOMER(customer);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        // Seeds the rows only if this connection does not have them yet. So the first row of each
        // dialect inserts them, and every later row reads the same stored rows.
        if (customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR WHERE ID = 9201")).toInt() == 0) {
            // Only key and sort columns are given, so every other column takes its default. The
            // rows are never deleted.
            for (const char* sql : {"INSERT INTO ShipDecCFR (ID) VALUES (9201)",
                                    "INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder) VALUES (9201, 1)",
                                    "INSERT INTO ShipDecIMO (ID) VALUES (9201)",
                                    "INSERT INTO ShipDecIMO_Detail (ShipDecIMO_ID, SortOrder) VALUES (9201, 1)",
                                    "INSERT INTO ShipDecIATA (ID) VALUES (9201)",
                                    "INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder) VALUES (9201, 1)",
                                    "INSERT INTO FedExWaybill (ID) VALUES (9201)"})
                customer.exec(QString::fromLatin1(sql));
        }
        // The value is compared as trimmed text, so a CHAR value padded on PostgreSQL still
        // matches a short expected string such as "0".
        QCOMPARE(text(customer.scalar(query)), expected);
    }

    void overpackQuantitiesAddUpEveryGroup_data() { addDialectRows(); }
    // Inserts lines for declarations 9301 and 9302, then checks the per-unit totals of the
    // OverpackQuantities view for two overpacks of 9301. Finally it deletes every line of both
    // declarations.
    void overpackQuantitiesAddUpEveryGroup()
    {
        FETCH_CUSTOMER(customer);
        // Overpack 1 of declaration 9301: a line of 4 outers of 2.5 L, a line
        // of 2 outers of 2 inners of 2.5 L (the same 10 L), an all-packed-in-one
        // of 3 packages of 2 inners of 1 L, and 5 kg of something else;
        // overpack 2 holds one line of 1 L; a line in no overpack is left out.
        const char* lines[] = {
            "(9301, 1, 1, 32767, NULL, 2.5, 4, NULL, 'L')",
            "(9301, 2, 1, 32767, 2, 2.5, 2, NULL, 'L')",
            "(9301, 3, 1, 7, 2, 1, NULL, 3, 'L')",
            "(9301, 4, 1, 32767, NULL, 5, 1, NULL, 'kg')",
            "(9301, 5, 2, 32767, NULL, 1, 1, NULL, 'L')",
            "(9302, 1, 1, 32767, NULL, 100, 1, NULL, 'L')",
        };
        for (const char* values : lines)
            customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, Overpack, AllPackedInOne, "
                                         "NoOfInnersPerOuter, QtyPerInner, NoOfOuters, NoOfAllPackedInOnes, UnitOfMeasure) VALUES ")
                          + QString::fromLatin1(values));
        // Grouping by unit keeps litres and kilograms apart, so one group per unit comes back.
        QSqlQuery sums = customer.exec(
            QStringLiteral("SELECT SUM(Qty) AS Quantity, UnitOfMeasure FROM OverpackQuantities "
                           "WHERE ShipDecIATA_ID = ? AND Overpack = ? GROUP BY UnitOfMeasure ORDER BY UnitOfMeasure"),
            {9301, 1});
        QStringList found;
        while (sums.next())
            found.append(QString::number(sums.value(0).toDouble()) + QLatin1Char(' ') + text(sums.value(1)));
        QCOMPARE(found, (QStringList{QStringLiteral("26 L"), QStringLiteral("5 kg")}));
        // Overpack 2 of 9301 holds one line of 1 outer of 1 L, so its sum is 1.
        QCOMPARE(customer.scalar(QStringLiteral("SELECT SUM(Qty) FROM OverpackQuantities WHERE ShipDecIATA_ID = 9301 AND Overpack = 2"))
                     .toDouble(),
                 1.0);
        customer.exec(QStringLiteral("DELETE FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID IN (9301, 9302)"));
    }

    void companyListsHoldTheDistinctNonBlankValues_data() { addDialectRows(); }
    void companyListsHoldTheDistinctNonBlankValues()
    {
        FETCH_CUSTOMER(customer);
        // Values are ID, entity type, name, region, country and local airport. The region, country
        // and airport values include blanks, a NULL and repeats, so each list must keep only
        // distinct values that are neither blank nor NULL.
        const char* companies[] = {
            "(9401, 1, 'A', 'Ontario', 'Canada', 'YYZ')",
            "(9402, 2, 'B', 'Ontario', 'Canada', '   ')",
            "(9403, 2, 'C', '  ', 'France', NULL)",
            "(9404, 1, 'D', NULL, NULL, 'CDG')",
            "(9405, 1, 'E', 'Quebec', 'Canada', 'YUL')",
        };
        for (const char* values : companies)
            customer.exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName, Region, Country, LocalAirport) VALUES ")
                          + QString::fromLatin1(values));
        // Builds queries like "SELECT Region FROM RegionList ORDER BY Region" from the one column
        // name.
        const auto list = [&](const QString& name) {
            QStringList values;
            QSqlQuery query = customer.exec(QStringLiteral("SELECT %1 FROM %1List ORDER BY %1").arg(name));
            while (query.next())
                values.append(query.value(0).toString());
            return values;
        };
        // The regions are Ontario twice, a blank, a NULL and Quebec, which leaves Ontario and
        // Quebec.
        QCOMPARE(list(QStringLiteral("Region")), (QStringList{QStringLiteral("Ontario"), QStringLiteral("Quebec")}));
        QCOMPARE(list(QStringLiteral("Country")), (QStringList{QStringLiteral("Canada"), QStringLiteral("France")}));
        // The airports are YYZ, a blank, a NULL, CDG and YUL. The blank and the NULL drop out, and
        // the other three come back sorted.
        QCOMPARE(list(QStringLiteral("LocalAirport")),
                 (QStringList{QStringLiteral("CDG"), QStringLiteral("YUL"), QStringLiteral("YYZ")}));
        customer.exec(QStringLiteral("DELETE FROM Entity WHERE ID BETWEEN 9401 AND 9405"));
    }

    void overpackMarksAreNumberedInTheOrderStored_data() { addDialectRows(); }
    // SortOrder is not written by the inserts, yet every stored mark must get one. Ordering by it
    // must give the order of insertion across overpacks, and it must not be renumbered after a
    // delete: "No. 3" is removed and "No. 2", inserted later, still comes last.
    void overpackMarksAreNumberedInTheOrderStored()
    {
        FETCH_CUSTOMER(customer);
        const QString insert = QStringLiteral("INSERT INTO OverpackNumbers (ShipDecIATA_ID, Overpack, OverpackNo) VALUES ");
        customer.exec(insert + QStringLiteral("(9501, 1, 'No. 7')"));
        customer.exec(insert + QStringLiteral("(9501, 1, 'No. 3')"));
        // Two marks in one statement must also receive distinct numbers, in the order listed.
        customer.exec(insert + QStringLiteral("(9501, 2, 'No. 9'), (9501, 2, 'No. 1')"));
        customer.exec(QStringLiteral("DELETE FROM OverpackNumbers WHERE ShipDecIATA_ID = 9501 AND OverpackNo = 'No. 3'"));
        customer.exec(insert + QStringLiteral("(9501, 3, 'No. 2')"));
        QSqlQuery marks = customer.exec(
            QStringLiteral("SELECT OverpackNo, SortOrder FROM OverpackNumbers WHERE ShipDecIATA_ID = 9501 ORDER BY SortOrder"));
        QStringList order;
        QSet<int> numbers;
        while (marks.next()) {
            order.append(marks.value(0).toString());
            QVERIFY(!marks.value(1).isNull());
            numbers.insert(marks.value(1).toInt());
        }
        QCOMPARE(order, (QStringList{QStringLiteral("No. 7"), QStringLiteral("No. 9"), QStringLiteral("No. 1"),
                                     QStringLiteral("No. 2")}));
        // Four distinct numbers for four rows show that no SortOrder value was given twice.
        QCOMPARE(numbers.size(), 4);
        // A mark is stored once per overpack of a declaration.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, customer.exec(insert + QStringLiteral("(9501, 1, 'No. 7')")));
        customer.exec(QStringLiteral("DELETE FROM OverpackNumbers WHERE ShipDecIATA_ID = 9501"));
    }

    void customerReferenceTypesAreNumberedAndNamed_data() { addDialectRows(); }
    // Two types inserted without an ID must get IDs 1 and 2. This assumes the table is empty and
    // has not been numbered before on this installation.
    void customerReferenceTypesAreNumberedAndNamed()
    {
        FETCH_CUSTOMER(customer);
        customer.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES (?)"), {QStringLiteral("PO")});
        customer.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES (?)"), {QStringLiteral("Job")});
        QSqlQuery types = customer.exec(QStringLiteral("SELECT ID, CustRefType FROM CustRefTypes ORDER BY ID"));
        QList<int> ids;
        QStringList names;
        while (types.next()) {
            ids.append(types.value(0).toInt());
            names.append(types.value(1).toString());
        }
        QCOMPARE(names, (QStringList{QStringLiteral("PO"), QStringLiteral("Job")}));
        QCOMPARE(ids, (QList<int>{1, 2}));
        // A type needs its name.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 customer.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES (NULL)")));
        // Deletes every type, including any the installation held before this slot ran.
        customer.exec(QStringLiteral("DELETE FROM CustRefTypes"));
    }

    // The text functions of the report queries give the program's own results
    // on both databases.
    void textFunctionsGiveTheProgramsResults_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        // The empty optional stands for SQL NULL in the C++ calls.
        const OptionalText null;
        const auto t = [](const char* s) { return OptionalText(QString::fromUtf8(s)); };
        // An empty optional becomes a null QVariant, so the slot can tell an expected NULL apart
        // from an expected empty string.
        const auto v = [](const OptionalText& value) { return value ? QVariant(*value) : QVariant(); };
        struct Case {
            const char* name;
            const char* expression;
            QVariant expected;
        };
        // Each expected value is computed by calling the C++ function of the same name, so a row
        // checks that the SQL function agrees with it rather than with a fixed string. The
        // padded-code row casts to CHAR(10) in SQL but passes the unpadded "UN1090" to C++, and
        // the small-flag row passes a SMALLINT in SQL but a plain 2 in C++.
        const Case cases[] = {
            {"ConCat trims and prefixes", "ConCat('  Main St ', ', ')", v(data::ConCat(t("  Main St "), t(", ")))},
            {"ConCat null", "ConCat(NULL, ', ')", v(data::ConCat(null, t(", ")))},
            {"ConCat blank", "ConCat('   ', ', ')", v(data::ConCat(t("   "), t(", ")))},
            {"ConCat null separator", "ConCat(' x ', NULL)", v(data::ConCat(t(" x "), null))},
            {"ConCat of a padded code", "ConCat(CAST('UN1090' AS CHAR(10)), '')", v(data::ConCat(t("UN1090"), t("")))},
            {"ConCat keeps a long name whole",
             "ConCat('" "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
             "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"
             "CCCCCCCCCC', ',  ')",
             v(data::ConCat(t("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                              "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"
                              "CCCCCCCCCC"),
                            t(",  ")))},
            {"ConCatWithSeparator both", "ConCatWithSeparator(' Acme ', ', ', ' Joe ')",
             v(data::ConCatWithSeparator(t(" Acme "), t(", "), t(" Joe ")))},
            {"ConCatWithSeparator null right", "ConCatWithSeparator('Acme', ', ', NULL)",
             v(data::ConCatWithSeparator(t("Acme"), t(", "), null))},
            {"ConCatWithSeparator blank left", "ConCatWithSeparator('  ', ', ', 'Joe')",
             v(data::ConCatWithSeparator(t("  "), t(", "), t("Joe")))},
            {"ConCatWithSeparator null separator", "ConCatWithSeparator('a', NULL, 'b')",
             v(data::ConCatWithSeparator(t("a"), null, t("b")))},
            {"IfEmpty zero", "IfEmpty(0, 'full', 'empty')", v(data::IfEmpty(0, t("full"), t("empty")))},
            {"IfEmpty length", "IfEmpty(LENGTH('ab'), 'full', 'empty')", v(data::IfEmpty(2, t("full"), t("empty")))},
            {"IfEmpty null length", "IfEmpty(NULL, 'full', 'empty')",
             v(data::IfEmpty(std::nullopt, t("full"), t("empty")))},
            {"IIF true", "IIF(1, ', MARINE POLLUTANT', '')", v(data::IIF(1, t(", MARINE POLLUTANT"), t("")))},
            {"IIF false", "IIF(0, 'yes', 'no')", v(data::IIF(0, t("yes"), t("no")))},
            {"IIF null flag", "IIF(NULL, 'yes', 'no')", v(data::IIF(std::nullopt, t("yes"), t("no")))},
            {"IIF small flag", "IIF(CAST(2 AS SMALLINT), 'yes', 'no')", v(data::IIF(2, t("yes"), t("no")))},
            {"FormatFlashPoint", "FormatFlashPoint(' -18 ')", v(data::FormatFlashPoint(t(" -18 ")))},
            {"FormatFlashPoint blank", "FormatFlashPoint('   ')", v(data::FormatFlashPoint(t("   ")))},
            {"FormatFlashPoint null", "FormatFlashPoint(NULL)", v(data::FormatFlashPoint(null))},
            {"flash point in a description", "ConCat(FormatFlashPoint('23'), ', FP ')",
             v(data::ConCat(data::FormatFlashPoint(t("23")), t(", FP ")))},
        };
        // The same cases are added once per dialect, so every function is checked on SQLite and on
        // PostgreSQL.
        for (const char* dialect : {"sqlite", "postgres"})
            for (const Case& c : cases)
                QTest::addRow("%s %s", dialect, c.name) << QString::fromLatin1(dialect)
                                                        << QString::fromLatin1(c.expression) << c.expected;
    }
    void textFunctionsGiveTheProgramsResults()
    {
        FETCH_CUSTOMER(customer);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        // Both SQLite and PostgreSQL accept a SELECT without FROM, so the expression is evaluated
        // on its own.
        const QVariant value = customer.scalar(QStringLiteral("SELECT ") + expression);
        // Null-ness is compared separately because a null QVariant and an empty string both
        // convert to "", and the text comparison alone would not tell them apart.
        QCOMPARE(value.isNull(), expected.isNull());
        QCOMPARE(value.toString(), expected.toString());
    }
};

#undef FETCH_CUSTOMER

VANTREL_TEST(TestCustomerSchema)
#include "tst_customer_schema.moc"
