// company add|list|search|show|delete and contact add|move|delete: the
// register of shippers and consignees.

#include "cli/commands/json_values.h"
#include "cli/support/cli_context.h"
#include "cli/support/json_list_writer.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/companies/company_columns.h"
#include "core/companies/company_queries.h"
#include "core/companies/company_store.h"
#include "core/data/entity_lookups.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlRecord>

namespace vantrel::cli {

namespace {

// Reads the option as a whole number and accepts only values above zero. For example, "--id 0",
// "--id -3", "--id abc" and a missing --id all throw "--id needs a positive number.", and the
// message names whichever option was asked for.
int requiredId(const CliContext& context, const QString& option)
{
    const QString text = context.args().option(option);
    bool ok = false;
    const int id = text.toInt(&ok);
    if (text.isEmpty() || !ok || id <= 0)
        throw UsageError(QStringLiteral("--%1 needs a positive number.").arg(option));
    return id;
}

// Turns a --type word or digit into a company type ID from 1 to 4, after trimming it and ignoring
// case. An empty or missing --type gives 1, so "company add" without --type adds a shipper. "
// Bill-To " becomes "bill-to" and gives 4.
int companyTypeOption(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"shipper" || t == u"1")
        return 1;
    if (t == u"consignee" || t == u"2")
        return 2;
    if (t == u"supplier" || t == u"3")
        return 3;
    if (t == u"billto" || t == u"bill-to" || t == u"4")
        return 4;
    throw UsageError(QStringLiteral("--type takes shipper, consignee, supplier or billto."));
}

// Gives the filter for list and search, which knows only three cases. Empty or "both" gives Both,
// and singular and plural words are both accepted. Unlike companyTypeOption, digits and the words
// supplier and billto throw UsageError here.
companies::TypeFilter filterOption(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"both")
        return companies::TypeFilter::Both;
    if (t == u"shipper" || t == u"shippers")
        return companies::TypeFilter::Shippers;
    if (t == u"consignee" || t == u"consignees")
        return companies::TypeFilter::Consignees;
    throw UsageError(QStringLiteral("--type takes shippers, consignees or both."));
}

// Builds one key per field, named as the query names the column. QJsonObject keeps its keys in
// sorted order, not in column order, so anything that walks the object later sees the fields
// alphabetically.
QJsonObject companyRowObject(const QSqlRecord& record)
{
    QJsonObject object;
    for (int i = 0; i < record.count(); ++i)
        object.insert(record.fieldName(i), jsonValue(record.value(i)));
    return object;
}

void printPlainRow(QTextStream& out, const QStringList& values)
{
    out << values.join(QLatin1Char('\t')) << '\n';
}

} // namespace

// Checks the option names first and the ChangeRegister right second, so a mistyped option is
// reported even to a user without the right.
int runCompanyAdd(CliContext& context)
{
    requireKnownOptions(context, "company add",
                        {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("address1"),
                         QStringLiteral("address2"), QStringLiteral("city"), QStringLiteral("region"),
                         QStringLiteral("country"), QStringLiteral("postal-code"), QStringLiteral("airport"),
                         QStringLiteral("contact-info"), QStringLiteral("info")});
    context.require(security::Operation::ChangeRegister);
    const security::LogonUser& user = context.user();
    const CliArgs& a = context.args();
    companies::CompanyFields fields;
    // The type is parsed before anything is written, so a bad --type stops the command with
    // nothing added.
    fields.entityTypeID = companyTypeOption(a.option(QStringLiteral("type")));
    fields.EntityName = a.option(QStringLiteral("name"));
    fields.Address1 = a.option(QStringLiteral("address1"));
    fields.Address2 = a.option(QStringLiteral("address2"));
    fields.City = a.option(QStringLiteral("city"));
    fields.Region = a.option(QStringLiteral("region"));
    fields.Country = a.option(QStringLiteral("country"));
    fields.PostalCode = a.option(QStringLiteral("postal-code"));
    fields.LocalAirport = a.option(QStringLiteral("airport"));
    fields.ContactInfo = a.option(QStringLiteral("contact-info"));
    fields.Info = a.option(QStringLiteral("info"));
    // The logged-on user's ID goes to addCompany together with the fields. The new company's ID is
    // printed as {"ID": n} with --json and as a bare number otherwise.
    const int id = companies::addCompany(context.dataModule().CustDB(), fields, user.ID);
    if (a.json)
        context.printJson(QJsonObject{{QStringLiteral("ID"), id}});
    else
        context.out() << id << '\n';
    return 0;
}

int runCompanyList(CliContext& context)
{
    requireKnownOptions(context, "company list", {QStringLiteral("type")});
    // List needs no ChangeRegister right. context.user() is called here, but the user it returns
    // is not used.
    context.user();
    const companies::TypeFilter filter = filterOption(context.args().option(QStringLiteral("type")));
    // Each company is written as it is read, a page at a time.
    std::optional<JsonListWriter> json;
    if (context.args().json)
        json.emplace(context.out(), QStringLiteral("companies"));
    companies::ForEachCompany(context.dataModule().CustDB(), filter, [&](const QSqlRecord& record) {
        if (json)
            json->add(companyRowObject(record));
        else
            printPlainRow(context.out(), {record.value(0).toString(), record.value(1).toString(), record.value(2).toString(),
                                          record.value(3).toString(), record.value(4).toString(), record.value(5).toString()});
    });
    if (json)
        json->finish();
    return 0;
}

int runCompanySearch(CliContext& context)
{
    requireKnownOptions(context, "company search", {QStringLiteral("type")});
    context.user();
    // The free words after the command become one search text with single spaces between them. For
    // example, "company search acme  freight" searches for "acme freight".
    const QString text = context.args().words.join(QLatin1Char(' '));
    const auto rows = companies::searchCompanies(context.dataModule().CustDB(), text,
                                                 filterOption(context.args().option(QStringLiteral("type"))));
    // JSON results are collected and printed once, as {"results": [...]}, after the loop. Plain
    // rows are printed as each one is reached.
    QJsonArray array;
    for (const companies::SearchRow& row : rows) {
        if (context.args().json) {
            array.append(QJsonObject{{QStringLiteral("EntityID"), row.entityID},
                                     {QStringLiteral("ContactID"), row.contactID},
                                     {QStringLiteral("EntityName"), row.EntityName},
                                     {QStringLiteral("City"), row.City},
                                     {QStringLiteral("Region"), row.Region},
                                     {QStringLiteral("Country"), row.Country},
                                     {QStringLiteral("ContactName"), row.ContactName},
                                     {QStringLiteral("Phone"), row.Phone},
                                     {QStringLiteral("Email"), row.Email}});
        } else {
            // Plain rows leave out Region and Email. Their columns are entity ID, contact ID,
            // company name, contact name, city, country and phone.
            printPlainRow(context.out(), {QString::number(row.entityID), QString::number(row.contactID), row.EntityName,
                                          row.ContactName, row.City, row.Country, row.Phone});
        }
    }
    if (context.args().json)
        context.printJson(QJsonObject{{QStringLiteral("results"), array}});
    return 0;
}

int runCompanyShow(CliContext& context)
{
    requireKnownOptions(context, "company show", {QStringLiteral("id")});
    context.user();
    const int id = requiredId(context, QStringLiteral("id"));
    data::Connection& customer = context.dataModule().CustDB();
    // A missing company throws RuleError, while a company with no contacts still shows, with an
    // empty Contacts list.
    const std::optional<QSqlRecord> company = companies::ReadCompany(customer, id);
    if (!company)
        throw RuleError(QStringLiteral("There is no company with the ID %1.").arg(id));
    // The same object, company fields plus "Contacts", serves both outputs, so the plain text
    // shows exactly the fields the JSON would.
    QJsonObject object = companyRowObject(*company);
    QJsonArray contactRows;
    for (const QSqlRecord& contact : companies::ReadContactsOf(customer, id))
        contactRows.append(companyRowObject(contact));
    object.insert(QStringLiteral("Contacts"), contactRows);
    if (context.args().json) {
        context.printJson(object);
        return 0;
    }
    // Prints "key: value" for each company field in the object's sorted key order.
    // toVariant().toString() turns numbers into text and null into an empty string.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == u"Contacts")
            continue;
        context.out() << it.key() << ": " << it.value().toVariant().toString() << '\n';
    }
    for (const QJsonValue contact : contactRows) {
        const QJsonObject c = contact.toObject();
        // The contact's keys are the contact query's column names, as companyRowObject kept them.
        // The ID goes through toVariant because it is a number, and toString() on a JSON number
        // would give empty text.
        context.out() << "Contact " << c.value(companies::ContactColumn::ID).toVariant().toString() << ": "
                      << c.value(companies::ContactColumn::ContactName).toString() << '\t'
                      << c.value(companies::ContactColumn::Phone).toString() << '\t'
                      << c.value(companies::ContactColumn::Email).toString() << '\n';
    }
    return 0;
}

int runCompanyDelete(CliContext& context)
{
    requireKnownOptions(context, "company delete", {QStringLiteral("id"), QStringLiteral("confirm")});
    context.require(security::Operation::ChangeRegister);
    const int id = requiredId(context, QStringLiteral("id"));
    // The question is asked through the prompter. A false result is reported as an info line on
    // the error stream, and the command still returns 0.
    const bool deleted = companies::deleteCompanyAfterQuestion(context.dataModule().CustDB(), context.prompter(), id);
    if (!deleted)
        context.err() << "info: nothing was deleted.\n";
    return 0;
}

int runContactAdd(CliContext& context)
{
    requireKnownOptions(context, "contact add",
                        {QStringLiteral("company"), QStringLiteral("name"), QStringLiteral("title"),
                         QStringLiteral("phone"), QStringLiteral("mobile"), QStringLiteral("fax"),
                         QStringLiteral("email")});
    context.require(security::Operation::ChangeRegister);
    const security::LogonUser& user = context.user();
    const CliArgs& a = context.args();
    companies::ContactFields fields;
    fields.ContactName = a.option(QStringLiteral("name"));
    fields.Title = a.option(QStringLiteral("title"));
    // Unlike the other fields, phone is read with an explicit empty default.
    fields.Phone = a.option(QStringLiteral("phone"), QStringLiteral(""));
    fields.Mobile = a.option(QStringLiteral("mobile"));
    fields.Fax = a.option(QStringLiteral("fax"));
    fields.Email = a.option(QStringLiteral("email"));
    // The --company ID is checked inside the call's arguments, so a missing or bad --company
    // throws before addContact runs.
    const int id = companies::addContact(context.dataModule().CustDB(), requiredId(context, QStringLiteral("company")),
                                         fields, user.ID);
    if (a.json)
        context.printJson(QJsonObject{{QStringLiteral("ID"), id}});
    else
        context.out() << id << '\n';
    return 0;
}

int runContactMove(CliContext& context)
{
    requireKnownOptions(context, "contact move", {QStringLiteral("id"), QStringLiteral("to")});
    context.require(security::Operation::ChangeRegister);
    // Both IDs must be positive. C++ does not fix the order in which the two arguments are
    // evaluated, so when both are bad, which one is reported first is not settled.
    companies::moveContact(context.dataModule().CustDB(), requiredId(context, QStringLiteral("id")),
                           requiredId(context, QStringLiteral("to")));
    return 0;
}

int runContactDelete(CliContext& context)
{
    requireKnownOptions(context, "contact delete", {QStringLiteral("id")});
    context.require(security::Operation::ChangeRegister);
    // Unlike company delete, nothing asks a question here, and nothing is printed on success.
    companies::deleteContact(context.dataModule().CustDB(), requiredId(context, QStringLiteral("id")));
    return 0;
}

} // namespace vantrel::cli
