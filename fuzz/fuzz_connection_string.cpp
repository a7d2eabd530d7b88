// The text of a connection file (PostgreSQL's connection string, "HOLDER"
// standing for the password). A bad file is refused with RuleError; anything
// it accepts names a database and a port a server can have.

#include "core/data/connection_file.h"
#include "fuzz_support.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = fuzz::inputText(data, size);
    try {
        // A password that holds the separators and the holder word itself.
        const data::ParsedConnectionString parsed =
            data::parseConnectionString(text, QStringLiteral("p;w=HOLDER\n"));
        VANTREL_FUZZ_CHECK(!parsed.settings.databaseName.isEmpty());
        VANTREL_FUZZ_CHECK(parsed.settings.port >= 0 && parsed.settings.port <= 65535);
    } catch (const RuleError&) {
    }
    return 0;
}
