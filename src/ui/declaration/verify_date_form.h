#pragma once
// "Verify Signing Date": before printing, when the declaration's signing date
// is not today, the user chooses which date prints. Two read-only boxes show
// today's date and the declaration's; the check boxes "Use today's date."
// (ticked at start) and "Use date from dec." always hold opposite values.
// "OK" takes the choice, "Cancel Printing" stops the printing.

#include "core/declaration/signing_date_check.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantrel::ui {

class SigningDateDialog : public QDialog {
    Q_OBJECT

public:
    SigningDateDialog(const QDate& today, const QDate& declarationDate, QWidget* parent = nullptr);

    // The choice as the dialog stands: the ticked box, or CancelPrinting when
    // it was not closed with OK.
    declaration::SigningDateChoice Choice() const;

    QLineEdit* TodaysDate() const { return m_today; }
    QLineEdit* ShipDecDate() const { return m_decDate; }
    QCheckBox* UseTodayCheck() const { return m_useToday; }
    QCheckBox* UseDecDateCheck() const { return m_useDecDate; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The printing's entry: beeps, shows the dialog and returns the choice.
    static declaration::SigningDateChoice Ask(QWidget* parent, const QDate& today, const QDate& declarationDate,
                                      bool beep = true);

private:
    QLineEdit* m_today;
    QLineEdit* m_decDate;
    QCheckBox* m_useToday;
    QCheckBox* m_useDecDate;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace vantrel::ui
