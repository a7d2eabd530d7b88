// The files of a reference import as read from disk: the bytes decoded as
// UTF-8 without control characters, then parsed as CSV with a header. A bad
// file is refused with RuleError; an accepted one has rows as wide as its
// header and no character an import refuses.

#include "core/refdata/csv_reader.h"
#include "fuzz_support.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    try {
        text = refdata::decodeDataText(bytes, QStringLiteral("DGRegs.csv"));
    } catch (const RuleError&) {
        // The reader must cope with whatever reaches it by another way too.
        text = fuzz::inputText(data, size);
    }
    try {
        const refdata::CsvTable table = refdata::parseCsv(text, QStringLiteral("DGRegs.csv"));
        for (const QStringList& row : table.rows)
            VANTREL_FUZZ_CHECK(row.size() == table.header.size());
        for (const QString& name : table.header)
            VANTREL_FUZZ_CHECK(table.column(name) >= 0);
        try {
            (void)table.requireColumn(QStringLiteral("UN_Number"));
        } catch (const RuleError&) {
        }
    } catch (const RuleError&) {
    }
    return 0;
}
