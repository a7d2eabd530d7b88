#pragma once
// "Proper Shipping Name": the name a goods line prints (any mode), chosen
// from the names its table text offers or typed from its words. The table
// text stays in view above the choice.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace vantrel::ui {

class PsnChoiceDialog : public QDialog {
    Q_OBJECT

public:
    // `maxLength`: the characters the line's name column takes.
    PsnChoiceDialog(const QString& tableText, const QStringList& proposals, int maxLength = kDefaultMaxLength,
                    QWidget* parent = nullptr);

    // Shows the dialog; the name for OK (trimmed), nullopt for Cancel.
    static std::optional<QString> Ask(QWidget* parent, const QString& tableText, const QStringList& proposals,
                                      int maxLength = kDefaultMaxLength);

    // The PSN column of every mode's lines.
    static constexpr int kDefaultMaxLength = 750;

    // The name in the box, trimmed.
    QString name() const;

    QLabel* tableTextLabel() const { return m_tableText; }
    QComboBox* nameCombo() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void updateControls();

    QLabel* m_tableText = nullptr;
    QComboBox* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vantrel::ui
