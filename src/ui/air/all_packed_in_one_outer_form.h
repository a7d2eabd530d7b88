#pragma once
// "All-Packed-In-One Outer Packaging": the outer packaging of an
// all-packed-in-one being closed, chosen from the packagings every line
// allows (or typed when none is offered), and the number of such packages.

#include "core/air/group_dialogs.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrel::ui {

class AllPackedInOneOuterDialog : public QDialog {
    Q_OBJECT

public:
    // offered: the outer packagings to choose from; empty gives a free text box.
    explicit AllPackedInOneOuterDialog(const QStringList& offered, QWidget* parent = nullptr);

    // The choice as the boxes hold it; nothing while OK is disabled.
    std::optional<air::OuterPackagingChoice> choice() const;

    // The fixed-choice list (null when none is offered) or the free text box (null when a list is offered).
    QComboBox* OuterCombo() const { return m_outerCombo; }
    QLineEdit* OuterEdit() const { return m_outerEdit; }
    QCheckBox* MultipleCheck() const { return m_multiple; }
    QLineEdit* HowManyEdit() const { return m_howMany; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QString outerPackaging() const;
    void updateControls();

    QComboBox* m_outerCombo = nullptr;
    QLineEdit* m_outerEdit = nullptr;
    QCheckBox* m_multiple = nullptr;
    QLineEdit* m_howMany = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vantrel::ui
