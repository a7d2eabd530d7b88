// The menus and the tool bar of the main window, in the order users know them.

#include "ui/shell/about_box.h"
#include "ui/main/main_actions.h"
#include "ui/main/main_form.h"

#include "ui/declaration/declaration_window_modules.h"

#include <QAction>
#include <QIcon>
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
    static const QStringList items{
        QStringLiteral("ArrangeAllItem"),
    };
    return items;
}

} // namespace

bool MainWindow::isAvailable(const QString& itemName)
{
    return !itemsStillToCome().contains(itemName);
}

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

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setStatusTip(StatusHintOf(caption));
    return item;
}

void MainWindow::buildMenus()
{
    const MainActions& a = m_actions;
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    QMenu* create = m_fileMenu->addMenu(QStringLiteral("Create New Declaration"));
    for (const DeclarationWindowModule* module : declarationWindowModules())
        addItem(create, modeItemName("New", module->mode), module->menuCaption);
    addItem(create, "NewADRItem", QStringLiteral("&ADR"))->setVisible(false);
    QMenu* open = m_fileMenu->addMenu(QStringLiteral("Search/Open Existing Declaration"));
    for (const DeclarationWindowModule* module : declarationWindowModules())
        addItem(open, modeItemName("Open", module->mode), module->menuCaption);
    addItem(open, "OpenADRItem", QStringLiteral("&ADR"))->setVisible(false);
    m_fileMenu->addAction(a.CloneAction);
    addItem(m_fileMenu, "ViewShippersItem", QStringLiteral("View Shippers/Consignees"));
    addItem(m_fileMenu, "StartupFormItem", QStringLiteral("Va Rera Dazeziz..."));
    QAction* printSeparator = m_fileMenu->addSeparator();
    printSeparator->setObjectName(QStringLiteral("PrintSeparator"));
    m_fileMenu->addAction(a.PrintShipDecAction);

    QMenu* labels = m_fileMenu->addMenu(QStringLiteral("Print Shipping Labels"));
    labels->menuAction()->setObjectName(QStringLiteral("PrintShippingLabelsMenu"));
    QMenu* labelMaker = labels->addMenu(QStringLiteral("Label Maker"));
    addItem(labelMaker, "AutoPrintSeparatedItem", QStringLiteral("Auto-Print All Labels (Address && PSN Separated)"))
        ->setData(4);
    addItem(labelMaker, "AutoPrintCombinedItem", QStringLiteral("Auto-Print All Labels (Address && PSN Combined)"))
        ->setData(7);
    addItem(labelMaker, "ManualLabelsItem", QStringLiteral("Manual Print of Shipping Labels..."));
    addItem(labels, "SheetLabelsItem", QStringLiteral("Sheet Labels..."));

    QMenu* fedex = m_fileMenu->addMenu(QStringLiteral("Print FedEx Air Waybill"));
    fedex->menuAction()->setObjectName(QStringLiteral("PrintFedExMenu"));
    addItem(fedex, "FedExDomesticItem", QStringLiteral("Domestic"));
    addItem(fedex, "FedExInternationalItem", QStringLiteral("International"));
    addItem(fedex, "FedExDefaultsItem", QStringLiteral("Default Settings"))->setVisible(false);

    QMenu* supporting = m_fileMenu->addMenu(QStringLiteral("Print Supporting Documents"));
    supporting->menuAction()->setVisible(false);
    supporting->addAction(a.PrintERFAction);
    addItem(supporting, "ToxicSubstanceItem", QStringLiteral("Toxic Substance Control Act Declaration"));

    m_fileMenu->addSeparator();
    addItem(m_fileMenu, "ImportItem", QStringLiteral("Import..."));
    addItem(m_fileMenu, "ExportItem", QStringLiteral("Export..."));
    addItem(m_fileMenu, "ExportOneRecordItem", QStringLiteral("Export ONE Record..."));
    QMenu* preferences = m_fileMenu->addMenu(QStringLiteral("Preferences"));
    preferences->menuAction()->setObjectName(QStringLiteral("PreferencesMenu"));
    addItem(preferences, "DefaultSettingsItem", QStringLiteral("Default Settings"));
    for (const TransportModeFacts* mode : transportModes())
        addItem(preferences, mode->preferences.menuName + QStringLiteral("EmergencyInfoItem"),
                mode->preferences.menuName + QStringLiteral(" Emergency Info"));
    m_systemMenu = m_fileMenu->addMenu(QStringLiteral("System"));
    m_systemMenu->setObjectName(QStringLiteral("SystemMenu"));
    addItem(m_systemMenu, "UsersItem", QStringLiteral("Users"));
    addItem(m_systemMenu, "RolesItem", QStringLiteral("Roles"));
    addItem(m_systemMenu, "ChangePasswordItem", QStringLiteral("Change Password"));
    addItem(m_systemMenu, "ChangeContactInfoItem", QStringLiteral("Change Contact Info"));
    m_fileMenu->addSeparator();
    connect(addItem(m_fileMenu, "ExitItem", QStringLiteral("Exit")), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(a.EditUndoCmd);
    edit->addSeparator();
    edit->addActions({a.EditCutCmd, a.EditCopyCmd, a.EditPasteCmd});
    edit->addSeparator();
    edit->addActions({a.CancelAction, a.SaveAction, a.AddAction, a.EditAction, a.DeleteAction});
    addItem(edit, "DeleteDeclarationItem", QStringLiteral("Delete Shipper's Declaration..."));
    edit->addAction(a.RefreshDataAction);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    connect(addItem(window, "TileItem", QStringLiteral("&Tile")), &QAction::triggered, m_mdiArea,
            &QMdiArea::tileSubWindows);
    connect(addItem(window, "CascadeItem", QStringLiteral("&Cascade")), &QAction::triggered, m_mdiArea,
            &QMdiArea::cascadeSubWindows);
    addItem(window, "ArrangeAllItem", QStringLiteral("&Arrange All"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addItem(help, "HelpContentsItem", QStringLiteral("&Contents"));
    addItem(help, "HelpSearchItem", QStringLiteral("&Search for Help On..."));
    addItem(help, "HelpHowToItem", QStringLiteral("&How to Use Help"));
    help->addSeparator();
    connect(addItem(help, "AboutItem", QStringLiteral("&About...")), &QAction::triggered, this, [this] {
        AboutDialog about(this);
        about.exec();
    });

    connect(m_fileMenu, &QMenu::aboutToShow, this, &MainWindow::applyFileMenuGating);
    connect(m_systemMenu, &QMenu::aboutToShow, this, &MainWindow::applySystemMenuGating);
}

void MainWindow::buildToolBar()
{
    const MainActions& a = m_actions;
    m_toolBar = addToolBar(QStringLiteral("MainToolBar"));
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    // Icons from the platform's theme (freedesktop names), else the ones Qt
    // ships with its style; the caption stays beside the icon.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const std::pair<QAction*, std::pair<const char*, QStyle::StandardPixmap>> icons[] = {
        {a.NewAction, {"document-new", QStyle::SP_FileIcon}},
        {a.CloneAction, {"edit-copy", QStyle::SP_FileDialogDetailedView}},
        {a.AddAction, {"list-add", QStyle::SP_FileDialogNewFolder}},
        {a.CancelAction, {"edit-undo", QStyle::SP_DialogCancelButton}},
        {a.EditAction, {"document-edit", QStyle::SP_FileDialogContentsView}},
        {a.SaveAction, {"document-save", QStyle::SP_DialogSaveButton}},
        {a.RefreshDataAction, {"view-refresh", QStyle::SP_BrowserReload}},
        {a.PrintShipDecDefAction, {"document-print", QStyle::SP_FileDialogListView}},
        {a.SearchAction, {"edit-find", QStyle::SP_FileDialogContentsView}},
        {a.EditCutCmd, {"edit-cut", QStyle::SP_DialogDiscardButton}},
        {a.EditCopyCmd, {"edit-copy", QStyle::SP_FileLinkIcon}},
        {a.EditPasteCmd, {"edit-paste", QStyle::SP_DialogApplyButton}},
        {a.EditUndoCmd, {"edit-undo", QStyle::SP_ArrowBack}},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(QIcon::fromTheme(QLatin1String(icon.first), style()->standardIcon(icon.second)));
    // Short captions on the buttons (the menus keep the full ones, the hints
    // name the command in full), so that every button shows at the window's
    // size on a smaller screen instead of behind the tool bar's overflow arrow.
    const auto shortCaption = [](QAction* action, const QString& caption) {
        const QString hint = action->toolTip();
        action->setIconText(caption);
        action->setToolTip(hint);
    };
    shortCaption(a.CloneAction, QStringLiteral("Clone"));
    shortCaption(a.PrintShipDecDefAction, QStringLiteral("Print"));
    m_toolBar->addActions({a.NewAction, a.CloneAction});
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.AddAction, a.CancelAction, a.EditAction, a.SaveAction});
    if (QAction* deleteDeclaration = menuItem(QStringLiteral("DeleteDeclarationItem"))) {
        deleteDeclaration->setToolTip(QStringLiteral("Delete the current shipper's declaration from the database"));
        deleteDeclaration->setStatusTip(deleteDeclaration->toolTip());
        deleteDeclaration->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"), style()->standardIcon(QStyle::SP_TrashIcon)));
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
    addItem(labelPopup, "Print4Item", QStringLiteral("Print All 4\" Labels"))->setData(4);
    addItem(labelPopup, "Print7Item", QStringLiteral("Print All 7\" Labels"))->setData(7);
    addItem(labelPopup, "CustomizeLabelsItem", QStringLiteral("Customize Label Maker Labels"));
    addItem(labelPopup, "CreateSheetLabelsItem", QStringLiteral("Create Sheet Labels..."));
    m_printLabelsButton = new QToolButton(m_toolBar);
    m_printLabelsButton->setObjectName(QStringLiteral("PrintLabelsButton"));
    m_printLabelsButton->setText(QStringLiteral("4\" Labels"));
    m_printLabelsButton->setMenu(labelPopup);
    m_printLabelsButton->setPopupMode(QToolButton::InstantPopup);
    const QIcon labelIcon = QIcon::fromTheme(QStringLiteral("printer"), style()->standardIcon(QStyle::SP_FileDialogListView));
    const QString labelHint = QStringLiteral("Print the label-maker labels of the current declaration");
    m_printLabelsButton->setIcon(labelIcon);
    m_printLabelsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_printLabelsButton->setToolTip(labelHint);
    m_printLabelsButton->setStatusTip(labelHint);
    QAction* labelsAction = m_toolBar->addWidget(m_printLabelsButton);
    labelsAction->setObjectName(QStringLiteral("PrintLabelsButtonAction"));
    labelsAction->setIcon(labelIcon);
    labelsAction->setStatusTip(labelHint);
    hideItemsStillToCome();
}

} // namespace vantrel::ui
