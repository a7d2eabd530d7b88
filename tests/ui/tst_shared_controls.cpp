// Control operations many windows share: stretching, the recent-entries
// combo box and read-only panels of bound edit boxes.

#include "ui/data/field_binding.h"
#include "core/data/record_set.h"
#include "ui/shell/shared_controls.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

using namespace vantrel;

namespace {

// Collects the item texts in list order, so one QCOMPARE checks both the entries and their order.
QStringList comboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

} // namespace

class TestSharedControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // StretchToParent keeps the edit's x and height and sets its width to reach the parent's right
    // client edge less the second argument, but not below the third.
    void stretchToParent()
    {
        QWidget parent;
        parent.resize(400, 300);
        auto* edit = new QLineEdit(&parent);
        edit->setGeometry(30, 10, 50, 20);
        ui::StretchToParent(edit, 10, 100);
        // A 400-wide parent, the edit at x 30 and a margin of 10 give 400 - 30 - 10 = 360.
        QCOMPARE(edit->width(), 400 - (30 + 10));
        QCOMPARE(edit->height(), 20);

        parent.resize(120, 300);
        ui::StretchToParent(edit, 10, 100);
        // 120 - 30 - 10 = 80 falls below the minimum of 100, so the minimum wins.
        QCOMPARE(edit->width(), 100);

        // A framed parent's client area is inside its frame.
        QFrame frame;
        frame.setFrameStyle(QFrame::Box | QFrame::Plain);
        frame.setLineWidth(3);
        frame.resize(200, 100);
        auto* inner = new QLineEdit(&frame);
        inner->setGeometry(3, 3, 20, 20);
        ui::StretchToParent(inner, 0, 0);
        // A 3-pixel frame puts the client right edge at 197, so an edit at x 3 with no margin gets
        // 197 - 3 = 194, not 197.
        QCOMPARE(inner->width(), 200 - 3 - 3);

        QLineEdit orphan;
        orphan.resize(77, 20);
        // With no parent there is nothing to stretch to: the width stays 77 and the 500 minimum is
        // not applied either.
        ui::StretchToParent(&orphan, 0, 500);
        QCOMPARE(orphan.width(), 77);
    }

    // Rows add the text at the end and drop entries from the front until the count fits the
    // maximum; a text already present, in any letter case, leaves the list as it was.
    void addRecent_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("room left") << QStringList{"a", "b"} << "c" << 3 << QStringList{"a", "b", "c"};
        QTest::newRow("full list drops the oldest") << QStringList{"a", "b", "c"} << "d" << 3
                                                    << QStringList{"b", "c", "d"};
        // Four entries plus the new one make five; with a maximum of 2 the three oldest go,
        // leaving d and e.
        QTest::newRow("over-full list shrinks to the maximum")
            << QStringList{"a", "b", "c", "d"} << "e" << 2 << QStringList{"d", "e"};
        QTest::newRow("known text changes nothing") << QStringList{"a", "b", "c"} << "b" << 3
                                                    << QStringList{"a", "b", "c"};
        // The stored spelling is kept and the new casing is not added.
        QTest::newRow("known in another letter case") << QStringList{"Acme", "b"} << "ACME" << 2
                                                      << QStringList{"Acme", "b"};
        QTest::newRow("empty list") << QStringList() << "a" << 3 << QStringList{"a"};
        // A maximum of 0 behaves as one: just the new text stays.
        QTest::newRow("maximum below one keeps the newest") << QStringList{"a", "b"} << "c" << 0
                                                            << QStringList{"c"};
    }
    void addRecent()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(int, maximum);
        QFETCH(QStringList, after);
        QComboBox combo;
        combo.addItems(before);
        ui::AddRecent(&combo, text, maximum);
        QCOMPARE(comboTexts(combo), after);
    }

    // Of the edits here, only the bound ones that are direct children of the panel change, and
    // each binding's own read-only flag follows its edit.
    void panelEditsFollowTheirPanel()
    {
        test::TestInstallation installation;
        data::RecordSet users(installation.customer(), QStringLiteral("SELECT ID, LogonID, FullName FROM Users"),
                              QStringLiteral("Users"), {QStringLiteral("ID")});
        users.open();
        QWidget panel;
        auto* logon = new QLineEdit(&panel);
        auto* name = new QPlainTextEdit(&panel);
        auto* unbound = new QLineEdit(&panel);
        auto* nested = new QWidget(&panel);
        auto* nestedEdit = new QLineEdit(nested);
        auto* logonBinding = new ui::FieldBinding(users, QStringLiteral("LogonID"), logon);
        new ui::FieldBinding(users, QStringLiteral("FullName"), name);
        auto* nestedBinding = new ui::FieldBinding(users, QStringLiteral("FullName"), nestedEdit);
        // All bound edits start editable, so the later checks show the change comes from
        // SetPanelEditsReadOnly.
        QVERIFY(!logon->isReadOnly() && !name->isReadOnly() && !nestedEdit->isReadOnly());

        ui::SetPanelEditsReadOnly(&panel, true);
        QVERIFY(logon->isReadOnly());
        QVERIFY(name->isReadOnly());
        QVERIFY(logonBinding->isReadOnly());
        // An edit with no binding stays editable.
        QVERIFY(!unbound->isReadOnly());
        // A bound edit one widget deeper is left alone too.
        QVERIFY(!nestedEdit->isReadOnly());
        QVERIFY(!nestedBinding->isReadOnly());

        // Passing false undoes the change for the same edits.
        ui::SetPanelEditsReadOnly(&panel, false);
        QVERIFY(!logon->isReadOnly());
        QVERIFY(!name->isReadOnly());
        QVERIFY(!logonBinding->isReadOnly());
    }
};

VANTREL_TEST(TestSharedControls)
#include "tst_shared_controls.moc"
