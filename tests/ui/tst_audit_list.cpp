// The history list of the air declaration window: what it shows after the
// declaration is saved, signed, printed, opened or replaced by a new one.

#include "tst_ship_dec_iata_fixture.h"

#include "ui/declaration/audit_list.h"
#include "ui/declaration/signing_panel.h"
#include "test_registry.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The action column of each row, top to bottom.
QStringList actionsShown(const QTreeWidget* list)
{
    QStringList actions;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        actions << list->topLevelItem(row)->text(2);
    return actions;
}

} // namespace

class TestAuditList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theListFollowsTheOpenDeclaration()
    {
        AirWindowFixture f;
        ui::AirDeclarationWindow* form = f.open();
        ui::AuditList* list = form->HistoryList();
        QVERIFY(list);
        QCOMPARE(child<QTabWidget>(form, "SummaryTabs")->tabText(1), QStringLiteral("History"));
        QCOMPARE(list->topLevelItemCount(), 0);

        const int first = f.savedDeclaration(QStringLiteral("AWB-1"));
        QVERIFY(first > 0);
        QCOMPARE(actionsShown(list), QStringList{"created"});
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("ADMIN"));

        form->signingPanel()->SignClick();
        QCOMPARE(actionsShown(list), (QStringList{"created", "signed"}));
        f.declaration().RecordPrinted({QStringLiteral("/tmp/AWB-1.pdf")});
        QCOMPARE(actionsShown(list), (QStringList{"created", "signed", "printed"}));
        QCOMPARE(list->topLevelItem(2)->text(3), QStringLiteral("/tmp/AWB-1.pdf"));

        // Another declaration shows its own history; a new one none.
        form->NewDeclaration();
        QCOMPARE(list->topLevelItemCount(), 0);
        const int second = f.savedDeclaration(QStringLiteral("AWB-2"));
        QVERIFY(second > first);
        QCOMPARE(actionsShown(list), QStringList{"created"});
        QVERIFY(form->LoadDeclaration(first));
        QCOMPARE(actionsShown(list), (QStringList{"created", "signed", "printed"}));
        // The list is for reading only.
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // With the lock, the signing panel offers "Unsign" while the declaration
    // is signed; a change before it is refused, after it saved.
    void theLockedWindowUnsigns()
    {
        AirWindowFixture f;
        f.settings().SetDomainBool(QStringLiteral("Lock Signed Declarations"), true);
        ui::AirDeclarationWindow* form = f.open();
        QPushButton* unsign = form->signingPanel()->unsignButton();
        QVERIFY(unsign);
        QVERIFY(!unsign->isEnabled());
        QVERIFY(f.savedDeclaration(QStringLiteral("AWB-1")) > 0);
        form->signingPanel()->SignClick();
        QVERIFY(unsign->isEnabled());
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            form->resize(1280, 800);
            QTest::qWait(50);
            QVERIFY(form->grab().save(folder + QStringLiteral("/air-declaration-locked.png")));
        }

        child<QLineEdit>(form, "WaybillEdit")->setText(QStringLiteral("AWB-2"));
        emit child<QLineEdit>(form, "WaybillEdit")->textEdited(QStringLiteral("AWB-2"));
        QVERIFY(!form->SaveChanges());
        QVERIFY(f.prompter().messages().back().text.contains(QStringLiteral("This declaration is signed")));
        f.header().cancel();

        unsign->click();
        QVERIFY(!unsign->isEnabled());
        QCOMPARE(actionsShown(form->HistoryList()), (QStringList{"created", "signed", "unsigned"}));
        child<QLineEdit>(form, "WaybillEdit")->setText(QStringLiteral("AWB-2"));
        emit child<QLineEdit>(form, "WaybillEdit")->textEdited(QStringLiteral("AWB-2"));
        QVERIFY(form->SaveChanges());
    }

    // Without the lock the panel is as it was: no "Unsign".
    void noUnsignWithoutTheLock()
    {
        AirWindowFixture f;
        ui::AirDeclarationWindow* form = f.open();
        QCOMPARE(form->signingPanel()->unsignButton(), nullptr);
    }
};

VANTREL_TEST(TestAuditList)
#include "tst_audit_list.moc"
