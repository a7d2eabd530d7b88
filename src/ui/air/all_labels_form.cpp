/*
 * Builds the "All Labels" dialog. The label-summary rules choose which labels are shown and how
 * many places the dialog is sized for. The labels are laid out three to a HazardLabelView row.
 * ShowAllLabels warns through the prompter when the summary rules give a warning, then shows the
 * dialog modally. ShowLabelSummary first reads the label list of a stored declaration and passes
 * it on to ShowAllLabels.
 */
#include "ui/air/all_labels_form.h"

#include "ui/air/hazard_label_view.h"
#include "core/air/iata_dm.h"
#include "core/base/prompter.h"
#include "ui/shell/window_fit.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

namespace {

// One place: a medium label picture with its identifier beneath.
constexpr int kPictureSize = 120;
// Each place is the picture plus margins; the height also leaves room for the identifier caption
// beneath it.
constexpr int kPlaceWidth = kPictureSize + 24;
constexpr int kPlaceHeight = kPictureSize + 44;
constexpr int kPlacesPerRow = 3;

} // namespace

AirLabelsSummaryWindow::AirLabelsSummaryWindow(const air::AirReferenceLists& iataDM, const QStringList& labels, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_shown(air::ShownSummaryLabels(labels)),
      m_places(air::SummaryPlaces(int(m_shown.size())))
{
    setWindowTitle(QStringLiteral("All Labels"));
    auto* layout = new QVBoxLayout(this);
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        // A new row starts at indices 0, 3, 6 and so on; five labels give one row of three and one
        // row of two.
        if (i % kPlacesPerRow == 0) {
            auto* row = new HazardLabelView(this);
            row->setObjectName(QStringLiteral("LabelRow%1").arg(m_rows.size() + 1));
            m_rows << row;
            layout->addWidget(row);
        }
        const QString& identifier = m_shown.at(i);
        // Each label goes to the newest row, which the test above has already created when i is 0.
        m_rows.back()->addLabel(identifier, iataDM.hazardLabel(identifier), true, kPictureSize);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // Sized to its places: one row of one to three, two rows of three, or three.
    const int columns = std::min(std::max(m_places, 1), kPlacesPerRow);
    // Integer division: 6 places give 2 rows and 9 give 3; 0 or 2 places still give 1 row.
    const int rows = std::max(1, m_places / columns);
    const int width = columns * kPlaceWidth + 24;
    const int height = rows * kPlaceHeight + buttons->sizeHint().height() + 32;
    setMinimumSize(width, height);
    resizeToFit(this, QSize(width, height));
}

// Adds up the per-row counts, so a label whose picture is unknown or fails to render is not
// counted.
int AirLabelsSummaryWindow::picturesShown() const
{
    int pictures = 0;
    for (const HazardLabelView* row : m_rows)
        pictures += row->picturesShown();
    return pictures;
}

bool ShowAllLabels(QWidget* parent, Prompter& prompter, const air::AirReferenceLists& iataDM, const QStringList& labels)
{
    // An empty list shows no warning and no dialog.
    if (labels.isEmpty())
        return false;
    if (const std::optional<Message> warning = air::SummaryWarning(labels))
        prompter.prompt(*warning);
    AirLabelsSummaryWindow form(iataDM, labels, parent);
    form.exec();
    return true;
}

bool ShowLabelSummary(QWidget* parent, Prompter& prompter, const air::AirReferenceLists& iataDM,
                      const data::Connection& customer, int declarationID, air::LabelScope scope, int group)
{
    // A declaration id that is not positive reads nothing and returns false without showing a
    // dialog.
    if (declarationID <= 0)
        return false;
    return ShowAllLabels(parent, prompter, iataDM, air::SummaryLabels(customer, declarationID, scope, group));
}

} // namespace vantrel::ui
