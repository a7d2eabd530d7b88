#pragma once
// The hazard labels a shipment needs, as the labels summary shows them: every
// class and every subrisk of the lines concerned (the whole declaration, one
// all-packed-in-one package or one overpack), sorted with duplicates kept, and
// "CAO" when the declaration has a cargo-aircraft-only line. The summary has
// room for nine labels; it is sized to 1, 2, 3, 6 or 9 places.

#include "core/data/label_props.h"
#include "core/base/prompter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

inline constexpr int kMaxSummaryLabels = 9;
inline const QString kCargoAircraftOnlyLabel = QStringLiteral("CAO");
inline const QString kTooManyLabels = QStringLiteral("Unable to display all the labels applicable to this shipment.");
inline const QString kTooManyLabelsCaption = QStringLiteral("Warning");

// Which lines a summary is about.
enum class LabelScope { Declaration, AllPackedInOne, Overpack };

// The labels of (class, subrisk) pairs: blanks removed, each split at ",",
// empty pieces left out, sorted (ignoring case) with duplicates kept; then
// "CAO" when cargoAircraftOnly.
QStringList SummaryLabelsOf(const std::vector<std::pair<QString, QString>>& classesAndSubrisks, bool cargoAircraftOnly);

// The labels of the stored lines in scope (`group` names the package or
// overpack; it is not used for the whole declaration). "CAO" follows when any
// line of the declaration is of transport type 3. DatabaseError when they
// cannot be read.
QStringList SummaryLabels(const data::Connection& customer, int declarationID,
                          LabelScope scope = LabelScope::Declaration, int group = data::NoGroup);

// The places a summary of that many labels has: 0, 1, 2, 3, 6 or 9.
int SummaryPlaces(int labelCount);

// The labels the summary shows: the first nine.
QStringList ShownSummaryLabels(const QStringList& labels);

// The warning for more than nine labels (caption "Warning"); nothing otherwise.
std::optional<Message> SummaryWarning(const QStringList& labels);

} // namespace vantrel::air
