// The air declaration window: the declaration page, its parties, signing,
// the page rules, the declaration search, clone and delete, closing, and
// how the main window opens it.

#include "tst_ship_dec_iata_fixture.h"

#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/companies/ship_con_form.h"
#include "ui/main/main_form.h"
#include "test_registry.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace vantrel;
using namespace vantrel::ui;
using air::AirPage;
using companies::Party;
using test::AirWindowFixture;
using vantrel::test::child;

// Each private slot is one Qt Test case. Each case builds its own AirWindowFixture as a local and
// uses it for the database, the settings, the queued prompt answers and the window under test.
class TestShipDecIATA : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the state of a window opened without a mode argument: title, tab captions and order,
    // page, record state, and which tabs and fields are hidden or disabled.
    void newDeclarationOpensOnItsForm()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // The comparison is exact, so the trailing space in the expected title must stay.
        QCOMPARE(form->windowTitle(), QStringLiteral("ICAO Shipper's Declaration "));
        QStringList captions;
        for (int i = 0; i < form->PageControl()->count(); ++i)
            captions << form->PageControl()->tabText(i);
        // The ampersands are Qt keyboard mnemonics. tabText returns them, so the expected captions
        // keep them.
        QCOMPARE(captions, (QStringList{"&ICAO Shipper's Dec.", "&DG Details", "Searc&h Decs", "Sear&ch DGs",
                                        "Part Numbers"}));
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        // The header dataset starts in Insert state, so nothing is stored until a save.
        QCOMPARE(f.header().state(), data::RecordState::Insert);
        // The details tab stays disabled while the declaration has no lines. The dangerous-goods
        // search tab is open, and a later case shows that Add leads there for the first line.
        QVERIFY(!form->PageControl()->isTabEnabled(int(AirPage::DgDetails)));
        QVERIFY(form->PageControl()->isTabEnabled(int(AirPage::SearchDgs)));
        // The part-number tab is hidden here. The next case shows it visible once "VTLOPS DB
        // Version" is 2 and "Part Number Enabled" is set.
        QVERIFY(!form->PageControl()->isTabVisible(int(AirPage::PartNumbers)));
        // Operations mode is off: its fields are hidden.
        QVERIFY(form->operationsFields()->field(QStringLiteral("VTLNumber"))->isHidden());
        QVERIFY(form->operationsFields()->field(QStringLiteral("CustRefTypeID"))->isHidden());
        // The party Edit button stays off until the declaration has been saved; the third case
        // shows it enabled after SaveChanges.
        QVERIFY(!form->partyBlock(Party::Shipper)->editButton()->isEnabled());
        // The fixture's prompter records every message the window would show, so an empty list
        // means the window opened without asking or warning.
        QVERIFY(f.prompter().messages().empty());
    }

    void searchAndOpenModeShowsTheSearchPage()
    {
        AirWindowFixture f;
        // Both domain settings are written before open() so the window created afterwards sees
        // them.
        f.settings().SetDomainInt(QStringLiteral("VTLOPS DB Version"), 2);
        f.settings().SetDomainBool(QStringLiteral("Part Number Enabled"), true);
        AirDeclarationWindow* form = f.open(AirDeclarationWindow::omSearchAndOpen);
        QCOMPARE(form->CurrentPage(), AirPage::SearchDecs);
        // In this mode no declaration is loaded and the header is not even active, so the
        // declaration and goods-search tabs stay disabled.
        QVERIFY(!f.header().isActive());
        QVERIFY(!form->PageControl()->isTabEnabled(int(AirPage::Declaration)));
        QVERIFY(!form->PageControl()->isTabEnabled(int(AirPage::SearchDgs)));
        QVERIFY(form->PageControl()->isTabVisible(int(AirPage::PartNumbers)));
        // With these settings, the operations field, result column 1 and the "Customer Ref."
        // choice in the second field combo all appear, unlike in the first case.
        QVERIFY(!form->operationsFields()->field(QStringLiteral("VTLNumber"))->isHidden());
        QVERIFY(!form->decSearchPage()->resultGrid()->isColumnHidden(1));
        QCOMPARE(form->decSearchPage()->fieldCombo(1)->currentText(), QStringLiteral("Customer Ref."));
        // Search stays off while the search boxes are empty; a later case shows it enabled after
        // text is typed. Go To stays off with no result row.
        QVERIFY(!form->decSearchPage()->searchButton()->isEnabled());
        QVERIFY(!form->decSearchPage()->goToDeclarationButton()->isEnabled());
        QVERIFY(form->decSearchPage()->newButton()->isEnabled());
        // NewFromSearch leaves the search page and starts a fresh insert, just as the default open
        // mode does.
        form->decSearchPage()->NewFromSearch();
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        QCOMPARE(f.header().state(), data::RecordState::Insert);
    }

    void pickedPartiesAreCopiedAndSavingGivesAnID()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // The first argument of pick selects the party slot: here 1 fills the shipper fields and 2
        // the consignee fields. Each pick copies company, contact and airport into the header.
        f.pick(1, f.shipperID);
        f.pick(2, f.consigneeID);
        QCOMPARE(f.header().value(QStringLiteral("ShipperCompany")).toString(), QStringLiteral("Northern Chemicals"));
        QCOMPARE(f.header().value(QStringLiteral("ConsigneeName")).toString(), QStringLiteral("Ann Byrne"));
        // Party tab captions are the role followed by the picked company's name.
        QCOMPARE(form->PartyTabs()->tabText(0), QStringLiteral("Shipper: Northern Chemicals"));
        QCOMPARE(form->PartyTabs()->tabText(1), QStringLiteral("Consignee: O'Brien Labs"));
        // The departure airport follows the shipper and the destination follows the consignee; the
        // recent-list and picker cases show the same link.
        QCOMPARE(child<QComboBox>(form, "DepartureAirportCombo")->currentText(), QStringLiteral("YUL"));
        QCOMPARE(child<QComboBox>(form, "DestinationAirportCombo")->currentText(), QStringLiteral("DUB"));
        QCOMPARE(form->partyBlock(Party::Shipper)->field(QStringLiteral("ShipperCompany"))->text(),
                 QStringLiteral("Northern Chemicals"));
        // After a pick the party fields are read-only; changing them goes through EditClick, as a
        // later case shows.
        QVERIFY(form->partyBlock(Party::Shipper)->field(QStringLiteral("ShipperCompany"))->isReadOnly());
        // Each pick adds one "company - contact" entry to that party's recent list.
        QCOMPARE(form->partyBlock(Party::Shipper)->recentCombo()->count(), 1);
        QCOMPARE(form->partyBlock(Party::Shipper)->recentCombo()->itemText(0), QStringLiteral("Northern Chemicals - Paul Roy"));

        // A declaration still being inserted counts as unsaved. SaveChanges returns true and the
        // header then carries a positive ID.
        QVERIFY(form->HasUnsavedChanges());
        QVERIFY(form->SaveChanges());
        const int id = f.declaration().id();
        QVERIFY(id > 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ShipperCompany FROM ShipDecIATA WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("Northern Chemicals"));
        // The Consignee column holds a multi-line address block separated by CRLF, with the
        // company name on the first line.
        QVERIFY(f.db().scalar(QStringLiteral("SELECT Consignee FROM ShipDecIATA WHERE ID = ?"), {id})
                    .toString().startsWith(QStringLiteral("O'Brien Labs\r\n")));
        QVERIFY(form->partyBlock(Party::Shipper)->editButton()->isEnabled());
        // A successful save clears the unsaved flag.
        QVERIFY(!form->HasUnsavedChanges());
    }

    void recentListsKeepTheirOrderAndAreStoredOnClosing()
    {
        AirWindowFixture f;
        // addCompany creates a company of the shipper kind (slot 1) with the given name, contact
        // and airport, and returns its ID.
        const int other = f.addCompany(1, QStringLiteral("Acme Paints"), QStringLiteral("Bo Diaz"), QStringLiteral("YYZ"));
        AirDeclarationWindow* form = f.open();
        f.pick(1, f.shipperID);
        f.pick(1, other);
        f.pick(1, f.shipperID);   // picked again: not repeated, not moved
        QComboBox* recent = form->partyBlock(Party::Shipper)->recentCombo();
        // Trace of the picks: the first pick gives [fixture shipper]. Picking the other company
        // puts it in front, giving [other, fixture shipper]. Re-picking the fixture shipper leaves
        // the list as it was, while the header still takes that shipper's data.
        QCOMPARE(recent->count(), 2);
        QCOMPARE(recent->itemText(0), QStringLiteral("Acme Paints - Bo Diaz"));
        QCOMPARE(recent->itemText(1), QStringLiteral("Northern Chemicals - Paul Roy"));
        QCOMPARE(f.header().value(QStringLiteral("ShipperCompany")).toString(), QStringLiteral("Northern Chemicals"));

        // Choosing from the drop-down copies that contact, and the drop-down is free for the next choice.
        form->partyBlock(Party::Shipper)->PickRecent(0);
        // PickRecent(0) copies the first list entry, including that company's airport, into the
        // header.
        QCOMPARE(f.header().value(QStringLiteral("ShipperCompany")).toString(), QStringLiteral("Acme Paints"));
        QCOMPARE(f.header().value(QStringLiteral("DepartureAirport")).toString(), QStringLiteral("YYZ"));
        QCOMPARE(recent->currentIndex(), -1);

        // answer queues the reply to the next prompt. Here it is the question about keeping the
        // unsaved new declaration, so No lets the close succeed and stores no row.
        f.prompter().answer(MessageButton::No);   // the unsaved declaration is not kept
        QVERIFY(form->close());
        // The list is stored in order as comma-separated "companyID=contactID" pairs. For example,
        // if the other company were 5 with contact 7 and the fixture shipper 1 with contact 2, the
        // value would be "5=7,1=2".
        QCOMPARE(f.settings().GetUserString(QStringLiteral("IATA_MostRecentShippers")),
                 QStringLiteral("%1=%2,%3=%4").arg(other).arg(f.contactOf(other)).arg(f.shipperID).arg(f.contactOf(f.shipperID)));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt(), 0);

        // The next window offers them in the same order.
        AirDeclarationWindow* again = f.open();
        // A window opened later reads the user setting back and rebuilds the drop-down in the same
        // order.
        QCOMPARE(again->partyBlock(Party::Shipper)->recentCombo()->itemText(0), QStringLiteral("Acme Paints - Bo Diaz"));
        QCOMPARE(again->partyBlock(Party::Shipper)->recentCombo()->itemText(1), QStringLiteral("Northern Chemicals - Paul Roy"));
    }

    void theCompanyPickerHandsBackItsChoice()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // OpenCompanyPicker returns the picker window. The form also reports it through
        // CompanyPicker and OpenDialog until it closes.
        CompanyWindow* picker = form->OpenCompanyPicker(Party::Consignee);
        QVERIFY(picker);
        QCOMPARE(form->CompanyPicker(), picker);
        // The consignee picker uses entity type 2, the same number as the consignee slot in pick.
        QCOMPARE(picker->EntityType(), 2);
        QCOMPARE(form->OpenDialog(), picker);
        QCOMPARE(picker->MasterQuery().value(QStringLiteral("EntityName")).toString(), QStringLiteral("O'Brien Labs"));
        // SelectCurrent hands the picker's current row back. The form copies it as a pick would,
        // including the airport and a recent-list entry.
        picker->SelectCurrent();
        QCOMPARE(f.header().value(QStringLiteral("ConsigneeCompany")).toString(), QStringLiteral("O'Brien Labs"));
        QCOMPARE(f.header().value(QStringLiteral("DestinationAirport")).toString(), QStringLiteral("DUB"));
        QCOMPARE(form->partyBlock(Party::Consignee)->recentCombo()->count(), 1);
        // QTRY_VERIFY keeps processing events until the check holds or times out, so the picker
        // may finish closing after SelectCurrent returns.
        QTRY_VERIFY(!form->CompanyPicker());   // the picker closed itself
        QVERIFY(!form->OpenDialog());
    }

    void editingAPartyWritesBackToTheRegister()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // savedDeclaration stores a declaration with the fixture's parties and returns its ID; the
        // party Edit button needs a stored declaration.
        QVERIFY(f.savedDeclaration() > 0);
        QLineEdit* company = form->partyBlock(Party::Shipper)->field(QStringLiteral("ShipperCompany"));
        QVERIFY(company->isReadOnly());
        // EditClick toggles the block: the first click unlocks the fields and relabels the button
        // Save, and the second writes the change and locks them again.
        form->partyBlock(Party::Shipper)->EditClick();
        QCOMPARE(form->partyBlock(Party::Shipper)->editButton()->text(), QStringLiteral("Save"));
        QVERIFY(!company->isReadOnly());
        company->setText(QStringLiteral("Northern Chemicals Ltd."));
        // QLineEdit::setText does not emit textEdited, so the signal is raised by hand to make the
        // block see a user edit.
        emit company->textEdited(company->text());
        form->partyBlock(Party::Shipper)->EditClick();
        QCOMPARE(form->partyBlock(Party::Shipper)->editButton()->text(), QStringLiteral("Edit"));
        QVERIFY(company->isReadOnly());
        // The edited name is written to the shared Entity row of the shipper, not only to the
        // declaration.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT EntityName FROM Entity WHERE ID = ?"), {f.shipperID}).toString(),
                 QStringLiteral("Northern Chemicals Ltd."));
    }

    void signingFollowsTheRightAndTheDate()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        // The default fixture user may sign, so the panel is enabled. The next case removes that
        // right.
        QVERIFY(form->signingPanel()->isEnabled());
        // Not signed yet: the date box is empty, not today's date.
        auto* unsignedDate = form->findChild<NullableDateEdit*>(QStringLiteral("SignedOnEdit"));
        QVERIFY(unsignedDate);
        // The box is checked again once the window is exposed, so it must stay empty after showing
        // too, not only before.
        QCOMPARE(unsignedDate->value(), std::nullopt);
        QCOMPARE(unsignedDate->text().trimmed(), QString());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(unsignedDate->value(), std::nullopt);
        QCOMPARE(unsignedDate->text().trimmed(), QString());
        // SignClick fills the signatory as "name/title", stores SignedAt in the database at once
        // and sets SignedOn.
        form->signingPanel()->SignClick();
        QCOMPARE(form->signingPanel()->signatoryBox()->text(), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SignedAt FROM ShipDecIATA WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("Montreal"));
        QCOMPARE(f.header().value(QStringLiteral("SignedOn")).toDate(), QDate::currentDate());
        auto* date = form->findChild<NullableDateEdit*>(QStringLiteral("SignedOnEdit"));
        QVERIFY(date);
        QCOMPARE(date->value(), std::optional<QDate>(QDate::currentDate()));

        // A later date stays; an earlier one becomes today. The date box writes what is chosen.
        const QDate later = QDate::currentDate().addDays(5);
        // Each SaveChanges stores the chosen date before SignClick, so the sign compares against
        // it. SignedOn becomes the later of that date and today: today plus 5 stays, yesterday
        // becomes today.
        date->setDate(later);
        QVERIFY(form->SaveChanges());
        form->signingPanel()->SignClick();
        QCOMPARE(f.header().value(QStringLiteral("SignedOn")).toDate(), later);
        date->setDate(QDate::currentDate().addDays(-1));
        QVERIFY(form->SaveChanges());
        form->signingPanel()->SignClick();
        QCOMPARE(f.header().value(QStringLiteral("SignedOn")).toDate(), QDate::currentDate());
    }

    void signingWithoutTheRightChangesNothing()
    {
        // This fixture user holds only the upIATA_Shipper right, so the panel is disabled.
        AirWindowFixture f({security::upIATA_Shipper});
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(!form->signingPanel()->isEnabled());
        // Called directly despite the disabled panel, SignClick only shows a message and leaves
        // the signatory null and the box empty.
        form->signingPanel()->SignClick();
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("You do not have signing rights.")));
        QVERIFY(f.header().isNull(QStringLiteral("Signatory")));
        QCOMPARE(form->signingPanel()->signatoryBox()->text(), QString());
    }

    void multipleSignatoriesAreTypedAndKept()
    {
        AirWindowFixture f;
        // With multiple signatories allowed, the panel offers an editable combo instead of the
        // signatory box.
        f.settings().SetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), true);
        f.settings().SetDomainString(QStringLiteral("IATA_SignatoryName2"), QStringLiteral("Bob Stone/Manager"));
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(!form->signingPanel()->signatoryBox());
        QComboBox* combo = form->signingPanel()->signatoryCombo();
        // The combo holds one item, loaded from the single signatory name set in settings.
        QCOMPARE(combo->count(), 1);
        combo->setEditText(QStringLiteral("Ann Lee/Chief Chemist"));
        // On leaving the combo, the text is split at "/": "Ann Lee/Chief Chemist" becomes
        // Signatory "Ann Lee" and title "Chief Chemist". The header is posted back to Browse.
        form->signingPanel()->SignatoryBoxLeft();
        QCOMPARE(f.header().value(QStringLiteral("Signatory")).toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(f.header().value(QStringLiteral("SignatoryTitle")).toString(), QStringLiteral("Chief Chemist"));
        QCOMPARE(f.header().state(), data::RecordState::Browse);
        combo->setEditText(QStringLiteral("Cy Young"));
        // Text without "/" gives the whole text as the signatory and an empty title.
        form->signingPanel()->SignatoryBoxLeft();
        QCOMPARE(f.header().value(QStringLiteral("Signatory")).toString(), QStringLiteral("Cy Young"));
        QVERIFY(f.header().value(QStringLiteral("SignatoryTitle")).toString().isEmpty());
        // Each newly typed signatory is appended after the loaded ones, in the order typed.
        QCOMPARE(form->signingPanel()->signatories().items(),
                 (QStringList{"Bob Stone/Manager", "Ann Lee/Chief Chemist", "Cy Young"}));
        // On close the list is written back from IATA_SignatoryName1 upward. The loaded name2
        // entry becomes name1, and slot 4 is cleared because there are only three items.
        QVERIFY(form->close());
        QCOMPARE(f.settings().GetDomainString(QStringLiteral("IATA_SignatoryName1")), QStringLiteral("Bob Stone/Manager"));
        QCOMPARE(f.settings().GetDomainString(QStringLiteral("IATA_SignatoryName3")), QStringLiteral("Cy Young"));
        QCOMPARE(f.settings().GetDomainString(QStringLiteral("IATA_SignatoryName4")), QString());
    }

    void leavingANewChangedDeclarationForTheSearchAsksFirst()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        f.pick(1, f.shipperID);
        // Answering No to the cancel-new question refuses the page change: ChangePage returns
        // false, and the page, the tab index and the Insert state are kept.
        f.prompter().answer(MessageButton::No);
        QVERIFY(!form->ChangePage(AirPage::SearchDecs));
        QCOMPARE(f.prompter().last().text, air::kCancelNewQuestion);
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        QCOMPARE(f.header().state(), data::RecordState::Insert);
        QCOMPARE(form->PageControl()->currentIndex(), int(AirPage::Declaration));

        // Yes abandons the insert: the header is emptied, no row is stored, and the goods search
        // is disabled because no declaration is open.
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->ChangePage(AirPage::SearchDecs));
        QCOMPARE(form->CurrentPage(), AirPage::SearchDecs);
        QVERIFY(f.header().isEmpty());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt(), 0);
        QVERIFY(!form->PageControl()->isTabEnabled(int(AirPage::SearchDgs)));
    }

    void leavingAStoredDeclarationSavesIt()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        child<QLineEdit>(form, "RefNumberEdit")->setText(QStringLiteral("PO 77"));
        emit child<QLineEdit>(form, "RefNumberEdit")->textEdited(QStringLiteral("PO 77"));
        // The prompter is cleared so that an empty list afterwards proves ChangePage saved the
        // edit without asking.
        f.prompter().clear();
        QVERIFY(form->ChangePage(AirPage::SearchDecs));
        QVERIFY(f.prompter().messages().empty());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT RefNumber FROM ShipDecIATA WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("PO 77"));
    }

    void searchFindsTheDeclarationAndGoesToIt()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        const int first = f.savedDeclaration(QStringLiteral("AWB-123"));
        // NewDeclaration starts a fresh insert, so the second save creates a second row rather
        // than updating the first.
        form->NewDeclaration();
        const int second = f.savedDeclaration(QStringLiteral("AWB-456"));
        QVERIFY(first > 0 && second > first);
        QVERIFY(form->ChangePage(AirPage::SearchDecs));
        // The lower-case partial text "awb-12" matches "AWB-123" but not "AWB-456", so the match
        // ignores case and accepts part of the value.
        form->decSearchPage()->textEdit(0)->setText(QStringLiteral("awb-12"));
        QVERIFY(form->decSearchPage()->searchButton()->isEnabled());
        form->decSearchPage()->Search();
        QCOMPARE(form->decSearchPage()->results()->rowCount(), 1);
        QCOMPARE(form->decSearchPage()->results()->item(0, 0)->text(), QStringLiteral("AWB-123"));
        // Selecting a result fills the shipper box from that declaration and enables Go To.
        QVERIFY(form->decSearchPage()->shipperBox()->toPlainText().startsWith(QStringLiteral("Northern Chemicals")));
        QVERIFY(form->decSearchPage()->goToDeclarationButton()->isEnabled());
        // GoToDeclaration loads the selected declaration and returns to its page.
        form->decSearchPage()->GoToDeclaration();
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        QCOMPARE(f.declaration().id(), first);
        QCOMPARE(child<QLineEdit>(form, "WaybillEdit")->text(), QStringLiteral("AWB-123"));

        // Show All lists both, newest change first.
        QVERIFY(form->ChangePage(AirPage::SearchDecs));
        form->decSearchPage()->ShowAll();
        QCOMPARE(form->decSearchPage()->results()->rowCount(), 2);
        // "AWB-456" was saved last, so it is listed first.
        QCOMPARE(form->decSearchPage()->results()->item(0, 0)->text(), QStringLiteral("AWB-456"));
    }

    void cloneAndDeleteTheDeclaration()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        // Without lines there is nothing to clone.
        form->CloneCurrentDeclaration();
        // With no lines the clone is refused and a message explains it.
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("The clone operation cannot proceed")));
        // addDG adds one line for the given UN number text and reference ID and reports success.
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        QCOMPARE(f.lines().recordCount(), 1);

        // The clone is stored under a new, higher ID and loaded into the window. Its lines are
        // copied and its waybill carries a marker text instead of the original reference.
        form->CloneCurrentDeclaration();
        const int copy = f.declaration().id();
        QVERIFY(copy > id);
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        QCOMPARE(child<QLineEdit>(form, "WaybillEdit")->text(), QStringLiteral("CLONED BY ADMIN"));
        QCOMPARE(f.lines().recordCount(), 1);

        // Yes confirms the delete. The copy's header and detail rows go, the original stays, and
        // the window falls back to a fresh insert.
        f.prompter().answer(MessageButton::Yes);
        form->DeleteCurrentDeclaration();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA WHERE ID = ?"), {copy}).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"), {copy})
                     .toInt(),
                 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA WHERE ID = ?"), {id}).toInt(), 1);
        QCOMPARE(f.header().state(), data::RecordState::Insert);
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
    }

    void theRoutedCommandsFollowThePage()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // The Update* methods set text, tooltip and enabled state on whatever action they are
        // given. update() refreshes all six after each change of page, focus or data.
        QAction newAction, addAction, deleteAction, cloneAction, searchAction, printAction;
        const auto update = [&] {
            form->UpdateNewAction(&newAction);
            form->UpdateAddAction(&addAction);
            form->UpdateDeleteAction(&deleteAction);
            form->UpdateCloneAction(&cloneAction);
            form->UpdateSearchAction(&searchAction);
            form->UpdatePrintAction(&printAction);
        };
        update();
        QCOMPARE(newAction.text(), QStringLiteral("&New Shipper's Declaration"));
        QCOMPARE(cloneAction.toolTip(),
                 QStringLiteral("Create an exact copy of the current shipper's declaration with blank reference information."));
        QVERIFY(!newAction.isEnabled());   // the new declaration is being inserted
        QVERIFY(addAction.isEnabled());    // its first line: Add opens the search of the goods
        QVERIFY(!printAction.isEnabled());
        QVERIFY(!form->CanPrintLabels());

        // The focus on the shipper page names the search.
        form->activateWindow();
        // The search action follows the focused widget, so the window is made active first so that
        // setFocus takes effect.
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->partyBlock(Party::Shipper)->field(QStringLiteral("ShipperCity"))->setFocus();
        update();
        QCOMPARE(searchAction.text(), QStringLiteral("Search Shippers..."));
        QCOMPARE(searchAction.toolTip(),
                 QStringLiteral("Search for a shipper address and contact to populate the Shipper Address Box"));
        QVERIFY(searchAction.isEnabled());
        // Focus in the summary grid turns Search into the goods search and makes the lines the
        // main dataset.
        child<QTableView>(form, "SummaryGrid")->setFocus();
        update();
        QCOMPARE(searchAction.text(), QStringLiteral("Search Dangerous Goods..."));
        QCOMPARE(form->MainDataSet(), &f.lines());
        // Focus on a plain header field disables Search and makes the header the main dataset.
        child<QLineEdit>(form, "WaybillEdit")->setFocus();
        update();
        QCOMPARE(searchAction.text(), QStringLiteral("Search..."));
        QVERIFY(!searchAction.isEnabled());
        QCOMPARE(form->MainDataSet(), &f.header());

        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        // Adding a line moves the window to the details page.
        QCOMPARE(form->CurrentPage(), AirPage::DgDetails);
        // A selected line is needed for Delete to be enabled.
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        update();
        QCOMPARE(addAction.text(), QStringLiteral("Add New DG to this Dec."));
        QCOMPARE(deleteAction.text(), QStringLiteral("&Delete DG Detail Line"));
        QVERIFY(addAction.isEnabled());
        QVERIFY(deleteAction.isEnabled());
        // A stored declaration with at least one line enables printing and label printing.
        QVERIFY(printAction.isEnabled());
        QVERIFY(form->CanPrintLabels());
        QVERIFY(!searchAction.isEnabled());
        QCOMPARE(searchAction.text(), QStringLiteral("Search..."));

        // Delete the only line: the page gives way to the dangerous-goods search.
        f.prompter().answer(MessageButton::Yes);
        // DeleteRecord removes the selected line after the Yes. With no lines left, the details
        // tab is disabled and the window moves to the goods search.
        form->DeleteRecord();
        QCOMPARE(f.lines().recordCount(), 0);
        QCOMPARE(form->CurrentPage(), AirPage::SearchDgs);
        QVERIFY(!form->PageControl()->isTabEnabled(int(AirPage::DgDetails)));
        // On the goods-search page, Add keeps the window on that page.
        form->AddRecord();
        QCOMPARE(form->CurrentPage(), AirPage::SearchDgs);
    }

    void closingWithUnsavedChangesAsks()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        child<QLineEdit>(form, "WaybillEdit")->setText(QStringLiteral("AWB-CHANGED"));
        emit child<QLineEdit>(form, "WaybillEdit")->textEdited(QStringLiteral("AWB-CHANGED"));
        // Cancel refuses the close and stores nothing. Yes saves the change and lets the window
        // close.
        f.prompter().answer(MessageButton::Cancel);
        QVERIFY(!form->close());
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->close());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("AWB-CHANGED"));
    }

    void openPackagesWarnAndAskBeforeClosing()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        // Returning to the declaration page first makes the later move to the details page trigger
        // the warning.
        QVERIFY(form->ChangePage(AirPage::Declaration));
        QAction print;
        form->UpdatePrintAction(&print);
        QVERIFY(print.isEnabled());

        // The grouping commands open packages; here the window only sees that one is open.
        f.declaration().setOpenOverpack(3);
        form->UpdatePrintAction(&print);
        // An open overpack disables printing.
        QVERIFY(!print.isEnabled());
        f.prompter().clear();
        // The page change still succeeds, but a warning titled "Warning" is shown.
        QVERIFY(form->ChangePage(AirPage::DgDetails));
        QCOMPARE(f.prompter().last().text, air::kOverpackOpenWarning);
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Warning"));

        // With both groups open, close asks about the all-packed-in-one group first, and No keeps
        // the window open.
        f.declaration().setOpenAllPackedInOne(2);
        f.prompter().answer(MessageButton::No);
        QVERIFY(!form->close());
        QCOMPARE(f.prompter().last().caption, air::kAllPackedInOneLeftOpenCaption);
        // The queued answers are used in order. Yes closes the all-packed-in-one group, and No to
        // the overpack question still refuses the close.
        f.prompter().answer(MessageButton::Yes);
        f.prompter().answer(MessageButton::No);
        QVERIFY(!form->close());
        QCOMPARE(f.prompter().last().caption, air::kOverpackLeftOpenCaption);
        // The Yes closed the group even though the window stayed open.
        QCOMPARE(f.declaration().openAllPackedInOne(), air::NoGroup);
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->close());
    }

    void theMainWindowOpensAirWindows()
    {
        AirWindowFixture f;
        // The main window is built from the fixture's installation module, prompter and user, so
        // its messages reach the same prompter.
        MainWindow main(f.installation.module(), f.prompter(), f.user);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The menu item creates a window in new-declaration mode and makes it the active child.
        // After updateActions, the main New action takes that child's text.
        main.menuItem(QStringLiteral("NewAirItem"))->trigger();
        auto* created = qobject_cast<AirDeclarationWindow*>(main.activeChild());
        QVERIFY(created);
        QCOMPARE(created->openMode(), int(AirDeclarationWindow::omNewDeclaration));
        QCOMPARE(created->CurrentPage(), AirPage::Declaration);
        QCOMPARE(main.activeChildWindow(), ActiveChild::declaration(TransportMode::Air));
        main.updateActions();
        QCOMPARE(main.actions().NewAction->text(), QStringLiteral("&New Shipper's Declaration"));

        // The open item creates a second window in search mode instead of reusing the first.
        main.menuItem(QStringLiteral("OpenAirItem"))->trigger();
        auto* search = qobject_cast<AirDeclarationWindow*>(main.activeChild());
        QVERIFY(search && search != created);
        QCOMPARE(search->CurrentPage(), AirPage::SearchDecs);

        // The hub's operations: open and clone a stored declaration.
        f.form = created;
        // Pointing f.form at the menu-created window lets savedDeclaration work on it; it is
        // cleared again right after.
        const int id = f.savedDeclaration(QStringLiteral("AWB-HUB"));
        f.form = nullptr;
        QVERIFY(id > 0);
        auto* opened = qobject_cast<AirDeclarationWindow*>(main.OpenDeclaration(TransportMode::Air, id));
        QVERIFY(opened);
        QCOMPARE(opened->declaration().id(), id);
        QCOMPARE(opened->CurrentPage(), AirPage::Declaration);
        // An unknown ID returns null with a message naming the ID, and the wrong transport mode
        // also returns null.
        QVERIFY(!main.OpenDeclaration(TransportMode::Air, id + 1000));
        QVERIFY(f.prompter().last().text.contains(QString::number(id + 1000)));
        QVERIFY(!main.OpenDeclaration(TransportMode::Ocean, id));
    }
};

// Registers the test class through VANTREL_TEST from test_registry.h. The Q_OBJECT class is
// declared in this .cpp, so its moc file is included after it.
VANTREL_TEST(TestShipDecIATA)
#include "tst_ship_dec_iata.moc"
