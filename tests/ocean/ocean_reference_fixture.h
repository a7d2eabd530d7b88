#pragma once
// A small ocean reference data set for the tests of the ocean declaration,
// written into a test installation's empty reference database. Shaped as the
// shipped public data is (49 CFR vessel stowage and segregation codes,
// marine pollutant code "N", no EmS or limited quantity); test data, not
// regulatory data.
//
// 201 UN1090 Acetone (class 3): group II, stowage B.
// 202 UN1092 Acrolein, stabilized (class 6.1, subsidiary risk 3): group I,
//     stowage D, segregation "25, 40".
// 203 UN1263 Paint (class 3): groups I, II and III.
// 204 UN1993 Flammable liquid, n.o.s. (class 3, a technical name required): group II.
// 209 UN3082 Environmentally hazardous substance, liquid, n.o.s. (class 9, a
//     technical name required): group III, always a marine pollutant.

#include "core/data/connection.h"

namespace vantrel::test {

inline void fillOceanReference(const data::Connection& reference)
{
    struct Entry {
        int id;
        const char* un;
        const char* psn;
        const char* dgClass;
        int nos;
    };
    for (const Entry& e : {Entry{201, "1090", "Acetone", "3", 0}, Entry{202, "1092", "Acrolein, stabilized", "6.1", 0},
                           Entry{203, "1263", "Paint", "3", 0}, Entry{204, "1993", "Flammable liquid, n.o.s.", "3", 1},
                           Entry{209, "3082", "Environmentally hazardous substance, liquid, n.o.s.", "9", 1}}) {
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES (?, ?, ?, ?, ?, ?)"),
                       {e.id, QLatin1String(e.un), QStringLiteral("UN") + QLatin1String(e.un), QLatin1String(e.psn),
                        QLatin1String(e.dgClass), e.nos});
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 2)"), {e.id});
    }
    struct Group {
        int id;
        int entry;
        const char* group;
        const char* stowage;
        const char* segregation;
    };
    for (const Group& g : {Group{1, 201, "II", "B", nullptr}, Group{2, 202, "I", "D", "25, 40"}, Group{3, 203, "I", "E", nullptr},
                           Group{4, 203, "II", "B", nullptr}, Group{5, 203, "III", "A", nullptr},
                           Group{6, 204, "II", "B", nullptr}, Group{19, 209, "III", "A", nullptr}})
        reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, Segregation, "
                                      "MarpolIdentifier) VALUES (?, ?, ?, ?, ?, 'N')"),
                       {g.id, g.entry, QLatin1String(g.group), QLatin1String(g.stowage),
                        g.segregation ? QVariant(QLatin1String(g.segregation)) : QVariant()});
    reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES (202, 'I', '3', 1)"));
}

} // namespace vantrel::test
