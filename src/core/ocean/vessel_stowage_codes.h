#pragma once
// The vessel stowage and segregation codes of column 10B of the 49 CFR
// 172.101 table ("25, 40", "53, 58", "25, 14E, 15E"), whose meaning and
// requirements 49 CFR 176.84 sets forth. The program evaluates none of these
// texts itself: every code a line carries is named in a warning that sends
// the clerk to 176.84, so that no code is passed over in silence. (Cyanides
// with acids the segregation list decides from the names and classes.)

#include <QString>
#include <QStringList>

namespace vantrel::ocean {

// The codes of a column 10B text in their order, each once: "40, 53," gives
// 40 and 53; "21, 40, 49, 52 and 100" gives five; "124*" gives 124.
QStringList VesselStowageCodes(const QString& column10B);

// "UN1689, PG I: column 10B of 49 CFR 172.101 gives the vessel stowage code
// 52, which this program does not evaluate: look it up in 49 CFR 176.84 and
// apply it." Empty without codes.
QString VesselStowageCodesWarning(const QString& lineName, const QStringList& codes);

} // namespace vantrel::ocean
