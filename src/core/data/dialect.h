#pragma once
// Which SQL dialect a connection speaks.

namespace vantrel::data {

enum class Dialect { SQLite, PostgreSQL };

} // namespace vantrel::data
