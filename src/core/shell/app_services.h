#pragma once
// Builds the central data module the way both programs use it: a new
// customer database gets the delivered ADMIN account.

#include "core/data/installation.h"
#include "core/data/main_dm.h"

#include <functional>
#include <memory>

namespace vantrel {

class Prompter;

// With shippedReference, an empty reference database gets the data shipped
// with the program at its first start.
// progress(done, total) follows that import.
std::unique_ptr<data::DataModule> makeDataModule(const data::Installation& installation, Prompter& prompter,
                                              bool shippedReference = true,
                                              std::function<void(int, int)> progress = {});

} // namespace vantrel
