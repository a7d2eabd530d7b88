#pragma once
// What the declaration commands of every mode share: the parties named by
// --shipper and --consignee, a declaration's rows as JSON, and commands that
// take their values as options only.

#include "cli/support/option_values.h"
#include "core/declaration/declaration.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QDate;
class QTextStream;

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::declaration {
class HeaderView;
}

namespace vantrel::cli {

class CliContext;

// --shipper COMPANY [--shipper-contact CONTACT] (or --consignee ...): copies
// the company's contact (its first one unless named) into the declaration's
// party block. Nothing when the option is not given.
void copyPartyOption(CliContext& context, declaration::Declaration& declaration, companies::Party party);

// The row of a record set as JSON, with the table's column names; dates as
// ISO 8601 text, NULL as null.
QJsonObject recordJson(const data::RecordSet& set, int row);

// A document as JSON: the current row of its header with its lines, row by
// row, under "Lines".
QJsonObject documentJson(const data::RecordSet& header, const data::RecordSet& lines);

// new and edit of every mode: the parties named by --shipper and
// --consignee, then the mode's own header options (`setHeader`); saves the
// declaration and prints its ID.
void applyHeaderOptions(CliContext& context, declaration::Declaration& declaration, const std::function<void()>& setHeader);

// A header column that an option sets to the text typed.
struct TextOptionColumn {
    const char* option;
    QString column;
};

// The columns of the options given, the header in edit once one is.
void setTextOptions(const CliContext& context, data::RecordSet& header, std::initializer_list<TextOptionColumn> fields);

// --<option> YYYY-MM-DD into a date column (an empty text clears it);
// UsageError for another text.
void setDateOption(const CliContext& context, data::RecordSet& header, const char* option, const QString& column);

// --vtl-number N into the header's VTL number.
void setVtlNumberOption(const CliContext& context, data::RecordSet& header);

// A declaration's `show` with --json: the document as JSON (true); false
// without --json.
bool showAsJson(CliContext& context, declaration::Declaration& declaration);

// The opening lines of a declaration's `show`: "<Mode> shipper's declaration
// <ID>", the document number under its caption, and the shipper's reference
// numbers.
void printDeclarationHeading(QTextStream& out, const declaration::Declaration& declaration, const QString& documentCaption,
                             const QString& documentNumber);

// "Shipper:" and "Consignee:", each with its party block indented below.
void printParties(QTextStream& out, const declaration::HeaderView& head);

// A date as "2026-12-13"; empty for none.
QString isoDate(const QDate& date);

// UsageError unless the command was given no words after its name.
void requireNoWords(const CliContext& context, const char* command);

} // namespace vantrel::cli
