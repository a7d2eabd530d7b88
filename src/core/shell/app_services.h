#pragma once
// Builds the central data module the way both programs use it: a new
// customer database gets the delivered ADMIN account.

#include "data/installation.h"
#include "data/main_dm.h"

#include <memory>

namespace vantrel {

class Prompter;

// With shippedReference, an empty reference database gets the data shipped
// with the program at its first start.
std::unique_ptr<data::TMainDM> makeDataModule(const data::Installation& installation, Prompter& prompter,
                                              bool shippedReference = true);

} // namespace vantrel
