// The shipper's archive and the ONE Record document through the real
// program: a signed declaration printed to PDF is archived byte for byte;
// verify names a copy whose bytes changed; a deleted declaration's copies
// stay listed; removal before the retention date is refused; a backup
// carries the archive into another installation; air export refuses an
// unsigned declaration and air import reads a signed one's document back.

#include "cli_runner.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// An unreadable file gives an empty array, so a comparison with real bytes fails instead of
// stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sha256(const QByteArray& bytes)
{
    // Lowercase hex, the same form as the archive list's sha256 field and the name of the archived
    // file.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

// The slots run in order on one installation: export is refused before signing, exportAndImport
// signs, printing fills the archive, then removal, backup and verify are tried on it, and the
// declaration is deleted last.
class TestCliArchive : public QObject {
    Q_OBJECT

    test::AdminInstallation m_one;
    QString m_id;

    // Puts --json ahead of the command and appends the filter options; on failure the error is
    // logged and the empty output yields an empty array, which makes the caller's size checks
    // fail.
    QJsonArray entries(const test::AdminInstallation& installation, const QStringList& filter = {})
    {
        const CliResult listed = installation.admin(QStringList{"--json", "archive", "list"} + filter);
        if (listed.code != 0)
            qWarning() << listed.err;
        return QJsonDocument::fromJson(listed.out.toUtf8()).object().value(QStringLiteral("entries")).toArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_one.init());
        const QString shipper = m_one.run({"company", "add", "--name", "Northern Chemicals", "--type", "shipper",
                                           "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"});
        const QString consignee = m_one.run({"company", "add", "--name", "O'Brien Labs", "--type", "consignee",
                                             "--address1", "4 Harbour Road", "--city", "Dublin", "--country", "Ireland"});
        m_id = m_one.run({"air", "new", "--shipper", shipper, "--consignee", consignee, "--waybill", "014-12345675",
                          "--departure", "YUL", "--destination", "DUB"});
        QVERIFY(!m_id.isEmpty());
        // run returns the trimmed output, and add-dg prints the number of the line it added.
        QCOMPARE(m_one.run({"air", "add-dg", "--dec", m_id, "--un", "1203", "--psn", "Gasoline"}), QStringLiteral("1"));
        QCOMPARE(m_one.admin({"air", "pack", "--dec", m_id, "--line", "1", "--type", "pax", "--free-form",
                              "1 Fibreboard box x 5 L", "--total", "5", "--packing-instruction", "353"})
                     .code,
                 0);
    }

    void exportRefusesAnUnsignedDeclaration()
    {
        const CliResult refused = m_one.admin({"air", "export", "--dec", m_id, "--format", "one-record"});
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("is not signed: only a signed declaration is exported")),
                 qPrintable(refused.err));
        // Nothing printed for an unsigned declaration goes to the archive.
        QTemporaryDir out;
        // An unsigned declaration has no signatory, so "--missing-signatory yes" lets the draft
        // print; the archive still holds nothing afterwards.
        const CliResult draft = m_one.admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("Draft"), "--erf", "no",
                                            "--missing-signatory", "yes"});
        QVERIFY2(draft.code == 0, qPrintable(draft.err));
        QCOMPARE(entries(m_one).size(), 0);
    }

    void exportAndImport()
    {
        // The declaration stays signed for every later slot.
        QCOMPARE(m_one.admin({"air", "sign", "--dec", m_id}).code, 0);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dec.jsonld"));
        const CliResult exported = m_one.admin({"air", "export", "--dec", m_id, "--format", "one-record", "--out", file});
        QCOMPARE(exported.code, 0);
        const QByteArray document = fileBytes(file);
        QVERIFY(document.contains("cargo:DgDeclaration"));
        QVERIFY(document.contains("Gasoline"));
        const CliResult imported = m_one.admin({"air", "import", file});
        QVERIFY2(imported.code == 0, qPrintable(imported.err));
        const QString copy = imported.out.trimmed();
        // Import creates a new declaration with a number of its own.
        QVERIFY(copy != m_id);
        const CliResult shown = m_one.admin({"air", "show", "--dec", copy});
        QVERIFY(shown.out.contains(QStringLiteral("Gasoline")));
        QVERIFY(shown.out.contains(QStringLiteral("014-12345675")));
        // The copy is not signed: its export is refused.
        QVERIFY(m_one.admin({"air", "export", "--dec", copy}).code != 0);
        // A file that is no document stores nothing.
        QFile broken(dir.filePath(QStringLiteral("broken.jsonld")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Half of a valid document is cut-off JSON, which import must refuse without storing
        // anything.
        broken.write(document.left(document.size() / 2));
        broken.close();
        const CliResult refused = m_one.admin({"air", "import", broken.fileName()});
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("not a ONE Record air declaration")), qPrintable(refused.err));
    }

    void printedCopiesAreArchived()
    {
        QTemporaryDir out;
        // Without --erf the emergency response form is printed as well.
        const CliResult printed = m_one.admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("Dec01")});
        QCOMPARE(printed.code, 0);
        const QStringList files = printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(files.size() >= 2);   // the declaration and its emergency response form
        // The entries are compared index by index with the printed files, so the list's order must
        // follow the printing order.
        const QJsonArray archived = entries(m_one, {"--mode", "air", "--dec", m_id});
        QCOMPARE(archived.size(), files.size());
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject entry = archived.at(i).toObject();
            const QByteArray bytes = fileBytes(files.at(i));
            QCOMPARE(entry.value(QStringLiteral("sha256")).toString(), sha256(bytes));
            QCOMPARE(entry.value(QStringLiteral("bytes")).toInteger(), qint64(bytes.size()));
            QCOMPARE(entry.value(QStringLiteral("user")).toString(), QStringLiteral("ADMIN"));
            QVERIFY(entry.value(QStringLiteral("destination")).toString().startsWith(QStringLiteral("file ")));
            QVERIFY(entry.value(QStringLiteral("state")).toString().startsWith(QStringLiteral("signed ")));
            // Kept for three years from today, as an ISO date.
            QCOMPARE(entry.value(QStringLiteral("retain_until")).toString(),
                     QDate::currentDate().addYears(3).toString(Qt::ISODate));
            // The archive's copy is the bytes printed, in a read-only file named by its hash.
            const QString kept = m_one.path() + QStringLiteral("/PrintArchive/") + sha256(bytes);
            QCOMPARE(fileBytes(kept), bytes);
            // No write bit is set for anyone on the archived copy.
            QVERIFY(!(QFile::permissions(kept) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
            QTemporaryDir shown;
            QCOMPARE(m_one.admin({"archive", "show", "--id", QString::number(entry.value(QStringLiteral("id")).toInt()),
                                  "--out", shown.filePath("copy.pdf")})
                         .code,
                     0);
            QCOMPARE(fileBytes(shown.filePath("copy.pdf")), bytes);
        }
        // The FedEx waybill printed for the declaration is kept too.
        const QString waybill = m_one.run({"fedex", "start", "--dec", m_id, "--form", "domestic"});
        QVERIFY(!waybill.isEmpty());
        const QString form = out.filePath("Waybill.pdf");
        const CliResult fedex =
            m_one.admin({"fedex", "print", "--waybill", waybill, "--pdf", form, "--outline", "no", "--tsca", "no"});
        QVERIFY2(fedex.code == 0, qPrintable(fedex.err));
        const QJsonArray withWaybill = entries(m_one, {"--mode", "air", "--dec", m_id});
        // The waybill becomes the newest entry, filed under the declaration in air mode.
        QCOMPARE(withWaybill.size(), files.size() + 1);
        const QJsonObject last = withWaybill.last().toObject();
        QCOMPARE(last.value(QStringLiteral("document")).toString(), QStringLiteral("Waybill"));
        QCOMPARE(last.value(QStringLiteral("sha256")).toString(), sha256(fileBytes(form)));
        // Exit code 0 means every archived copy still matches its hash.
        QCOMPARE(m_one.admin({"archive", "verify"}).code, 0);
    }

    void removalBeforeTheDateIsRefused()
    {
        const QJsonArray archived = entries(m_one);
        QVERIFY(!archived.isEmpty());
        const QString id = QString::number(archived.first().toObject().value(QStringLiteral("id")).toInt());
        // The first entry was archived today and is kept for three years, so removing it now is
        // refused.
        const CliResult refused = m_one.admin({"archive", "remove", "--id", id});
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("is kept until ")), qPrintable(refused.err));
        QVERIFY(refused.err.contains(QStringLiteral("retention date")));
        QCOMPARE(entries(m_one).size(), archived.size());
    }

    void backupCarriesTheArchive()
    {
        QTemporaryDir dir;
        const QString backup = dir.filePath(QStringLiteral("backup.sqlite"));
        QCOMPARE(m_one.admin({"backup", "export", backup}).code, 0);
        test::AdminInstallation two;
        QVERIFY(two.init());
        // --confirm yes answers the question about replacing the data.
        QCOMPARE(two.admin({"backup", "import", backup, "--confirm", "yes"}).code, 0);
        const QJsonArray here = entries(m_one);
        const QJsonArray there = entries(two);
        QCOMPARE(there.size(), here.size());
        // Both lists come out in the same order, so the hashes match position by position.
        for (int i = 0; i < here.size(); ++i)
            QCOMPARE(there.at(i).toObject().value(QStringLiteral("sha256")), here.at(i).toObject().value(QStringLiteral("sha256")));
        QCOMPARE(two.admin({"archive", "verify"}).code, 0);
        // A second import adds nothing twice and keeps what is there.
        QCOMPARE(two.admin({"backup", "import", backup, "--confirm", "yes"}).code, 0);
        // Importing the same backup twice leaves the count unchanged.
        QCOMPARE(entries(two).size(), here.size());
    }

    void verifyNamesAChangedCopy()
    {
        const QJsonObject entry = entries(m_one).first().toObject();
        const QString kept = m_one.path() + QStringLiteral("/PrintArchive/") + entry.value(QStringLiteral("sha256")).toString();
        // The archived copy has no write bit, so one is set for the owner before the bytes are
        // changed.
        QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QByteArray bytes = fileBytes(kept);
        // Flips the lowest bit of the middle byte: the length stays the same but the hash changes.
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const CliResult verified = m_one.admin({"archive", "verify"});
        // Code 1 when a copy differs; the report line holds the word CHANGED, the entry id, the
        // mode and the declaration, with two blanks between fields.
        QCOMPARE(verified.code, 1);
        const QString id = QString::number(entry.value(QStringLiteral("id")).toInt());
        QVERIFY2(verified.out.startsWith(QStringLiteral("CHANGED ") + id + QStringLiteral("  air  ") + m_id),
                 qPrintable(verified.out));
        QCOMPARE(verified.out.count(QStringLiteral("CHANGED")), 1);
        QVERIFY(verified.out.contains(QStringLiteral("its bytes changed")));
    }

    void aDeletedDeclarationKeepsItsCopies()
    {
        const qsizetype before = entries(m_one, {"--mode", "air", "--dec", m_id}).size();
        QVERIFY(before > 0);
        // Runs last, because the declaration is gone afterwards.
        QCOMPARE(m_one.admin({"air", "delete", "--dec", m_id, "--confirm", "yes"}).code, 0);
        QVERIFY(m_one.admin({"air", "show", "--dec", m_id}).code != 0);
        QCOMPARE(entries(m_one, {"--mode", "air", "--dec", m_id}).size(), before);
    }
};

VANTREL_TEST(TestCliArchive)
#include "tst_cli_archive.moc"
