#pragma once
// The road mode's descriptor: what the shared declaration code, the data
// layer, security and the menus need to know of a road bill of lading.

#include "core/declaration/declaration_kind.h"

namespace vantrel::road {

const declaration::DeclarationKind& roadKind();

} // namespace vantrel::road
