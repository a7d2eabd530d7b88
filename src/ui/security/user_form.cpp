/*
 * Shows every user account in a read-only grid and the selected one in edit boxes below it. Typed
 * values go to security::saveUser, and deletions go to security::deleteUserAfterQuestion. kBoxes
 * drives the boxes, so m_edits[i] always belongs to kBoxes[i], and showAccount and SaveChanges
 * walk the two in step; kColumns drives the grid. m_loading is set around every programmatic fill,
 * so rowSelected and markModified ignore that fill. showAccount clears m_modified and the two
 * password-pair flags but not m_inserting, which AddRecord sets afterwards; updateButtons derives
 * the buttons from these flags.
 */
#include "ui/security/user_form.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/security/access.h"
#include "core/security/password_policy.h"
#include "core/security/roles.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// The boxes of the form: object name, caption, the account's field (null for
// a password box), masked, the grid shows it.
struct FieldBox {
    const char* name;
    const char* caption;
    // A null member pointer marks a password box: no account field holds a password, so
    // showAccount and SaveChanges skip these boxes and handle the two pairs on their own.
    QString security::UserAccount::*field;
    bool password;
};

// The order fixes each box's index in m_edits and the layout split at index 7 in the constructor,
// so a box added here moves every box after it.
const FieldBox kBoxes[] = {
    {"LogonIDEdit", "Logon ID", &security::UserAccount::LogonID, false},
    {"FullNameEdit", "Full Name", &security::UserAccount::FullName, false},
    {"DepartmentEdit", "Department", &security::UserAccount::Department, false},
    {"AddressEdit", "Address", &security::UserAccount::Address, false},
    {"TelephoneEdit", "Telephone", &security::UserAccount::Telephone, false},
    {"LogonPasswordEdit", "Logon Password", nullptr, true},
    {"ConfirmLogonPasswordEdit", "Confirm Logon Password", nullptr, true},
    {"SignatoryNameEdit", "Signatory Name", &security::UserAccount::SignatoryName, false},
    {"SignatoryTitleEdit", "Signatory Title", &security::UserAccount::SignatoryTitle, false},
    {"SignatoryLocationEdit", "Signatory Location", &security::UserAccount::SignatoryLocation, false},
    {"EmergencyContactInfoEdit", "Emergency Contact Info", &security::UserAccount::EmergencyContactInfo, false},
    {"SigningPasswordEdit", "Signing Password", nullptr, true},
    {"ConfirmSigningPasswordEdit", "Confirm Signatory Password", nullptr, true},
};

// Grid columns: caption and what they show.
const std::pair<const char*, QString security::UserAccount::*> kColumns[] = {
    {"Logon ID", &security::UserAccount::LogonID},
    {"Role", &security::UserAccount::RoleName},
    {"Full Name", &security::UserAccount::FullName},
    {"Department", &security::UserAccount::Department},
    {"Telephone", &security::UserAccount::Telephone},
    {"Signatory Name", &security::UserAccount::SignatoryName},
    {"Signatory Title", &security::UserAccount::SignatoryTitle},
    {"Emergency Contact Info", &security::UserAccount::EmergencyContactInfo},
};

// What an empty password box shows when a password is stored.
const QString kStoredMark = QStringLiteral("(stored)");
// The most characters a password box takes.
constexpr int kPasswordBoxLength = 64;

} // namespace

UserWindow::UserWindow(const ChildFormContext& context, QWidget* parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(QStringLiteral("User Administration"));
    m_formRights.SetRights({security::upFullAccess});
    m_addAllowed = true;
    m_editAllowed = true;
    m_deleteAllowed = true;

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("UserSplitter"));
    // The column count and the header captions both come from kColumns, and loadUsers fills cells
    // by the same index, so the three stay in step.
    m_grid = new QTableWidget(0, int(std::size(kColumns)), splitter);
    m_grid->setObjectName(QStringLiteral("UserGrid"));
    QStringList captions;
    for (const auto& column : kColumns)
        captions << QString::fromLatin1(column.first);
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &UserWindow::rowSelected);

    auto* details = new QWidget(splitter);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 4, 0, 0);
    auto* fields = new QGridLayout;
    m_role = new QComboBox(details);
    m_role->setObjectName(QStringLiteral("RoleBox"));
    // currentIndexChanged also fires when code sets the index; markModified drops those calls
    // while m_loading is set.
    connect(m_role, &QComboBox::currentIndexChanged, this, &UserWindow::markModified);
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        const FieldBox& box = kBoxes[i];
        auto* edit = new QLineEdit(details);
        edit->setObjectName(QString::fromLatin1(box.name));
        if (box.password) {
            edit->setEchoMode(QLineEdit::Password);
            // Room for a passphrase of several words.
            edit->setMaxLength(kPasswordBoxLength);
        }
        const QString name = QString::fromLatin1(box.name);
        connect(edit, &QLineEdit::textEdited, this, [this, name] {
            // The password box or its confirmation.
            if (name.endsWith(QLatin1String("LogonPasswordEdit")))
                m_logonPairEdited = true;
            if (name.endsWith(QLatin1String("SigningPasswordEdit")))
                m_signingPairEdited = true;
            markModified();
        });
        m_edits.append(edit);
        // Two columns: the user's own fields left, the signatory's right.
        const bool right = i >= 7;
        // Example: i = 7 (SignatoryNameEdit) goes to row 1 in columns 2 and 3. Row 0 on the right
        // holds the Role box, so the right side runs from row 1 to row 6, and the left side from
        // row 0 to row 6.
        const int r = right ? int(i) - 6 : int(i);
        auto* label = new QLabel(QString::fromLatin1(box.caption) + QLatin1Char(':'), details);
        label->setBuddy(edit);
        fields->addWidget(label, r, right ? 2 : 0);
        fields->addWidget(edit, r, right ? 3 : 1);
        if (i == 0) {
            fields->addWidget(new QLabel(QStringLiteral("Role:"), details), 0, 2);
            fields->addWidget(m_role, 0, 3);
        }
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    detailsLayout->addLayout(fields);
    int minimumLength = security::kDefaultMinimumPasswordLength;
    // If the customer's minimum cannot be read, the default length is shown in the rules text and
    // nothing is reported here.
    try {
        minimumLength = security::minimumPasswordLength(customer());
    } catch (const Error&) {
        // Saving reports the database's error.
    }
    auto* rules = new QLabel(security::passwordPolicySummary(minimumLength)
                                 + QStringLiteral(" A logon password set here for another user is replaced by that "
                                                  "user at the next logon."),
                             details);
    rules->setToolTip(security::passwordPolicyHint(minimumLength));
    rules->setObjectName(QStringLiteral("PasswordRulesLabel"));
    rules->setWordWrap(true);
    detailsLayout->addWidget(rules);
    auto* commentsBox = new QGroupBox(QStringLiteral(" Comments:"), details);
    auto* commentsLayout = new QVBoxLayout(commentsBox);
    m_comments = new QPlainTextEdit(commentsBox);
    m_comments->setObjectName(QStringLiteral("CommentsMemo"));
    m_comments->setTabChangesFocus(true);
    connect(m_comments, &QPlainTextEdit::textChanged, this, &UserWindow::markModified);
    // Four text lines tall plus 12 pixels of room.
    m_comments->setMaximumHeight(m_comments->fontMetrics().lineSpacing() * 4 + 12);
    commentsLayout->addWidget(m_comments);
    detailsLayout->addWidget(commentsBox);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, details);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    m_addButton = button("AddUserButton", QStringLiteral("Add User"));
    m_deleteButton = button("DeleteUserButton", QStringLiteral("Delete User"));
    buttons->addStretch();
    m_cancelButton = button("CancelButton", QStringLiteral("Cancel Changes"));
    m_saveButton = button("SaveButton", QStringLiteral("Save Changes"));
    detailsLayout->addLayout(buttons);
    connect(m_addButton, &QPushButton::clicked, this, &UserWindow::AddRecord);
    connect(m_deleteButton, &QPushButton::clicked, this, &UserWindow::DeleteRecord);
    connect(m_cancelButton, &QPushButton::clicked, this, &UserWindow::CancelChanges);
    connect(m_saveButton, &QPushButton::clicked, this, &UserWindow::SaveChanges);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    // The grid takes what the boxes leave.
    details->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    // Roles are added with m_loading set and the index then reset to -1, so no role is preselected
    // and nothing counts as modified. Each item carries the role ID as its data, which showAccount
    // and SaveChanges look up.
    m_loading = true;
    for (const security::Role& role : security::readRoles(customer()))
        m_role->addItem(role.UserRole, role.ID);
    m_role->setCurrentIndex(-1);
    m_loading = false;
    loadUsers(0);
    resize(900, 620);
}

// A linear search by object name that returns null for a name not in kBoxes; the callers here
// dereference the result directly.
QLineEdit* UserWindow::edit(const QString& name) const
{
    for (QLineEdit* e : m_edits)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

void UserWindow::loadUsers(int selectID)
{
    m_loading = true;
    m_users = security::readUsers(customer());
    m_grid->setRowCount(int(m_users.size()));
    // Defaults to the first row, or to no row for an empty list; a user whose ID equals selectID
    // overrides it. For example, after saving user 17, that user's row is selected wherever
    // readUsers placed it.
    int selectRow = m_users.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_users.size(); ++r) {
        const security::UserAccount& user = m_users.at(r);
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem((user.*kColumns[c].second).trimmed()));
        if (user.ID == selectID)
            selectRow = r;
    }
    m_grid->resizeColumnsToContents();
    // selectRow runs with m_loading still set, so rowSelected ignores it and the boxes are filled
    // by the explicit showAccount call below.
    if (selectRow >= 0)
        m_grid->selectRow(selectRow);
    m_loading = false;
    m_inserting = false;
    showAccount(selectRow >= 0 ? m_users.at(selectRow) : security::UserAccount{});
}

void UserWindow::showAccount(const security::UserAccount& account)
{
    m_loading = true;
    // m_account keeps the whole record, including the ID and the stored-password flags, which have
    // no box; SaveChanges starts from it.
    m_account = account;
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        QLineEdit* e = m_edits.at(int(i));
        if (kBoxes[i].field) {
            e->setText(account.*kBoxes[i].field);
        } else {
            // A stored password cannot be read back: the box stays empty until a new one is typed.
            const bool logon = QString::fromLatin1(kBoxes[i].name).contains(QLatin1String("Logon"));
            e->clear();
            e->setPlaceholderText((logon ? account.hasLogonPassword : account.hasSigningPassword) ? kStoredMark
                                                                                               : QString());
        }
    }
    // findData gives -1 for a role ID that is not in the box, which shows no role; SaveChanges
    // would then store 0.
    m_role->setCurrentIndex(m_role->findData(account.RoleID));
    m_comments->setPlainText(account.Comments);
    m_loading = false;
    // Cleared after every box is filled, so a freshly shown account starts unmodified.
    m_modified = m_logonPairEdited = m_signingPairEdited = false;
    updateButtons();
}

void UserWindow::rowSelected()
{
    if (m_loading)
        return;
    const int row = m_grid->currentRow();
    // Ignores out-of-range rows and a reselection of the account already shown, unless a new
    // record is being inserted.
    if (row < 0 || row >= m_users.size() || (m_users.at(row).ID == m_account.ID && !m_inserting))
        return;
    // Moving to another user stores what was typed, as leaving a record does.
    const int target = m_users.at(row).ID;
    // When the save fails, the grid returns to the row of the account still being edited, under
    // m_loading so this handler does not run again, and the typed values stay.
    if (HasUnsavedChanges() && !SaveChanges()) {
        m_loading = true;
        for (int r = 0; r < m_users.size(); ++r)
            if (m_users.at(r).ID == m_account.ID)
                m_grid->selectRow(r);
        m_loading = false;
        return;
    }
    m_inserting = false;
    for (const security::UserAccount& user : m_users)
        if (user.ID == target)
            showAccount(user);
}

void UserWindow::markModified()
{
    if (m_loading)
        return;
    m_modified = true;
    updateButtons();
}

void UserWindow::updateButtons()
{
    // Add and Delete are off while anything is pending, and Cancel and Save are on only then;
    // Delete also needs a stored account (ID above 0).
    const bool editing = m_modified || m_inserting;
    m_addButton->setEnabled(!editing && HasAddRight());
    m_deleteButton->setEnabled(!editing && HasDeleteRight() && m_account.ID > 0);
    m_cancelButton->setEnabled(editing);
    m_saveButton->setEnabled(editing);
}

data::RecordState UserWindow::DataState()
{
    // Insert wins over Edit even before anything is typed.
    if (m_inserting)
        return data::RecordState::Insert;
    return m_modified ? data::RecordState::Edit : data::RecordState::Browse;
}

bool UserWindow::HasUnsavedChanges()
{
    // Only typing counts: a new record with nothing typed is not unsaved, so moving to another row
    // drops it.
    return m_modified;
}

void UserWindow::UpdateAddAction(QAction* action)
{
    ChildWindow::UpdateAddAction(action);
    action->setText(QStringLiteral("&Add User"));
    action->setToolTip(QStringLiteral("Add a user to the list"));
    action->setStatusTip(action->toolTip());
}

void UserWindow::UpdateDeleteAction(QAction* action)
{
    ChildWindow::UpdateDeleteAction(action);
    // Keeps the shell's decision and also requires a stored account.
    action->setEnabled(action->isEnabled() && m_account.ID > 0);
    action->setText(QStringLiteral("&Delete User"));
    action->setToolTip(QStringLiteral("Delete selected user from the list."));
    action->setStatusTip(action->toolTip());
}

void UserWindow::UpdateRefreshAction(QAction* action)
{
    action->setEnabled(true);
}

void UserWindow::AddRecord()
{
    // A pending edit is saved first, and if that save fails no new record starts.
    if (HasUnsavedChanges() && !SaveChanges())
        return;
    m_grid->clearSelection();
    showAccount(security::UserAccount{});
    // Set after showAccount, whose own updateButtons call saw the browse state, so the buttons are
    // recomputed with the insert flag.
    m_inserting = true;
    updateButtons();
    edit(QStringLiteral("LogonIDEdit"))->setFocus();
}

void UserWindow::DeleteRecord()
{
    // Nothing happens without a stored account or while edits are pending, which matches the
    // disabled Delete button.
    if (m_account.ID <= 0 || HasUnsavedChanges())
        return;
    bool deleted = false;
    // The question and the deletion both happen inside deleteUserAfterQuestion; when runGuarded
    // returns false, the method ends here without reloading.
    if (!runGuarded(prompter(), [&] {
            deleted = security::deleteUserAfterQuestion(customer(), prompter(), currentUser(), m_account.ID);
        }))
        return;
    // The deleted user is gone, so the reload selects the first row.
    if (deleted)
        loadUsers(0);
}

void UserWindow::CancelChanges()
{
    m_inserting = false;
    // Reloading discards the typed values and reselects the same ID; if no row has that ID,
    // loadUsers selects the first row.
    int id = m_account.ID;
    loadUsers(id);
}

bool UserWindow::SaveChanges()
{
    // Nothing pending counts as success, so callers such as rowSelected, AddRecord and RefreshData
    // go on.
    if (!m_modified && !m_inserting)
        return true;
    security::UserEdit edit;
    // Starting from m_account carries the ID and every field without a box into the edit.
    edit.account = m_account;
    for (std::size_t i = 0; i < std::size(kBoxes); ++i)
        if (kBoxes[i].field)
            edit.account.*kBoxes[i].field = m_edits.at(int(i))->text();
    // When no role is chosen, role ID 0 is sent.
    edit.account.RoleID = m_role->currentIndex() >= 0 ? m_role->currentData().toInt() : 0;
    edit.account.Comments = m_comments->toPlainText();
    const auto pair = [this](const char* first, const char* second) {
        return security::PasswordPair{this->edit(QString::fromLatin1(first))->text(),
                                      this->edit(QString::fromLatin1(second))->text()};
    };
    // Only a pair typed into is stored; a new user needs one.
    if (m_logonPairEdited || m_inserting)
        edit.logonPassword = pair("LogonPasswordEdit", "ConfirmLogonPasswordEdit");
    if (m_signingPairEdited)
        edit.signingPassword = pair("SigningPasswordEdit", "ConfirmSigningPasswordEdit");
    // Both error kinds show the same message and return false, which keeps the window in its edit
    // state with what was typed.
    try {
        security::saveUser(customer(), currentUser(), edit);
    } catch (const RuleError& error) {
        prompter().ShowInfo(security::kUnableToSaveUser + QLatin1Char('\n') + error.message());
        return false;
    } catch (const Error& error) {
        prompter().ShowInfo(security::kUnableToSaveUser + QLatin1Char('\n') + error.message());
        return false;
    }
    m_inserting = false;
    // Reloads and selects the saved ID; if no row has it, the first row is selected.
    loadUsers(edit.account.ID);
    return true;
}

void UserWindow::RefreshData()
{
    // A failed save cancels the refresh and keeps the typed values.
    if (HasUnsavedChanges() && !SaveChanges())
        return;
    loadUsers(m_account.ID);
}

bool UserWindow::focusNextPrevChild(bool next)
{
    // Shift+Tab: from the comments to the grid, from anywhere else to the comments.
    if (next)
        return ChildWindow::focusNextPrevChild(next);
    // Returning true tells Qt the move is handled, so the default backward focus chain is never
    // used.
    if (m_comments->hasFocus())
        m_grid->setFocus(Qt::BacktabFocusReason);
    else
        m_comments->setFocus(Qt::BacktabFocusReason);
    return true;
}

} // namespace vantrel::ui
