/*
 * Runs the application's MDI main window: it builds the shared actions, menus and tool bar, wires
 * menu items found by object name, and opens working windows in its MDI area. The company, user,
 * role and search-hub windows exist once each, while declaration windows are made per transport
 * mode. Record and print commands are forwarded to whichever ChildWindow is active. Their enabled
 * state is recomputed from that child and the focused edit control on focus changes, sub-window
 * activation and a 250 ms timer. One help window is reused across pages, F1 in dialogs reaches it
 * through an application-wide event filter, and closing asks every child before any of them
 * closes.
 */
#include "ui/main/main_form.h"
#include "ui/main/main_label_commands.h"
#include "ui/fedex/fedex_wizard.h"
#include "core/air/air_declaration.h"

#include "core/air/iata_dm.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/ocean/ship_dec_imo.h"
#include "ui/road/ship_dec_cfr.h"
#include "ui/declaration/declaration_window.h"
#include "ui/declaration/declaration_window_modules.h"
#include "ui/companies/ship_con_form.h"
#include "ui/security/password_form.h"
#include "ui/security/role_form.h"
#include "ui/security/user_form.h"
#include "core/hub/hub_settings.h"
#include "ui/hub/startup_form.h"
#include "core/base/errors.h"
#include "output/report_system.h"
#include "ui/printing/report_preview.h"

#include "core/base/app_info.h"
#include "ui/shell/backup_commands.h"
#include "core/shell/unhandled_error.h"
#include "ui/shell/base_mdi_child_form.h"
#include "ui/shell/help_viewer.h"
#include "core/shell/help_pages.h"
#include "ui/shell/hint_filter.h"
#include "ui/shell/preferences_form.h"
#include "ui/labels/label_printer_page.h"
#include "core/data/main_dm.h"
#include "core/data/registry_settings.h"
#include "core/data/settings.h"
#include "core/data/record_set.h"
#include "core/base/prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

namespace vantrel::ui {

namespace {

// What the edit commands work on: the focused edit control, if any.
struct FocusedEdit {
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;
    bool any() const { return line || plain || rich; }
};

FocusedEdit focusedEdit()
{
    QWidget* focus = QApplication::focusWidget();
    // qobject_cast yields null for each type the widget is not. The three edit classes do not
    // derive from one another, so at most one field is set, and a null or non-text focus leaves
    // all three null, which makes any() false.
    return {qobject_cast<QLineEdit*>(focus), qobject_cast<QPlainTextEdit*>(focus), qobject_cast<QTextEdit*>(focus)};
}

} // namespace

// Makes the company window on first use; later calls bring the existing one forward by activating
// its sub-window and showing its frame. The type filter is reset to Both on every call, including
// when the window was already open with another filter.
CompanyWindow* MainWindow::showCompanyWindow()
{
    if (!m_companyWindow) {
        m_companyWindow = new CompanyWindow(
            ChildFormContext{m_prompter, m_dataModule.CustDB(), m_user, QStringLiteral("ShipConForm")});
        m_companyWindow->ShowIn(m_mdiArea);
    } else if (QWidget* frame = m_companyWindow->frameWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            m_mdiArea->setActiveSubWindow(sub);
        frame->show();
    }
    m_companyWindow->SetFilter(companies::TypeFilter::Both);
    return m_companyWindow;
}

namespace {

// Brings a window that exists to the front, or makes it with make.
template <typename Form, typename Make>
Form* showSingle(QPointer<Form>& window, QMdiArea* area, Make make)
{
    // window is a QPointer, so it reads null once the form is deleted, and the next call makes a
    // fresh one; make runs only then. When frameWidget is null, the existing window is returned
    // without being brought forward.
    if (!window) {
        window = make();
        window->ShowIn(area);
    } else if (QWidget* frame = window->frameWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            area->setActiveSubWindow(sub);
        frame->show();
    }
    return window;
}

} // namespace

UserWindow* MainWindow::showUserWindow()
{
    // The factory runs only when no user window is open; the form name goes into the child's
    // context.
    return showSingle(m_userWindow, m_mdiArea, [this] {
        return new UserWindow(ChildFormContext{m_prompter, m_dataModule.CustDB(), m_user, QStringLiteral("UserForm")});
    });
}

RoleWindow* MainWindow::showRoleWindow()
{
    return showSingle(m_roleWindow, m_mdiArea, [this] {
        return new RoleWindow(ChildFormContext{m_prompter, m_dataModule.CustDB(), m_user, QStringLiteral("RoleForm")});
    });
}

bool MainWindow::changePassword()
{
    PasswordDialog form(m_dataModule.CustDB(), m_prompter, m_user, security::PasswordKind::Logon, false, this);
    // Modal; the result is true only when the dialog is accepted, and false when it is cancelled
    // or closed.
    return form.exec() == QDialog::Accepted;
}

namespace {

// A declaration window, or none when creating it failed: the error is shown.
DeclarationWindow* createDeclarationWindow(Prompter& prompter, const DeclarationWindowModule& module,
                                           const ChildFormContext& context, DeclarationWindowServices& services,
                                           int openMode)
{
    // Only Error is caught; it is shown as an error message through the prompter and the caller
    // gets null, so the mode counts as not opened. Any other exception passes through.
    try {
        return module.create(context, services, openMode);
    } catch (const Error& e) {
        Message message;
        message.kind = MessageKind::Error;
        message.text = e.message();
        prompter.prompt(message);
        return nullptr;
    }
}

} // namespace

ChildFormContext MainWindow::declarationContext(const QString& formName)
{
    // The child receives the main window's own action objects as pointers, so triggering one of
    // them from the child runs the same connections made in connectForwarding and the constructor.
    const ChildPopupActions popup{m_actions.EditCutCmd, m_actions.EditCopyCmd, m_actions.EditPasteCmd,
                                  m_actions.EditUndoCmd, m_actions.CancelAction, m_actions.SaveAction,
                                  m_actions.AddAction, m_actions.EditAction, m_actions.DeleteAction};
    return ChildFormContext{m_prompter, m_dataModule.CustDB(), m_user, formName, popup, m_reports};
}

DeclarationWindow* MainWindow::showDeclarationWindow(TransportMode mode, int openMode)
{
    // Null for a mode without a declaration window module; the caller then gets null and nothing
    // opens.
    const DeclarationWindowModule* module = declarationWindowModule(mode);
    if (!module)
        return nullptr;
    // The mode's shared state is picked by the enum's number, so every window of one mode gets the
    // same entry, while a new window is made on every call.
    DeclarationWindowServices services{m_dataModule, m_modeShared[int(mode)]};
    DeclarationWindow* window = createDeclarationWindow(m_prompter, *module, declarationContext(module->formName),
                                                        services, openMode);
    if (!window)
        return nullptr;
    window->ShowIn(m_mdiArea);
    return window;
}

ChildWindow* MainWindow::OpenDeclaration(TransportMode mode, int declarationID)
{
    // Painting stays off while the window is created and the declaration loaded, so the
    // half-filled window is not drawn; it is turned back on before a failed window is closed, on
    // every path.
    setUpdatesEnabled(false);
    DeclarationWindow* window = showDeclarationWindow(mode, DeclarationWindow::omSearchAndOpen);
    const bool loaded = window && window->LoadDeclaration(declarationID);
    setUpdatesEnabled(true);
    // A window that opened but could not load the record is closed rather than left empty; a
    // window that failed to open has already shown its error.
    if (window && !loaded) {
        window->close();
        return nullptr;
    }
    return window;
}

ChildWindow* MainWindow::CloneDeclaration(TransportMode mode, int declarationID)
{
    DeclarationWindow* window = showDeclarationWindow(mode, DeclarationWindow::omSearchAndOpen);
    // Same load as OpenDeclaration but with painting left on; the record is cloned only after a
    // successful load.
    if (!window || !window->LoadDeclaration(declarationID)) {
        if (window)
            window->close();
        return nullptr;
    }
    window->CloneCurrentDeclaration();
    return window;
}

SearchHubWindow* MainWindow::showStartupForm()
{
    // An existing hub is only made active, not shown again; a new one places itself with placeIn
    // rather than ShowIn.
    if (m_startupForm) {
        m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_startupForm->frameWidget()));
        return m_startupForm;
    }
    HubWindowActions actions;
    // The hub's new-declaration and advanced-search buttons run the menu's commands.
    const auto command = [this](const char* prefix, TransportMode mode) {
        // Looks the item up by prefix, mode name and "Item" and triggers it, and a missing item
        // does nothing. QAction::trigger does nothing on a disabled action, so the hub buttons
        // follow the same gating as the File menu.
        if (QAction* item = menuItem(modeItemName(prefix, mode)))
            item->trigger();
    };
    actions.newDeclaration = [command](TransportMode mode) { command("New", mode); };
    actions.advancedSearch = [command](TransportMode mode) { command("Open", mode); };
    actions.openDeclaration = [this](TransportMode mode, int id) { OpenDeclaration(mode, id); };
    actions.cloneDeclaration = [this](TransportMode mode, int id) { CloneDeclaration(mode, id); };
    m_startupForm = new SearchHubWindow(declarationContext(QStringLiteral("StartupForm")), m_dataModule.MainDB(),
                                     std::move(actions));
    m_startupForm->placeIn(m_mdiArea);
    return m_startupForm;
}

void MainWindow::showStartupFormIfSet()
{
    // The hub opens at start only when this user's stored setting asks for it.
    if (hub::showHubAtStart(data::Settings(m_dataModule.CustDB(), m_user.ID)))
        showStartupForm();
}

MainWindow::MainWindow(data::DataModule& dataModule, Prompter& prompter, const security::LogonUser& user,
                     QWidget* parent)
    : QMainWindow(parent),
      m_dataModule(dataModule),
      m_prompter(prompter),
      m_user(user),
      m_reports(output::MakeReportSetup(output::FindReportProject(user.ReportFileName), &PreviewReport))
{
    setObjectName(QStringLiteral("MainForm"));
    // On a testing workstation, the caption gets the build: the last dot-separated section of the
    // product version, cut to four characters, so a last section of 456789 shows "[ Build: 4567
    // ]".
    QString caption = kApplicationTitle + QStringLiteral(" - ") + user.LogonID;
    QSettings machine(dataModule.installation().machineSettingsPath(), QSettings::IniFormat);
    machine.beginGroup(QStringLiteral("Software/Vantrel by VTL"));
    if (data::IsTestingWorkstation(machine)) {
        const QString build = productVersion().section(QLatin1Char('.'), -1).left(4);
        caption += QStringLiteral("  [ Build: ") + build + QStringLiteral(" ]");
    }
    setWindowTitle(caption);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    statusBar()->setObjectName(QStringLiteral("StatusLine"));

    // The actions must exist before the menus, the forwarding and the update calls below, all of
    // which read m_actions or look actions up by name.
    m_actions = MainActions::create(this);
    buildMenus();
    buildToolBar();
    // This group nests inside the one opened above, so the label-printing key is read under both;
    // endGroup closes only the inner one. The tool-bar action looked up here must already exist,
    // so this step comes after buildToolBar.
    machine.beginGroup(QStringLiteral("Vantrel"));
    m_toolBar->findChild<QAction*>(QStringLiteral("PrintLabelsButtonAction"))
        ->setVisible(data::LabelPrintingEnabled(machine) && isAvailable(QStringLiteral("PrintLabelsButtonAction")));
    machine.endGroup();

    const MainActions& a = m_actions;
    // Cut, copy, paste and select-all act only on the focused edit control. At most one
    // FocusedEdit field is set, so at most one of the three calls runs, and none when nothing
    // editable has focus.
    connect(a.EditCutCmd, &QAction::triggered, this, [] {
        const FocusedEdit e = focusedEdit();
        if (e.line) e.line->cut();
        if (e.plain) e.plain->cut();
        if (e.rich) e.rich->cut();
    });
    connect(a.EditCopyCmd, &QAction::triggered, this, [] {
        const FocusedEdit e = focusedEdit();
        if (e.line) e.line->copy();
        if (e.plain) e.plain->copy();
        if (e.rich) e.rich->copy();
    });
    connect(a.EditPasteCmd, &QAction::triggered, this, [] {
        const FocusedEdit e = focusedEdit();
        if (e.line) e.line->paste();
        if (e.plain) e.plain->paste();
        if (e.rich) e.rich->paste();
    });
    // Undo and Redo: the focused text box's own first, else the active window's (a grid's cells).
    connect(a.EditUndoCmd, &QAction::triggered, this, [this] {
        const FocusedEdit e = focusedEdit();
        if (e.line && e.line->isUndoAvailable())
            e.line->undo();
        else if (e.plain && e.plain->document()->isUndoAvailable())
            e.plain->undo();
        else if (e.rich && e.rich->document()->isUndoAvailable())
            e.rich->undo();
        else if (ChildWindow* child = activeChild(); child && child->CanUndo())
            child->Undo();
        // The menu state is brought up to date at once instead of waiting for the idle timer.
        updateActions();
    });
    connect(a.EditRedoCmd, &QAction::triggered, this, [this] {
        const FocusedEdit e = focusedEdit();
        if (e.line && e.line->isRedoAvailable())
            e.line->redo();
        else if (e.plain && e.plain->document()->isRedoAvailable())
            e.plain->redo();
        else if (e.rich && e.rich->document()->isRedoAvailable())
            e.rich->redo();
        else if (ChildWindow* child = activeChild(); child && child->CanRedo())
            child->Redo();
        updateActions();
    });
    connect(a.EditSelectAllCmd, &QAction::triggered, this, [] {
        const FocusedEdit e = focusedEdit();
        if (e.line) e.line->selectAll();
        if (e.plain) e.plain->selectAll();
        if (e.rich) e.rich->selectAll();
    });

    // Runs after buildMenus, since the forwarding and the connections below look menu items up by
    // name.
    connectForwarding();
    connectLabelCommands(*this);
    connect(menuItem(QStringLiteral("StartupFormItem")), &QAction::triggered, this, [this] { showStartupForm(); });
    connect(menuItem(QStringLiteral("HelpContentsItem")), &QAction::triggered, this,
            [this] { showHelp(kHelpIndexPage); });
    connect(menuItem(QStringLiteral("HelpSearchItem")), &QAction::triggered, this, [this] {
        showHelp(kHelpIndexPage);
        // showHelp returns without making a window when the help files are missing, so the search
        // box is focused only when a help window exists.
        if (m_help)
            m_help->focusSearch();
    });
    connect(menuItem(QStringLiteral("HelpHowToItem")), &QAction::triggered, this,
            [this] { showHelp(QStringLiteral("using-help.html")); });
    connect(menuItem(QStringLiteral("ContextHelpItem")), &QAction::triggered, this, &MainWindow::showContextHelp);
    // F1 in a dialog over this window: the dialog's page.
    qApp->installEventFilter(this);
    connect(menuItem(QStringLiteral("ViewShippersItem")), &QAction::triggered, this, [this] { showCompanyWindow(); });
    connect(menuItem(QStringLiteral("UsersItem")), &QAction::triggered, this, [this] { showUserWindow(); });
    connect(menuItem(QStringLiteral("RolesItem")), &QAction::triggered, this, [this] { showRoleWindow(); });
    connect(menuItem(QStringLiteral("ChangePasswordItem")), &QAction::triggered, this, [this] { changePassword(); });
    // Each mode with a window module gets its New and Open items wired: New opens with
    // omNewDeclaration, Open with omSearchAndOpen.
    for (const DeclarationWindowModule* module : declarationWindowModules()) {
        const TransportMode mode = module->mode;
        connect(menuItem(modeItemName("New", mode)), &QAction::triggered, this,
                [this, mode] { showDeclarationWindow(mode, DeclarationWindow::omNewDeclaration); });
        connect(menuItem(modeItemName("Open", mode)), &QAction::triggered, this,
                [this, mode] { showDeclarationWindow(mode, DeclarationWindow::omSearchAndOpen); });
    }
    // Default Settings opens the first page, a mode's Emergency Info the page of its text.
    const auto openPreferences = [this](std::optional<TransportMode> mode) {
        // Each opening uses a fresh Settings for this user; the label printer page is added to
        // every preferences dialog before it runs modally.
        data::Settings settings(m_dataModule.CustDB(), m_user.ID);
        PreferencesDialog form(settings, m_dataModule.cachedSettings(), m_prompter, this);
        addLabelPrinterPage(form, settings, m_prompter);
        if (mode)
            form.selectEmergencyInfo(*mode);
        else
            form.selectFirstPage();
        form.exec();
    };
    connect(menuItem(QStringLiteral("DefaultSettingsItem")), &QAction::triggered, this,
            [openPreferences] { openPreferences(std::nullopt); });
    // A mode's item name is its preferences menu name followed by EmergencyInfoItem.
    for (const TransportModeFacts* mode : transportModes()) {
        const TransportMode which = mode->mode;
        connect(menuItem(mode->preferences.menuName + QStringLiteral("EmergencyInfoItem")), &QAction::triggered, this,
                [openPreferences, which] { openPreferences(which); });
    }
    // A BackupCommands is built for each click and discarded once its dialog returns.
    connect(menuItem(QStringLiteral("ExportItem")), &QAction::triggered, this,
            [this] { BackupCommands(this, m_dataModule, m_prompter, m_user).exportWithDialog(); });
    connect(menuItem(QStringLiteral("ImportItem")), &QAction::triggered, this,
            [this] { BackupCommands(this, m_dataModule, m_prompter, m_user).importWithDialog(); });

    // The FedEx air waybill of the active air declaration, after its pending changes are saved; the
    // declaration is read again afterwards (the waybill number may have been written back).
    const auto startFedEx = [this](fedex::FormType form) {
        // Nothing happens unless the active child is an air declaration window and its changes
        // save; the declaration is refreshed only when the wizard returns true.
        auto* air = qobject_cast<AirDeclarationWindow*>(activeChild());
        if (!air || !air->SaveChanges())
            return;
        const data::Settings settings(m_dataModule.CustDB(), m_user.ID);
        if (RunFedExWizard(air->declaration(), form, m_prompter, settings, m_reports, this))
            air->RefreshData();
    };
    connect(menuItem(QStringLiteral("FedExDomesticItem")), &QAction::triggered, this,
            [startFedEx] { startFedEx(fedex::FormType::Domestic); });
    connect(menuItem(QStringLiteral("FedExInternationalItem")), &QAction::triggered, this,
            [startFedEx] { startFedEx(fedex::FormType::International); });

    // The action list updates whenever the focus, the active child or its data may have changed.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::updateActions);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateActions);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateModeShortcuts);
    auto* idle = new QTimer(this);
    // Four times a second, for as long as the window lives, the timer catches changes that no
    // connected signal reports, such as new clipboard text or a change in a child's data.
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &MainWindow::updateActions);
    idle->start();

    // Tool tips and status-line hints as the user left them.
    applyStoredHints(data::Settings(m_dataModule.CustDB(), m_user.ID));

    // Places the window 5% in from the top left of the available area, 90% wide and 85% tall. On a
    // 1920 by 1040 area at the origin that gives x 96, y 52, width 1728 and height 884. Without a
    // primary screen, the default geometry stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.x() + qRound(area.width() * 0.05), area.y() + qRound(area.height() * 0.05),
                    qRound(area.width() * 0.90), qRound(area.height() * 0.85));
    }
    // Sets the first state directly, since no focus or activation signal has fired yet.
    updateModeShortcuts();
    updateActions();
}

MainWindow::~MainWindow()
{
    // Nothing the application reports reaches a window half taken down; the
    // help window (maybe the active one) closes first.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    // When help was never opened, m_help is null and deleting it does nothing.
    delete m_help;
    // The air windows use the air data module; they go first.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        delete window;
}

ChildWindow* MainWindow::activeChild() const
{
    // Null when no sub-window is active or its widget is not a ChildWindow; every forwarded
    // command and update below treats that as having no working window.
    const QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    return active ? qobject_cast<ChildWindow*>(active->widget()) : nullptr;
}

void MainWindow::connectForwarding()
{
    const MainActions& a = m_actions;
    // Each record command goes to the active working window; without one it does nothing.
    const auto forward = [this](QAction* action, auto call) {
        // Each connection holds its own copy of call and reads the active child only when
        // triggered, so the command reaches the window that is active at that moment.
        connect(action, &QAction::triggered, this, [this, call] {
            if (ChildWindow* child = activeChild())
                call(*child);
        });
    };
    forward(a.CancelAction, [](ChildWindow& c) { c.DiscardChanges(); });
    forward(a.SaveAction, [](ChildWindow& c) { c.SaveChanges(); });
    forward(a.AddAction, [](ChildWindow& c) { c.AddRecord(); });
    forward(a.EditAction, [](ChildWindow& c) { c.EditRecord(); });
    forward(a.DeleteAction, [](ChildWindow& c) { c.DeleteRecord(); });
    forward(a.SearchAction, [this](ChildWindow& c) { c.Search(m_actions.SearchAction); });
    forward(a.NewAction, [](ChildWindow& c) { c.NewDeclaration(); });
    forward(a.CloneAction, [](ChildWindow& c) { c.CloneCurrentDeclaration(); });
    forward(a.RefreshDataAction, [](ChildWindow& c) { c.RefreshData(); });
    // Every print command saves first; when saving fails or is refused, nothing is printed.
    forward(a.PrintShipDecAction, [](ChildWindow& c) {
        if (c.SaveChanges())
            c.Print();
    });
    forward(a.PrintShipDecDefAction, [this](ChildWindow& c) {
        if (c.SaveChanges()) {
            // The two default print items differ only in the Print Hard Copy value they store for
            // the user (true here, false for the preview below) just before the same Print call.
            data::Settings(m_dataModule.CustDB(), m_user.ID).SetUserBool(QStringLiteral("Print Hard Copy"), true);
            c.Print();
        }
    });
    forward(a.PreviewShipDecDefAction, [this](ChildWindow& c) {
        if (c.SaveChanges()) {
            data::Settings(m_dataModule.CustDB(), m_user.ID).SetUserBool(QStringLiteral("Print Hard Copy"), false);
            c.Print();
        }
    });
    forward(a.PrintERFAction, [](ChildWindow& c) {
        if (c.SaveChanges())
            c.PrintDocument(PrintedDocument::EmergencyForms);
    });
    // The active air declaration as a ONE Record document, after its pending changes are saved.
    connect(menuItem(QStringLiteral("ExportOneRecordItem")), &QAction::triggered, this, [this] {
        if (auto* air = qobject_cast<AirDeclarationWindow*>(activeChild()); air && air->SaveChanges())
            air->ExportOneRecord();
    });
    // The TSCA certification of the active air declaration, after its pending changes are saved.
    connect(menuItem(QStringLiteral("ToxicSubstanceItem")), &QAction::triggered, this, [this] {
        if (auto* air = qobject_cast<AirDeclarationWindow*>(activeChild()); air && air->SaveChanges())
            air->PrintToxicSubstanceDeclaration();
    });
    // The delete-declaration item is wired only when the menu has one.
    if (QAction* deleteDeclaration = menuItem(QStringLiteral("DeleteDeclarationItem")))
        forward(deleteDeclaration, [](ChildWindow& c) { c.DeleteCurrentDeclaration(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every child decides first; then they close from the last to the first.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        // One refusal stops the whole close and leaves every window open, because no window has
        // been closed yet.
        if (auto* child = qobject_cast<ChildWindow*>(window->widget()); child && !child->CloseQuery()) {
            event->ignore();
            return;
        }
    }
    // Reached only when every child agreed; closing runs from the newest window back to the
    // oldest.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    event->accept();
}

QAction* MainWindow::menuItem(const QString& name) const
{
    // Searches all descendants by object name and returns the first match, or null when there is
    // none; the calls below that use the result directly need the item to exist.
    return findChild<QAction*>(name);
}

ActiveChild MainWindow::activeChildWindow() const
{
    const QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    if (!active || !active->widget())
        return ActiveChild::none();
    bool isMode = false;
    // The mode comes from the widget's transportMode dynamic property. A missing property or a
    // non-number fails toInt, and a number no mode knows also gives other, so only a window with a
    // known mode counts as a declaration.
    const int mode = active->widget()->property("transportMode").toInt(&isMode);
    if (isMode)
        if (const std::optional<TransportMode> known = transportModeFromNumber(mode))
            return ActiveChild::declaration(*known);
    return ActiveChild::other();
}

QString MainWindow::modeItemName(const char* prefix, TransportMode mode)
{
    // Builds the object names the menus and the hub share: the prefix, then the mode's name, then
    // Item.
    return QLatin1String(prefix) + transportModeName(mode) + QLatin1String("Item");
}

void MainWindow::applyFileMenuGating()
{
    // The gating comes from the user's permissions and the kind of window that is active; items
    // the menu does not have are skipped in the loops.
    const FileMenuGating gating = fileMenuGating(m_user.Permissions, activeChildWindow());
    for (const ModeMenuGating& mode : gating.modes) {
        if (QAction* item = menuItem(modeItemName("New", mode.mode)))
            item->setEnabled(mode.create);
        if (QAction* item = menuItem(modeItemName("Open", mode.mode)))
            item->setEnabled(mode.open);
    }
    const std::pair<const char*, bool> items[] = {
        {"NewADRItem", gating.adr},     {"OpenADRItem", gating.adr},
        {"AutoPrintSeparatedItem", gating.autoPrintLabelsEnabled},
        {"AutoPrintCombinedItem", gating.autoPrintLabelsEnabled},
    };
    for (const auto& [name, enabled] : items)
        if (QAction* item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(enabled);
    const bool fedEx = gating.printFedExVisible && isAvailable(QStringLiteral("PrintFedExMenu"));
    const bool labels = gating.printLabelsVisible && isAvailable(QStringLiteral("PrintShippingLabelsMenu"));
    menuItem(QStringLiteral("PrintFedExMenu"))->setVisible(fedEx);
    menuItem(QStringLiteral("PrintShippingLabelsMenu"))->setVisible(labels);
    // The separator shows whenever either print submenu shows, and only then.
    menuItem(QStringLiteral("PrintSeparator"))->setVisible(fedEx || labels);
    menuItem(QStringLiteral("ImportItem"))->setVisible(gating.importExportVisible);
    menuItem(QStringLiteral("ExportItem"))->setVisible(gating.importExportVisible);
    // The One Record export is visible only while an air declaration window is active.
    menuItem(QStringLiteral("ExportOneRecordItem"))->setVisible(qobject_cast<AirDeclarationWindow*>(activeChild()) != nullptr);
    menuItem(QStringLiteral("PreferencesMenu"))->setVisible(gating.preferencesVisible);
}

void MainWindow::applySystemMenuGating()
{
    const SystemMenuGating gating = systemMenuGating(m_user.Permissions);
    const std::pair<const char*, bool> items[] = {
        {"UsersItem", gating.usersVisible},
        {"RolesItem", gating.rolesVisible},
        {"ChangePasswordItem", gating.changePasswordVisible},
        {"ChangeContactInfoItem", gating.changeContactInfoVisible},
    };
    // An item shows only when both the permission gating and isAvailable allow it.
    for (const auto& [name, visible] : items)
        menuItem(QString::fromLatin1(name))->setVisible(visible && isAvailable(QString::fromLatin1(name)));
}

void MainWindow::updateEditCommands()
{
    // Selection and the text box's own undo and redo come from whichever edit has focus. The
    // active child can add undo or redo on top, matching the order the Undo and Redo handlers try
    // them, and Paste needs a focused edit and non-empty clipboard text.
    const FocusedEdit e = focusedEdit();
    bool hasSelection = false;
    bool canUndo = false;
    bool canRedo = false;
    if (e.line) {
        hasSelection = e.line->hasSelectedText();
        canUndo = e.line->isUndoAvailable();
        canRedo = e.line->isRedoAvailable();
    } else if (e.plain) {
        hasSelection = e.plain->textCursor().hasSelection();
        canUndo = e.plain->document()->isUndoAvailable();
        canRedo = e.plain->document()->isRedoAvailable();
    } else if (e.rich) {
        hasSelection = e.rich->textCursor().hasSelection();
        canUndo = e.rich->document()->isUndoAvailable();
        canRedo = e.rich->document()->isRedoAvailable();
    }
    if (ChildWindow* child = activeChild()) {
        canUndo = canUndo || child->CanUndo();
        canRedo = canRedo || child->CanRedo();
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    m_actions.EditCutCmd->setEnabled(e.any() && hasSelection);
    m_actions.EditCopyCmd->setEnabled(e.any() && hasSelection);
    m_actions.EditUndoCmd->setEnabled(canUndo);
    m_actions.EditRedoCmd->setEnabled(canRedo);
    m_actions.EditPasteCmd->setEnabled(e.any() && clipboard && !clipboard->text().isEmpty());
}

void MainWindow::updateActions()
{
    // The captions a child window gives get their letters as their menu opens
    // (giveDistinctMnemonics), not on every tick of the idle timer.
    updateRecordActions();
}

void MainWindow::updateRecordActions()
{
    updateEditCommands();
    // The record commands belong to the active working window; without one
    // they are reset to their plain captions and disabled.
    ChildWindow* child = activeChild();
    // Set before the early return, so the item is disabled when no child is active.
    if (QAction* deleteDeclaration = menuItem(QStringLiteral("DeleteDeclarationItem")))
        deleteDeclaration->setEnabled(child != nullptr && child->CanDeleteDeclaration());
    if (!child) {
        m_actions.resetRecordActions();
        // With no child, the tool bar's print-labels button goes off as well.
        m_printLabelsButton->setEnabled(false);
        return;
    }
    const MainActions& a = m_actions;
    const data::RecordState state = child->DataState();
    // Cancel is enabled only while the record is being edited or inserted; Save follows the
    // child's own unsaved-changes check.
    a.CancelAction->setEnabled(state == data::RecordState::Edit || state == data::RecordState::Insert);
    a.SaveAction->setEnabled(child->HasUnsavedChanges());
    child->UpdateRefreshAction(a.RefreshDataAction);
    child->UpdateCloneAction(a.CloneAction);
    child->UpdateNewAction(a.NewAction);
    child->UpdateAddAction(a.AddAction);
    child->UpdateEditAction(a.EditAction);
    child->UpdateDeleteAction(a.DeleteAction);
    child->UpdateSearchAction(a.SearchAction);
    for (QAction* print : {a.PrintShipDecAction, a.PrintShipDecDefAction, a.PreviewShipDecDefAction, a.PrintERFAction})
        child->UpdatePrintAction(print);
    // Runs after the UpdatePrintAction loop, so the labels button follows the print action's fresh
    // state.
    m_printLabelsButton->setEnabled(a.PrintShipDecAction->isEnabled());
    // The label items need a window that has labels to print.
    const bool labels = child->CanPrintLabels();
    for (const char* name : {"Print4Item", "Print7Item", "CustomizeLabelsItem"})
        if (QAction* item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(labels);
}

void MainWindow::showHelp(const QString& page)
{
    // A set m_helpFolder wins over helpFolder(). Without a folder, or without its index page, the
    // user gets the missing-help message built from the folder checked, or from the installed
    // folder when none was found.
    const QString folder = !m_helpFolder.isEmpty() ? m_helpFolder : helpFolder();
    if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(kHelpIndexPage))) {
        m_prompter.ShowInfo(missingHelpMessage(folder.isEmpty() ? installedHelpFolder() : folder));
        return;
    }
    // Over a modal dialog the help window belongs to the dialog, so that it can be used.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner == this)
        owner = this;
    // The help window is made again when its folder changed or it belongs to another owner, so it
    // always sits over the window that asked; otherwise the same window just changes page.
    if (m_help && (m_help->library().folder() != folder || m_help->parentWidget() != owner))
        delete m_help;
    if (!m_help)
        m_help = new HelpWindow(folder, owner);
    m_help->showPage(page);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

HelpWindow* MainWindow::helpWindow() const
{
    return m_help;
}

void MainWindow::showContextHelp()
{
    // The focused control's window, else the active child window; the contents without either.
    QString page = helpPageOf(QApplication::focusWidget() ? QApplication::focusWidget() : this);
    // The main window's own page counts as no page, so focus left on the frame falls through to
    // the active child's page; with neither, the index page is shown.
    if (page.isEmpty() || page == helpPageOfWindow(objectName()))
        if (const QMdiSubWindow* active = m_mdiArea->activeSubWindow())
            if (const QString childPage = helpPageOf(active->widget()); !childPage.isEmpty())
                page = childPage;
    showHelp(page.isEmpty() ? kHelpIndexPage : page);
}

// Handles only F1 in a dialog other than this window and the help window, and consumes the event
// so the dialog does not act on it too. Everything else, F1 in the main window included, goes on
// to normal handling.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // F1 in a dialog (this window's own shortcut answers in this window).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget ? widget->window() : nullptr;
        if (window && window != this && window != m_help && qobject_cast<QDialog*>(window)) {
            const QString page = helpPageOf(QApplication::focusWidget() ? QApplication::focusWidget() : widget);
            showHelp(page.isEmpty() ? kHelpIndexPage : page);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// An active child handles the error itself and its answer is returned; only without one does
// askToCloseAfterError decide.
bool MainWindow::handleUnhandledError(const QString& message)
{
    // The active working window answers first, with its own handler.
    if (ChildWindow* child = activeChild())
        return child->HandleError(child, message);
    return askToCloseAfterError(m_prompter, message);
}

} // namespace vantrel::ui
