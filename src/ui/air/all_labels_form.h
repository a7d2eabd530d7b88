#pragma once
// "All Labels": the hazard labels a shipment, an all-packed-in-one package or
// an overpack needs, side by side in up to nine places, with one OK button.
// Each label shows its medium picture; a label without a picture shows its
// identifier.
//
// The air window opens it for the whole declaration ("View All Labels for
// Shipment"); the group menus open it for one package or overpack through
// ShowLabelSummary (or ShowAllLabels with a list of their own).

#include "core/air/label_summary.h"

#include <QDialog>
#include <QStringList>

namespace vantrel {
class Prompter;
}

namespace vantrel::air {
class AirReferenceLists;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::ui {

class HazardLabelView;

class AirLabelsSummaryWindow : public QDialog {
    Q_OBJECT

public:
    // Shows the first nine of the labels.
    AirLabelsSummaryWindow(const air::AirReferenceLists& iataDM, const QStringList& labels, QWidget* parent = nullptr);

    const QStringList& shownLabels() const { return m_shown; }
    // The places the window is sized to: 1, 2, 3, 6 or 9.
    int places() const { return m_places; }
    // How many labels show a picture.
    int picturesShown() const;

private:
    QStringList m_shown;
    int m_places = 0;
    QList<HazardLabelView*> m_rows;
};

// Shows the summary of these labels: nothing without labels (false); more
// than nine warn "Unable to display all the labels applicable to this
// shipment." (caption "Warning") through the prompter, then the first nine show.
bool ShowAllLabels(QWidget* parent, Prompter& prompter, const air::AirReferenceLists& iataDM, const QStringList& labels);

// The same for the stored lines of a declaration in scope: the whole
// declaration, the all-packed-in-one package `group` or the overpack `group`.
// DatabaseError when the lines cannot be read.
bool ShowLabelSummary(QWidget* parent, Prompter& prompter, const air::AirReferenceLists& iataDM,
                      const data::Connection& customer, int declarationID,
                      air::LabelScope scope = air::LabelScope::Declaration, int group = data::NoGroup);

} // namespace vantrel::ui
