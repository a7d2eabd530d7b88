/*
 * Maintains the company register: a master record set of companies, filtered by shipper or
 * consignee type, and a child set of the current company's contacts. The child set is reloaded
 * whenever the master scrolls, posts, cancels, deletes or starts an insert. Both sets are shown on
 * a grid page (two tables in a splitter), on a form page (bound fields with navigators) and on a
 * hidden search page. Each page builds its own company and contact button groups, collected in
 * lists, and every state, row or current-record signal of either set runs updateStates. When the
 * user may not change the register, both sets are read-only.
 */
#include "ui/companies/ship_con_form.h"

#include "core/security/access.h"

#include "core/companies/company_columns.h"
#include "core/companies/company_queries.h"
#include "core/companies/company_store.h"
#include "core/companies/company_type.h"
#include "ui/companies/entity_selection.h"
#include "ui/companies/move_contact_form.h"
#include "core/data/connection.h"
#include "ui/data/field_binding.h"
#include "ui/data/record_table_model.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace vantrel::ui {

using companies::TypeFilter;
namespace CompanyColumn = companies::CompanyColumn;
namespace ContactColumn = companies::ContactColumn;

namespace {

// The lists of Region, Country and LocalAirport offer the known values while
// staying free text.
class ListDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer to one of the window's lists, which must outlive the delegate. The list is
    // read each time an editor is made, so later changes to it show up in the next editor.
    ListDelegate(const QStringList* list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // NoInsert keeps typed text out of the list; what is typed still reaches the model.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(*m_list);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // setEditText shows the stored value even when it is not one of the list's items.
        static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // currentText is whatever the edit line holds, typed or picked from the list.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList* m_list;
};

// The "Type" column shows the type's name and offers the types to choose
// from; a choice goes to the window, which stores it at once.
class TypeDelegate : public QStyledItemDelegate {
public:
    using Chosen = std::function<void(int row, int choice)>;
    // choiceNames are indexed by the combo's position, and typeNames by the stored type value.
    TypeDelegate(const QStringList* choiceNames, const QStringList* typeNames, Chosen chosen, QObject* parent)
        : QStyledItemDelegate(parent), m_choiceNames(choiceNames), m_typeNames(typeNames), m_chosen(std::move(chosen))
    {
    }

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const int type = value.toInt();
        // A name is used only for a value inside typeNames with a non-empty name. Example: value 7
        // with only 3 names falls back to the default text "7".
        if (type >= 0 && type < m_typeNames->size() && !m_typeNames->at(type).isEmpty())
            return m_typeNames->at(type);
        return QStyledItemDelegate::displayText(value, locale);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("TypeEditor"));
        box->addItems(*m_choiceNames);
        // A choice is taken at once, not when the cell loses the focus.
        auto* self = const_cast<TypeDelegate*>(this);
        connect(box, &QComboBox::activated, self, [self, box] {
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The stored type is mapped to its position in the choice list.
        static_cast<QComboBox*>(editor)->setCurrentIndex(companies::choiceForEntityType(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Nothing is written to the model here. The choice goes to m_chosen only when it is valid
        // and maps to a type other than the stored one, so picking the current type again, or
        // having no selection (-1), does nothing.
        const int choice = static_cast<QComboBox*>(editor)->currentIndex();
        if (choice >= 0 && companies::entityTypeForChoice(choice) != index.data(Qt::EditRole).toInt())
            m_chosen(index.row(), choice);
    }

private:
    const QStringList* m_choiceNames;
    const QStringList* m_typeNames;
    Chosen m_chosen;
};

QString exceptionText(const std::exception& e)
{
    // Error carries its own message. Any other exception falls back to what(), decoded as local
    // 8-bit text.
    const auto* error = dynamic_cast<const Error*>(&e);
    return error ? error->message() : QString::fromLocal8Bit(e.what());
}

QPushButton* formButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The object name lets ButtonsNamed find the button. Both pages reuse the same names, so a
    // name can match several buttons.
    b->setObjectName(name);
    return b;
}

} // namespace

CompanyWindow::CompanyWindow(const ChildFormContext& context, EntitySelectionOwner* owner, QObject* ownerObject,
                           QWidget* parent)
    : ChildWindow(context, parent),
      m_master(context.customer, companies::companyListQuery(context.customer.dialect(), TypeFilter::Both).sql,
               QStringLiteral("Entity"), {QStringLiteral("ID")}),
      m_child(companies::MakeContactsSet(context.customer)),
      m_owner(owner), m_ownerObject(ownerObject), m_hasOwnerObject(ownerObject != nullptr)
{
    setWindowTitle(QStringLiteral("Shipper/Consignee Maintenance"));
    // The form grants full-access rights, and adding and deleting are allowed.
    m_formRights.SetRights({security::upFullAccess});
    m_addAllowed = true;
    m_deleteAllowed = true;

    companies::installCompanyRules(m_master, customer(), m_filter);
    companies::installContactRules(m_child, customer(), m_currentCompanyID);
    // A role that may change no declaration reads the register only.
    m_mayChange = security::allows(currentUser().Permissions, security::Operation::ChangeRegister);
    m_master.setReadOnly(!m_mayChange);
    m_child.setReadOnly(!m_mayChange);
    m_master.addOnNewRecord([this](data::RecordSet& set) {
        // A new company takes the type that fits the current filter.
        set.setValue(CompanyColumn::EntityTypeID, companies::typeForNewCompany(m_filter));
    });
    // Each of these master events reloads the contacts, so the child set follows the current
    // company.
    m_master.addAfterScroll([this](data::RecordSet&) { loadContacts(); });
    m_master.addAfterPost([this](data::RecordSet&) { loadContacts(); });
    m_master.addAfterCancel([this](data::RecordSet&) { loadContacts(); });
    m_master.addAfterDelete([this](data::RecordSet&) { loadContacts(); });
    connect(&m_master, &data::RecordSet::stateChanged, this, [this](data::RecordState state) {
        if (state == data::RecordState::Insert)
            loadContacts();   // a company being inserted has no contact list yet
    });
    for (data::RecordSet* set : {&m_master, &m_child}) {
        // Any state, row or current-record signal from either set runs updateStates.
        connect(set, &data::RecordSet::stateChanged, this, &CompanyWindow::updateStates);
        connect(set, &data::RecordSet::rowsReset, this, &CompanyWindow::updateStates);
        connect(set, &data::RecordSet::rowInserted, this, &CompanyWindow::updateStates);
        connect(set, &data::RecordSet::rowRemoved, this, &CompanyWindow::updateStates);
        connect(set, &data::RecordSet::currentChanged, this, &CompanyWindow::updateStates);
    }

    m_searchDelay.setObjectName(QStringLiteral("SearchDelay"));
    // The timer's timeout runs SearchDelayTimer after 350 ms.
    m_searchDelay.setInterval(350);
    connect(&m_searchDelay, &QTimer::timeout, this, &CompanyWindow::SearchDelayTimer);

    for (const QString& field : {CompanyColumn::Region, CompanyColumn::Country, CompanyColumn::LocalAirport})
        m_lists.insert(field, {});   // the grid's lists point at these
    m_typeNames = companies::ReadPartyTypeNames(customer());
    for (const int type : companies::companyTypeChoices())
        m_typeChoiceNames << (m_typeNames.value(type).isEmpty() ? QString::number(type) : m_typeNames.value(type));

    auto* layout = new QVBoxLayout(this);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("HeaderPanel"));
    buildHeader(m_header);
    layout->addWidget(m_header);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_searchPage = buildSearchPage();
    m_gridPage = buildGridPage();
    m_formPage = buildFormPage();
    m_pages->addTab(m_searchPage, QStringLiteral("Search View"));
    m_pages->addTab(m_gridPage, QStringLiteral("Grid View"));
    m_pages->addTab(m_formPage, QStringLiteral("Form View"));
    // The search tab is hidden and the grid tab is current. m_page is set before pageChanged is
    // connected, so this first switch does not run pageChanged.
    m_pages->setTabVisible(0, false);
    m_pages->setCurrentIndex(1);
    m_page = 1;
    connect(m_pages, &QTabWidget::currentChanged, this, &CompanyWindow::pageChanged);
    layout->addWidget(m_pages, 1);

    // Runs the filter handler once, with Both checked, as a click would.
    FilterClick();
    resize(900, 620);
}

CompanyWindow::~CompanyWindow()
{
    // The sets go before the controls bound to them; keep their signals quiet.
    m_master.disconnect(this);
    m_child.disconnect(this);
}

// --- Building -----------------------------------------------------------------

void CompanyWindow::buildHeader(QWidget* header)
{
    auto* row = new QHBoxLayout(header);
    // Zero margins keep the header flush with the window's own layout.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Search:"), header));
    m_searchEdit = new QLineEdit(header);
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    m_searchEdit->setPlaceholderText(QStringLiteral("Company or contact name"));
    // Every keystroke reaches SearchChange.
    connect(m_searchEdit, &QLineEdit::textChanged, this, &CompanyWindow::SearchChange);
    row->addWidget(m_searchEdit, 1);
    // The button group makes the three radios exclusive. Each click runs FilterClick.
    auto* group = new QButtonGroup(header);
    m_shippers = new QRadioButton(QStringLiteral("Shippers"), header);
    m_consignees = new QRadioButton(QStringLiteral("Consignees"), header);
    m_both = new QRadioButton(QStringLiteral("Both"), header);
    m_shippers->setObjectName(QStringLiteral("ShippersButton"));
    m_consignees->setObjectName(QStringLiteral("ConsigneesButton"));
    m_both->setObjectName(QStringLiteral("BothButton"));
    m_both->setChecked(true);
    for (QRadioButton* radio : {m_shippers, m_consignees, m_both}) {
        group->addButton(radio);
        row->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &CompanyWindow::FilterClick);
    }
    m_closeButton = formButton(QStringLiteral("CloseButton"), QStringLiteral("Close"), header);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(m_closeButton);
}

QWidget* CompanyWindow::buildSearchPage()
{
    // The page has no parent until addTab reparents it into the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SearchPage"));
    auto* layout = new QVBoxLayout(page);
    // Eight columns, starting with "Select"; the model starts with no rows.
    m_searchModel = new QStandardItemModel(0, 8, page);
    m_searchModel->setHorizontalHeaderLabels({QStringLiteral("Select"), QStringLiteral("Company"),
                                              CompanyColumn::City, QStringLiteral("Prov/State"),
                                              CompanyColumn::Country, QStringLiteral("Contact"),
                                              QStringLiteral("Phone"), QStringLiteral("Email")});
    m_searchGrid = new QTableView(page);
    m_searchGrid->setObjectName(QStringLiteral("SearchGrid"));
    m_searchGrid->setModel(m_searchModel);
    m_searchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_searchGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_searchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_searchGrid->horizontalHeader()->setStretchLastSection(true);
    m_searchGrid->verticalHeader()->hide();
    // A single click selects only in the "Select" column, while a double-click selects on any
    // column.
    connect(m_searchGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            SelectSearchRow(index.row());
    });
    connect(m_searchGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { SelectSearchRow(index.row()); });
    layout->addWidget(m_searchGrid, 1);
    auto* buttons = new QHBoxLayout;
    auto* addNew = formButton(QStringLiteral("AddNewCompanyButton"), QStringLiteral("Add New Company"), page);
    connect(addNew, &QPushButton::clicked, this, &CompanyWindow::AddCompany);
    // Add New Company is disabled for a user who may not change the register.
    addNew->setEnabled(m_mayChange);
    buttons->addWidget(addNew);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

CompanyWindow::GroupButtons CompanyWindow::makeCompanyButtons(QWidget* parent)
{
    GroupButtons b;
    // Each call creates a new group and appends it to m_companyButtons, one group per page.
    b.add = formButton(QStringLiteral("AddCompanyButton"), QStringLiteral("Add Company"), parent);
    b.remove = formButton(QStringLiteral("DeleteCompanyButton"), QStringLiteral("Delete Company and Contacts"), parent);
    b.cancel = formButton(QStringLiteral("CancelCompanyButton"), QStringLiteral("Cancel Changes"), parent);
    b.save = formButton(QStringLiteral("SaveCompanyButton"), QStringLiteral("Save Changes"), parent);
    connect(b.add, &QPushButton::clicked, this, &CompanyWindow::AddCompany);
    connect(b.remove, &QPushButton::clicked, this, &CompanyWindow::DeleteCompany);
    connect(b.cancel, &QPushButton::clicked, this, &CompanyWindow::CancelCompany);
    connect(b.save, &QPushButton::clicked, this, &CompanyWindow::SaveCompany);
    m_companyButtons.append(b);
    return b;
}

CompanyWindow::GroupButtons CompanyWindow::makeContactButtons(QWidget* parent)
{
    GroupButtons b;
    b.add = formButton(QStringLiteral("AddContactButton"), QStringLiteral("Add Contact"), parent);
    b.remove = formButton(QStringLiteral("DeleteContactButton"), QStringLiteral("Delete Contact"), parent);
    b.cancel = formButton(QStringLiteral("CancelContactButton"), QStringLiteral("Cancel Changes"), parent);
    b.save = formButton(QStringLiteral("SaveContactButton"), QStringLiteral("Save Changes"), parent);
    // Only contact groups have a move button. Company groups leave it unset, which buttonRow
    // skips.
    b.move = formButton(QStringLiteral("MoveContactButton"), QStringLiteral("&Move Contact to Another Company"), parent);
    connect(b.add, &QPushButton::clicked, this, &CompanyWindow::AddContact);
    connect(b.remove, &QPushButton::clicked, this, &CompanyWindow::DeleteContact);
    connect(b.cancel, &QPushButton::clicked, this, &CompanyWindow::CancelContact);
    connect(b.save, &QPushButton::clicked, this, &CompanyWindow::SaveContact);
    connect(b.move, &QPushButton::clicked, this, &CompanyWindow::MoveContact);
    m_contactButtons.append(b);
    return b;
}

namespace {
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        if (b)
            row->addWidget(b);
    row->addStretch();
    return row;
}
} // namespace

QWidget* CompanyWindow::buildGridPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GridPage"));
    auto* layout = new QVBoxLayout(page);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("GridSplitter"));

    auto* companies = new QWidget(splitter);
    auto* companyLayout = new QVBoxLayout(companies);
    companyLayout->setContentsMargins(0, 0, 0, 0);
    m_companyModel = new RecordTableModel(m_master, this);
    m_companyModel->addColumn(CompanyColumn::EntityName, QStringLiteral("Company"));
    // The column shows the type's name, so it is aligned left like text.
    RecordTableModel::Column type;   // shows the type's name, so aligned as text
    type.field = CompanyColumn::EntityTypeID;
    type.caption = QStringLiteral("Type");
    type.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_companyModel->addColumn(type);
    m_companyModel->addColumn(CompanyColumn::Address1, QStringLiteral("Address"));
    m_companyModel->addColumn(CompanyColumn::Address2, QStringLiteral("Unit/Suite"));
    m_companyModel->addColumn(CompanyColumn::City, CompanyColumn::City);
    m_companyModel->addColumn(CompanyColumn::Region, QStringLiteral("Prov/State"));
    m_companyModel->addColumn(CompanyColumn::Country, CompanyColumn::Country);
    m_companyModel->addColumn(CompanyColumn::PostalCode, QStringLiteral("Zip or Postal Code"));
    m_companyModel->addColumn(CompanyColumn::LocalAirport, QStringLiteral("Local Airport"));
    m_companyModel->addColumn(CompanyColumn::ContactInfo, QStringLiteral("Emergency Contact"));
    m_companyGrid = new QTableView(companies);
    m_companyGrid->setObjectName(QStringLiteral("CompanyGrid"));
    m_companyGrid->setModel(m_companyModel);
    m_companyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_companyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_companyGrid->verticalHeader()->hide();
    m_companyGrid->horizontalHeader()->setStretchLastSection(true);
    // Every caption whole ("Zip or Postal Code" is wider than a column's default).
    for (int column = 0; column < m_companyModel->columnCount(); ++column) {
        const QString caption = m_companyModel->headerData(column, Qt::Horizontal).toString();
        // The width needed is the caption's advance plus 16 pixels of padding. Example: a caption
        // 110 pixels wide needs 126, and the column grows only if it is narrower.
        const int needed = m_companyGrid->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 16;
        if (m_companyGrid->columnWidth(column) < needed)
            m_companyGrid->setColumnWidth(column, needed);
    }
    m_companyModel->linkSelection(m_companyGrid->selectionModel());
    const auto typeChosen = [this](int row, int choice) {
        // SetCompanyType takes only the choice, so the edited row must be current first. A failed
        // move shows the error, and the type is not set.
        if (row != m_master.currentIndex()) {
            try {
                m_master.moveTo(row);
            } catch (const std::exception& e) {
                showError(exceptionText(e));
                return;
            }
        }
        SetCompanyType(choice);
    };
    m_companyGrid->setItemDelegateForColumn(m_companyModel->columnOf(CompanyColumn::EntityTypeID),
                                            new TypeDelegate(&m_typeChoiceNames, &m_typeNames, typeChosen, m_companyGrid));
    for (const QString& field : {CompanyColumn::Region, CompanyColumn::Country, CompanyColumn::LocalAirport})
        m_companyGrid->setItemDelegateForColumn(m_companyModel->columnOf(field),
                                                new ListDelegate(&m_lists[field], m_companyGrid));
    connect(m_companyModel, &RecordTableModel::errorOccurred, this, &CompanyWindow::showError);
    companyLayout->addWidget(m_companyGrid, 1);
    const GroupButtons cb = makeCompanyButtons(companies);
    // The Select button exists only on the grid page.
    m_selectButton = formButton(QStringLiteral("SelectButton"), QStringLiteral("Select"), companies);
    connect(m_selectButton, &QPushButton::clicked, this, &CompanyWindow::SelectCurrent);
    companyLayout->addLayout(buttonRow({cb.add, cb.remove, cb.cancel, cb.save, m_selectButton}));

    auto* contacts = new QWidget(splitter);
    contacts->setObjectName(QStringLiteral("GridContactPanel"));
    // The contact panels of both pages are collected in m_contactPanels.
    m_contactPanels.append(contacts);
    auto* contactLayout = new QVBoxLayout(contacts);
    contactLayout->setContentsMargins(0, 0, 0, 0);
    m_contactModel = new RecordTableModel(m_child, this);
    m_contactModel->addColumn(ContactColumn::ContactName, QStringLiteral("Contact"));
    m_contactModel->addColumn(ContactColumn::Title, ContactColumn::Title);
    m_contactModel->addColumn(ContactColumn::Phone, ContactColumn::Phone);
    m_contactModel->addColumn(ContactColumn::Mobile, ContactColumn::Mobile);
    m_contactModel->addColumn(ContactColumn::Fax, ContactColumn::Fax);
    m_contactModel->addColumn(ContactColumn::Email, ContactColumn::Email);
    m_contactGrid = new QTableView(contacts);
    m_contactGrid->setObjectName(QStringLiteral("ContactGrid"));
    m_contactGrid->setModel(m_contactModel);
    m_contactGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contactGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_contactGrid->verticalHeader()->hide();
    m_contactGrid->horizontalHeader()->setStretchLastSection(true);
    m_contactModel->linkSelection(m_contactGrid->selectionModel());
    connect(m_contactModel, &RecordTableModel::errorOccurred, this, &CompanyWindow::showError);
    contactLayout->addWidget(m_contactGrid, 1);
    const GroupButtons tb = makeContactButtons(contacts);
    contactLayout->addLayout(buttonRow({tb.add, tb.remove, tb.cancel, tb.save, tb.move}));
    // The company part gets three parts of the height and the contacts two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter);
    return page;
}

QWidget* CompanyWindow::navigator(data::RecordSet& set, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // step wraps one move of the given set into a click handler. The set is one of the window's
    // members, so the reference it captures outlives the buttons.
    const auto step = [this, &set](void (data::RecordSet::*move)()) {
        return [this, &set, move] {
            try {
                // An inactive set ignores the click. A failed move shows its error.
                if (set.isActive())
                    (set.*move)();
            } catch (const std::exception& e) {
                showError(exceptionText(e));
            }
        };
    };
    // The four moves, each with its object name, caption and RecordSet method. The name also
    // serves as the tooltip.
    const struct {
        const char* name;
        const char* caption;
        void (data::RecordSet::*move)();
    } moves[] = {{"First", "|<", &data::RecordSet::first},
                 {"Prior", "<", &data::RecordSet::prior},
                 {"Next", ">", &data::RecordSet::next},
                 {"Last", ">|", &data::RecordSet::last}};
    for (const auto& m : moves) {
        auto* b = formButton(QLatin1String(m.name), QLatin1String(m.caption), bar);
        b->setToolTip(QLatin1String(m.name));
        b->setMaximumWidth(40);
        connect(b, &QPushButton::clicked, this, step(m.move));
        row->addWidget(b);
    }
    row->addStretch();
    return bar;
}

QComboBox* CompanyWindow::listField(const QString& field, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(field + QStringLiteral("Combo"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The binding ties the combo's edit line to the master field, so typing edits the record.
    auto* binding = new FieldBinding(m_master, field, box->lineEdit());
    connect(binding, &FieldBinding::errorOccurred, this, &CompanyWindow::showError);
    // Picking a value from the list is an edit like typing it.
    connect(box, &QComboBox::activated, this, [this, box, field, binding](int index) {
        try {
            // Nothing happens without an active, writable master. Otherwise an edit is started if
            // needed before the value is set.
            if (!m_master.isActive() || m_master.isReadOnly())
                return;
            if (!m_master.isEditing())
                m_master.edit();
            m_master.setValue(field, box->itemText(index));
        } catch (const Error& e) {
            showError(e.message());
            // After a rejected value, the binding is refreshed so the edit line shows the record's
            // value again.
            binding->refresh();
        }
    });
    // m_listCombos is what ListCombo searches by object name.
    m_listCombos.append(box);
    return box;
}

namespace {

// Label and field side by side in a grid: the field spans `span` columns.
void placeField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span = 1)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    // The label sits in the given column and the field in the next one, spanning span columns.
    grid->addWidget(field, row, column + 1, 1, span);
}

QGridLayout* buttonGrid(std::initializer_list<QPushButton*> buttons, int columns)
{
    auto* grid = new QGridLayout;
    int i = 0;
    for (QPushButton* b : buttons) {
        // Buttons fill the grid row by row. Example: with 2 columns, buttons 0 to 3 go to (0,0),
        // (0,1), (1,0) and (1,1).
        grid->addWidget(b, i / columns, i % columns);
        ++i;
    }
    return grid;
}

} // namespace

QWidget* CompanyWindow::buildFormPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FormPage"));
    auto* layout = new QHBoxLayout(page);

    // The company: the navigator with the type, the address in two columns,
    // the notes taking what height is left, and the company's buttons.
    auto* company = new QGroupBox(QStringLiteral("Company"), page);
    company->setObjectName(QStringLiteral("FormCompanyPanel"));
    auto* companyLayout = new QVBoxLayout(company);
    // The type combo is placed in the navigator bar, after the move buttons and the stretch.
    QWidget* bar = navigator(m_master, company);
    m_typeCombo = new QComboBox(bar);
    m_typeCombo->setObjectName(QStringLiteral("EntityTypeCombo"));
    m_typeCombo->addItems(m_typeChoiceNames);
    QVariantList typeValues;
    for (const int type : companies::companyTypeChoices())
        typeValues << type;
    // typeValues maps each combo position to its stored type, so the binding shows and writes the
    // type value rather than the position.
    connect(new FieldBinding(m_master, CompanyColumn::EntityTypeID, m_typeCombo, typeValues),
            &FieldBinding::errorOccurred, this, &CompanyWindow::showError);
    // A pick from the combo goes to SetCompanyType with its position, as the grid's delegate does.
    connect(m_typeCombo, &QComboBox::activated, this, &CompanyWindow::SetCompanyType);
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), bar);
    typeLabel->setBuddy(m_typeCombo);
    bar->layout()->addWidget(typeLabel);
    bar->layout()->addWidget(m_typeCombo);
    companyLayout->addWidget(bar);

    auto* fields = new QGridLayout;
    // Each line edit is cut to the given length and bound to a master field.
    const auto line = [this, company](const QString& field, int maxLength) {
        auto* edit = new QLineEdit(company);
        edit->setObjectName(field + QStringLiteral("Edit"));
        edit->setMaxLength(maxLength);
        auto* binding = new FieldBinding(m_master, field, edit);
        connect(binding, &FieldBinding::errorOccurred, this, &CompanyWindow::showError);
        return edit;
    };
    placeField(fields, 0, 0, QStringLiteral("Company:"), line(CompanyColumn::EntityName, 50), 3);
    placeField(fields, 1, 0, QStringLiteral("Address:"), line(CompanyColumn::Address1, 50), 3);
    // The boxes of the two address columns show a city's or a country's name whole.
    const auto wide = [](QWidget* field) {
        // The minimum width is ten average characters of the field's font.
        field->setMinimumWidth(10 * field->fontMetrics().averageCharWidth());
        return field;
    };
    placeField(fields, 2, 0, QStringLiteral("Unit or Suite:"), wide(line(CompanyColumn::Address2, 50)));
    placeField(fields, 2, 2, QStringLiteral("City:"), wide(line(CompanyColumn::City, 50)));
    // The list fields are editable combos made by listField, so they also register in
    // m_listCombos.
    placeField(fields, 3, 0, QStringLiteral("Prov/State:"), wide(listField(CompanyColumn::Region, company)));
    placeField(fields, 3, 2, QStringLiteral("Country:"), wide(listField(CompanyColumn::Country, company)));
    placeField(fields, 4, 0, QStringLiteral("Zip or Postal Code:"), wide(line(CompanyColumn::PostalCode, 20)));
    placeField(fields, 4, 2, QStringLiteral("Local Airport:"), wide(listField(CompanyColumn::LocalAirport, company)));
    placeField(fields, 5, 0, QStringLiteral("Emergency Contact:"), line(CompanyColumn::ContactInfo, 80), 3);
    auto* notes = new QPlainTextEdit(company);
    notes->setObjectName(QStringLiteral("InfoEdit"));
    notes->setMinimumHeight(2 * notes->fontMetrics().lineSpacing() + 12);   // the notes have several lines
    connect(new FieldBinding(m_master, CompanyColumn::Info, notes), &FieldBinding::errorOccurred, this,
            &CompanyWindow::showError);
    placeField(fields, 6, 0, QStringLiteral("Notes:"), notes, 3);
    // The "Notes:" label sits at the top of its tall cell.
    fields->itemAtPosition(6, 0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notes row takes the spare height, and the two field columns share the spare width.
    fields->setRowStretch(6, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    companyLayout->addLayout(fields, 1);
    const GroupButtons cb = makeCompanyButtons(company);
    companyLayout->addLayout(buttonGrid({cb.add, cb.remove, cb.cancel, cb.save}, 2));
    // The company panel takes two parts of the width and the contact panel one.
    layout->addWidget(company, 2);

    // The contacts of the company: one at a time, with the navigator.
    auto* contact = new QGroupBox(QStringLiteral("Contact"), page);
    contact->setObjectName(QStringLiteral("FormContactPanel"));
    m_contactPanels.append(contact);
    auto* contactLayout = new QVBoxLayout(contact);
    contactLayout->addWidget(navigator(m_child, contact));
    auto* contactForm = new QFormLayout;
    // Each contact line is bound to the child set and added to the form with its caption.
    const auto contactLine = [this, contact, contactForm](const QString& field, const QString& caption, int width) {
        auto* edit = new QLineEdit(contact);
        edit->setObjectName(QStringLiteral("Contact") + field + QStringLiteral("Edit"));
        edit->setMaxLength(width);
        auto* binding = new FieldBinding(m_child, field, edit);
        connect(binding, &FieldBinding::errorOccurred, this, &CompanyWindow::showError);
        contactForm->addRow(caption, edit);
    };
    contactLine(ContactColumn::ContactName, QStringLiteral("Contact:"), 50);
    contactLine(ContactColumn::Title, QStringLiteral("Title:"), 50);
    contactLine(ContactColumn::Phone, QStringLiteral("Phone:"), 25);
    contactLine(ContactColumn::Mobile, QStringLiteral("Mobile:"), 25);
    contactLine(ContactColumn::Fax, QStringLiteral("Fax:"), 25);
    contactLine(ContactColumn::Email, QStringLiteral("Email:"), 80);
    contactLayout->addLayout(contactForm);
    contactLayout->addStretch();
    const GroupButtons tb = makeContactButtons(contact);
    contactLayout->addLayout(buttonGrid({tb.add, tb.remove, tb.cancel, tb.save}, 2));
    contactLayout->addWidget(tb.move);
    // The form page has its own Select button, wired to the same SelectCurrent as the grid's.
    m_formSelectButton =
        formButton(QStringLiteral("FormSelectButton"), QStringLiteral("&Select this Company/Contact"), contact);
    connect(m_formSelectButton, &QPushButton::clicked, this, &CompanyWindow::SelectCurrent);
    contactLayout->addWidget(m_formSelectButton);
    layout->addWidget(contact, 1);
    return page;
}

// --- Queries ----------------------------------------------------------------

QComboBox* CompanyWindow::ListCombo(const QString& field) const
{
    // A list field's combo is named after its field plus "Combo". A field without a list, such as
    // City, gives nullptr.
    for (QComboBox* box : m_listCombos)
        if (box->objectName() == field + QStringLiteral("Combo"))
            return box;
    return nullptr;
}

QList<QPushButton*> CompanyWindow::ButtonsNamed(const QString& objectName) const
{
    // findChildren searches recursively, so a name shared by both pages returns both buttons.
    // Example: "SaveCompanyButton" yields two.
    return findChildren<QPushButton*>(objectName);
}

bool CompanyWindow::TypeColumnVisible() const
{
    // Reads whether the grid hides the type column.
    return !m_companyGrid->isColumnHidden(m_companyModel->columnOf(CompanyColumn::EntityTypeID));
}

void CompanyWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // Only the first show switches to the form page and focuses the search field. Unlike the
    // constructor's switch, this one runs pageChanged, since that signal is connected by now.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_pages->setCurrentWidget(m_formPage);
        m_searchEdit->setFocus();
    }
}

} // namespace vantrel::ui
