#pragma once
// The company register window: companies (shippers and consignees) and their
// contacts, searched as the user types, kept in a grid view and a form view.
// The main window opens it for maintenance; a declaration window opens its
// own instance as a picker (with itself as the selection owner) and hears of
// the chosen company and contact through EntitySelectionOwner.

#include "core/companies/company_search.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;

namespace vantrel::ui {

class EntitySelectionOwner;
class RecordTableModel;

class CompanyWindow : public ChildWindow {
    Q_OBJECT

public:
    // `owner` (may be null) hears of selections; `ownerObject`, when given,
    // is the owner as a QObject, and the window forgets the owner once it is destroyed.
    explicit CompanyWindow(const ChildFormContext& context, EntitySelectionOwner* owner = nullptr,
                          QObject* ownerObject = nullptr, QWidget* parent = nullptr);
    ~CompanyWindow() override;

    // The type the picker is opened for (1 shipper, 2 consignee); selects the
    // matching filter button and applies the filter.
    void SetEntityType(int entityType);
    int EntityType() const { return m_entityType; }
    // Makes the company of the contact current, when the company list is open.
    void LocateContact(int contactID);

    data::RecordSet* MainDataSet() override { return &m_master; }
    data::RecordSet& MasterQuery() { return m_master; }
    data::RecordSet& ChildQuery() { return m_child; }
    bool CloseQuery() override;
    bool SaveChanges() override;
    void CancelChanges() override;
    // The main window's Add and Delete: "Add Company" and "Delete Company and Contacts".
    void AddRecord() override { AddCompany(); }
    void DeleteRecord() override { DeleteCompany(); }

    // --- Operations of the buttons (public for the main window and tests) ---
    void SetFilter(companies::TypeFilter filter);   // checks the button, then FilterClick
    void FilterClick();
    void SearchChange();
    void SearchDelayTimer();   // one tick of SearchDelay
    void AddCompany();
    // The type chosen in the grid's "Type" column or on the form view (0
    // shipper, 1 consignee): stored at once for a stored company, with the
    // first post for a new one.
    void SetCompanyType(int choice);
    void DeleteCompany();
    void AddContact();
    void DeleteContact();
    void CancelCompany();
    void CancelContact();
    bool SaveCompany();   // false (error shown) when the post failed
    bool SaveContact();
    // Posts contacts, then the company; false when either failed.
    bool SaveAll();
    // Opens MoveContactDialog; on Move, MoveContactTo the chosen company.
    void MoveContact();
    void MoveContactTo(int entityID);
    // Hands the owner the chosen company and contact and closes; nothing
    // without an owner.
    void SelectCurrent();
    // From the search grid: the company and contact of the search row.
    void SelectSearchRow(int row);

    // --- Controls ------------------------------------------------------------
    QTabWidget* PageControl() const { return m_pages; }
    QWidget* SearchPage() const { return m_searchPage; }
    QWidget* GridPage() const { return m_gridPage; }
    QWidget* FormPage() const { return m_formPage; }
    QLineEdit* SearchEdit() const { return m_searchEdit; }
    QTimer* SearchDelay() { return &m_searchDelay; }
    QRadioButton* ConsigneesButton() const { return m_consignees; }
    QRadioButton* BothButton() const { return m_both; }
    QStandardItemModel* SearchResults() const { return m_searchModel; }
    QTableView* CompanyGrid() const { return m_companyGrid; }
    RecordTableModel* CompanyModel() const { return m_companyModel; }
    QPushButton* FormSelectButton() const { return m_formSelectButton; }
    QComboBox* ListCombo(const QString& field) const;
    QComboBox* TypeCombo() const { return m_typeCombo; }
    QList<QPushButton*> ButtonsNamed(const QString& objectName) const;
    bool TypeColumnVisible() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct GroupButtons {
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* save = nullptr;
        QPushButton* move = nullptr;   // contacts only
    };

    void buildHeader(QWidget* header);
    QWidget* buildSearchPage();
    QWidget* buildGridPage();
    QWidget* buildFormPage();
    GroupButtons makeCompanyButtons(QWidget* parent);
    GroupButtons makeContactButtons(QWidget* parent);
    QWidget* navigator(data::RecordSet& set, QWidget* parent);
    QComboBox* listField(const QString& field, QWidget* parent);

    void openCompanies(const companies::CompanyListQuery& query);
    void loadContacts();
    void loadDropDownLists();
    void runSearch();
    void pageChanged(int index);
    void updateStates();
    bool post(data::RecordSet& set);
    void showError(const QString& text);
    void handOver(int entityID, int contactID);

    data::RecordSet m_master;
    data::RecordSet m_child;
    companies::TypeFilter m_filter = companies::TypeFilter::Both;
    int m_currentCompanyID = 0;
    int m_entityType = 0;
    EntitySelectionOwner* m_owner = nullptr;
    QPointer<QObject> m_ownerObject;
    bool m_hasOwnerObject = false;
    bool m_mayChange = true;     // the user's role may change the register
    QStringList m_typeNames;   // index = EntityTypes.ID
    QStringList m_typeChoiceNames;   // the types offered, in the order of companies::companyTypeChoices()
    QHash<QString, QStringList> m_lists;   // drop-down values by field
    QTimer m_searchDelay;
    int m_ticks = 0;
    bool m_shownOnce = false;
    bool m_searchLoaded = false;
    bool m_loadingContacts = false;
    bool m_changingPage = false;
    int m_page = -1;

    QWidget* m_header = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QRadioButton* m_shippers = nullptr;
    QRadioButton* m_consignees = nullptr;
    QRadioButton* m_both = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_searchPage = nullptr;
    QWidget* m_gridPage = nullptr;
    QWidget* m_formPage = nullptr;
    QTableView* m_searchGrid = nullptr;
    QStandardItemModel* m_searchModel = nullptr;
    QTableView* m_companyGrid = nullptr;
    QTableView* m_contactGrid = nullptr;
    RecordTableModel* m_companyModel = nullptr;
    RecordTableModel* m_contactModel = nullptr;
    QPushButton* m_selectButton = nullptr;
    QPushButton* m_formSelectButton = nullptr;
    QList<GroupButtons> m_companyButtons;
    QList<GroupButtons> m_contactButtons;
    QList<QWidget*> m_contactPanels;
    QList<QComboBox*> m_listCombos;
    QComboBox* m_typeCombo = nullptr;
};

} // namespace vantrel::ui
