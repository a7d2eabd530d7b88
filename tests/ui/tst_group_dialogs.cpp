// The dialogs of the grouping commands: the outer packaging of an
// all-packed-in-one, the overpack details with Apply and Commit, the
// overpack's net quantity, and the window's dialogs shown modally.

#include "ui/air/all_packed_in_one_outer_form.h"
#include "ui/air/gui_group_dialogs.h"
#include "ui/air/net_qty_form.h"
#include "core/air/overpack.h"
#include "core/air/overpack_composer.h"
#include "ui/air/overpack_detail_form.h"
#include "core/data/settings.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// A composer that answers from the test: it keeps what Apply received.
class RecordingComposer : public air::OverpackComposer {
public:
    // Apply pushes every entry onto entries before anything else, so a test can read what the
    // dialog sent even when the call then throws or refuses. A throw wins over a refusal.
    // Otherwise the preview is either the hand-typed text (manualDescription set) or the template
    // filled with numberOfOverpacks: "3" gives "Overpack used x 3\r\nTotal net quantity 2 L".
    std::optional<Preview> Apply(const air::OverpackDetailsEntry& entry) override
    {
        entries.push_back(entry);
        // The exception's message is the text anErrorWhileComposingIsShown expects the dialog to
        // pass to its prompter as an error.
        if (throwOnApply)
            throw DatabaseError(QStringLiteral("The lines could not be read."));
        // An empty optional is how this composer refuses; the dialog must then keep Commit
        // disabled.
        if (refuse)
            return std::nullopt;
        Preview preview;
        // The template uses CRLF, but the tests expect the read-only preview to show a plain LF
        // between the two lines.
        const QString composed = QStringLiteral("Overpack used x %1\r\nTotal net quantity 2 L");
        preview.description = entry.manualDescription ? entry.manualText : composed.arg(entry.numberOfOverpacks);
        return preview;
    }
    // Every call is counted, whatever commitAnswer says, so a test can tell a refused Commit from
    // one that never reached the composer.
    bool Commit() override
    {
        ++commits;
        return commitAnswer;
    }

    // One entry per Apply call, in call order; tests read the first or last one.
    std::vector<air::OverpackDetailsEntry> entries;
    // Tests flip refuse and throwOnApply between clicks on the same open dialog.
    bool refuse = false;
    bool throwOnApply = false;
    // True by default, so an untouched composer lets Commit close the dialog as Accepted.
    bool commitAnswer = true;
    int commits = 0;
};

// These start values are what the first overpack test expects to see in the boxes: "2" overpacks
// numbered from "5", Multiple ticked but locked, and total net quantity ticked.
air::OverpackDetailsStart overpackStart()
{
    air::OverpackDetailsStart start;
    start.numberOfOverpacks = 2;
    start.autonumberStart = 5;
    start.multipleOverpacks = true;
    start.multipleEnabled = false;
    start.useTotalNetQuantity = true;
    return start;
}

// Runs the action on the modal dialog once it shows.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> action)
{
    // A zero-delay timer runs only once the event loop turns, which first happens inside the modal
    // exec() started by the caller's next line; run directly, the action would find no dialog.
    QTimer::singleShot(0, [action] {
        // qobject_cast gives null both when no modal widget is up and when the one on top is of
        // another type.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Not yet shown: try again.
            whenShown<Dialog>(action);
            return;
        }
        action(dialog);
    });
}

} // namespace

// Most slots build a dialog directly and drive its widgets without exec(); only the last one goes
// through GuiGroupDialogs, whose calls block, and so needs whenShown.
class TestGroupDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outerPackagingFromTheOfferedList()
    {
        AllPackedInOneOuterDialog form({QStringLiteral("Fibreboard box"), QStringLiteral("Wooden box")});
        QCOMPARE(form.windowTitle(), QStringLiteral("All-Packed-In-One Outer Packaging"));
        QVERIFY(form.OuterCombo());
        QVERIFY(!form.OuterEdit());
        QVERIFY(!form.OuterCombo()->isEditable());
        QCOMPARE(form.OuterCombo()->count(), 2);
        // OK follows two rules: a packaging must be chosen, and while Multiple is ticked the count
        // must be a number above zero.
        QVERIFY(!form.OKButton()->isEnabled());   // nothing chosen yet
        QVERIFY(!form.HowManyEdit()->isEnabled());

        form.OuterCombo()->setCurrentIndex(1);
        QVERIFY(form.OKButton()->isEnabled());
        form.MultipleCheck()->setChecked(true);
        QVERIFY(form.HowManyEdit()->isEnabled());
        QVERIFY(!form.OKButton()->isEnabled());   // ticked: the count is missing
        // The count box takes digits only, so of "x3" just "3" is kept.
        QTest::keyClicks(form.HowManyEdit(), QStringLiteral("x3"));
        QCOMPARE(form.HowManyEdit()->text(), QStringLiteral("3"));   // digits only
        QVERIFY(form.OKButton()->isEnabled());
        // "0" is a digit but not a valid count, so OK goes off again.
        form.HowManyEdit()->setText(QStringLiteral("0"));
        QVERIFY(!form.OKButton()->isEnabled());
        form.HowManyEdit()->setText(QStringLiteral("3"));
        QCOMPARE(form.choice()->outerPackaging, QStringLiteral("Wooden box"));
        QVERIFY(form.choice()->multiplePackages);
        QCOMPARE(form.choice()->howMany, 3);

        // Unticked, the count no longer counts.
        form.MultipleCheck()->setChecked(false);
        QVERIFY(!form.HowManyEdit()->isEnabled());
        QVERIFY(form.OKButton()->isEnabled());
        QVERIFY(!form.choice()->multiplePackages);
        QCOMPARE(form.choice()->howMany, 1);
        form.OKButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // With no packaging offered the dialog has a line edit instead of a combo; its text is
    // trimmed, so only blanks count as empty.
    void outerPackagingTypedWhenNoneIsOffered()
    {
        AllPackedInOneOuterDialog form({});
        QVERIFY(!form.OuterCombo());
        QVERIFY(form.OuterEdit());
        QVERIFY(!form.OKButton()->isEnabled());
        form.OuterEdit()->setText(QStringLiteral("   "));
        QVERIFY(!form.OKButton()->isEnabled());
        form.OuterEdit()->setText(QStringLiteral(" Steel drum "));
        QVERIFY(form.OKButton()->isEnabled());
        QCOMPARE(form.choice()->outerPackaging, QStringLiteral("Steel drum"));
        form.CancelButton()->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // Commit opens only after an Apply the composer accepted, and closes again when the inputs no
    // longer match that Apply.
    void overpackDetailsCommitOnlyAfterApply()
    {
        test::ScriptedPrompter prompter;
        RecordingComposer composer;
        OverpackDetailDialog form(overpackStart(), composer, prompter);
        QCOMPARE(form.windowTitle(), QStringLiteral("Overpack Details"));
        QCOMPARE(form.NumberOfOverpacksEdit()->text(), QStringLiteral("2"));
        QCOMPARE(form.AutonumberStartEdit()->text(), QStringLiteral("5"));
        QVERIFY(form.MultipleCheck()->isChecked());
        QVERIFY(!form.MultipleCheck()->isEnabled());
        QVERIFY(form.TotalNetCheck()->isChecked());
        QCOMPARE(form.TotalNetCheck()->text(), QStringLiteral("Use \"Total Net Quanity\"?"));
        QVERIFY(!form.ManualCheck()->isChecked());
        QVERIFY(form.PreviewEdit()->isReadOnly());
        QVERIFY(form.ApplyButton()->isDefault());
        QVERIFY(!form.CommitButton()->isEnabled());
        QVERIFY(composer.entries.empty());   // nothing composed until Apply

        // Up to six digits.
        form.NumberOfOverpacksEdit()->clear();
        QTest::keyClicks(form.NumberOfOverpacksEdit(), QStringLiteral("12a34567"));
        QCOMPARE(form.NumberOfOverpacksEdit()->text(), QStringLiteral("123456"));
        form.NumberOfOverpacksEdit()->setText(QStringLiteral("3"));

        // The number boxes reach the composer as strings, "3" and "5", together with the Multiple
        // and manual flags.
        form.ApplyButton()->click();
        QCOMPARE(composer.entries.size(), size_t(1));
        QCOMPARE(composer.entries[0].numberOfOverpacks, QStringLiteral("3"));
        QCOMPARE(composer.entries[0].autonumberStart, QStringLiteral("5"));
        QVERIFY(composer.entries[0].multipleOverpacks);
        QVERIFY(!composer.entries[0].manualDescription);
        QCOMPARE(form.PreviewEdit()->toPlainText(), QStringLiteral("Overpack used x 3\nTotal net quantity 2 L"));
        QVERIFY(form.CommitButton()->isEnabled());

        // Any change of the two number boxes closes Commit again.
        form.NumberOfOverpacksEdit()->setText(QStringLiteral("4"));
        QVERIFY(!form.CommitButton()->isEnabled());
        form.ApplyButton()->click();
        QVERIFY(form.CommitButton()->isEnabled());
        form.AutonumberStartEdit()->setText(QStringLiteral("9"));
        QVERIFY(!form.CommitButton()->isEnabled());

        // A refused Apply leaves it closed.
        composer.refuse = true;
        form.ApplyButton()->click();
        QVERIFY(!form.CommitButton()->isEnabled());
        composer.refuse = false;
        form.ApplyButton()->click();
        QVERIFY(form.CommitButton()->isEnabled());

        // Commit ends the dialog only when the composer agrees.
        composer.commitAnswer = false;
        form.CommitButton()->click();
        QCOMPARE(composer.commits, 1);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        composer.commitAnswer = true;
        form.CommitButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void overpackDescriptionEditedByHand()
    {
        test::ScriptedPrompter prompter;
        RecordingComposer composer;
        OverpackDetailDialog form(overpackStart(), composer, prompter);
        form.ManualCheck()->setChecked(true);
        QVERIFY(!form.PreviewEdit()->isReadOnly());
        // The hand-typed text, CRLF included, reaches the composer unchanged as manualText.
        form.PreviewEdit()->setPlainText(QStringLiteral("Overpack used\r\nNet 2 L"));
        form.ApplyButton()->click();
        QVERIFY(composer.entries.back().manualDescription);
        QCOMPARE(composer.entries.back().manualText, QStringLiteral("Overpack used\r\nNet 2 L"));
        QVERIFY(form.CommitButton()->isEnabled());
        // What Commit stores is what the last Apply composed: typing after it closes Commit.
        QTest::keyClicks(form.PreviewEdit(), QStringLiteral("x"));
        QVERIFY(!form.CommitButton()->isEnabled());
        // Unticking manual returns the preview to the read-only, composed form.
        form.ManualCheck()->setChecked(false);
        QVERIFY(form.PreviewEdit()->isReadOnly());
    }

    void anErrorWhileComposingIsShown()
    {
        test::ScriptedPrompter prompter;
        RecordingComposer composer;
        composer.throwOnApply = true;
        OverpackDetailDialog form(overpackStart(), composer, prompter);
        form.ApplyButton()->click();
        QCOMPARE(prompter.last().text, QStringLiteral("The lines could not be read."));
        QCOMPARE(prompter.last().kind, MessageKind::Error);
        // After a failed Apply, Commit stays closed just as after a refusal.
        QVERIFY(!form.CommitButton()->isEnabled());
    }

    // OK needs a number that parses ("12.5" does, "twelve" does not) and a unit picked from a
    // non-editable list that starts with nothing selected.
    void netQuantityNeedsANumberAndAUnit()
    {
        NetQuantityDialog form({QStringLiteral("L"), QStringLiteral("kg")});
        QCOMPARE(form.windowTitle(), QStringLiteral("Overpack Net Quantity"));
        QVERIFY(!form.UnitCombo()->isEditable());
        QCOMPARE(form.UnitCombo()->currentIndex(), -1);
        QVERIFY(!form.OKButton()->isEnabled());
        form.QuantityEdit()->setText(QStringLiteral("12.5"));
        QVERIFY(!form.OKButton()->isEnabled());   // no unit yet
        form.UnitCombo()->setCurrentIndex(1);
        QVERIFY(form.OKButton()->isEnabled());
        QCOMPARE(form.netQuantity()->quantity, 12.5);
        QCOMPARE(form.netQuantity()->unit, QStringLiteral("kg"));
        form.QuantityEdit()->setText(QStringLiteral("twelve"));
        QVERIFY(!form.OKButton()->isEnabled());
    }

    void theWindowsDialogsAreModal()
    {
        test::TestInstallation installation;
        QWidget parent;
        // Each call on GuiGroupDialogs opens its dialog modally over parent and returns only when
        // it closes, so whenShown is always armed before the call.
        GuiGroupDialogs dialogs(&parent, installation.prompter(), data::Settings(installation.customer()));

        whenShown<AllPackedInOneOuterDialog>([](AllPackedInOneOuterDialog* form) {
            form->OuterCombo()->setCurrentIndex(0);
            form->OKButton()->click();
        });
        const std::optional<air::OuterPackagingChoice> choice =
            dialogs.ChooseOuterPackaging({QStringLiteral("Fibreboard box")});
        QVERIFY(choice);
        QCOMPARE(choice->outerPackaging, QStringLiteral("Fibreboard box"));

        whenShown<NetQuantityDialog>([](NetQuantityDialog* form) { form->CancelButton()->click(); });
        // Cancel makes AskNetQuantity return an empty result.
        QVERIFY(!dialogs.AskNetQuantity({QStringLiteral("L")}));

        // The net-quantity choice is kept for the next overpack, also after Cancel.
        RecordingComposer composer;
        // The untick is written to settings although the dialog is cancelled; the read-back uses
        // true as its default, so false proves a value was stored.
        whenShown<OverpackDetailDialog>([](OverpackDetailDialog* form) {
            form->TotalNetCheck()->setChecked(false);
            form->CancelButton()->click();
        });
        QVERIFY(!dialogs.OverpackDetails(overpackStart(), composer));
        QVERIFY(!data::Settings(installation.customer()).GetDomainBool(air::kUseTotalNetQuantitySettingKey, true));

        whenShown<OverpackDetailDialog>([](OverpackDetailDialog* form) {
            form->ApplyButton()->click();
            form->CommitButton()->click();
        });
        // Only this Apply and Commit reach the composer's Commit, so the count is 1: the cancelled
        // dialog above committed nothing.
        QVERIFY(dialogs.OverpackDetails(overpackStart(), composer));
        QCOMPARE(composer.commits, 1);
    }
};

VANTREL_TEST(TestGroupDialogs)
#include "tst_group_dialogs.moc"
