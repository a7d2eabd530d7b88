/*
 * Builds the hub benchmark's customer data. generate walks the three entries of kModes in order,
 * prepares one header insert and one goods-line insert per mode from that entry's table and column
 * names, and rebinds both for every declaration. Every value comes from one mt19937 drawn in a
 * fixed order, with the company, name and UN arrays as pools, so moving or adding a random() call
 * changes every later row. The whole fill is one transaction, committed before ANALYZE runs; a
 * failed insert throws before the commit is reached.
 */
#pragma once
// The customer database of a busy shipping office for the hub's benchmark:
// 100,000 declarations (a third of each mode) with five goods lines each,
// written in one transaction with prepared statements. The same seed gives
// the same declarations on SQLite and PostgreSQL.

#include "core/base/transport_mode.h"
#include "core/data/connection.h"
#include "core/data/transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vantrel::bench {

constexpr int kDeclarations = 100000;
constexpr int kLinesPerDeclaration = 5;

// One entry per mode: the header table and its document-number column, the goods-line table, the
// line column holding the header ID, and that table's quantity column.
struct ModeTables {
    TransportMode mode;
    const char* header;
    const char* document;
    const char* lines;
    const char* key;
    const char* quantity;
    // Appended after the quantity column; only the Air line insert adds a matching pair of values.
    const char* extraLineColumns;   // with their values
};

const ModeTables kModes[] = {
    {TransportMode::Air, "ShipDecIATA", "Waybill", "ShipDecIATA_Detail", "ShipDecIATA_ID", "QtyAndPackingType",
     ", AllPackedInOne, Overpack"},
    {TransportMode::Ocean, "ShipDecIMO", "BookingNo", "ShipDecIMO_Detail", "ShipDecIMO_ID", "QtyAndPackingType", ""},
    {TransportMode::Road, "ShipDecCFR", "BillOfLadingNo", "ShipDecCFR_Detail", "ShipDecCFR_ID", "NoOfUnits", ""},
};

const char* const kCompanies[] = {"ACME Chemicals", "Müller GmbH", "Northern Resins Ltd", "Zeta Logistics",
                                  "O'Neil & Sons", "Ångström AB", "Beta Labs", "Kappa Paints", "Delta Gases",
                                  "Omega Batteries"};
const char* const kNames[] = {"Anne Ohara", "Bob Lee", "Zoë Çelik", "Dana Whitfield", "Eve Martin", "Fay Wong"};
const char* const kUn[] = {"UN1993", "UN1170", "UN2794", "UN1203", "UN3286", "UN1263", "UN3480", "UN1090"};

// Fills the customer database with the declarations and their lines.
inline void generate(data::Connection& customer)
{
    std::mt19937 random(20261213);
    QElapsedTimer timer;
    timer.start();
    data::Transaction transaction(customer);
    const QDate first(2022, 1, 1);
    int perMode = kDeclarations / 3;
    for (const ModeTables& m : kModes) {
        // 100000 / 3 gives 33333 each for Ocean and Road; Air takes the remainder, 100000 - 66666
        // = 33334, so the three modes add up to kDeclarations.
        const int count = m.mode == TransportMode::Air ? kDeclarations - 2 * perMode : perMode;
        QSqlQuery header(customer.database());
        header.prepare(QStringLiteral("INSERT INTO %1 (ID, RefNumber, %2, SignedOn, Signatory, Shipper, ShipperName,"
                                      " Consignee, ConsigneeName, UpdatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(m.header), QLatin1String(m.document)));
        QSqlQuery line(customer.database());
        const bool air = m.mode == TransportMode::Air;
        line.prepare(QStringLiteral("INSERT INTO %1 (%2, SortOrder, UN_Number, PackingGroup, DGClass, PSN, %3%4)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?%5)")
                         .arg(QLatin1String(m.lines), QLatin1String(m.key), QLatin1String(m.quantity),
                              QLatin1String(m.extraLineColumns),
                              air ? QStringLiteral(", 32767, 32767") : QString()));
        // IDs restart at 1 for each mode because each mode writes its own tables; every line
        // repeats its header's id in the key column.
        for (int id = 1; id <= count; ++id) {
            const int shipper = int(random() % std::size(kCompanies));
            const int consignee = int(random() % std::size(kCompanies));
            // About one declaration in ten is unsigned: SignedOn and Signatory are bound as NULL,
            // while UpdatedOn still gets the drawn date.
            const bool signedDeclaration = random() % 10 != 0;
            // The day offset runs from 0 to 1094 after 2022-01-01, at a full hour from 8 to 17.
            const QDateTime signedOn(first.addDays(int(random() % 1095)), QTime(8 + int(random() % 10), 0));
            header.addBindValue(id);
            // Six digits, zero-padded: a draw of 42 gives "R000042".
            header.addBindValue(QStringLiteral("R%1").arg(random() % 1000000, 6, 10, QLatin1Char('0')));
            // The first three letters of the document column, upper-cased: Waybill with id 17
            // gives "WAY-17", and BillOfLadingNo gives "BIL-17".
            header.addBindValue(QStringLiteral("%1-%2").arg(QString::fromLatin1(m.document).left(3).toUpper()).arg(id));
            header.addBindValue(signedDeclaration ? QVariant(signedOn) : QVariant());
            header.addBindValue(signedDeclaration ? QVariant(QStringLiteral("Pat Signer")) : QVariant());
            // The address lines are separated by CR LF.
            header.addBindValue(QStringLiteral("%1 %2\r\n%3 Harbour Road\r\nHamburg")
                                    .arg(QString::fromUtf8(kCompanies[shipper]))
                                    .arg(random() % 500)
                                    .arg(random() % 200));
            header.addBindValue(QString::fromUtf8(kNames[random() % std::size(kNames)]));
            header.addBindValue(QStringLiteral("%1 %2\r\nMain Street 1\r\nToronto")
                                    .arg(QString::fromUtf8(kCompanies[consignee]))
                                    .arg(random() % 500));
            header.addBindValue(QString::fromUtf8(kNames[random() % std::size(kNames)]));
            header.addBindValue(signedOn);
            if (!header.exec())
                throw std::runtime_error("header insert failed");
            for (int sort = 1; sort <= kLinesPerDeclaration; ++sort) {
                line.addBindValue(id);
                line.addBindValue(sort);
                line.addBindValue(QString::fromLatin1(kUn[random() % std::size(kUn)]));
                line.addBindValue(QStringLiteral("II"));
                line.addBindValue(QStringLiteral("3"));
                line.addBindValue(QStringLiteral("Flammable liquid, n.o.s."));
                line.addBindValue(QStringLiteral("%1 Fibreboard boxes x 10 L").arg(sort));
                if (!line.exec())
                    throw std::runtime_error("line insert failed");
            }
        }
    }
    transaction.commit();
    // Refreshes the planner statistics after the bulk load, once the transaction is committed.
    customer.exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);
    // Reports the declaration and line totals (100000 and 500000) and the elapsed time, which
    // covers the commit and ANALYZE.
    std::printf("generated %d declarations with %d lines in %.1f s\n", kDeclarations,
                kDeclarations * kLinesPerDeclaration, double(timer.elapsed()) / 1000.0);
}

} // namespace vantrel::bench
