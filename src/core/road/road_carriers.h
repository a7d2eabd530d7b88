#pragma once
// The carriers named on the road declarations stored so far, for the
// window's carrier list.

#include <QStringList>

namespace vantrel::data {
class Connection;
}

namespace vantrel::road {

// Each distinct non-blank carrier once, trimmed, in alphabetical order
// (ignoring case).
QStringList StoredCarriers(const data::Connection& customer);

} // namespace vantrel::road
