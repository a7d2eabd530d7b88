// The mnemonics of one menu: each item a letter of its own.

#include "core/shell/mnemonics.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace vantrel;

// Each row of distinct_data lists a menu's captions and the captions withDistinctMnemonics is
// expected to return: an ampersand marks an item's letter, and a doubled ampersand stands for
// itself.
class TestMnemonics : public QObject {
    Q_OBJECT

private slots:
    void distinct_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("free letters are kept") << QStringList{"&File", "&Edit"} << QStringList{"&File", "&Edit"};
        // Both items claim C, so the first keeps it and the later one moves to the next letter of
        // its own word that no other item holds.
        QTest::newRow("the later of two moves to a free letter")
            << QStringList{"&Copy", "&Cancel"} << QStringList{"&Copy", "C&ancel"};
        QTest::newRow("an item without one gets a word's first letter")
            << QStringList{"&Import...", "Export...", "Preferences"} << QStringList{"&Import...", "&Export...", "&Preferences"};
        // Cancel has no letter yet, and the C that Copy names further down is still reserved for
        // Copy, so Cancel takes its second letter.
        QTest::newRow("a letter named later is kept for its item")
            << QStringList{"Cancel", "&Copy"} << QStringList{"C&ancel", "&Copy"};
        QTest::newRow("words before letters inside a word")
            << QStringList{"&Print", "Print Labels"} << QStringList{"&Print", "Print &Labels"};
        // Lower-case s and upper-case S count as one letter, so Search moves on to e.
        QTest::newRow("letter case does not matter") << QStringList{"&save", "&Search"} << QStringList{"&save", "S&earch"};
        QTest::newRow("a literal ampersand is no mnemonic")
            << QStringList{"Address && PSN", "&Apply"} << QStringList{"Address && &PSN", "&Apply"};
        QTest::newRow("separators stay empty") << QStringList{"&New", "", "New"} << QStringList{"&New", "", "N&ew"};
        // Both a and b are taken, so the third caption comes back with no letter at all instead of
        // a clash.
        QTest::newRow("no free letter: none") << QStringList{"&Ab", "&Ba", "ab"} << QStringList{"&Ab", "&Ba", "ab"};
        QTest::newRow("digits serve too") << QStringList{"&1 Air", "&2 Air"} << QStringList{"&1 Air", "&2 Air"};
    }

    void distinct()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        const QStringList result = withDistinctMnemonics(captions);
        // Besides the letters, the loop below checks that stripping the mnemonic from each result
        // gives the stripped original, so only ampersands ever move.
        QCOMPARE(result, expected);
        // The words stay what they were.
        for (qsizetype i = 0; i < captions.size(); ++i)
            QCOMPARE(withoutMnemonic(result.at(i)), withoutMnemonic(captions.at(i)));
    }

    // The captions of the main window's File menu as it opens: no letter twice.
    void fileMenuHasNoClash()
    {
        const QStringList file{"Create &New Declaration", "Search/&Open Existing Declaration",
                               "Clone Shipper's Declaration", "&View Shippers/Consignees", "Va &Rera Dazeziz...",
                               "Print Shipper's Declaration...", "Print Shipping &Labels", "Print FedEx Air &Waybill",
                               "&Import...", "&Export...", "Export ONE Recor&d...", "Pre&ferences", "&System", "E&xit"};
        // Every caption of this menu must end up with a letter, and each letter may be used only
        // once.
        QSet<QChar> letters;
        for (const QString& caption : withDistinctMnemonics(file)) {
            const QChar letter = mnemonicOf(caption);
            QVERIFY2(!letter.isNull(), qPrintable(caption));
            QVERIFY2(!letters.contains(letter), qPrintable(caption));
            letters.insert(letter);
        }
    }
};

VANTREL_TEST(TestMnemonics)
#include "tst_mnemonics.moc"
