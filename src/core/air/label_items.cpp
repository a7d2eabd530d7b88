/*
 * Builds the label items an air declaration hands to label printing, working from its stored
 * lines. readLines turns each detail row into a LabelLine, converting a free-form line's total
 * into a per-package quantity and computing the line's hazard label codes. The three public
 * builders then assemble text, LabelProperties and codes from those lines. GetLabelItems and
 * GetManualLabelItems first go through startJob, which posts a header being edited and fetches
 * shipper and consignee, and they stop when the ID is not positive. GetOverpackLabelItems needs
 * only a connection and an ID, and repeats an overpack's lines after each of its issued marks.
 */
#include "core/air/label_items.h"

#include "core/air/air_declaration.h"
#include "core/air/line_packing.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/label_content.h"

#include <QSqlQuery>
#include <QStringList>

namespace vantrel::air {

namespace {

// The columns of a stored line that its label texts are made of.
struct LabelLine {
    // NoGroup means the line is in no all-packed-in-one package or overpack.
    int allPackedInOne = NoGroup;
    int overpack = NoGroup;
    QString unNumber;
    QString psn;
    QString technicalName;
    QString userDetail;
    QString authorization;
    // readLines also falls back to 1 inner, both in SQL and through intOr, when the count is NULL.
    int noOfInners = 1;
    // Per inner packaging, except for a free-form line, where readLines stores each package's
    // share of the line's total.
    double qtyPerInner = 0;
    // The query substitutes NoOfAllPackedInOnes when NoOfOuters is NULL.
    int noOfOuters = 0;
    QString unit;
    QString dgClass;
    int noOfAllPackedInOnes = 0;
    int overpackQty = 0;
    QString overpackNetQtyForLabel;
    int overpackFirstNumber = 0;
    int overpackLastNumber = 0;
    QString pictures;   // the label codes of its packages (core/declaration/label_content.h)
};

int intOr(const QVariant& value, int fallback)
{
    // A NULL column takes the caller's fallback instead of the 0 that toInt would give.
    return data::isNullValue(value) ? fallback : value.toInt();
}

// The lines of the declaration (or of one of its overpacks), in the order of
// the lines everywhere.
std::vector<LabelLine> readLines(const data::Connection& customer, int declarationID,
                                 std::optional<int> overpack = std::nullopt)
{
    // Columns 17 to 24 are read only to decide free-form packing and to compute the label codes;
    // they are not kept in LabelLine.
    QString sql = QStringLiteral(
        "SELECT AllPackedInOne, Overpack, UN_Number, PSN, TechnicalName, UserDetail, AuthorizationColumn, "
        "COALESCE(NoOfInnersPerOuter, 1) AS NoOfInners, QtyPerInner, "
        "COALESCE(NoOfOuters, NoOfAllPackedInOnes) AS NoOfOuters, UnitOfMeasure, DGClass, NoOfAllPackedInOnes, "
        "OverpackQty, OverpackNetQtyForLabel, OverpackFirstNumber, OverpackLastNumber, InnerIdentifier, "
        "OuterIdentifier, SingleIdentifier, QtyAndPackingType, NoOfInnersPerOuter, Subrisk, IATA_TransportTypeID, "
        "PackingInstruction "
        "FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?");
    QVariantList values{declarationID};
    if (overpack) {
        sql += QStringLiteral(" AND Overpack = ?");
        values << *overpack;
    }
    // This order keeps the lines of one all-packed-in-one package next to each other within their
    // overpack, and GetLabelItems relies on that to join them.
    sql += QStringLiteral(" ORDER BY Overpack, AllPackedInOne, SortOrder");
    QSqlQuery query = customer.exec(sql, values);
    std::vector<LabelLine> lines;
    while (query.next()) {
        LabelLine line;
        line.allPackedInOne = intOr(query.value(0), NoGroup);
        line.overpack = intOr(query.value(1), NoGroup);
        line.unNumber = query.value(2).toString().trimmed();
        line.psn = query.value(3).toString();
        line.technicalName = query.value(4).toString();
        line.userDetail = query.value(5).toString();
        line.authorization = query.value(6).toString();
        line.noOfInners = intOr(query.value(7), 1);
        line.qtyPerInner = query.value(8).toDouble();
        line.noOfOuters = intOr(query.value(9), 0);
        line.unit = query.value(10).toString();
        line.dgClass = query.value(11).toString();
        line.noOfAllPackedInOnes = intOr(query.value(12), 0);
        line.overpackQty = intOr(query.value(13), 0);
        line.overpackNetQtyForLabel = query.value(14).toString();
        line.overpackFirstNumber = intOr(query.value(15), 0);
        line.overpackLastNumber = intOr(query.value(16), 0);
        // A line packed in free form holds its total: each package's label
        // carries its share.
        if (line.allPackedInOne == NoGroup
            && IsFreeFormLine(query.value(17).toString(), query.value(18).toString(), query.value(19).toString(),
                              data::isNullValue(query.value(21)) ? std::nullopt : std::optional<int>(query.value(21).toInt()),
                              query.value(20).toString()))
            line.qtyPerInner = FreeFormQuantityPerPackage(
                line.qtyPerInner, line.noOfOuters > 0 ? std::optional<int>(line.noOfOuters) : std::nullopt);
        declaration::LineLabelFacts facts;
        facts.transport = declaration::LabelTransport::Air;
        facts.dgClass = line.dgClass;
        facts.subrisk = query.value(22).toString();
        facts.unNumber = line.unNumber;
        // Only types 3 and 1 set a flag; a NULL type reads as 0 and sets neither.
        const int transportType = intOr(query.value(23), 0);
        facts.cargoAircraftOnly = transportType == 3;
        facts.limitedQuantity = transportType == 1;
        facts.packingInstruction = query.value(24).toString();
        // A liquid (its unit a litre) in inner packagings within an outer one.
        const QString unit = line.unit.trimmed().toUpper();
        // The unit is compared upper-cased, so "ml" and "mL" both count. Inner packagings are
        // shown by a non-blank InnerIdentifier or a non-NULL NoOfInnersPerOuter.
        facts.liquidInCombinationPackaging = (unit == QLatin1String("L") || unit == QLatin1String("ML"))
                                             && (!query.value(17).toString().trimmed().isEmpty()
                                                 || !data::isNullValue(query.value(21)));
        // The codes are computed once per line here, so every list below reuses them without
        // querying again.
        line.pictures = declaration::LabelCodesOfLine(facts);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Posts a header being edited; the job's parties from the stored header.
// Nothing (and no ID) when the declaration is not stored.
LabelJob startJob(AirDeclaration& declaration)
{
    data::RecordSet& header = declaration.header();
    // Posting first means the parties query below reads the header as edited rather than as last
    // saved.
    if (header.isEditing())
        header.post();
    LabelJob job;
    const int id = declaration.id();
    // A job for an unsaved declaration keeps its default mode and ID; both callers check the ID
    // again and return that job as it is.
    if (id <= 0)
        return job;
    job.mode = TransportMode::Air;
    job.declarationID = id;
    QSqlQuery parties =
        declaration.customer().exec(QStringLiteral("SELECT Shipper, Consignee FROM ShipDecIATA WHERE ID = ?"), {id});
    // Without a stored header row, shipper and consignee stay empty.
    if (parties.next()) {
        job.shipper = parties.value(0).toString().trimmed();
        job.consignee = parties.value(1).toString().trimmed();
    }
    return job;
}

// The second and third rows of a PSN label: UN number, five blanks and the
// authorization; then the quantity.
QString labelTail(const LabelLine& line, int rounding)
{
    // Example: UN number "UN0000", authorization "X" and 4 inners of 0.5 L give "UN0000     X", a
    // break, then the QTY row for 4 x 0.5 = 2. For class 9 the text ends with the break.
    return kLabelLineBreak + line.unNumber + QStringLiteral("     ") + line.authorization + kLabelLineBreak
           + LabelQuantityPart(line.dgClass, line.noOfInners, line.qtyPerInner, line.unit, rounding);
}

int lineCount(const LabelLine& line)
{
    return LabelCountOf(line.noOfOuters, line.overpackQty);
}

} // namespace

QString LabelPsnPart(const QString& psn)
{
    // The text is trimmed first, so a CR LF at either end is dropped rather than turned into
    // blanks; "A\r\nB" becomes "A  B".
    return psn.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("  "));
}

QString LabelPaddedPart(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QStringLiteral("  ") + trimmed + QStringLiteral("  ");
}

QString LabelQuantityPart(const QString& dgClass, int noOfInners, double qtyPerInner, const QString& unit,
                          int rounding)
{
    if (dgClass.trimmed() == QLatin1String("9"))
        return {};
    // The total multiplies inners by the quantity per inner, e.g. 3 x 0.25 = 0.75, before it is
    // formatted with the given decimals.
    return QStringLiteral("QTY: ") + declaration::LabelQuantity(noOfInners * qtyPerInner, rounding) + QLatin1Char(' ')
           + unit.trimmed();
}

int LabelCountOf(int noOfOuters, int overpackQty)
{
    // Example: 5 outers in 2 overpacks give 10 labels; with overpackQty 0 they give 5.
    return overpackQty > 0 ? noOfOuters * overpackQty : noOfOuters;
}

LabelJob GetLabelItems(AirDeclaration& declaration, std::optional<int> rounding)
{
    LabelJob job = startJob(declaration);
    if (declaration.id() <= 0)
        return job;
    // An explicit rounding overrides the declaration's setting.
    const int decimals = rounding.value_or(declaration.settings().rounding);
    const std::vector<LabelLine> lines = readLines(declaration.customer(), declaration.id());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LabelLine& line = lines[i];
        const QString piece = LabelPsnPart(line.psn) + LabelPaddedPart(line.technicalName) + labelTail(line, decimals);
        // Consecutive lines of one all-packed-in-one package make one item.
        const bool joinsPrevious = i > 0 && line.allPackedInOne != NoGroup
                                   && lines[i - 1].allPackedInOne == line.allPackedInOne
                                   && lines[i - 1].overpack == line.overpack;
        if (joinsPrevious) {
            LabelItem& item = job.items.back();
            item.text += kLabelSeparator + piece;
            // One hazard label for each "|"-separated text, in the same order.
            item.hazardLabel += kLabelSeparator + line.pictures;
            // Each joined line overwrites the count, so the item ends with the count of the
            // group's last line.
            item.props.SetLabelCount(lineCount(line));
        } else {
            // A new item is flagged as all-packed-in-one whenever its line is in a group, even
            // when it turns out to be the group's only line.
            job.items.push_back({piece, data::LabelProperties(lineCount(line), line.allPackedInOne != NoGroup),
                                 line.pictures});
        }
    }
    return job;
}

LabelJob GetManualLabelItems(AirDeclaration& declaration, std::optional<int> rounding)
{
    LabelJob job = startJob(declaration);
    if (declaration.id() <= 0)
        return job;
    const int decimals = rounding.value_or(declaration.settings().rounding);
    for (const LabelLine& line : readLines(declaration.customer(), declaration.id())) {
        // Unlike GetLabelItems, grouped lines are not joined here; instead, each item carries its
        // line's group and overpack data.
        data::LabelProperties props(lineCount(line), line.allPackedInOne != NoGroup);
        props.SetAllPackedInOne(line.allPackedInOne);
        props.SetNoOfAllPackedInOnes(line.noOfAllPackedInOnes);
        props.SetOverpackQty(line.overpackQty);
        props.SetOverpackNetQtyForLabel(line.overpackNetQtyForLabel);
        props.SetOverpack(line.overpack);
        props.SetOverpackFirstNumber(line.overpackFirstNumber);
        props.SetOverpackLastNumber(line.overpackLastNumber);
        // The manual text adds the padded additional details between the technical name and the
        // tail.
        job.items.push_back({LabelPsnPart(line.psn) + LabelPaddedPart(line.technicalName)
                                 + LabelPaddedPart(line.userDetail) + labelTail(line, decimals),
                             props, line.pictures});
    }
    return job;
}

std::vector<LabelItem> GetOverpackLabelItems(const data::Connection& customer, int declarationID)
{
    std::vector<LabelItem> items;
    if (declarationID <= 0)
        return items;
    std::vector<int> overpacks;
    // Selects the distinct overpack numbers other than NoGroup, in ascending order; the ID check
    // above means an unsaved declaration queries nothing.
    QSqlQuery overpackQuery = customer.exec(QStringLiteral("SELECT Overpack FROM ShipDecIATA_Detail "
                                                           "WHERE ShipDecIATA_ID = ? AND Overpack <> ? "
                                                           "GROUP BY Overpack ORDER BY Overpack"),
                                            {declarationID, NoGroup});
    while (overpackQuery.next())
        overpacks.push_back(overpackQuery.value(0).toInt());

    // Mark numbering runs on across overpacks instead of restarting for each one.
    int seq = 0;
    for (const int overpack : overpacks) {
        QStringList marks;
        QSqlQuery markQuery = customer.exec(
            QStringLiteral("SELECT OverpackNo FROM OverpackNumbers WHERE ShipDecIATA_ID = ? AND OverPack = ? "
                           "ORDER BY SortOrder"),
            {declarationID, overpack});
        while (markQuery.next())
            marks << markQuery.value(0).toString().trimmed();
        // An overpack that has lines but no issued mark produces no items.
        if (marks.isEmpty())
            continue;
        const std::vector<LabelLine> lines = readLines(customer, declarationID, overpack);
        // Every line of an overpack carries the overpack's data; the first that has it counts.
        LabelLine overpackData;
        for (const LabelLine& line : lines)
            if (!line.overpackNetQtyForLabel.trimmed().isEmpty() || line.overpackQty > 0) {
                overpackData = line;
                break;
            }
        // Mark items pass no line and so carry only the overpack data; line items add their own
        // line's group fields.
        const auto propsOf = [&](bool isMark, int markSeq, const LabelLine* line) {
            data::LabelProperties props(1, isMark, markSeq);
            props.SetOverpack(overpack);
            props.SetOverpackQty(overpackData.overpackQty);
            props.SetOverpackNetQtyForLabel(overpackData.overpackNetQtyForLabel);
            props.SetOverpackFirstNumber(overpackData.overpackFirstNumber);
            props.SetOverpackLastNumber(overpackData.overpackLastNumber);
            if (line) {
                props.SetAllPackedInOne(line->allPackedInOne);
                props.SetIsAllPackedInOne(line->allPackedInOne != NoGroup);
                props.SetNoOfAllPackedInOnes(line->noOfAllPackedInOnes);
            }
            return props;
        };
        // An overpack's label shows the labels of everything inside it.
        QStringList inside;
        for (const LabelLine& line : lines)
            inside << line.pictures;
        // The codes of every line inside are merged into the one set shown on each mark item.
        const QString overpackPictures = declaration::MergeLabelCodes(inside);
        for (const QString& mark : marks) {
            ++seq;
            items.push_back({declaration::OverpackMarkText(mark, overpackData.overpackNetQtyForLabel),
                             propsOf(true, seq, nullptr), overpackPictures});
            for (const LabelLine& line : lines)
                items.push_back({line.psn.trimmed() + LabelPaddedPart(line.technicalName) + kLabelLineBreak
                                     + line.unNumber + kLabelLineBreak + line.authorization,
                                 propsOf(false, seq, &line), line.pictures});
        }
    }
    return items;
}

} // namespace vantrel::air
