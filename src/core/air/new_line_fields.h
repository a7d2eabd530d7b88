#pragma once
// The texts a new air goods line takes from the dangerous good it is made
// from. The answers of the technical-name and PSN-details dialogs are in
// core/declaration/dialog_texts.h.

#include <QString>
#include <QStringList>

namespace vantrel::air {

// The line's PSN: the reference PSN, followed by CR LF and the description
// when appendDescription (domain setting "IATA_AppendDescriptionToPSN") is on
// and the trimmed description is not blank.
QString LinePsn(const QString& psn, const QString& description, bool appendDescription);

// The subrisks of the dangerous good, each trimmed, joined by ", ".
QString JoinSubrisks(const QStringList& subrisks);

} // namespace vantrel::air
