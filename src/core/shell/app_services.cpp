#include "shell/app_services.h"

#include "security/logon.h"

namespace vantrel {

std::unique_ptr<data::TMainDM> makeDataModule(const data::Installation& installation, Prompter& prompter)
{
    return std::make_unique<data::TMainDM>(installation, prompter, [](data::Connection& customer) {
        security::createAdministratorAccount(customer);
    });
}

} // namespace vantrel
