/*
 * Helpers shared by the declaration commands of every mode, which fill in a declaration from
 * options, turn its rows into JSON and print the opening lines of show. applyHeaderOptions fixes
 * the order of new and edit: copy the --shipper and --consignee parties from the register, run the
 * mode's setHeader, then save and print the ID. The setters put the header into edit only when
 * their option is present, so a run that gives no header options leaves the header untouched.
 * recordJson and documentJson are the JSON side, which showAsJson prints.
 */
#include "cli/commands/declaration_cli.h"

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/companies/company_queries.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTextStream>

namespace vantrel::cli {

void copyPartyOption(CliContext& context, declaration::Declaration& declaration, companies::Party party)
{
    // The option name comes from the party, and the contact option adds "-contact". For example,
    // "--shipper 12" without "--shipper-contact" uses the first contact of company 12.
    const QString name = party == companies::Party::Shipper ? QStringLiteral("shipper") : QStringLiteral("consignee");
    if (!context.args().has(name))
        return;
    const int entityID = positiveOption(context, name);
    int contactID = 0;
    if (context.args().has(name + QStringLiteral("-contact"))) {
        contactID = positiveOption(context, name + QStringLiteral("-contact"));
    } else {
        contactID = companies::FirstContactOf(context.dataModule().CustDB(), entityID);
        // A result of zero or less from FirstContactOf is taken to mean that no such company
        // exists.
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
        // The null check comes first, then dates and date-times become ISO text before the general
        // fromVariant conversion handles everything else.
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
    // Only the header's current row goes into the JSON, while every line row is included in order.
    QJsonObject document = recordJson(header, header.currentIndex());
    QJsonArray rows;
    for (int i = 0; i < lines.recordCount(); ++i)
        rows.append(recordJson(lines, i));
    document.insert(QStringLiteral("Lines"), rows);
    return document;
}

void applyHeaderOptions(CliContext& context, declaration::Declaration& declaration, const std::function<void()>& setHeader)
{
    copyPartyOption(context, declaration, companies::Party::Shipper);
    copyPartyOption(context, declaration, companies::Party::Consignee);
    setHeader();
    declaration.Save();
    context.out() << declaration.id() << '\n';
}

namespace {

void editing(data::RecordSet& header)
{
    // Calls edit() only when the record set is not already in edit, so several setters in one run
    // share a single edit.
    if (!header.isEditing())
        header.edit();
}

} // namespace

void setTextOptions(const CliContext& context, data::RecordSet& header, std::initializer_list<TextOptionColumn> fields)
{
    for (const TextOptionColumn& field : fields) {
        if (!context.args().has(QLatin1String(field.option)))
            continue;
        editing(header);
        header.setValue(field.column, context.args().option(QLatin1String(field.option)));
    }
}

void setDateOption(const CliContext& context, data::RecordSet& header, const char* option, const QString& column)
{
    const QString name = QLatin1String(option);
    if (!context.args().has(name))
        return;
    const QString text = context.args().option(name).trimmed();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // A given but empty --date sets the column to NULL. Text that is not a valid ISO date, such as
    // "2026-02-30" or "13/12/2026", throws UsageError.
    if (!text.isEmpty() && !date.isValid())
        throw UsageError(QStringLiteral("--%1 takes a date as YYYY-MM-DD.").arg(name));
    editing(header);
    header.setValue(column, date.isValid() ? QVariant(date) : QVariant());
}

void setVtlNumberOption(const CliContext& context, data::RecordSet& header)
{
    if (!context.args().has(QStringLiteral("vtl-number")))
        return;
    editing(header);
    header.setValue(declaration::HeaderColumn::VTLNumber, positiveOption(context, QStringLiteral("vtl-number")));
}

bool showAsJson(CliContext& context, declaration::Declaration& declaration)
{
    if (!context.args().json)
        return false;
    context.printJson(documentJson(declaration.header(), declaration.lines()));
    return true;
}

void printDeclarationHeading(QTextStream& out, const declaration::Declaration& declaration, const QString& documentCaption,
                             const QString& documentNumber)
{
    const declaration::HeaderView head(declaration.header());
    out << declaration.kind().name << " shipper's declaration " << declaration.id() << '\n';
    out << documentCaption << ": " << documentNumber << '\n';
    out << "Shipper's Ref. No.: " << head.refNumber() << '\n';
    out << "Add. Ref. Info: " << head.addRefInfo() << '\n';
}

void printParties(QTextStream& out, const declaration::HeaderView& head)
{
    // Each CRLF becomes a newline plus two spaces, so "Acme\r\nMain St" prints as "Acme", then "
    // Main St" under the heading. A lone "\n" is left as it is and is not indented.
    const auto block = [](const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n  ")); };
    out << "Shipper:\n  " << block(head.shipper()) << '\n';
    out << "Consignee:\n  " << block(head.consignee()) << '\n';
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

void requireNoWords(const CliContext& context, const char* command)
{
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("%1 takes its values as options; see --help.").arg(QLatin1String(command)));
}

} // namespace vantrel::cli
