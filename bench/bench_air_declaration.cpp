// Opening a stored air declaration of 50 goods lines, each a different air
// entry of the shipped reference data, with both parties from the register.
// Both sides read the same databases with the same indexes, are warmed up,
// and read the same rows (checked before timing):
// - ours: LoadDeclaration (the header, its lines, both parties checked
//   against the register), then what the air window reads when the lines
//   open: the hazard labels of the lines' entries (once per entry) and the
//   shipment type (once for the lines, once for the header);
// - literal: the statements the original ran, as written, values bound: the
//   header ("SELECT * FROM ShipDecIATA WHERE ID = ?"), the lines with their
//   columns in print order, the hazard labels read for every line, the
//   shipment type, and the shipper and consignee read back from the
//   register and compared field by field.
// The fields derived for display (the PSN with its technical name, the class
// with its subsidiary risks) are made on neither side: the grids make them
// when they paint.

#include "bench_parties.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/air/air_declaration.h"
#include "core/air/packing_details.h"
#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "core/shell/app_services.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using namespace vantrel;

constexpr int kLines = 50;

struct StoredDeclaration {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::DataModule> module;
    security::LogonUser user;
    int id = 0;

    StoredDeclaration()
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, true);
        module->create();
        user = bench::airClerk();
        companies::CompanyFields shipper;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.Address1 = QStringLiteral("12 Quai Street");
        shipper.City = QStringLiteral("Montreal");
        shipper.Country = QStringLiteral("Canada");
        companies::CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("O'Brien Labs");
        consignee.City = QStringLiteral("Dublin");
        consignee.Country = QStringLiteral("Ireland");
        const bench::RegisterParty from = bench::addParty(module->CustDB(), shipper, user.ID);
        const bench::RegisterParty to = bench::addParty(module->CustDB(), consignee, user.ID);
        air::AirDeclaration declaration(module->CustDB(), module->MainDB(), user, prompter, {});
        declaration.NewDeclaration();
        declaration.CopyPartyFromRegister(air::Party::Shipper, from.entityID, from.contactID);
        declaration.CopyPartyFromRegister(air::Party::Consignee, to.entityID, to.contactID);
        // Fifty air entries that may fly on passenger aircraft, each once.
        QSqlQuery entries = module->MainDB().exec(QStringLiteral(
            "SELECT A.ID, A.UN_Number, A.PSN, A.DGClass, B.PackingGroup, B.PI_Identifier, B.MaxQtyPerPackage, "
            "B.UnitOfMeasure FROM IATADG A INNER JOIN IATA_PackingGroup B ON A.ID = B.DGRegID "
            "WHERE B.TransportTypeID = 2 AND A.ID IN (SELECT DGRegID FROM DGregHazardLabel WHERE TransportModeID = 1) "
            "GROUP BY A.ID ORDER BY A.UN_Number, A.ID LIMIT ?"),
            {kLines});
        int count = 0;
        while (entries.next()) {
            data::RecordSet& set = declaration.lines();
            set.append();
            set.setValue(QStringLiteral("DGRegID"), entries.value(0));
            set.setValue(QStringLiteral("UN_Number"), QStringLiteral("UN") + entries.value(1).toString());
            set.setValue(QStringLiteral("PSN"), entries.value(2));
            set.setValue(QStringLiteral("DGClass"), entries.value(3));
            set.setValue(QStringLiteral("PackingGroup"), entries.value(4));
            set.setValue(QStringLiteral("PAX_PI"), entries.value(5));
            set.setValue(QStringLiteral("PAX_MaxQty"), entries.value(6));
            set.setValue(QStringLiteral("UnitOfMeasure"), entries.value(7));
            set.setValue(QStringLiteral("IATA_TransportTypeID"), 2);
            set.setValue(QStringLiteral("PackingInstruction"), entries.value(5));
            set.setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("2 Fibreboard boxes x 2 L"));
            set.post();
            ++count;
        }
        if (count != kLines)
            throw std::runtime_error("the reference data holds fewer than 50 air entries with labels");
        id = declaration.id();
    }
};

StoredDeclaration& stored()
{
    static StoredDeclaration* declaration = new StoredDeclaration;
    return *declaration;
}

// --- Ours --------------------------------------------------------------------------------------------

struct Opened {
    int lines = 0;
    std::map<int, QStringList> labels;
    std::optional<int> shipmentType;
};

Opened openOurs(air::AirDeclaration& declaration, const data::Connection& reference, int id)
{
    Opened opened;
    declaration.LoadDeclaration(id);
    const data::RecordSet& lines = declaration.lines();
    std::vector<int> goods;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int good = lines.valueAt(row, QStringLiteral("DGRegID")).toInt();
        if (good > 0 && std::find(goods.begin(), goods.end(), good) == goods.end())
            goods.push_back(good);
    }
    opened.lines = lines.recordCount();
    opened.labels = air::HazardLabelsOfGoods(reference, goods);
    // The window shows the shipment type when the lines open and again when the header is reloaded.
    opened.shipmentType = declaration.MaxTransportType();
    opened.shipmentType = declaration.MaxTransportType();
    return opened;
}

// --- Literal -----------------------------------------------------------------------------------------

std::vector<QVariantList> readRows(QSqlQuery& query)
{
    std::vector<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The register's party matches the header's copy: exactly one row, every
// column trimmed equal to the header's field of the same name.
bool partyCurrent(data::Connection& customer, const QSqlRecord& header, const QString& party)
{
    const QString p = party;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT EntityName as %1Company, Address1 as %1Address1, Address2 as %1Address2, City as %1City, "
                       "Region as %1Region, Country as %1Country, PostalCode as %1PostalCode, ContactName as %1Name, "
                       "Phone as %1Phone FROM Entity INNER JOIN EntityContact ON Entity.ID = EntityContact.EntityID "
                       "WHERE EntityContact.ID =  ?")
            .arg(p),
        {header.value(p + QStringLiteral("ContactID"))});
    if (!query.next())
        return true;
    const QSqlRecord row = query.record();
    if (query.next())
        return true;
    for (int c = 0; c < row.count(); ++c)
        if (row.value(c).toString().trimmed() != header.value(row.fieldName(c)).toString().trimmed())
            return false;
    return true;
}

Opened openLiteral(data::Connection& customer, const data::Connection& reference, int id)
{
    Opened opened;
    QSqlQuery header = customer.exec(QStringLiteral("SELECT * FROM ShipDecIATA WHERE ID = ?"), {id});
    if (!header.next())
        return opened;
    const QSqlRecord headerRow = header.record();
    QSqlQuery linesQuery = customer.exec(
        QStringLiteral("SELECT ShipDecIATA_ID, SortOrder, DGRegID, UN_Number, PSN, TechnicalName, UserDetail, DGClass, "
                       "Subrisk, PackingGroup, IATA_TransportTypeID, PackingInstruction, QtyAndPackingType, "
                       "QtyAndPackingTypeHolder, AuthorizationColumn, InnerIdentifier, OuterIdentifier, SingleIdentifier, "
                       "NoOfInnersPerOuter, QtyPerInner, NoOfOuters, MaxQtyPerPackage, UnitOfMeasure, LtdQtyPI, PAX_PI, "
                       "CAO_PI, LtdQtyMaxQty, PAX_MaxQty, CAO_MaxQty, AllPackedInOne, Overpack, Approved, ApprovedOn, "
                       "UpdatedBy, UpdatedOn FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                       "ORDER BY Overpack, AllPackedInOne, SortOrder"),
        {id});
    const std::vector<QVariantList> lines = readRows(linesQuery);
    opened.lines = int(lines.size());
    // The hazard labels, read for every line into a list per entry.
    for (const QVariantList& line : lines) {
        QSqlQuery labels = reference.exec(QStringLiteral("SELECT LabelIdentifier FROM DGregHazardLabel\n"
                                                         "WHERE TransportModeID = 1 AND DGRegID = ?\n"
                                                         "ORDER BY SortOrder"),
                                          {line.at(2)});
        QStringList identifiers;
        while (labels.next())
            identifiers << labels.value(0).toString().trimmed();
        opened.labels[line.at(2).toInt()] = identifiers;
    }
    const QVariant max = customer.scalar(
        QStringLiteral("SELECT MAX(IATA_TransportTypeID) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {id});
    if (!max.isNull())
        opened.shipmentType = max.toInt();
    // The shipper, then (when it matches) the consignee.
    if (partyCurrent(customer, headerRow, QStringLiteral("Shipper")))
        benchmark::DoNotOptimize(partyCurrent(customer, headerRow, QStringLiteral("Consignee")));
    return opened;
}

bool sameWork(const Opened& a, const Opened& b)
{
    return a.lines == kLines && a.lines == b.lines && a.labels == b.labels && a.shipmentType == b.shipmentType;
}

void BM_OpenAirDeclaration50Lines(benchmark::State& state)
{
    StoredDeclaration& s = stored();
    air::AirDeclaration declaration(s.module->CustDB(), s.module->MainDB(), s.user, s.prompter, {});
    for (auto _ : state) {
        const Opened opened = openOurs(declaration, s.module->MainDB(), s.id);
        if (opened.lines != kLines) {
            state.SkipWithError("the declaration did not open with its 50 lines");
            break;
        }
        benchmark::DoNotOptimize(opened.labels.size());
    }
    state.SetLabel("ours: LoadDeclaration, hazard labels once per entry, shipment type (as the window)");
}

void BM_OpenAirDeclaration50LinesLiteral(benchmark::State& state)
{
    StoredDeclaration& s = stored();
    {
        air::AirDeclaration declaration(s.module->CustDB(), s.module->MainDB(), s.user, s.prompter, {});
        if (!sameWork(openOurs(declaration, s.module->MainDB(), s.id), openLiteral(s.module->CustDB(), s.module->MainDB(), s.id))) {
            state.SkipWithError("the statements and our opening read different lines or labels");
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(openLiteral(s.module->CustDB(), s.module->MainDB(), s.id).labels.size());
    state.SetLabel("literal: header, lines, hazard labels per line, shipment type, both parties against the register");
}

BENCHMARK(BM_OpenAirDeclaration50Lines)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAirDeclaration50LinesLiteral)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vantrel::bench::runComparisons(argc, argv,
                                          {{"BM_OpenAirDeclaration50Lines", "BM_OpenAirDeclaration50LinesLiteral"}});
}
