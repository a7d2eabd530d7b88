/*
 * Builds the signing group box of a declaration window and keeps it in step with the declaration's
 * header record set. The constructor lays out a grid with three rows. The first holds the
 * signatory, either a read-only line edit or an editable combo. The second holds the place, bound
 * to SignedAt. The third holds a nullable date box tied to SignedOn by signal handlers, plus
 * "Sig&n" and, when signed declarations are locked, "&Unsign". Sign, unsign and signatory edits
 * run through runGuarded, and each success ends in showSignatory. showSignatory writes the
 * header's signatory into the box and records it in m_shown. The event filter calls
 * SignatoryBoxLeft when focus leaves the combo, and that method compares the combo text with
 * m_shown to decide whether anything was typed.
 */
#include "ui/declaration/signing_panel.h"

#include "core/security/access.h"

#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"
#include "ui/data/field_binding.h"
#include "ui/declaration/header_width.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/shell/error_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel::ui {

using declaration::HeaderColumn::SignedAt;
using declaration::HeaderColumn::SignedOn;

// All child widgets are parented to the panel. m_signatories is moved in by the initializer list
// before the body fills the combo from it.
SigningPanel::SigningPanel(declaration::Declaration& declaration, bool multipleSignatories,
                           declaration::SignatoryList signatories, Prompter& prompter, QWidget* parent)
    : QGroupBox(parent), m_declaration(declaration), m_prompter(prompter), m_signatories(std::move(signatories))
{
    setObjectName(QStringLiteral("SigningPanel"));
    auto* form = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("Name/Title of Signatory:"), this);
    m_nameLabel = nameLabel;
    form->addWidget(nameLabel, 0, 0);
    if (multipleSignatories) {
        m_signatoryCombo = new QComboBox(this);
        m_signatoryCombo->setObjectName(QStringLiteral("SignatoryCombo"));
        // Editable with NoInsert, so pressing Enter does not add typed text to the list. A name
        // joins the list only through offerSignatory, after the declaration has accepted it.
        m_signatoryCombo->setEditable(true);
        m_signatoryCombo->setInsertPolicy(QComboBox::NoInsert);
        m_signatoryCombo->addItems(m_signatories.items());
        // The filter goes on both the combo and its line edit, because the focus-out arrives at
        // whichever of them held focus, and eventFilter accepts either one.
        m_signatoryCombo->installEventFilter(this);
        m_signatoryCombo->lineEdit()->installEventFilter(this);
        nameLabel->setBuddy(m_signatoryCombo);
        form->addWidget(m_signatoryCombo, 0, 1, 1, 3);
    } else {
        m_signatory = new QLineEdit(this);
        m_signatory->setObjectName(QStringLiteral("SignatoryEdit"));
        m_signatory->setReadOnly(true);
        nameLabel->setBuddy(m_signatory);
        form->addWidget(m_signatory, 0, 1, 1, 3);
    }
    auto* place = new QLineEdit(this);
    place->setObjectName(SignedAt + QStringLiteral("Edit"));
    limitToHeaderColumn(place, m_declaration.kind(), SignedAt);
    // Errors from writing the place back to the header are shown through the prompter rather than
    // thrown.
    connect(new FieldBinding(m_declaration.header(), SignedAt, place), &FieldBinding::errorOccurred, this,
            [this](const QString& text) { showErrorText(m_prompter, text); });
    auto* placeLabel = new QLabel(QStringLiteral("Place:"), this);
    placeLabel->setBuddy(place);
    m_place = place;
    m_placeLabel = placeLabel;
    form->addWidget(placeLabel, 1, 0);
    form->addWidget(place, 1, 1, 1, 3);
    auto* date = new NullableDateEdit(this);
    date->setObjectName(SignedOn + QStringLiteral("Edit"));
    auto* dateLabel = new QLabel(QStringLiteral("Date:"), this);
    dateLabel->setBuddy(date);
    m_date = date;
    m_dateLabel = dateLabel;
    form->addWidget(dateLabel, 2, 0);
    form->addWidget(date, 2, 1);
    m_signButton = new QPushButton(QStringLiteral("Sig&n"), this);
    m_signButton->setObjectName(QStringLiteral("SignButton"));
    // A step set with setSignStep replaces SignClick entirely, so the step itself must call
    // SignClick to sign.
    connect(m_signButton, &QPushButton::clicked, this, [this] {
        if (m_signStep)
            m_signStep();
        else
            SignClick();
    });
    form->addWidget(m_signButton, 2, 3);
    // Without this setting m_unsignButton stays null and updateUnsign returns at once. With it,
    // headerReloaded and signed_ keep the button's enabled state current.
    if (m_declaration.declarationSettings().lockSignedDeclarations) {
        m_unsignButton = new QPushButton(QStringLiteral("&Unsign"), this);
        m_unsignButton->setObjectName(QStringLiteral("UnsignButton"));
        connect(m_unsignButton, &QPushButton::clicked, this, &SigningPanel::UnsignClick);
        form->addWidget(m_unsignButton, 2, 2);
        connect(&m_declaration, &declaration::Declaration::headerReloaded, this, &SigningPanel::updateUnsign);
        connect(&m_declaration, &declaration::Declaration::signed_, this, &SigningPanel::updateUnsign);
    }
    // The signatory and place span columns 1–3 and the date fills column 1, so extra width goes to
    // the fields rather than to the buttons in columns 2 and 3.
    form->setColumnStretch(1, 1);

    // The date box follows SignedOn; a typed date goes into the header.
    data::RecordSet& header = m_declaration.header();
    // With no open header or no row, the box is disabled and empty. Otherwise it shows SignedOn,
    // and a value whose date is invalid, such as a null, is shown as empty rather than as a bad
    // date.
    const auto showDate = [this, date] {
        const data::RecordSet& h = m_declaration.header();
        const bool available = h.isActive() && !h.isEmpty();
        date->setEnabled(available);
        date->setValue(available ? std::optional<QDate>(declaration::dateOfValue(h.value(SignedOn))) : std::nullopt);
        if (available && !declaration::dateOfValue(h.value(SignedOn)).isValid())
            date->setValue(std::nullopt);
    };
    // Together these four signals cover reloading, opening or closing, editing and moving to
    // another row, so the box always shows the current row.
    connect(&header, &data::RecordSet::rowsReset, date, showDate);
    connect(&header, &data::RecordSet::stateChanged, date, showDate);
    connect(&header, &data::RecordSet::rowChanged, date, showDate);
    connect(&header, &data::RecordSet::currentChanged, date, showDate);
    // Typing into the box writes nothing when there is no current row. Otherwise the header is put
    // into edit mode if needed, and nullopt stores a null value. When the guarded write fails,
    // showDate redraws the box from the header, which undoes the typed date.
    connect(date, &NullableDateEdit::valueEdited, this, [this, showDate](const std::optional<QDate>& value) {
        data::RecordSet& h = m_declaration.header();
        if (!h.isActive() || h.isEmpty())
            return;
        if (!runGuarded(m_prompter, [&] {
                if (!h.isEditing())
                    h.edit();
                h.setValue(SignedOn, value ? QVariant(*value) : QVariant());
            }))
            showDate();
    });
    // The initial sync runs before the permission check, so the box and the Unsign button already
    // show the right state if the panel starts disabled.
    showDate();
    updateUnsign();
    // Disabling the group box also disables every child, so users without SignDeclarations for
    // this kind's mode can read the panel but not use it.
    setEnabled(security::allows(m_declaration.user().Permissions, security::Operation::SignDeclarations,
                                m_declaration.kind().mode));
}

// This acts only in combo mode, and the list is rebuilt only when Add reports a change. Rebuilding
// alters the combo's edit text, so callers follow it with showSignatory.
void SigningPanel::offerSignatory(const QString& text)
{
    if (m_signatoryCombo && m_signatories.Add(text)) {
        m_signatoryCombo->clear();
        m_signatoryCombo->addItems(m_signatories.items());
    }
}

// If Sign fails or returns false, nothing on the panel changes. The second showSignatory restores
// the edit text that rebuilding the list in offerSignatory replaced.
void SigningPanel::SignClick()
{
    bool signedNow = false;
    runGuarded(m_prompter, [&] { signedNow = m_declaration.Sign(); });
    if (!signedNow)
        return;
    showSignatory();
    offerSignatory(m_declaration.SignatoryText());
    showSignatory();
}

void SigningPanel::UnsignClick()
{
    bool unsignedNow = false;
    runGuarded(m_prompter, [&] { unsignedNow = m_declaration.Unsign(); });
    if (unsignedNow)
        showSignatory();
    // This runs whether or not the unsign succeeded, so the button follows the stored state either
    // way.
    updateUnsign();
}

void SigningPanel::updateUnsign()
{
    if (!m_unsignButton)
        return;
    bool signedNow = false;
    // If IsSigned fails under the guard, signedNow stays false and the button is disabled.
    runGuarded(m_prompter, [&] { signedNow = m_declaration.IsSigned(); });
    m_unsignButton->setEnabled(signedNow);
}

void SigningPanel::signWithNameAndDateOnly()
{
    // Setting m_nameOnly makes showSignatory read the raw Signatory column instead of
    // SignatoryText. The date becomes display-only and the place is hidden.
    m_nameOnly = true;
    m_place->hide();
    m_placeLabel->hide();
    m_date->setReadOnly(true);
    m_dateLabel->setText(QStringLiteral("Date Signed:"));
    m_nameLabel->setText(QStringLiteral("Name of Signatory:"));
    showSignatory();
}

void SigningPanel::addWideRow(QLabel* caption, QWidget* field)
{
    // The cast relies on the layout being the QGridLayout the constructor made. After the
    // constructor, rows 0–2 are used and rowCount is 3, so the caption goes to row 3 and the field
    // to row 4.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0, 1, 4);
    grid->addWidget(field, row + 1, 0, 1, 4);
}

void SigningPanel::showSignatory()
{
    const data::RecordSet& header = m_declaration.header();
    // In name-only mode the text is empty when the header has no current row. m_shown keeps what
    // was displayed so SignatoryBoxLeft can tell an edit from an unchanged box.
    if (m_nameOnly)
        m_shown = header.isActive() && !header.isEmpty()
                      ? header.value(declaration::HeaderColumn::Signatory).toString()
                      : QString();
    else
        m_shown = m_declaration.SignatoryText();
    if (m_signatory)
        m_signatory->setText(m_shown);
    if (m_signatoryCombo)
        m_signatoryCombo->setEditText(m_shown);
}

void SigningPanel::SignatoryBoxLeft()
{
    if (!m_signatoryCombo)
        return;
    const QString text = m_signatoryCombo->currentText();
    const data::RecordSet& header = m_declaration.header();
    // Nothing is written when the text still equals what was last shown, or when there is no row
    // to hold it.
    if (text == m_shown || !header.isActive() || header.isEmpty())
        return;
    // On failure the box goes back to the stored signatory. On success the typed name joins the
    // list, and the text is shown again after the rebuild.
    if (!runGuarded(m_prompter, [&] { m_declaration.SetSignatoryText(text); })) {
        showSignatory();
        return;
    }
    offerSignatory(text);
    showSignatory();
}

bool SigningPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Focus passing from the line edit to the combo itself leaves the combo with focus, so the
    // hasFocus check skips it. The event is then always passed on to the base filter, never
    // consumed.
    if (event->type() == QEvent::FocusOut && m_signatoryCombo) {
        // Opening the box's own list is no leaving of it.
        const bool toPopup = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
        if (!toPopup && (watched == m_signatoryCombo || watched == m_signatoryCombo->lineEdit())
            && !m_signatoryCombo->hasFocus())
            SignatoryBoxLeft();
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vantrel::ui
