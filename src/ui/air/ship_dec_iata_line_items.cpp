// The hazard labels of the current air goods line, and the lines grid's
// pop-up items: the technical name and the additional PSN details.

#include "air/air_declaration.h"
#include "air/hazard_label_view.h"
#include "air/iata_dm.h"
#include "air/new_line_fields.h"
#include "air/ship_dec_iata.h"
#include "data/record_set.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace vantrel::ui {

using air::TransportType;

// --- Hazard labels -----------------------------------------------------------------------------------

void TShipDecIATA::rebuildLabelMap()
{
    const data::RecordSet& lines = m_declaration->lines();
    std::vector<int> goods;
    if (lines.isActive())
        for (int row = 0; row < lines.recordCount(); ++row) {
            const int id = lines.valueAt(row, QStringLiteral("DGRegID")).toInt();
            if (id > 0 && std::find(goods.begin(), goods.end(), id) == goods.end())
                goods.push_back(id);
        }
    m_labelsOfGoods.clear();
    if (!goods.empty())
        guarded([&] { m_labelsOfGoods = air::HazardLabelsOfGoods(m_reference, goods); });
}

void TShipDecIATA::refreshHazardLabels()
{
    while (m_labelTabs->count() > 0) {
        QWidget* tab = m_labelTabs->widget(0);
        m_labelTabs->removeTab(0);
        delete tab;
    }
    const data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    const auto found = m_labelsOfGoods.find(lines.value(QStringLiteral("DGRegID")).toInt());
    const QStringList identifiers = found == m_labelsOfGoods.end() ? QStringList() : found->second;
    const air::HazardLabelTabs plan =
        air::PlanHazardLabelTabs(identifiers, m_shownType == TransportType::CargoOnly);
    const auto addTab = [this](const QString& caption, const QStringList& labels, bool medium) {
        auto* view = new HazardLabelView(m_labelTabs);
        for (const QString& identifier : labels)
            view->addLabel(identifier, m_iataDM.hazardLabel(identifier), medium, medium ? 110 : 80);
        m_labelTabs->addTab(view, caption);
    };
    if (plan.labels.isEmpty())
        return;
    addTab(plan.firstOverview, plan.firstLabels, false);
    if (!plan.secondOverview.isEmpty())
        addTab(plan.secondOverview, plan.lastLabels, false);
    for (const QString& identifier : plan.labels)
        addTab(identifier, {identifier}, true);
}

// --- The line pop-up ----------------------------------------------------------------------------------

void TShipDecIATA::contextMenuEvent(QContextMenuEvent* event)
{
    const data::RecordSet& lines = m_declaration->lines();
    const bool onLines = m_page == air::AirPage::DgDetails && m_linesGrid->isVisible()
                         && m_linesGrid->rect().contains(m_linesGrid->mapFromGlobal(event->globalPos()));
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    for (QAction* item : m_linePopupItems)
        item->setVisible(onLines);
    m_technicalNameAction->setEnabled(hasLine && !lines.value(QStringLiteral("TechnicalName")).toString().trimmed().isEmpty());
    m_userDetailAction->setEnabled(hasLine);
    m_editQuantityAction->setEnabled(false);
    TBaseMDIChildForm::contextMenuEvent(event);
}

std::optional<QString> TShipDecIATA::askTechnicalName(const QString& proposed)
{
    // The column holds 250 characters, two of which the answer may put in front.
    return m_askText(QStringLiteral("Technical Name"), QStringLiteral("Technical name of the N.O.S. entry:"),
                     proposed);
}

void TShipDecIATA::EditTechnicalName()
{
    data::RecordSet& lines = m_declaration->lines();
    if (m_page != air::AirPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = lines.value(QStringLiteral("TechnicalName")).toString();
    if (old.trimmed().isEmpty())
        return;
    const QString answer = air::TechnicalNameAnswer(old, askTechnicalName(old));
    if (answer == old)
        return;
    guarded([&] {
        if (!lines.isEditing())
            lines.edit();
        lines.setValue(QStringLiteral("TechnicalName"), answer.isEmpty() ? QVariant() : QVariant(answer.left(250)));
        lines.post();
    });
}

void TShipDecIATA::EditUserDetail()
{
    data::RecordSet& lines = m_declaration->lines();
    if (m_page != air::AirPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = lines.value(QStringLiteral("UserDetail")).toString();
    const QString answer = air::UserDetailAnswer(
        old, m_askText(QStringLiteral("Additional PSN Details"), QStringLiteral("Additional PSN details:"), old.left(100)));
    if (answer == old)
        return;
    guarded([&] {
        if (!lines.isEditing())
            lines.edit();
        // The column holds 100 characters.
        lines.setValue(QStringLiteral("UserDetail"), answer.isEmpty() ? QVariant() : QVariant(answer.left(100)));
        lines.post();
    });
}


} // namespace vantrel::ui
