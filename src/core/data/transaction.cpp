#include "core/data/transaction.h"

#include "core/data/connection.h"

namespace vantrel::data {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginLevel();
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_connection.rollbackLevel();
        } catch (...) {
            // A failed rollback leaves nothing more to undo here; the
            // connection reports the next statement's error.
        }
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_connection.commitLevel();
    } catch (...) {
        // The commit failed: undo this level so the connection is usable again.
        try {
            m_connection.rollbackLevel();
        } catch (...) {
        }
        throw;
    }
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_connection.rollbackLevel();
}

} // namespace vantrel::data
