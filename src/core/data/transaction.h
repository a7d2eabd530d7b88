#pragma once
// RAII transaction: commits on commit(), rolls back when it leaves scope
// without one. Guards nest: an inner guard becomes a savepoint of the outer.

namespace vantrel::data {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isOpen() const { return m_open; }

private:
    Connection& m_connection;
    bool m_open = false;
};

} // namespace vantrel::data
