#pragma once
// The ocean mode's descriptor: what the shared declaration code, the data
// layer, security and the menus need to know of an ocean declaration.

#include "core/declaration/declaration_kind.h"

namespace vantrel::ocean {

const declaration::DeclarationKind& oceanKind();

} // namespace vantrel::ocean
