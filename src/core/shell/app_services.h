#pragma once
// Builds the central data module the way both programs use it: a new
// customer database gets the delivered ADMIN account.

#include "data/installation.h"
#include "data/main_dm.h"

#include <memory>

namespace vantrel {

class Prompter;

std::unique_ptr<data::TMainDM> makeDataModule(const data::Installation& installation, Prompter& prompter);

} // namespace vantrel
