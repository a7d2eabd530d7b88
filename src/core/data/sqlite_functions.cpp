/*
 * Registers the program's SQL text functions and the case-folding function on an open SQLite
 * connection. Each callback turns SQLite values into optional QStrings or integers, calls the
 * shared routine and hands the result back as UTF-8. Functions belong to the connection they are
 * registered on, so each new connection needs registerSqliteFunctions before its SQL uses them.
 */
#include "core/data/sqlite_functions.h"

#include "core/data/case_folding.h"
#include "core/data/sql_text_functions.h"
#include "core/base/errors.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vantrel::data {

namespace {

OptionalText textArg(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is the length of
    // the UTF-8 text just fetched.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

std::optional<long long> intArg(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    // A non-NULL value of another type goes through SQLite's integer conversion, for example "5"
    // gives 5 and "abc" gives 0.
    return sqlite3_value_int64(value);
}

void resultText(sqlite3_context* context, const OptionalText& text)
{
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray bytes = text->toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed when this function returns.
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void conCat(sqlite3_context* c, int, sqlite3_value** v)
{
    resultText(c, ConCat(textArg(v[0]), textArg(v[1])));
}

void conCatWithSeparator(sqlite3_context* c, int, sqlite3_value** v)
{
    resultText(c, ConCatWithSeparator(textArg(v[0]), textArg(v[1]), textArg(v[2])));
}

void ifEmpty(sqlite3_context* c, int, sqlite3_value** v)
{
    resultText(c, IfEmpty(intArg(v[0]), textArg(v[1]), textArg(v[2])));
}

void iif(sqlite3_context* c, int, sqlite3_value** v)
{
    resultText(c, IIF(intArg(v[0]), textArg(v[1]), textArg(v[2])));
}

void formatFlashPoint(sqlite3_context* c, int, sqlite3_value** v)
{
    resultText(c, FormatFlashPoint(textArg(v[0])));
}

// Plain ASCII (most stored text) is folded byte by byte; anything else
// through foldCase(), so that the database folds as the program does.
void foldCaseFunction(sqlite3_context* c, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    const int size = sqlite3_value_bytes(v[0]);
    bool ascii = true;
    // The loop stops at the first byte of 0x80 or above; a single such byte sends the whole value
    // through foldCase().
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (!ascii) {
        resultText(c, foldCase(QString::fromUtf8(text, size)));
        return;
    }
    QByteArray folded(text, size);
    for (char& ch : folded)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    sqlite3_result_text(c, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// Holds one entry of the table below: the SQL name, the fixed argument count and the callback.
struct FunctionEntry {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

} // namespace

void registerSqliteFunctions(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // The type-name check makes sure the handle really is a sqlite3 pointer before it is cast
    // below.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("The SQLite driver gives no handle to register functions on."));
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    if (!db)
        throw DatabaseError(QStringLiteral("The SQLite connection is not open."));

    static const FunctionEntry functions[] = {
        {"ConCat", 2, &conCat},
        {"ConCatWithSeparator", 3, &conCatWithSeparator},
        {"IfEmpty", 3, &ifEmpty},
        {"IIF", 3, &iif},
        {"FormatFlashPoint", 1, &formatFlashPoint},
        {kFoldCaseFunction, 1, &foldCaseFunction},
    };
    for (const FunctionEntry& entry : functions) {
        // SQLITE_DETERMINISTIC declares that equal arguments always give equal results, which lets
        // SQLite use these functions in indexes and reuse results. A call with a different
        // argument count fails in SQLite.
        const int rc = sqlite3_create_function_v2(db, entry.name, entry.arguments,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  entry.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DatabaseError(QStringLiteral("Unable to register the SQL function %1: %2")
                                    .arg(QString::fromLatin1(entry.name), QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

} // namespace vantrel::data
