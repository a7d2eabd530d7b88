#pragma once
// Entries of the road list for the road tests, with IDs of their own so that
// they stand beside whatever the test installation's reference holds.

#include "core/data/connection.h"

#include <QString>
#include <QVariant>

#include <utility>

namespace vantrel::test::roadref {

// Entries of the road list, with IDs of their own: acetone (class 3, PG II,
// limited quantity under 173.150), an n.o.s. corrosive with a flammable
// subsidiary hazard, an entry the table gives no exceptions, and UN3082.
inline constexpr int kAcetone = 900001;
inline constexpr int kCorrosiveNos = 900002;
inline constexpr int kNoExceptions = 900003;
// UN3082, class 9, n.o.s., PG III: always a marine pollutant.
inline constexpr int kEnvironmentallyHazardous = 900004;

inline void fillRoadReference(data::Connection& reference)
{
    const auto entry = [&](int id, const char* un, const char* psn, const char* dgClass, int nos) {
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES (?, ?, ?, ?, ?, ?)"),
                       {id, QString::fromLatin1(un), QStringLiteral("UN") + QString::fromLatin1(un), QString::fromLatin1(psn),
                        QString::fromLatin1(dgClass), nos});
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 3)"), {id});
    };
    const auto group = [&](int id, const char* pg, const QVariant& ltdQty) {
        reference.exec(QStringLiteral("INSERT INTO CFR_PackingGroup (DGRegID, PackingGroup, LtdQty) VALUES (?, ?, ?)"),
                       {id, QString::fromLatin1(pg), ltdQty});
    };
    entry(kAcetone, "1090", "Acetone", "3", 0);
    group(kAcetone, "II", QStringLiteral("173.150"));
    entry(kCorrosiveNos, "2920", "Corrosive liquid, flammable, n.o.s.", "8", 1);
    group(kCorrosiveNos, "I", QVariant());
    group(kCorrosiveNos, "II", QStringLiteral("173.154"));
    reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES (?, 'II', '3', 1)"),
                   {kCorrosiveNos});
    entry(kNoExceptions, "1051", "Hydrogen cyanide, stabilized", "6.1", 0);
    entry(kEnvironmentallyHazardous, "3082", "Environmentally hazardous substance, liquid, n.o.s.", "9", 1);
    group(kEnvironmentallyHazardous, "III", QStringLiteral("173.155"));
    // Their guides, with one section each.
    for (const auto& [id, guide] : {std::pair{kAcetone, 127}, std::pair{kCorrosiveNos, 132}, std::pair{kNoExceptions, 117}}) {
        reference.exec(QStringLiteral("UPDATE DGRegs SET ERInfo = ? WHERE ID = ?"), {guide, id});
        reference.exec(QStringLiteral("INSERT OR IGNORE INTO ERF (ID, Title) VALUES (?, ?)"), {guide, QStringLiteral("GUIDE %1").arg(guide)});
        reference.exec(QStringLiteral("INSERT OR IGNORE INTO ERF_Detail (ID, HeadingOrder, Heading, Subheading, BodyText) "
                                      "VALUES (?, 1, 'PUBLIC SAFETY', '', '- CALL the emergency response number.')"),
                       {guide});
    }
    group(kNoExceptions, "I", QVariant());
    reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES (?, 'I', '3', 1)"),
                   {kNoExceptions});
}

} // namespace vantrel::test::roadref
