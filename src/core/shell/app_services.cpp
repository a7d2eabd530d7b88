#include "shell/app_services.h"

#include "refdata/reference_importer.h"
#include "security/logon.h"

namespace vantrel {

std::unique_ptr<data::TMainDM> makeDataModule(const data::Installation& installation, Prompter& prompter,
                                              bool shippedReference, std::function<void(int, int)> progress)
{
    data::DatabaseSeed fillReference;
    if (shippedReference)
        fillReference = [progress](data::Connection& reference) {
            refdata::importShippedDataIfEmpty(reference, progress);
        };
    return std::make_unique<data::TMainDM>(
        installation, prompter, [](data::Connection& customer) { security::createAdministratorAccount(customer); },
        fillReference);
}

} // namespace vantrel
