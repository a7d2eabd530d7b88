#pragma once
// Three air entries whose names hold letters outside A to Z, for the tests of
// searches that ignore case (the shipped reference data is plain ASCII):
//   990001 UN1155 "ÉTHER DIÉTHYLIQUE" (upper case), description "Äther"
//   990002 UN1090 "acétone" (lower case)
//   990003 UN1203 "Motor spirit" (plain ASCII)
// fillAccentedReference() writes them into a reference database with its
// tables created (a TestInstallation's module().MainDB()).

#include "core/data/connection.h"
#include "core/data/transaction.h"

#include <QString>
#include <QVariantList>

namespace vantrel::test {

inline constexpr int kEtherID = 990001;
inline constexpr int kAcetoneID = 990002;
inline constexpr int kMotorSpiritID = 990003;

inline void fillAccentedReference(data::Connection& reference)
{
    data::Transaction transaction(reference);
    const QVariantList entries[] = {
        {kEtherID, "1155", "UN1155", QStringLiteral("ÉTHER DIÉTHYLIQUE"), QStringLiteral("Äther")},
        {kAcetoneID, "1090", "UN1090", QStringLiteral("acétone"), QVariant()},
        {kMotorSpiritID, "1203", "UN1203", QStringLiteral("Motor spirit"), QVariant()},
    };
    for (const QVariantList& entry : entries) {
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, Description, DGClass, NOS) "
                                      "VALUES (?, ?, ?, ?, ?, '3', 0)"),
                       entry);
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 1)"),
                       {entry.first()});
    }
    transaction.commit();
}

} // namespace vantrel::test
