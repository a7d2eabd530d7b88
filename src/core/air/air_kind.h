#pragma once
// The air mode's descriptor: what the shared declaration code, the data
// layer, security and the menus need to know of an air declaration.

#include "core/declaration/declaration_kind.h"

namespace vantrel::air {

const declaration::DeclarationKind& airKind();

} // namespace vantrel::air
