// The shipper's archive on both databases: the bytes kept write-once with
// their hash, verify naming a copy whose bytes changed, removal refused
// before the retention date and allowed after it, and a backup carrying the
// entries into another installation without replacing those it holds.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/customer_backup.h"
#include "core/data/print_archive.h"
#include "core/data/settings.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::data;

namespace {

// Builds an Air item with fixed user, logon, destination, state and printing time. Only the
// declaration ID, the document code and the bytes vary, and the file name is derived from the
// document code.
ArchiveItem item(int declarationID, const QByteArray& bytes, const QString& document = QStringLiteral("DEC"))
{
    ArchiveItem i;
    i.mode = TransportMode::Air;
    i.declarationID = declarationID;
    i.document = document;
    i.fileName = QStringLiteral("Dec01 - %1.pdf").arg(document);
    i.bytes = bytes;
    i.userID = 1;
    i.logonID = QStringLiteral("ADMIN");
    i.destination = QStringLiteral("file /tmp/Dec01 - DEC.pdf");
    i.state = QStringLiteral("signed 2026-12-14 by Mary Keller/DG Officer");
    // Retention counts from this time. With the default setting the tests expect retainUntil three
    // years after this day, and with the setting at 2, two years after it.
    i.printedOn = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    return i;
}

} // namespace

class TestPrintArchive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PostgresDatabase> m_server;

    // The installation of the row: SQLite, or PostgreSQL when a test server is named.
    std::unique_ptr<test::TestInstallation> installation(bool postgres)
    {
        // SQLite rows need no server. For PostgreSQL, null is returned when the fixture reports no
        // server, and m_server is kept so the caller can hand it to VANTREL_REQUIRE_POSTGRES.
        if (!postgres)
            return std::make_unique<test::TestInstallation>();
        m_server = std::make_unique<test::PostgresDatabase>();
        if (!m_server->isAvailable())
            return nullptr;
        return std::make_unique<test::TestInstallation>(*m_server);
    }

    // Changes one byte of the entry's kept copy, where the installation keeps it.
    void changeOneByte(Connection& customer, const ArchiveEntry& entry)
    {
        PrintArchive archive(customer);
        QByteArray bytes = archive.content(entry);
        // XOR with 0x20 alters the second byte while keeping the length. Only the content then
        // disagrees with the recorded hash.
        bytes[1] = char(bytes.at(1) ^ 0x20);
        // An empty folder means the archive keeps bytes in the Content column of PrintArchive.
        // Otherwise the copy is a file in the folder named by the entry's sha256.
        if (archive.folder().isEmpty()) {
            customer.exec(QStringLiteral("UPDATE PrintArchive SET Content = ? WHERE ID = ?"), {bytes, entry.id});
            return;
        }
        const QString path = archive.folder() + QLatin1Char('/') + entry.sha256;
        // The kept file carries no write bits, as keptWriteOnce checks, so owner write is restored
        // before opening it for writing.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void keptWriteOnce_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void keptWriteOnce()
    {
        QFETCH(bool, postgres);
        const auto f = installation(postgres);
        if (!f) {
            VANTREL_REQUIRE_POSTGRES(*m_server);
        }
        PrintArchive archive(f->customer());
        const QByteArray pdf = QByteArray("%PDF-1.4 the declaration\n%%EOF\n");
        const ArchiveEntry entry = archive.add(item(7, pdf));
        // The hash is recomputed here independently as hex SHA-256 of the same bytes, so the entry
        // must record exactly that digest.
        QCOMPARE(entry.sha256, QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(entry.byteCount, qint64(pdf.size()));
        // No retention setting is written in this test, so this is the default: three years after
        // printedOn.
        QCOMPARE(entry.retainUntil, QDate(2029, 12, 14));
        QCOMPARE(entry.state, item(7, pdf).state);
        QCOMPARE(archive.content(entry), pdf);
        // On SQLite the copy is a file in archive.folder(). None of the owner, group or other
        // write bits may be set on it.
        if (!postgres) {
            const QString kept = archive.folder() + QLatin1Char('/') + entry.sha256;
            QCOMPARE(QFile::permissions(kept) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        }
        // The same bytes printed again are a second entry of the one copy.
        const ArchiveEntry again = archive.add(item(7, pdf, QStringLiteral("TSCA")));
        // Identical bytes under another document code give the same hash, yet declaration 7 now
        // has two entries and verify checks both of them.
        QCOMPARE(again.sha256, entry.sha256);
        QCOMPARE(int(archive.entries(TransportMode::Air, 7).size()), 2);
        QCOMPARE(archive.verify().checked, 2);
        QVERIFY(archive.verify().changed.empty());

        const ArchiveEntry other = archive.add(item(8, QByteArray("%PDF-1.4 the emergency form\n"), QStringLiteral("ERF")));
        // The third entry has its own copy, distinct from the one shared by the first two. After
        // one byte of it changes, verify checks three entries and names only this one, with a
        // reason mentioning changed bytes.
        changeOneByte(f->customer(), other);
        const ArchiveCheck check = archive.verify();
        QCOMPARE(check.checked, 3);
        QCOMPARE(int(check.changed.size()), 1);
        QCOMPARE(check.changed.front().first.id, other.id);
        QVERIFY(check.changed.front().second.contains(QStringLiteral("its bytes changed")));
    }

    void removalWaitsForTheRetentionDate_data() { keptWriteOnce_data(); }
    void removalWaitsForTheRetentionDate()
    {
        QFETCH(bool, postgres);
        const auto f = installation(postgres);
        if (!f) {
            VANTREL_REQUIRE_POSTGRES(*m_server);
        }
        // Setting retention to 2 makes the next add compute retainUntil two years after printedOn
        // instead of three.
        Settings(f->customer(), 1).SetDomainString(kArchiveRetentionSetting, QStringLiteral("2"));
        PrintArchive archive(f->customer());
        const ArchiveEntry entry = archive.add(item(9, QByteArray("%PDF-1.4 nine\n")));
        QCOMPARE(entry.retainUntil, QDate(2028, 12, 14));
        // Removal is refused on the day after printing and again on the retention date itself.
        // Each refusal is a RuleError whose message names the date, and QFAIL is reached only if
        // remove returns normally.
        for (const QDate& early : {QDate(2026, 12, 15), QDate(2028, 12, 14)}) {
            try {
                archive.remove(entry.id, early);
                QFAIL("an entry was removed before its retention date");
            } catch (const RuleError& error) {
                QVERIFY2(error.message().contains(QStringLiteral("is kept until 2028-12-14")), qPrintable(error.message()));
            }
        }
        QVERIFY(archive.entry(entry.id));
        // One day past the retention date, removal succeeds. The entry lookup then comes back
        // empty, and on SQLite the kept file is deleted as well.
        archive.remove(entry.id, QDate(2028, 12, 15));
        QVERIFY(!archive.entry(entry.id));
        if (!postgres)
            QVERIFY(!QFile::exists(archive.folder() + QLatin1Char('/') + entry.sha256));
    }

    void backupCarriesTheEntries_data() { keptWriteOnce_data(); }
    void backupCarriesTheEntries()
    {
        QFETCH(bool, postgres);
        const auto from = installation(postgres);
        if (!from) {
            VANTREL_REQUIRE_POSTGRES(*m_server);
        }
        PrintArchive archive(from->customer());
        archive.add(item(1, QByteArray("%PDF-1.4 one\n")));
        archive.add(item(2, QByteArray("%PDF-1.4 two\n")));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("backup.sqlite"));
        // Both entries are written into a SQLite backup file, using the template table list that
        // import is given below.
        exportCustomerData(from->customer(), file, backupTemplateTables());

        // The target is always a SQLite installation, and it already holds an entry of its own
        // before the import.
        test::TestInstallation to;
        PrintArchive target(to.customer());
        target.add(item(5, QByteArray("%PDF-1.4 held before\n")));
        // The import adds the two exported entries beside the held one, three in all, and every
        // copy still matches its hash. Importing the same file again must leave the count at
        // three, so entries already present are neither added twice nor replaced.
        importCustomerData(to.customer(), file, backupTemplateTables());
        QCOMPARE(int(target.entries().size()), 3);
        QVERIFY(target.verify().changed.empty());
        importCustomerData(to.customer(), file, backupTemplateTables());
        QCOMPARE(int(target.entries().size()), 3);
        // The last listed entry must read back with the bytes of the second exported item.
        QCOMPARE(target.content(*target.entry(target.entries().back().id)), QByteArray("%PDF-1.4 two\n"));
    }
};

VANTREL_TEST(TestPrintArchive)
#include "tst_print_archive.moc"
