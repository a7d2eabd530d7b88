#pragma once
// The reference data shipped with the program, imported into a SQLite file in
// a temporary folder: for tests that read the dangerous goods list.

#include "core/data/connection.h"
#include "core/refdata/reference_importer.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace vantrel::test {

class ShippedReference {
public:
    // Throws std::runtime_error when the shipped data cannot be found or imported.
    ShippedReference()
    {
        static int counter = 0;
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString shipped = refdata::shippedReferenceFolder();
        if (shipped.isEmpty())
            throw std::runtime_error("the shipped reference data is not found from the test program");
        data::ConnectionSettings settings;
        settings.databaseName = m_dir.filePath(QStringLiteral("Vantrel.sqlite"));
        m_db = std::make_unique<data::Connection>(QStringLiteral("shipped_reference_%1").arg(++counter), settings);
        refdata::importReferenceData(*m_db, shipped);
    }

    data::Connection& db() { return *m_db; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_db;
};

} // namespace vantrel::test
