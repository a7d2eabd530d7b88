#include "ui/declaration/declaration_window.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/declaration.h"
#include "core/declaration/header_view.h"
#include "ui/companies/ship_con_form.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>

namespace vantrel::ui {

void connectDeclarationRecordSets(QObject* window, declaration::Declaration& declaration,
                                  const DeclarationWindowHooks& hooks)
{
    data::RecordSet& header = declaration.header();
    data::RecordSet& lines = declaration.lines();
    QObject::connect(&header, &data::RecordSet::stateChanged, window, [hooks] { hooks.updatePages(); });
    QObject::connect(&header, &data::RecordSet::rowsReset, window, [hooks] { hooks.updatePages(); });
    QObject::connect(&header, &data::RecordSet::stateChanged, window, [hooks](data::RecordState state) {
        // A header that is posted or cancelled locks the parties again.
        if (state == data::RecordState::Browse || state == data::RecordState::Inactive) {
            hooks.updatePartyButtons();
            if (hooks.headerSettled)
                hooks.headerSettled();
        }
    });
    QObject::connect(&header, &data::RecordSet::fieldChanged, window, [hooks](const QString& field) {
        if (field.endsWith(QLatin1String("Company"), Qt::CaseInsensitive))
            hooks.updatePartyButtons();
    });
    QObject::connect(&lines, &data::RecordSet::rowInserted, window, [hooks] { hooks.updatePages(); });
    QObject::connect(&lines, &data::RecordSet::rowRemoved, window, [hooks] { hooks.updatePages(); });
    QObject::connect(&lines, &data::RecordSet::rowsReset, window, [hooks] { hooks.updatePages(); });
    QObject::connect(&lines, &data::RecordSet::currentChanged, window, [hooks] { hooks.currentLineChanged(); });
}

DeclarationSearch declarationSearchOf(const QWidget& window, const QString& shippers, const QString& consignees,
                                      const QString& dangerousGoods)
{
    QWidget* focus = QApplication::focusWidget();
    const data::SearchTarget target = data::FindSearchTarget(focus);
    if (!target.enabled || !window.isAncestorOf(focus))
        return DeclarationSearch::None;
    if (target.caption == shippers)
        return DeclarationSearch::Shippers;
    if (target.caption == consignees)
        return DeclarationSearch::Consignees;
    if (target.caption == dangerousGoods)
        return DeclarationSearch::DangerousGoods;
    return DeclarationSearch::None;
}

void setTabQuietly(QTabWidget& tabs, bool& changing, int index)
{
    const bool wasChanging = changing;
    changing = true;
    tabs.setCurrentIndex(index);
    changing = wasChanging;
}

void showDeclarationError(Prompter& prompter, const QString& text)
{
    Message message;
    message.kind = MessageKind::Error;
    message.text = text;
    prompter.prompt(message);
}

void postPendingEdits(declaration::Declaration& declaration)
{
    for (data::RecordSet* set : {&declaration.header(), &declaration.lines()})
        if (set->isActive() && set->isEditing())
            set->post();
}

void disconnectDeclaration(declaration::Declaration* declaration, QObject* window, QObject* auditList)
{
    if (!declaration)
        return;
    declaration->disconnect(window);
    if (auditList)
        declaration->disconnect(auditList);
    declaration->header().disconnect(window);
    declaration->lines().disconnect(window);
}

void updateDeclarationSearchAction(const QWidget& window, QAction* action,
                                   const std::function<QString(const QString&)>& hint, bool searchEnabled)
{
    const QWidget* focus = QApplication::focusWidget();
    const data::SearchTarget target =
        focus && window.isAncestorOf(focus) ? data::FindSearchTarget(focus) : data::SearchTarget{};
    action->setText(target.enabled ? target.caption : QStringLiteral("Search..."));
    const QString text = hint(target.enabled ? target.caption : QString());
    action->setToolTip(text);
    action->setStatusTip(text);
    action->setEnabled(target.enabled && searchEnabled);
}

TShipConForm* openCompanyPicker(TBaseMDIChildForm& window, EntitySelectionOwner* owner,
                                const ChildFormContext& context, QPointer<TShipConForm>& picker,
                                companies::Party party, const data::RecordSet& header)
{
    if (picker)
        picker->close();
    auto* form = new TShipConForm(context, owner, &window);
    picker = form;
    form->SetOwnerForm(&window);
    window.SetOpenDialog(form);
    form->SetEntityType(party == companies::Party::Shipper ? 1 : 2);
    const declaration::HeaderView view(header);
    if (view.exists())
        form->LocateContact(party == companies::Party::Shipper ? view.shipperContactID() : view.consigneeContactID());
    QMdiArea* area = nullptr;
    for (QWidget* w = window.parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area)
        form->ShowIn(area);
    else
        form->show();
    return form;
}

} // namespace vantrel::ui
