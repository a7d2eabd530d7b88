// The signature of the air window: the signing panel, "Sig&n", and the
// signatory list of several signatories.

#include "core/air/air_declaration.h"
#include "ui/air/nullable_date_edit.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/data/field_binding.h"
#include "core/data/record_set.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel::ui {

namespace {

// A null value gives an invalid date. Otherwise the value is tried as a date, then as a date-time,
// then as ISO text cut to its first ten characters. Whatever fails all three stays invalid.
QDate dateOf(const QVariant& value)
{
    if (data::isNullValue(value))
        return {};
    QDate date = value.toDate();
    if (!date.isValid())
        date = value.toDateTime().date();
    if (!date.isValid())
        date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date;
}

} // namespace

QWidget* TShipDecIATA::buildSigningPanel()
{
    m_signingPanel = new QGroupBox(this);
    m_signingPanel->setObjectName(QStringLiteral("SigningPanel"));
    auto* form = new QGridLayout(m_signingPanel);
    auto* nameLabel = new QLabel(QStringLiteral("Name/Title of Signatory:"), m_signingPanel);
    form->addWidget(nameLabel, 0, 0);
    // The setting decides which control is built: an editable combo or a read-only line edit. Only
    // one of m_signatoryCombo and m_signatory is created, so later code tests each for null.
    if (m_declaration->settings().allowMultipleSignatories) {
        m_signatoryCombo = new QComboBox(m_signingPanel);
        m_signatoryCombo->setObjectName(QStringLiteral("SignatoryCombo"));
        m_signatoryCombo->setEditable(true);
        // Typed names are not added to the list by the combo itself. SignatoryBoxLeft adds them
        // through m_signatories.
        m_signatoryCombo->setInsertPolicy(QComboBox::NoInsert);
        m_signatoryCombo->addItems(m_signatories.items());
        // Both the combo and its line edit are filtered, so a focus-out from either reaches
        // eventFilter.
        m_signatoryCombo->installEventFilter(this);
        m_signatoryCombo->lineEdit()->installEventFilter(this);
        nameLabel->setBuddy(m_signatoryCombo);
        form->addWidget(m_signatoryCombo, 0, 1, 1, 3);
    } else {
        m_signatory = new QLineEdit(m_signingPanel);
        m_signatory->setObjectName(QStringLiteral("SignatoryEdit"));
        m_signatory->setReadOnly(true);
        nameLabel->setBuddy(m_signatory);
        form->addWidget(m_signatory, 0, 1, 1, 3);
    }
    auto* place = new QLineEdit(m_signingPanel);
    // The place is bound to the SignedAt column with a width of 50.
    bindLine(place, QStringLiteral("SignedAt"), 50);
    auto* placeLabel = new QLabel(QStringLiteral("Place:"), m_signingPanel);
    placeLabel->setBuddy(place);
    form->addWidget(placeLabel, 1, 0);
    form->addWidget(place, 1, 1, 1, 3);
    auto* date = new NullableDateEdit(m_signingPanel);
    date->setObjectName(QStringLiteral("SignedOnEdit"));
    auto* dateLabel = new QLabel(QStringLiteral("Date:"), m_signingPanel);
    dateLabel->setBuddy(date);
    form->addWidget(dateLabel, 2, 0);
    form->addWidget(date, 2, 1);
    m_signButton = new QPushButton(QStringLiteral("Sig&n"), m_signingPanel);
    m_signButton->setObjectName(QStringLiteral("SignButton"));
    connect(m_signButton, &QPushButton::clicked, this, &TShipDecIATA::SignClick);
    form->addWidget(m_signButton, 2, 3);
    form->setColumnStretch(1, 1);

    // The date box follows SignedOn; a typed date goes into the header.
    data::RecordSet& header = m_declaration->header();
    // With no header row the date box is disabled and blank. Otherwise it shows SignedOn.
    const auto showDate = [this, date] {
        const data::RecordSet& h = m_declaration->header();
        const bool available = h.isActive() && !h.isEmpty();
        date->setEnabled(available);
        date->setValue(available ? std::optional<QDate>(dateOf(h.value(QStringLiteral("SignedOn"))))
                                 : std::nullopt);
        // A stored value that gives no valid date is shown as empty.
        if (available && !dateOf(h.value(QStringLiteral("SignedOn"))).isValid())
            date->setValue(std::nullopt);
    };
    // Any reset, state change, row change or move of the header refreshes the date box.
    connect(&header, &data::RecordSet::rowsReset, date, showDate);
    connect(&header, &data::RecordSet::stateChanged, date, showDate);
    connect(&header, &data::RecordSet::rowChanged, date, showDate);
    connect(&header, &data::RecordSet::currentChanged, date, showDate);
    // A typed date is written to SignedOn, and a cleared box writes null. Nothing is written
    // without a header row.
    connect(date, &NullableDateEdit::valueEdited, this, [this, showDate](const std::optional<QDate>& value) {
        data::RecordSet& h = m_declaration->header();
        if (!h.isActive() || h.isEmpty())
            return;
        // If writing fails, the box is redrawn from the stored value.
        if (!guarded([&] {
                if (!h.isEditing())
                    h.edit();
                h.setValue(QStringLiteral("SignedOn"), value ? QVariant(*value) : QVariant());
            }))
            showDate();
    });
    showDate();
    // The whole panel is usable only by a user with the signer permission.
    m_signingPanel->setEnabled(currentUser().has(security::upIATA_Signer));
    return m_signingPanel;
}


// --- Signing ------------------------------------------------------------------------------------

void TShipDecIATA::SignClick()
{
    bool signedNow = false;
    // A failed Sign leaves signedNow false, and nothing is redisplayed.
    guarded([&] { signedNow = m_declaration->Sign(); });
    if (!signedNow)
        return;
    updateSignatoryDisplay();
    // Add reports a new name. The list is then rebuilt, and the display is set again because
    // clear() also empties the edit text.
    if (m_signatoryCombo && m_signatories.Add(m_declaration->SignatoryText())) {
        m_signatoryCombo->clear();
        m_signatoryCombo->addItems(m_signatories.items());
        updateSignatoryDisplay();
    }
}

void TShipDecIATA::updateSignatoryDisplay()
{
    // The shown text is kept so SignatoryBoxLeft can tell whether the user changed it.
    m_signatoryShown = m_declaration->SignatoryText();
    if (m_signatory)
        m_signatory->setText(m_signatoryShown);
    if (m_signatoryCombo)
        m_signatoryCombo->setEditText(m_signatoryShown);
}

void TShipDecIATA::SignatoryBoxLeft()
{
    if (!m_signatoryCombo)
        return;
    const QString text = m_signatoryCombo->currentText();
    const data::RecordSet& header = m_declaration->header();
    // Leaving the box with unchanged text, or with no header row, writes nothing.
    if (text == m_signatoryShown || !header.isActive() || header.isEmpty())
        return;
    // If the core rejects the text, the box goes back to the stored signatory.
    if (!guarded([&] { m_declaration->SetSignatoryText(text); })) {
        updateSignatoryDisplay();
        return;
    }
    if (m_signatories.Add(text)) {
        m_signatoryCombo->clear();
        m_signatoryCombo->addItems(m_signatories.items());
    }
    updateSignatoryDisplay();
}

bool TShipDecIATA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Opening the box's own list is no leaving of it.
        const bool toPopup = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
        // Focus moving between the combo and its own line edit leaves the combo focused, and is
        // not treated as leaving it.
        if (m_signatoryCombo && !toPopup && (watched == m_signatoryCombo || watched == m_signatoryCombo->lineEdit())
            && !m_signatoryCombo->hasFocus())
            SignatoryBoxLeft();
        // A recent-parties combo that loses focus drops its selection, back to index -1.
        for (const PartyControls& c : m_party)
            if (watched == c.recent && c.recent->currentIndex() >= 0)
                c.recent->setCurrentIndex(-1);
    }
    // Every event is still passed to the base class filter.
    return TBaseMDIChildForm::eventFilter(watched, event);
}


} // namespace vantrel::ui
