// air search: the "Searc&h Decs" page of the air window.

#include "core/air/air_columns.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_search.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "core/data/settings.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QStringList>

namespace vantrel::cli {

namespace {

namespace AirHeaderColumn = air::AirHeaderColumn;
namespace AirLineColumn = air::AirLineColumn;

int fieldIndex(const std::vector<declaration::DeclarationSearchField>& fields, const QString& name)
{
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].caption.compare(wanted, Qt::CaseInsensitive) == 0
            || fields[i].column.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    QStringList names;
    for (const declaration::DeclarationSearchField& field : fields)
        names << field.column;
    throw UsageError(QStringLiteral("There is no search field %1; the fields are %2.")
                         .arg(name, names.join(QStringLiteral(", "))));
}

QJsonValue text(const QString& value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

} // namespace

int runAirSearch(CliContext& context)
{
    QStringList known{QStringLiteral("field"), QStringLiteral("text"), QStringLiteral("match"), QStringLiteral("join"),
                      QStringLiteral("date"),  QStringLiteral("when"), QStringLiteral("all")};
    for (int i = 1; i <= 4; ++i)
        known << QStringLiteral("field%1").arg(i) << QStringLiteral("text%1").arg(i);
    requireKnownOptions(context, "air search", known);
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("air search takes its values as options; see --help."));
    requireAirRights(context, false);
    const data::Settings settings(context.dataModule().CustDB(), context.user().ID);
    const bool operations = settings.GetDomainInt(QStringLiteral("VTLOPS DB Version"), 0) > 0;
    declaration::DeclarationSearch search(context.dataModule().CustDB(), declaration::airKind(), operations);

    declaration::DeclarationSearchCriteria criteria;
    for (auto& row : criteria.rows)
        row = {};
    const CliArgs& args = context.args();
    int used = 0;
    const auto addRow = [&](const QString& fieldOption, const QString& textOption) {
        if (!args.has(textOption))
            return;
        if (used == int(criteria.rows.size()))
            throw UsageError(QStringLiteral("air search takes at most four criteria."));
        criteria.rows[size_t(used)].field = fieldIndex(search.fields(), args.option(fieldOption, AirHeaderColumn::Waybill));
        criteria.rows[size_t(used)].text = args.option(textOption);
        ++used;
    };
    addRow(QStringLiteral("field"), QStringLiteral("text"));
    for (int i = 1; i <= 4; ++i)
        addRow(QStringLiteral("field%1").arg(i), QStringLiteral("text%1").arg(i));

    const QString match = args.option(QStringLiteral("match"), QStringLiteral("any")).toLower();
    if (match == QLatin1String("any"))
        criteria.match = data::MatchMode::AnyPart;
    else if (match == QLatin1String("start"))
        criteria.match = data::MatchMode::FromStart;
    else if (match == QLatin1String("entire"))
        criteria.match = data::MatchMode::EntireField;
    else
        throw UsageError(QStringLiteral("--match takes any, start or entire."));
    const QString join = args.option(QStringLiteral("join"), QStringLiteral("and")).toLower();
    if (join != QLatin1String("and") && join != QLatin1String("or"))
        throw UsageError(QStringLiteral("--join takes and or or."));
    criteria.joiner = join == QLatin1String("or") ? data::Joiner::Or : data::Joiner::And;
    if (args.has(QStringLiteral("date"))) {
        const QDate date = QDate::fromString(args.option(QStringLiteral("date")), Qt::ISODate);
        if (!date.isValid())
            throw UsageError(QStringLiteral("--date takes a date as YYYY-MM-DD."));
        criteria.date = date;
        const QString when = args.option(QStringLiteral("when"), QStringLiteral("on")).toLower();
        if (when == QLatin1String("on"))
            criteria.dateMatch = declaration::DateMatch::On;
        else if (when == QLatin1String("before"))
            criteria.dateMatch = declaration::DateMatch::Before;
        else if (when == QLatin1String("after"))
            criteria.dateMatch = declaration::DateMatch::After;
        else
            throw UsageError(QStringLiteral("--when takes on, before or after."));
    }
    if (!args.has(QStringLiteral("all")) && !criteria.canSearch())
        throw UsageError(QStringLiteral("air search needs --text (with --field), --date or --all."));

    const std::vector<declaration::DeclarationSearchRow> rows =
        args.has(QStringLiteral("all")) ? search.showAll() : search.search(criteria);
    if (args.json) {
        QJsonArray results;
        for (const declaration::DeclarationSearchRow& row : rows) {
            QJsonArray lines;
            for (const declaration::DeclarationSearchLine& line : search.lines(row.id))
                lines.append(QJsonObject{{AirLineColumn::UN_Number, line.unNumber},
                                         {AirLineColumn::PSN, line.psn},
                                         {AirLineColumn::QtyAndPackingType, text(line.qtyAndPackingType)},
                                         {AirLineColumn::DGClass, line.dgClass},
                                         {AirLineColumn::Subrisk, text(line.subrisk)}});
            QJsonObject object{{AirHeaderColumn::ID, row.id},
                               {AirHeaderColumn::Waybill, text(row.documentNumber)},
                               {AirHeaderColumn::RefNumber, text(row.refNumber)},
                               {AirHeaderColumn::AddRefInfo, text(row.addRefInfo)},
                               {AirHeaderColumn::Signatory, text(row.signatory)},
                               {AirHeaderColumn::SignedAt, text(row.signedAt)},
                               {AirHeaderColumn::SignedOn, row.signedOn.isValid()
                                                                ? QJsonValue(row.signedOn.toString(Qt::ISODate))
                                                                : QJsonValue(QJsonValue::Null)},
                               {AirHeaderColumn::Shipper, text(row.shipper)},
                               {AirHeaderColumn::Consignee, text(row.consignee)},
                               {QStringLiteral("Lines"), lines}};
            if (operations) {
                object.insert(AirHeaderColumn::VTLNumber, row.vtlNumber ? QJsonValue(*row.vtlNumber) : QJsonValue());
                object.insert(AirHeaderColumn::CustRef, text(row.custRef));
            }
            results.append(object);
        }
        context.printJson(QJsonObject{{QStringLiteral("results"), results}});
        return 0;
    }
    for (const declaration::DeclarationSearchRow& row : rows)
        context.out() << QStringList{QString::number(row.id), row.documentNumber, row.refNumber, row.signatory,
                                     row.signedOn.isValid() ? row.signedOn.toString(Qt::ISODate) : QString(),
                                     row.shipper.section(QStringLiteral("\r\n"), 0, 0),
                                     row.consignee.section(QStringLiteral("\r\n"), 0, 0)}
                             .join(QLatin1Char('\t'))
                      << '\n';
    return 0;
}

} // namespace vantrel::cli
