#include "cli/commands/declaration_cli.h"

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/companies/company_queries.h"
#include "core/data/record_set.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

namespace vantrel::cli {

void copyPartyOption(CliContext& context, declaration::Declaration& declaration, companies::Party party)
{
    const QString name = party == companies::Party::Shipper ? QStringLiteral("shipper") : QStringLiteral("consignee");
    if (!context.args().has(name))
        return;
    const int entityID = positiveOption(context, name);
    int contactID = 0;
    if (context.args().has(name + QStringLiteral("-contact"))) {
        contactID = positiveOption(context, name + QStringLiteral("-contact"));
    } else {
        contactID = companies::FirstContactOf(context.dataModule().CustDB(), entityID);
        if (contactID <= 0)
            throw RuleError(QStringLiteral("The register holds no company with the ID %1.").arg(entityID));
    }
    declaration.CopyPartyFromRegister(party, entityID, contactID);
}

QJsonObject recordJson(const data::RecordSet& set, int row)
{
    QJsonObject object;
    for (const QString& field : set.fieldNames()) {
        const QVariant value = set.valueAt(row, field);
        if (data::isNullValue(value))
            object.insert(field, QJsonValue::Null);
        else if (value.typeId() == QMetaType::QDateTime)
            object.insert(field, value.toDateTime().toString(Qt::ISODate));
        else if (value.typeId() == QMetaType::QDate)
            object.insert(field, value.toDate().toString(Qt::ISODate));
        else
            object.insert(field, QJsonValue::fromVariant(value));
    }
    return object;
}

QJsonObject documentJson(const data::RecordSet& header, const data::RecordSet& lines)
{
    QJsonObject document = recordJson(header, header.currentIndex());
    QJsonArray rows;
    for (int i = 0; i < lines.recordCount(); ++i)
        rows.append(recordJson(lines, i));
    document.insert(QStringLiteral("Lines"), rows);
    return document;
}

void requireNoWords(const CliContext& context, const char* command)
{
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("%1 takes its values as options; see --help.").arg(QLatin1String(command)));
}

} // namespace vantrel::cli
