/*
 * Derives the summary hazard labels of a declaration, an all-packed-in-one package or an overpack
 * from its lines' classes and subrisks. It also decides how many label places to show and whether
 * to warn that there are too many. SummaryLabels queries the lines and hands them to
 * SummaryLabelsOf, which builds the ordered list that the other functions take.
 */
#include "core/air/label_summary.h"

#include "core/data/connection.h"
#include "core/base/prompter.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::air {

QStringList SummaryLabelsOf(const std::vector<std::pair<QString, QString>>& classesAndSubrisks, bool cargoAircraftOnly)
{
    QStringList labels;
    const auto addPieces = [&labels](QString text) {
        // Blanks are removed before splitting, so "6.1, 8" gives "6.1" and "8"; duplicates are
        // kept.
        text.remove(QLatin1Char(' '));
        for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            labels << piece;
    };
    for (const auto& [dgClass, subrisk] : classesAndSubrisks) {
        addPieces(dgClass);
        addPieces(subrisk);
    }
    std::stable_sort(labels.begin(), labels.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The label is added after sorting, so it always comes last.
    if (cargoAircraftOnly)
        labels << kCargoAircraftOnlyLabel;
    return labels;
}

QStringList SummaryLabels(const data::Connection& customer, int declarationID, LabelScope scope, int group)
{
    QString sql = QStringLiteral("SELECT DGClass, Subrisk FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?");
    QVariantList values{declarationID};
    // Any other scope reads every line of the declaration.
    if (scope == LabelScope::AllPackedInOne) {
        sql += QStringLiteral(" AND AllPackedInOne = ?");
        values << group;
    } else if (scope == LabelScope::Overpack) {
        sql += QStringLiteral(" AND Overpack = ?");
        values << group;
    }
    std::vector<std::pair<QString, QString>> rows;
    QSqlQuery query = customer.exec(sql, values);
    while (query.next())
        rows.emplace_back(query.value(0).toString(), query.value(1).toString());
    // This check covers the whole declaration, whatever the scope.
    const bool cargoOnly = customer
                               .exec(QStringLiteral("SELECT ShipDecIATA_ID FROM ShipDecIATA_Detail "
                                                    "WHERE ShipDecIATA_ID = ? AND IATA_TransportTypeID = 3"),
                                     {declarationID})
                               .next();
    return SummaryLabelsOf(rows, cargoOnly);
}

int SummaryPlaces(int labelCount)
{
    if (labelCount <= 0)
        return 0;
    // 1 to 3 labels take as many places, 4 to 6 take 6, and more take 9.
    if (labelCount <= 3)
        return labelCount;
    if (labelCount <= 6)
        return 6;
    return 9;
}

QStringList ShownSummaryLabels(const QStringList& labels)
{
    return labels.mid(0, kMaxSummaryLabels);
}

std::optional<Message> SummaryWarning(const QStringList& labels)
{
    if (labels.size() <= kMaxSummaryLabels)
        return std::nullopt;
    Message message;
    message.kind = MessageKind::Warning;
    message.text = kTooManyLabels;
    message.caption = kTooManyLabelsCaption;
    return message;
}

} // namespace vantrel::air
