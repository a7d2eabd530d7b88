/*
 * A modal dialog asks for an overpack's total net quantity and its unit. Changes to the quantity
 * text or the unit selection call updateControls. updateControls enables OK only while
 * NetQuantityOf accepts the typed text together with the chosen unit. The OK handler checks
 * netQuantity() again before it accepts, so an accepted dialog always has a value to return.
 */
#include "ui/air/net_qty_form.h"

#include "core/air/group_dialog_rules.h"
#include "ui/shell/window_fit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

NetQuantityDialog::NetQuantityDialog(const QStringList& units, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Overpack Net Quantity"));
    auto* text = new QLabel(QStringLiteral("Since this overpack contains dangerous goods whose quantity and type of "
                                           "packing is specified via manual entry, there is no way to calculate "
                                           "\"Total net quantity\".  This must be specified manually."),
                            this);
    text->setWordWrap(true);
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("QuantityEdit"));
    m_quantity->setMaximumWidth(120);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("UnitCombo"));
    m_unit->addItems(units);
    // No unit is selected at the start, so netQuantity sees an empty unit until the user picks
    // one.
    m_unit->setCurrentIndex(-1);
    auto* quantityLabel = new QLabel(QStringLiteral("Enter Net &Quantiy for the Overpack:"), this);
    quantityLabel->setBuddy(m_quantity);
    auto* unitLabel = new QLabel(QStringLiteral("Specify Unit of Measure:"), this);
    unitLabel->setBuddy(m_unit);
    auto* boxes = new QFormLayout;
    boxes->addRow(quantityLabel, m_quantity);
    boxes->addRow(unitLabel, m_unit);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // The dialog accepts only if netQuantity() has a value at the moment of the click.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (netQuantity())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_quantity, &QLineEdit::textChanged, this, &NetQuantityDialog::updateControls);
    // Choosing a different unit re-checks OK in the same way that editing the quantity does.
    connect(m_unit, &QComboBox::currentIndexChanged, this, &NetQuantityDialog::updateControls);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_quantity->setFocus();
    // Sets OK's starting enabled state from the empty boxes before the dialog is shown.
    updateControls();
    resizeToFit(this, QSize(420, sizeHint().height()));
}

std::optional<air::NetQuantity> NetQuantityDialog::netQuantity() const
{
    // The quantity box has no validator, so parsing its text is left entirely to NetQuantityOf. A
    // combo index of -1 passes an empty unit.
    return air::NetQuantityOf(m_quantity->text(), m_unit->currentIndex() < 0 ? QString() : m_unit->currentText());
}

void NetQuantityDialog::updateControls()
{
    m_ok->setEnabled(netQuantity().has_value());
}

} // namespace vantrel::ui
