#include "core/shell/app_services.h"

#include "core/refdata/prebuilt_reference.h"
#include "core/refdata/reference_importer.h"
#include "core/security/logon.h"

namespace vantrel {

std::unique_ptr<data::DataModule> makeDataModule(const data::Installation& installation, Prompter& prompter,
                                              bool shippedReference, std::function<void(int, int)> progress)
{
    data::DatabaseSeed fillReference;
    if (shippedReference)
        fillReference = [progress](data::Connection& reference) {
            refdata::importShippedDataIfEmpty(reference, progress);
        };
    auto module = std::make_unique<data::DataModule>(
        installation, prompter, [](data::Connection& customer) { security::createAdministratorAccount(customer); },
        fillReference);
    // A new reference database is a copy of the one built with the program,
    // when there is one; otherwise the shipped data is imported.
    if (shippedReference)
        module->setTemplateFile(data::DatabaseRole::Main, refdata::prebuiltReferenceDatabase());
    return module;
}

} // namespace vantrel
