/*
 * Turns the stored lines of an ocean declaration into a label print job. OceanLabelItems saves
 * pending header edits, then reads the shipper and consignee and each line in sort order. For each
 * line it composes the label text, works out the label count from the outer count or the quantity
 * text, and collects hazard label codes from the class, subrisk, UN number and flags.
 */
#include "core/ocean/ocean_labels.h"

#include "core/data/connection.h"
#include "core/declaration/label_content.h"
#include "core/ocean/ocean_declaration.h"

#include <QRegularExpression>

#include <QSqlQuery>

namespace vantrel::ocean {

QString OceanLabelText(const QString& psn, const QString& technicalName, const QString& unNumber,
                       const QString& sp76Authorization)
{
    // Line breaks in the PSN become two blanks so the name stays on one label line. A technical
    // name is set off by two blanks on each side: "A\r\nB" with "(x)" gives "A  B  (x)  ", then a
    // break, the UN number, a break and the authorization.
    QString text = psn.trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    if (!technicalName.trimmed().isEmpty())
        text += QStringLiteral("  ") + technicalName.trimmed() + QStringLiteral("  ");
    return text + declaration::kLabelLineBreak + unNumber + declaration::kLabelLineBreak + sp76Authorization;
}

std::optional<int> PackagesOfQuantityText(const QString& quantityAndPacking)
{
    // "4 Boxes", "1 Steel drum", "2 x 200 L drums": a whole number, then a
    // packaging's name (or "x"); "2 L" or "25 kg" is a quantity, not packages.
    static const QRegularExpression packages(QStringLiteral("^\\s*(\\d+)\\s+([^\\s\\d]+)"));
    static const QStringList units{QStringLiteral("l"),  QStringLiteral("ml"), QStringLiteral("kg"), QStringLiteral("g"),
                                   QStringLiteral("t"),  QStringLiteral("lb"), QStringLiteral("lbs"), QStringLiteral("gal"),
                                   QStringLiteral("oz"), QStringLiteral("m3"), QStringLiteral("cm3")};
    const QRegularExpressionMatch match = packages.match(quantityAndPacking);
    if (!match.hasMatch())
        return std::nullopt;
    // Dots and commas are removed before the unit check, so "25 Kg. net" gives nothing while "4
    // Boxes" gives 4.
    const QString word = match.captured(2).toLower().remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (units.contains(word))
        return std::nullopt;
    const int count = match.captured(1).toInt();
    // "0 Boxes" gives nothing rather than zero; a digit run too long for int converts to 0 and is
    // treated the same way.
    return count > 0 ? std::optional<int>(count) : std::nullopt;
}

int OceanLabelCount(const QVariant& noOfOuters, const QString& quantityAndPacking)
{
    // A positive NoOfOuters wins. NULL, zero or a negative count falls back to the quantity text,
    // and if that gives nothing the line gets 0 labels. For example, NULL outers with "2 x 200 L
    // drums" give 2.
    if (!noOfOuters.isNull() && noOfOuters.toInt() > 0)
        return noOfOuters.toInt();
    return PackagesOfQuantityText(quantityAndPacking).value_or(0);
}

declaration::LabelJob OceanLabelItems(OceanDeclaration& declaration)
{
    // Pending header edits are saved first so that a new declaration has an ID and the queries
    // below read what the user sees. Without an ID the job comes back empty.
    if (declaration.header().isEditing())
        declaration.Save();
    declaration::LabelJob job;
    if (declaration.id() <= 0)
        return job;
    job.mode = TransportMode::Ocean;
    job.declarationID = declaration.id();
    QSqlQuery header = declaration.customer().exec(QStringLiteral("SELECT Shipper, Consignee FROM ShipDecIMO WHERE ID = ?"),
                                                   {declaration.id()});
    if (header.next()) {
        job.shipper = header.value(0).toString().trimmed();
        job.consignee = header.value(1).toString().trimmed();
    }
    // The value(n) calls below depend on this column order (0 UN_Number through 9 IsMarPol), so
    // reordering the SELECT means renumbering them.
    QSqlQuery lines = declaration.customer().exec(
        QStringLiteral("SELECT UN_Number, PSN, TechnicalName, SP76_Authorization, NoOfOuters, DGClass, QtyAndPackingType, "
                       "Subrisk, IsLtdQty, IsMarPol FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? ORDER BY SortOrder"),
        {declaration.id()});
    while (lines.next()) {
        declaration::LabelItem item;
        item.text = OceanLabelText(lines.value(1).toString(), lines.value(2).toString(), lines.value(0).toString(),
                                   lines.value(3).toString());
        item.props.SetLabelCount(OceanLabelCount(lines.value(4), lines.value(6).toString()));
        declaration::LineLabelFacts facts;
        facts.transport = declaration::LabelTransport::Ocean;
        facts.dgClass = lines.value(5).toString();
        facts.subrisk = lines.value(7).toString();
        facts.unNumber = lines.value(0).toString();
        // NULL flags convert to 0, so an unanswered marine pollutant question counts as false
        // here.
        facts.limitedQuantity = lines.value(8).toInt() != 0;
        facts.marinePollutant = lines.value(9).toInt() != 0;
        item.hazardLabel = declaration::LabelCodesOfLine(facts);
        job.items.push_back(item);
    }
    return job;
}

} // namespace vantrel::ocean
