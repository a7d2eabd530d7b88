// The menus and the tool bar of the main window, in the order users know them.

#include "ui/shell/about_box.h"
#include "ui/main/main_actions.h"
#include "ui/main/main_form.h"
#include "ui/shell/themed_icons.h"

#include "ui/declaration/declaration_window_modules.h"
#include "core/shell/mnemonics.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace vantrel::ui {

namespace {

// Items whose windows are still to come. They stay hidden until their work
// lands, so that no item of the menus or the tool bar does nothing; the
// permission rules then decide as they do for the others.
const QStringList& itemsStillToCome()
{
    // isAvailable and hideItemsStillToCome both read this list, so taking a name out of it both
    // shows that item and makes isAvailable true for it.
    static const QStringList items{
        QStringLiteral("ArrangeAllItem"),
    };
    return items;
}

} // namespace

bool MainWindow::isAvailable(const QString& itemName)
{
    // False only for a listed name; any other name, even one with no item, gives true.
    return !itemsStillToCome().contains(itemName);
}

// Called as the last step of buildToolBar, when the menus and the label pop-up exist, so every
// listed name can be found.
void MainWindow::hideItemsStillToCome()
{
    for (const QString& name : itemsStillToCome())
        if (QAction* item = menuItem(name))
            item->setVisible(false);
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption)
{
    return addItem(menu, QString::fromLatin1(name), caption);
}

// The object name is how menuItem, the gating and connectLabelCommands find the item later; the
// status tip is derived from the caption by StatusHintOf.
QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setStatusTip(StatusHintOf(caption));
    return item;
}

void MainWindow::buildMenus()
{
    // Items are added in the order users see them. The mode items come from
    // declarationWindowModules, named through modeItemName, so each registered mode gets a "New"
    // and an "Open" item such as "NewAirItem".
    const MainActions& a = m_actions;
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    QMenu* create = m_fileMenu->addMenu(QStringLiteral("Create &New Declaration"));
    for (const DeclarationWindowModule* module : declarationWindowModules())
        addItem(create, modeItemName("New", module->mode), module->menuCaption);
    // The ADR items exist with their names but stay hidden.
    addItem(create, "NewADRItem", QStringLiteral("&ADR"))->setVisible(false);
    QMenu* open = m_fileMenu->addMenu(QStringLiteral("Search/&Open Existing Declaration"));
    for (const DeclarationWindowModule* module : declarationWindowModules())
        addItem(open, modeItemName("Open", module->mode), module->menuCaption);
    addItem(open, "OpenADRItem", QStringLiteral("&ADR"))->setVisible(false);
    // Clone and print are shared MainActions, so the menu and the tool bar show one enabled state.
    m_fileMenu->addAction(a.CloneAction);
    addItem(m_fileMenu, "ViewShippersItem", QStringLiteral("&View Shippers/Consignees"));
    addItem(m_fileMenu, "StartupFormItem", QStringLiteral("Va &Rera Dazeziz..."));
    // This separator is given a name so it can be found by menuItem; the other separators have
    // none.
    QAction* printSeparator = m_fileMenu->addSeparator();
    printSeparator->setObjectName(QStringLiteral("PrintSeparator"));
    m_fileMenu->addAction(a.PrintShipDecAction);

    QMenu* labels = m_fileMenu->addMenu(QStringLiteral("Print Shipping &Labels"));
    labels->menuAction()->setObjectName(QStringLiteral("PrintShippingLabelsMenu"));
    QMenu* labelMaker = labels->addMenu(QStringLiteral("Label Maker"));
    // The data 4 and 7 match the tool bar pop-up's Print4Item and Print7Item, and
    // connectLabelCommands runs the Separated item uncombined and the Combined item combined.
    addItem(labelMaker, "AutoPrintSeparatedItem", QStringLiteral("Auto-Print All Labels (Address && PSN Separated)"))
        ->setData(4);
    addItem(labelMaker, "AutoPrintCombinedItem", QStringLiteral("Auto-Print All Labels (Address && PSN Combined)"))
        ->setData(7);
    addItem(labelMaker, "ManualLabelsItem", QStringLiteral("Manual Print of Shipping Labels..."));
    addItem(labels, "SheetLabelsItem", QStringLiteral("Sheet Labels..."));

    // The submenu's own action is named so it can be reached by name; its defaults item is built
    // hidden.
    QMenu* fedex = m_fileMenu->addMenu(QStringLiteral("Print FedEx Air &Waybill"));
    fedex->menuAction()->setObjectName(QStringLiteral("PrintFedExMenu"));
    addItem(fedex, "FedExDomesticItem", QStringLiteral("Domestic"));
    addItem(fedex, "FedExInternationalItem", QStringLiteral("International"));
    addItem(fedex, "FedExDefaultsItem", QStringLiteral("Default Settings"))->setVisible(false);

    QMenu* supporting = m_fileMenu->addMenu(QStringLiteral("Print Supporting &Documents"));
    // The whole submenu is hidden, although its items are built.
    supporting->menuAction()->setVisible(false);
    supporting->addAction(a.PrintERFAction);
    addItem(supporting, "ToxicSubstanceItem", QStringLiteral("Toxic Substance Control Act Declaration"));

    m_fileMenu->addSeparator();
    addItem(m_fileMenu, "ImportItem", QStringLiteral("&Import..."));
    addItem(m_fileMenu, "ExportItem", QStringLiteral("&Export..."));
    addItem(m_fileMenu, "ExportOneRecordItem", QStringLiteral("Export ONE Recor&d..."));
    QMenu* preferences = m_fileMenu->addMenu(QStringLiteral("Pre&ferences"));
    preferences->menuAction()->setObjectName(QStringLiteral("PreferencesMenu"));
    addItem(preferences, "DefaultSettingsItem", QStringLiteral("Default Settings"));
    // One Emergency Info item per transport mode, named from preferences.menuName: a menuName of
    // "Air" would give the item "AirEmergencyInfoItem" with the caption "Air Emergency Info".
    for (const TransportModeFacts* mode : transportModes())
        addItem(preferences, mode->preferences.menuName + QStringLiteral("EmergencyInfoItem"),
                mode->preferences.menuName + QStringLiteral(" Emergency Info"));
    // System is a submenu of File with its own object name and its own gating when it opens.
    m_systemMenu = m_fileMenu->addMenu(QStringLiteral("&System"));
    m_systemMenu->setObjectName(QStringLiteral("SystemMenu"));
    addItem(m_systemMenu, "UsersItem", QStringLiteral("Users"));
    addItem(m_systemMenu, "RolesItem", QStringLiteral("Roles"));
    addItem(m_systemMenu, "ChangePasswordItem", QStringLiteral("Change Password"));
    addItem(m_systemMenu, "ChangeContactInfoItem", QStringLiteral("Change Contact Info"));
    m_fileMenu->addSeparator();
    QAction* exit = addItem(m_fileMenu, "ExitItem", QStringLiteral("E&xit"));
    // Ctrl+Q, also where the platform's key scheme has no binding for quitting.
    exit->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                           ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)}
                           : QKeySequence::keyBindings(QKeySequence::Quit));
    // QuitRole lets Qt move the item into the application menu on macOS.
    exit->setMenuRole(QAction::QuitRole);
    // Exit closes the window, so it goes through closeEvent like any other close.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({a.EditUndoCmd, a.EditRedoCmd});
    edit->addSeparator();
    edit->addActions({a.EditCutCmd, a.EditCopyCmd, a.EditPasteCmd});
    edit->addSeparator();
    // The record commands are shared actions that updateActions sets from the active child.
    edit->addActions({a.CancelAction, a.SaveAction, a.AddAction, a.EditAction, a.DeleteAction});
    addItem(edit, "DeleteDeclarationItem", QStringLiteral("Delete Shipper's Declaration..."));
    edit->addAction(a.RefreshDataAction);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("WindowMenu"));
    QAction* close = addItem(m_windowMenu, "CloseWindowItem", QStringLiteral("Cl&ose"));
    // The keys are the child window's own (its system menu closes it on
    // Ctrl+F4 and Ctrl+W); the item only shows them, so that they stay one command's.
    close->setShortcuts(QKeySequence::Close);
    close->setShortcutContext(Qt::WidgetShortcut);
    // closeActiveSubWindow has no effect without an active window; updateWindowMenu also disables
    // the item then.
    connect(close, &QAction::triggered, m_mdiArea, &QMdiArea::closeActiveSubWindow);
    connect(addItem(m_windowMenu, "CloseAllItem", QStringLiteral("Close A&ll")), &QAction::triggered, m_mdiArea,
            &QMdiArea::closeAllSubWindows);
    m_windowMenu->addSeparator();
    connect(addItem(m_windowMenu, "TileItem", QStringLiteral("&Tile")), &QAction::triggered, m_mdiArea,
            &QMdiArea::tileSubWindows);
    connect(addItem(m_windowMenu, "CascadeItem", QStringLiteral("&Cascade")), &QAction::triggered, m_mdiArea,
            &QMdiArea::cascadeSubWindows);
    addItem(m_windowMenu, "ArrangeAllItem", QStringLiteral("&Arrange All"));
    // Named so that updateWindowMenu can hide it while no window is open.
    QAction* listSeparator = m_windowMenu->addSeparator();
    listSeparator->setObjectName(QStringLiteral("WindowListSeparator"));
    // The window list is rebuilt each time the menu opens rather than kept in step with the
    // sub-windows.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addItem(help, "HelpContentsItem", QStringLiteral("&Contents"));
    addItem(help, "HelpSearchItem", QStringLiteral("&Search for Help On..."));
    addItem(help, "HelpHowToItem", QStringLiteral("&How to Use Help"));
    // F1: the page of the window at work (the contents without one).
    QAction* contextHelp = addItem(help, "ContextHelpItem", QStringLiteral("Help on This &Window"));
    // HelpContents is the platform's help key, F1 on most desktops.
    contextHelp->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    connect(addItem(help, "AboutItem", QStringLiteral("&About...")), &QAction::triggered, this, [this] {
        AboutDialog about(this);
        about.exec();
    });

    // Gating runs at each opening, so the items reflect the current user and active child at that
    // moment.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &MainWindow::applyFileMenuGating);
    connect(m_systemMenu, &QMenu::aboutToShow, this, &MainWindow::applySystemMenuGating);
    // Every menu, as it opens, gives each item a letter of its own.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { giveDistinctMnemonics(menu); });
}

void MainWindow::buildToolBar()
{
    const MainActions& a = m_actions;
    // The object name lets saveState and restoreState tell this tool bar apart.
    m_toolBar = addToolBar(QStringLiteral("MainToolBar"));
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    // The caption stays beside the icon.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Icons from the desktop's theme by their freedesktop names, else the
    // program's own of the same meaning, else the style's.
    const std::pair<QAction*, std::pair<const char*, QStyle::StandardPixmap>> icons[] = {
        {a.NewAction, {"document-new", QStyle::SP_FileIcon}},
        {a.CloneAction, {"document-clone", QStyle::SP_CustomBase}},
        {a.AddAction, {"list-add", QStyle::SP_CustomBase}},
        {a.CancelAction, {"document-revert", QStyle::SP_DialogCancelButton}},
        {a.EditAction, {"document-edit", QStyle::SP_CustomBase}},
        {a.SaveAction, {"document-save", QStyle::SP_DialogSaveButton}},
        {a.RefreshDataAction, {"view-refresh", QStyle::SP_BrowserReload}},
        {a.PrintShipDecAction, {"document-print", QStyle::SP_CustomBase}},
        {a.PrintShipDecDefAction, {"document-print", QStyle::SP_CustomBase}},
        {a.SearchAction, {"edit-find", QStyle::SP_CustomBase}},
        {a.EditCutCmd, {"edit-cut", QStyle::SP_CustomBase}},
        {a.EditCopyCmd, {"edit-copy", QStyle::SP_CustomBase}},
        {a.EditPasteCmd, {"edit-paste", QStyle::SP_CustomBase}},
        {a.EditUndoCmd, {"edit-undo", QStyle::SP_ArrowBack}},
        {a.EditRedoCmd, {"edit-redo", QStyle::SP_ArrowForward}},
    };
    // The icons are set on the shared actions, so the menus show them as well as the buttons.
    for (const auto& [action, icon] : icons)
        action->setIcon(themedIcon(QLatin1String(icon.first), icon.second));
    const std::pair<const char*, std::pair<const char*, QStyle::StandardPixmap>> itemIcons[] = {
        {"ExitItem", {"application-exit", QStyle::SP_DialogCloseButton}},
        {"CloseWindowItem", {"window-close", QStyle::SP_TitleBarCloseButton}},
        {"HelpContentsItem", {"help-contents", QStyle::SP_DialogHelpButton}},
        {"ContextHelpItem", {"help-contents", QStyle::SP_DialogHelpButton}},
        {"HelpSearchItem", {"edit-find", QStyle::SP_CustomBase}},
        {"AboutItem", {"help-about", QStyle::SP_MessageBoxInformation}},
        {"ViewShippersItem", {"x-office-address-book", QStyle::SP_DirHomeIcon}},
    };
    // Menu items are looked up by name; a name that is not found is skipped.
    for (const auto& [name, icon] : itemIcons)
        if (QAction* item = menuItem(QLatin1String(name)))
            item->setIcon(themedIcon(QLatin1String(icon.first), icon.second));
    // Short captions on the buttons (the menus keep the full ones, the hints
    // name the command in full), so that every button shows at the window's
    // size on a smaller screen instead of behind the tool bar's overflow arrow.
    const auto shortCaption = [](QAction* action, const QString& caption) {
        const QString hint = action->toolTip();
        action->setIconText(caption);
        action->setToolTip(hint);
    };
    shortCaption(a.NewAction, QStringLiteral("New"));
    shortCaption(a.CloneAction, QStringLiteral("Clone"));
    shortCaption(a.PrintShipDecDefAction, QStringLiteral("Print"));
    // Search names what it searches in the menu and its hint ("Search
    // Shippers...", ...); the button keeps one caption, so that it and the
    // buttons after it stay put as the focus moves.
    shortCaption(a.SearchAction, QStringLiteral("Search"));
    m_toolBar->addActions({a.NewAction, a.CloneAction});
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.AddAction, a.CancelAction, a.EditAction, a.SaveAction});
    // The menu's delete item is reused as a button; its status tip is set to the new tool tip,
    // replacing the one StatusHintOf gave it.
    if (QAction* deleteDeclaration = menuItem(QStringLiteral("DeleteDeclarationItem"))) {
        deleteDeclaration->setToolTip(QStringLiteral("Delete the current shipper's declaration from the database"));
        deleteDeclaration->setStatusTip(deleteDeclaration->toolTip());
        deleteDeclaration->setIcon(themedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon));
        shortCaption(deleteDeclaration, QStringLiteral("Delete"));
        m_toolBar->addAction(deleteDeclaration);
    }
    m_toolBar->addAction(a.RefreshDataAction);
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.PrintShipDecDefAction, a.SearchAction});
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.EditCutCmd, a.EditCopyCmd, a.EditPasteCmd, a.EditUndoCmd});
    // The edit commands, delete and refresh are known by their icons (and
    // hints): the room goes to the others.
    for (QAction* iconOnly : {a.EditCutCmd, a.EditCopyCmd, a.EditPasteCmd, a.EditUndoCmd, a.RefreshDataAction,
                              menuItem(QStringLiteral("DeleteDeclarationItem"))})
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(iconOnly)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addSeparator();

    // The label drop-down: 4" and 7" label runs of the active declaration.
    auto* labelPopup = new QMenu(this);
    labelPopup->setObjectName(QStringLiteral("LabelPopup"));
    // The same 4 and 7 as the Label Maker items of the File menu.
    addItem(labelPopup, "Print4Item", QStringLiteral("Print All 4\" Labels"))->setData(4);
    addItem(labelPopup, "Print7Item", QStringLiteral("Print All 7\" Labels"))->setData(7);
    addItem(labelPopup, "CustomizeLabelsItem", QStringLiteral("Customize Label Maker Labels"));
    addItem(labelPopup, "CreateSheetLabelsItem", QStringLiteral("Create Sheet Labels..."));
    m_printLabelsButton = new QToolButton(m_toolBar);
    m_printLabelsButton->setObjectName(QStringLiteral("PrintLabelsButton"));
    m_printLabelsButton->setText(QStringLiteral("4\" Labels"));
    m_printLabelsButton->setMenu(labelPopup);
    // InstantPopup opens the menu on any click: the button has no command of its own.
    m_printLabelsButton->setPopupMode(QToolButton::InstantPopup);
    // A label with a hazard diamond: the label printer's labels, not the declaration's printer.
    const QIcon labelIcon = themedIcon(QStringLiteral("print-labels"));
    const QString labelHint = QStringLiteral("Print the label-maker labels of the current declaration");
    m_printLabelsButton->setIcon(labelIcon);
    m_printLabelsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_printLabelsButton->setToolTip(labelHint);
    m_printLabelsButton->setStatusTip(labelHint);
    // addWidget returns the action that holds the button; it is named and given the icon and hint
    // so it can be found and shown like the other items.
    QAction* labelsAction = m_toolBar->addWidget(m_printLabelsButton);
    labelsAction->setObjectName(QStringLiteral("PrintLabelsButtonAction"));
    labelsAction->setIcon(labelIcon);
    labelsAction->setStatusTip(labelHint);
    // Last, since the listed items may be in the menus or in the pop-up just built.
    hideItemsStillToCome();
}

void MainWindow::giveDistinctMnemonics(QMenu* menu)
{
    // Only visible items that are not separators count, so hidden items hold no letter.
    QList<QAction*> items;
    QStringList captions;
    for (QAction* item : menu->actions())
        if (item->isVisible() && !item->isSeparator()) {
            items << item;
            captions << item->text();
        }
    // withDistinctMnemonics returns the captions in the same order, so item i takes caption i;
    // text is set only where it changed.
    const QStringList distinct = withDistinctMnemonics(captions);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->text() != distinct.at(i))
            items.at(i)->setText(distinct.at(i));
}

void MainWindow::updateWindowMenu()
{
    // The open windows below the commands, numbered, the active one checked.
    for (QAction* item : std::as_const(m_windowListItems))
        delete item;
    m_windowListItems.clear();
    // Creation order keeps each window's number the same as the active window changes.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows.at(i);
        QString title = window->windowTitle();
        // A title's ampersand is doubled so that it shows as written instead of marking a
        // mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows get the mnemonics &1 to &9; from the tenth on the number is
        // plain, e.g. i = 0 gives "&1 Title" and i = 9 gives "10 Title".
        const QString caption = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                      : QStringLiteral("%1 %2").arg(i + 1).arg(title);
        QAction* item = m_windowMenu->addAction(caption);
        item->setObjectName(QStringLiteral("WindowListItem%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(window == active);
        item->setStatusTip(QStringLiteral("Bring this window to the front"));
        // A QPointer, so a window closed after the menu was built is skipped; showNormal restores
        // a minimized or maximized window before it is made active.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window) {
                window->showNormal();
                m_mdiArea->setActiveSubWindow(window);
            }
        });
        m_windowListItems << item;
    }
    // Close needs an active window; Close All, Tile and Cascade only need an open one.
    const bool any = !windows.isEmpty();
    menuItem(QStringLiteral("CloseWindowItem"))->setEnabled(active != nullptr);
    for (const char* name : {"CloseAllItem", "TileItem", "CascadeItem"})
        menuItem(QLatin1String(name))->setEnabled(any);
    menuItem(QStringLiteral("WindowListSeparator"))->setVisible(any);
}

void MainWindow::updateModeShortcuts()
{
    // Ctrl+N and Ctrl+O: a new declaration of the active window's mode, or
    // the search of that mode; without a declaration window, the first mode
    // the user may create (or open).
    applyFileMenuGating();
    // Empty when the active child is not a declaration window.
    const std::optional<TransportMode> preferred = activeChildWindow().declarationMode;
    const auto assign = [this, preferred](const char* prefix, const QKeySequence& keys) {
        QAction* chosen = nullptr;
        if (preferred)
            chosen = menuItem(modeItemName(prefix, *preferred));
        // When the preferred mode's item is missing or disabled, the first enabled item in module
        // order takes the keys; e.g. with an ocean window active and its "New" item disabled, the
        // first enabled mode's "New" item gets Ctrl+N.
        if (!chosen || !chosen->isEnabled()) {
            chosen = nullptr;
            for (const DeclarationWindowModule* module : declarationWindowModules())
                if (QAction* item = menuItem(modeItemName(prefix, module->mode)); item && item->isEnabled()) {
                    chosen = item;
                    break;
                }
        }
        // Every other mode item is given an empty key sequence, so at most one item holds the
        // keys; when none is enabled, all are cleared. setShortcut is called only where the keys
        // differ.
        for (const DeclarationWindowModule* module : declarationWindowModules())
            if (QAction* item = menuItem(modeItemName(prefix, module->mode))) {
                const QKeySequence wanted = item == chosen ? keys : QKeySequence();
                if (item->shortcut() != wanted)
                    item->setShortcut(wanted);
            }
    };
    assign("New", QKeySequence(QKeySequence::New));
    assign("Open", QKeySequence(QKeySequence::Open));
}

} // namespace vantrel::ui
