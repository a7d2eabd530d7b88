#pragma once
// The texts a new air goods line takes from the dangerous good it is made
// from, and the answers of the technical-name and PSN-details dialogs.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::air {

// The line's PSN: the reference PSN, followed by CR LF and the description
// when appendDescription (domain setting "IATA_AppendDescriptionToPSN") is on
// and the trimmed description is not blank.
QString LinePsn(const QString& psn, const QString& description, bool appendDescription);

// The subrisks of the dangerous good, each trimmed, joined by ", ".
QString JoinSubrisks(const QStringList& subrisks);

// The technical name after the dialog: dialogText when OK was pressed
// (nullopt for Cancel, which keeps the proposal), trimmed and put in
// parentheses unless it already starts with "(" and ends with ")"; an empty
// result stays empty.
QString TechnicalNameAnswer(const QString& proposed, const std::optional<QString>& dialogText);

// The additional PSN details after the dialog: the memo text preceded by
// CR LF unless it already begins with CR; Cancel (nullopt) keeps the old value.
QString UserDetailAnswer(const QString& old, const std::optional<QString>& dialogText);

} // namespace vantrel::air
