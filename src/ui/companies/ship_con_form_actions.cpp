// The operations of the company register window: filter, search, posting,
// deleting, moving and selecting, and the states of its buttons and panels.

#include "core/companies/company_queries.h"
#include "core/companies/company_columns.h"
#include "core/companies/company_store.h"
#include "core/companies/company_type.h"
#include "ui/companies/entity_selection.h"
#include "ui/companies/move_contact_form.h"
#include "ui/companies/ship_con_form.h"
#include "core/data/connection.h"
#include "core/data/entity_lookups.h"
#include "ui/data/record_table_model.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace vantrel::ui {

using companies::TypeFilter;
namespace CompanyColumn = companies::CompanyColumn;
namespace ContactColumn = companies::ContactColumn;

namespace {

QString messageOf(const std::exception& e)
{
    // Returns the message of the project's own Error type and, for any other exception, what()
    // decoded from the local 8-bit encoding.
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

void CompanyWindow::showError(const QString& text)
{
    Message message;
    message.kind = MessageKind::Error;
    message.text = text;   // caption: the application title
    prompter().prompt(message);
}

// Returns true without posting when the set is not in an edit state, so callers may call it for
// either set at any time. A failed post does not let the exception out: the error is shown, the
// button states are refreshed and false is returned.
bool CompanyWindow::post(data::RecordSet& set)
{
    if (!set.isEditing())
        return true;
    try {
        set.post();
        return true;
    } catch (const std::exception& e) {
        showError(messageOf(e));
        updateStates();
        return false;
    }
}

bool CompanyWindow::SaveCompany()
{
    return post(m_master);
}

bool CompanyWindow::SaveContact()
{
    return post(m_child);
}

bool CompanyWindow::SaveAll()
{
    // The && stops at the first failure. Contacts are posted before the company, and when the
    // contact post fails the company is not posted at all.
    return SaveContact() && SaveCompany();
}

bool CompanyWindow::SaveChanges()
{
    return SaveAll();
}

bool CompanyWindow::CloseQuery()
{
    // The base class is asked only after both sets have posted, so a failed post keeps the window
    // open.
    return SaveAll() && ChildWindow::CloseQuery();
}

void CompanyWindow::CancelChanges()
{
    // Cancels one level per call: the contact when it is being edited, otherwise the company. A
    // company and a contact both being edited need two calls.
    if (m_child.isEditing())
        CancelContact();
    else
        CancelCompany();
}

void CompanyWindow::CancelCompany()
{
    if (m_master.isEditing())
        m_master.cancel();
}

void CompanyWindow::CancelContact()
{
    if (m_child.isEditing())
        m_child.cancel();
}

// --- Company list and contacts ---------------------------------------------

void CompanyWindow::openCompanies(const companies::CompanyListQuery& query)
{
    // Pending edits must post first. When they fail, the list is left as it was and nothing else
    // runs. Errors from opening or from loading the drop-down lists are shown, and the states are
    // refreshed in both cases.
    if (!SaveAll())
        return;
    try {
        m_master.open(query.values);
        loadDropDownLists();
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    updateStates();
}

void CompanyWindow::loadContacts()
{
    // Guards against a second call while one is running. The flag is cleared after the try block,
    // so a caught error does not leave it set.
    if (m_loadingContacts)
        return;
    m_loadingContacts = true;
    try {
        // Contacts typed but not posted go with the company they belong to.
        if (m_child.isEditing()) {
            // m_currentCompanyID still holds the company the contacts were loaded for, because it
            // is updated further down. Example: a contact typed for company 12 while the list
            // moves to company 15 still reads 12 == 12 here and is posted. An unmodified edit, an
            // edit for another company or an id of 0 is cancelled. A failed post is shown and the
            // edit cancelled.
            if (m_child.modified() && m_child.value(ContactColumn::EntityID).toInt() == m_currentCompanyID
                && m_currentCompanyID > 0) {
                try {
                    m_child.post();
                } catch (const std::exception& e) {
                    showError(messageOf(e));
                    m_child.cancel();
                }
            } else {
                m_child.cancel();
            }
        }
        // A company being inserted has no stored id yet, and a closed list has no company. Both
        // reset the id to 0 and close the contacts.
        if (m_master.state() == data::RecordState::Insert || !m_master.isActive()) {
            m_currentCompanyID = 0;
            m_child.close();
        } else {
            // An empty list (currentIndex -1) gives id 0, and the contacts are opened for 0.
            m_currentCompanyID = m_master.currentIndex() >= 0 ? m_master.value(CompanyColumn::ID).toInt() : 0;
            m_child.open({m_currentCompanyID});
            // A stored company without contacts is given a default contact. The contacts are
            // reopened only when ensureDefaultContact returns a positive value, so the new contact
            // shows.
            if (m_currentCompanyID > 0 && m_child.isEmpty()
                && companies::ensureDefaultContact(customer(), m_currentCompanyID) > 0)
                m_child.open({m_currentCompanyID});
        }
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    m_loadingContacts = false;
    updateStates();
}

void CompanyWindow::loadDropDownLists()
{
    // For each field, the values are cached in m_lists and the combo is refilled. clear() drops
    // the edit text, so the current company's value is restored when a row is current, and
    // otherwise the text the box showed before.
    static const QStringList fields{CompanyColumn::Region, CompanyColumn::Country, CompanyColumn::LocalAirport};
    for (const QString& field : fields) {
        const QStringList values = companies::ReadFieldList(customer(), field);
        m_lists[field] = values;
        if (QComboBox* box = ListCombo(field)) {
            const QString text = box->currentText();
            box->clear();
            box->addItems(values);
            box->setEditText(m_master.currentIndex() >= 0 ? m_master.value(field).toString() : text);
        }
    }
}

void CompanyWindow::SetFilter(TypeFilter filter)
{
    // Any value other than Shippers or Consignees checks the Both button.
    QRadioButton* radio = filter == TypeFilter::Shippers     ? m_shippers
                          : filter == TypeFilter::Consignees ? m_consignees
                                                             : m_both;
    radio->setChecked(true);
    FilterClick();
}

void CompanyWindow::FilterClick()
{
    m_filter = m_shippers->isChecked()     ? TypeFilter::Shippers
               : m_consignees->isChecked() ? TypeFilter::Consignees
                                           : TypeFilter::Both;
    // The Type column is hidden for every filter but Both.
    m_companyGrid->setColumnHidden(m_companyModel->columnOf(CompanyColumn::EntityTypeID),
                                   m_filter != TypeFilter::Both);
    // Text in the search box (after trimming) sends the change through the search delay. Empty
    // text reopens the whole company list for the filter.
    if (!m_searchEdit->text().trimmed().isEmpty())
        SearchChange();
    else
        openCompanies(companies::companyListQuery(customer().dialect(), m_filter));
}

void CompanyWindow::SetEntityType(int entityType)
{
    m_entityType = entityType;
    // 1 maps to Shippers and any other value, 2 included, maps to Consignees. m_entityType keeps
    // the value as given and is what handOver passes to the owner.
    SetFilter(entityType == 1 ? TypeFilter::Shippers : TypeFilter::Consignees);
}

void CompanyWindow::LocateContact(int contactID)
{
    // Nothing happens when no company is found (0) or the list is not open. The contact is looked
    // for only after its company was found and the contacts are open.
    const int entityID = data::CompanyOfContact(customer(), contactID);
    if (entityID == 0 || !m_master.isActive())
        return;
    try {
        if (m_master.locate(CompanyColumn::ID, entityID) && m_child.isActive())
            m_child.locate(ContactColumn::ID, contactID);
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
}

// --- Search ------------------------------------------------------------------

void CompanyWindow::SearchChange()
{
    // A failed post leaves the timer off. Otherwise each change resets the tick count and restarts
    // the timer, so typing keeps pushing the search back.
    if (!SaveAll())
        return;
    m_ticks = 0;
    m_searchDelay.start();
}

void CompanyWindow::SearchDelayTimer()
{
    // The first tick after the last change only counts. The search runs on the second tick, and
    // the timer is stopped.
    if (++m_ticks < 2)
        return;
    m_ticks = 0;
    m_searchDelay.stop();
    runSearch();
}

void CompanyWindow::runSearch()
{
    // Nothing runs until m_shownOnce is set.
    if (!m_shownOnce)
        return;
    // Tab 0 is made visible before it is made current. Setting the current widget goes through
    // pageChanged, which may refuse the change.
    m_pages->setTabVisible(0, true);
    m_pages->setCurrentWidget(m_searchPage);
    if (m_pages->currentWidget() != m_searchPage)
        return;   // the page could not change (a failed post)
    try {
        const QVector<companies::SearchRow> rows =
            companies::searchCompanies(customer(), m_searchEdit->text(), m_filter);
        // Each result becomes one row. Column 0 is a "Select" cell that carries entityID under
        // Qt::UserRole and contactID under Qt::UserRole + 1, which SelectSearchRow and pageChanged
        // read back. Seven text columns follow.
        m_searchModel->setRowCount(0);
        for (const companies::SearchRow& r : rows) {
            QList<QStandardItem*> items;
            auto* select = new QStandardItem(QStringLiteral("Select"));
            select->setData(r.entityID, Qt::UserRole);
            select->setData(r.contactID, Qt::UserRole + 1);
            items << select;
            for (const QString& text : {r.EntityName, r.City, r.Region, r.Country, r.ContactName, r.Phone, r.Email})
                items << new QStandardItem(text);
            m_searchModel->appendRow(items);
        }
        // m_searchLoaded is set even for no rows. Focus goes to column 1 of the first row, not to
        // the Select cell.
        m_searchLoaded = true;
        if (!rows.isEmpty())
            m_searchGrid->setCurrentIndex(m_searchModel->index(0, 1));
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    updateStates();
}

void CompanyWindow::pageChanged(int index)
{
    // Breaks the recursion that setCurrentIndex(previous) below would cause.
    if (m_changingPage)
        return;
    const int previous = m_page;
    // When the pending edits fail to post, the tab goes back to the previous page and m_page is
    // left unchanged.
    if (!SaveAll()) {
        m_changingPage = true;
        m_pages->setCurrentIndex(previous);
        m_changingPage = false;
        return;
    }
    m_page = index;
    // Only a move off the search page, after a search has run, reopens the company list with the
    // search text. Example: row 3 focused with entityID 40 opens the filtered list and locates
    // company 40. Row -1 or id 0 opens the list without locating.
    if (previous == 0 && index != 0 && m_searchLoaded) {
        // The company list follows the search; the focused search row's company becomes current.
        const int row = m_searchGrid->currentIndex().row();
        const int entityID = row >= 0 ? m_searchModel->item(row, 0)->data(Qt::UserRole).toInt() : 0;
        openCompanies(companies::companyListQuery(customer().dialect(), m_filter, m_searchEdit->text()));
        if (entityID > 0 && m_master.isActive())
            m_master.locate(CompanyColumn::ID, entityID);
    }
    updateStates();
}

// --- Records -------------------------------------------------------------------

void CompanyWindow::AddCompany()
{
    // Needs posted edits and an open list. From the search page the form page is shown first, and
    // that page change posts again through pageChanged.
    if (!SaveAll() || !m_master.isActive())
        return;
    if (m_pages->currentWidget() == m_searchPage)
        m_pages->setCurrentWidget(m_formPage);
    try {
        m_master.append();
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    // Focus goes to the name edit only when it exists and is visible.
    if (auto* name = m_formPage->findChild<QLineEdit*>(QStringLiteral("EntityNameEdit")); name && name->isVisible())
        name->setFocus();
    updateStates();
}

// companies::setCompanyType decides whether to store the type at once or keep it for the first
// post. Any error is shown, and the states are refreshed either way.
void CompanyWindow::SetCompanyType(int choice)
{
    try {
        companies::setCompanyType(m_master, choice);
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    updateStates();
}

void CompanyWindow::DeleteCompany()
{
    // Needs a current company row. The question and the deletion happen inside
    // deleteCompanyAfterQuestion; a false result returns without closing, refreshing or updating
    // states.
    if (!SaveAll() || !m_master.isActive() || m_master.currentIndex() < 0)
        return;
    const int entityID = m_master.value(CompanyColumn::ID).toInt();
    try {
        if (!companies::deleteCompanyAfterQuestion(customer(), prompter(), entityID))
            return;
        m_child.close();
        m_master.refresh();
    } catch (const std::exception& e) {
        showError(messageOf(e));
        // After a failed delete, the contacts are reloaded for whatever company is current.
        loadContacts();
    }
    updateStates();
}

void CompanyWindow::AddContact()
{
    // A company being inserted has m_currentCompanyID 0 (see loadContacts), so contacts can be
    // added only to a stored company. The states are not refreshed here.
    if (!SaveAll() || !m_child.isActive() || m_currentCompanyID <= 0)
        return;
    try {
        m_child.append();
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
}

void CompanyWindow::DeleteContact()
{
    if (!m_child.isActive() || m_child.currentIndex() < 0)
        return;
    try {
        // A contact that was never posted is only cancelled, with nothing removed. A stored
        // contact's edits are discarded rather than posted before it is removed.
        if (m_child.state() == data::RecordState::Insert) {
            m_child.cancel();
            return;
        }
        if (m_child.isEditing())
            m_child.cancel();
        m_child.remove();
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
}

void CompanyWindow::MoveContact()
{
    if (!SaveAll() || !m_child.isActive() || m_child.currentIndex() < 0)
        return;
    // The dialog gets the contact's name. The move happens only on Accepted with a positive
    // company id.
    MoveContactDialog dialog(customer(), m_child.value(ContactColumn::ContactName).toString(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenCompany() > 0)
        MoveContactTo(dialog.chosenCompany());
}

void CompanyWindow::MoveContactTo(int entityID)
{
    if (!SaveAll() || !m_child.isActive() || m_child.currentIndex() < 0)
        return;
    try {
        // The contacts are reopened for the same company the contact was moved from.
        companies::moveContact(customer(), m_child.value(ContactColumn::ID).toInt(), entityID);
        // The moved contact leaves the list; a company left without contacts
        // gets its default contact when it next becomes current.
        m_child.open({m_currentCompanyID});
    } catch (const std::exception& e) {
        showError(messageOf(e));
    }
    updateStates();
}

// --- Selecting ---------------------------------------------------------------

void CompanyWindow::SelectCurrent()
{
    // On the search page the focused search row is used. With no focus, row -1 is rejected by
    // SelectSearchRow.
    if (m_pages->currentWidget() == m_searchPage) {
        SelectSearchRow(m_searchGrid->currentIndex().row());
        return;
    }
    // Needs posted edits and both a current company and a current contact.
    if (!SaveAll() || m_master.currentIndex() < 0 || m_child.currentIndex() < 0)
        return;
    handOver(m_master.value(CompanyColumn::ID).toInt(), m_child.value(ContactColumn::ID).toInt());
}

void CompanyWindow::SelectSearchRow(int row)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= m_searchModel->rowCount())
        return;
    const QStandardItem* item = m_searchModel->item(row, 0);
    handOver(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
}

void CompanyWindow::handOver(int entityID, int contactID)
{
    // Only a window that picks (a declaration) hears of the selection.
    if (!m_owner || (m_hasOwnerObject && !m_ownerObject))
        return;
    // An owner object that was given and has since been destroyed makes the check above return. An
    // empty selection or an error leaves this window open.
    try {
        const std::optional<QSqlRecord> selection = companies::ReadSelection(customer(), entityID, contactID);
        if (!selection)
            return;
        m_owner->AcceptEntitySelection(m_entityType, *selection, entityID, contactID);
    } catch (const std::exception& e) {
        showError(messageOf(e));
        return;
    }
    // The frame closes with the form (else an empty frame is left on top, over
    // the whole work area when maximised), and the window that picked is
    // the active one again.
    auto* ownerWidget = qobject_cast<QWidget*>(m_ownerObject.data());
    // The owner's MDI frame, when it has one, is made the active subwindow. Focus goes back to the
    // owner's last focused child, or to the owner itself.
    frameWidget()->close();
    if (!ownerWidget)
        return;
    if (auto* ownerFrame = qobject_cast<QMdiSubWindow*>(ownerWidget->parentWidget()))
        if (QMdiArea* area = ownerFrame->mdiArea())
            area->setActiveSubWindow(ownerFrame);
    ownerWidget->activateWindow();
    QWidget* focus = ownerWidget->focusWidget();
    (focus ? focus : ownerWidget)->setFocus(Qt::OtherFocusReason);
}

// --- States ---------------------------------------------------------------------

void CompanyWindow::updateStates()
{
    // Returns while the controls are not yet built.
    if (!m_pages)
        return;
    const bool masterOpen = m_master.isActive();
    const bool masterEditing = m_master.isEditing();
    const bool childOpen = m_child.isActive();
    const bool childEditing = m_child.isEditing();
    for (const GroupButtons& b : m_companyButtons) {
        // Add and delete need the role's right and no edit in progress. Cancel and save are
        // enabled only during an edit.
        b.add->setEnabled(m_mayChange && masterOpen && !masterEditing);
        b.remove->setEnabled(m_mayChange && masterOpen && !masterEditing && m_master.currentIndex() >= 0);
        b.cancel->setEnabled(masterOpen && masterEditing);
        b.save->setEnabled(masterOpen && masterEditing);
    }
    for (const GroupButtons& b : m_contactButtons) {
        b.add->setEnabled(m_mayChange && childOpen && !childEditing);
        b.remove->setEnabled(m_mayChange && childOpen && !childEditing && m_child.currentIndex() >= 0);
        b.cancel->setEnabled(childOpen && childEditing);
        b.save->setEnabled(childOpen && childEditing);
        // Moving a contact also needs at least one contact and the Browse state.
        b.move->setEnabled(m_mayChange && childOpen && !m_child.isEmpty() && m_child.state() == data::RecordState::Browse);
    }
    // Editing either set disables the header, the select button and every tab but the current one.
    // The user stays on the page until the edit is saved or cancelled.
    const bool header = masterOpen && childOpen && !masterEditing && !childEditing;
    m_header->setEnabled(header);
    m_selectButton->setEnabled(header);
    for (int i = 0; i < m_pages->count(); ++i)
        if (i != m_pages->currentIndex())
            m_pages->setTabEnabled(i, header);
    for (QWidget* panel : m_contactPanels)
        panel->setEnabled(masterOpen && !m_master.isEmpty() && !masterEditing);
    // The form's select button is disabled on the search page and while either set is being
    // edited.
    m_formSelectButton->setEnabled(m_pages->currentWidget() != m_searchPage && !masterEditing && !childEditing);
}

} // namespace vantrel::ui
