#pragma once
// "Verify Totals on CFR Shipper's Declaration": the package and gross
// weight totals deduced from the lines of a road declaration, shown before
// it prints so that the clerk can correct them.

#include "core/printing/print_dialogs.h"

#include <QDialog>

class QLineEdit;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class RoadTotalsDialog : public QDialog {
    Q_OBJECT

public:
    // check: the road run's rule on typed totals; prompter: where a total the
    // check refuses is refused (none, or no check: OK takes any text).
    RoadTotalsDialog(const printing::TotalsTexts& computed, printing::TotalsCheck check, Prompter* prompter,
                   QWidget* parent = nullptr);

    // The totals as the boxes hold them now.
    printing::TotalsTexts totals() const;
    QLineEdit* packagesEdit() const { return m_packages; }
    QLineEdit* weightEdit() const { return m_weight; }

    // OK with a total the check refuses ("-5", "nan") says why and keeps the
    // dialog open.
    void accept() override;

    // OK gives the edited texts, Cancel the computed ones.
    static printing::TotalsTexts Ask(QWidget* parent, const printing::TotalsTexts& computed,
                                     const printing::TotalsCheck& check, Prompter& prompter);

private:
    printing::TotalsCheck m_check;
    Prompter* m_prompter;
    QLineEdit* m_packages;
    QLineEdit* m_weight;
};

} // namespace vantrel::ui
