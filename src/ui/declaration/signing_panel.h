#pragma once
// The signing panel of a declaration window: the signatory (read-only, or a
// list of several signatories to choose from or type into), the place and
// date of signing bound to the header, and "Sig&n", which signs with the
// logged-on user's signature. Enabled for the kind's signers only. Where the
// installation locks signed declarations, "&Unsign" takes the signature back
// from a signed one (so that it can be changed again).

#include "core/declaration/signatory_list.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {
class Prompter;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::ui {

class NullableDateEdit;

class SigningPanel : public QGroupBox {
    Q_OBJECT

public:
    // With multipleSignatories the signatory is a list of the given
    // signatories that the user may type into.
    SigningPanel(declaration::Declaration& declaration, bool multipleSignatories,
                 declaration::SignatoryList signatories, Prompter& prompter, QWidget* parent = nullptr);

    // "Sig&n": signs and shows the signatory; a new signatory joins the list.
    void SignClick();
    // "&Unsign": takes the signature off the stored declaration.
    void UnsignClick();
    // Leaving the signatories box after typing in it.
    void SignatoryBoxLeft();
    // Shows the header's signatory again (after it was opened or posted).
    void showSignatory();

    // For a mode that signs with the name and the date only: no place, the
    // date shown but not typed, the signatory without a title.
    void signWithNameAndDateOnly();
    // "Sig&n" runs the step (which signs with SignClick) in place of SignClick.
    void setSignStep(std::function<void()> step) { m_signStep = std::move(step); }
    // A caption above its field, both the panel's whole width, under the rest.
    void addWideRow(QLabel* caption, QWidget* field);

    const declaration::SignatoryList& signatories() const { return m_signatories; }
    QLineEdit* signatoryBox() const { return m_signatory; }
    QComboBox* signatoryCombo() const { return m_signatoryCombo; }
    QPushButton* signButton() const { return m_signButton; }
    // Null unless the installation locks signed declarations.
    QPushButton* unsignButton() const { return m_unsignButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offerSignatory(const QString& text);
    // "&Unsign" is enabled while the stored declaration is signed.
    void updateUnsign();

    declaration::Declaration& m_declaration;
    Prompter& m_prompter;
    declaration::SignatoryList m_signatories;
    QLineEdit* m_signatory = nullptr;
    QComboBox* m_signatoryCombo = nullptr;
    QPushButton* m_signButton = nullptr;
    QPushButton* m_unsignButton = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_place = nullptr;
    QLabel* m_placeLabel = nullptr;
    NullableDateEdit* m_date = nullptr;
    QLabel* m_dateLabel = nullptr;
    std::function<void()> m_signStep;
    bool m_nameOnly = false;
    QString m_shown;
};

} // namespace vantrel::ui
