/*
 * Implements the signing-date dialog. The constructor creates every child widget in the
 * initializer list, parented to the dialog, so the accessors are valid as soon as it returns.
 * Choice turns the dialog's result and the today box into a SigningDateChoice. Ask optionally
 * beeps, runs the dialog modally and returns that choice.
 */
#include "ui/declaration/verify_date_form.h"
#include "ui/shell/window_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

// CustomizeWindowHint with only WindowTitleHint shows a title bar without the default title-bar
// buttons.
SigningDateDialog::SigningDateDialog(const QDate& today, const QDate& declarationDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_today(new QLineEdit(declaration::VerifyDateText(today), this)),
      m_decDate(new QLineEdit(declaration::VerifyDateText(declarationDate), this)),
      m_useToday(new QCheckBox(declaration::kUseTodaysDate, this)),
      m_useDecDate(new QCheckBox(declaration::kUseDecDate, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(declaration::kCancelPrinting, this))
{
    setWindowTitle(declaration::kVerifyDateCaption);
    auto* prompt = new QLabel(declaration::kVerifyDatePrompt, this);
    prompt->setWordWrap(true);
    m_today->setObjectName(QStringLiteral("TodaysDate"));
    m_today->setReadOnly(true);
    m_decDate->setObjectName(QStringLiteral("ShipDecDate"));
    m_decDate->setReadOnly(true);
    m_useToday->setObjectName(QStringLiteral("UseTodayCheck"));
    m_useDecDate->setObjectName(QStringLiteral("UseDecDateCheck"));
    // This is set before the handlers are connected. Those handlers never loop, because setChecked
    // with an unchanged value emits no toggled signal.
    m_useToday->setChecked(true);
    // The two boxes always hold opposite values.
    connect(m_useToday, &QCheckBox::toggled, this, [this](bool checked) { m_useDecDate->setChecked(!checked); });
    connect(m_useDecDate, &QCheckBox::toggled, this, [this](bool checked) { m_useToday->setChecked(!checked); });
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Each date with the box that chooses it.
    auto* dates = new QGridLayout;
    dates->addWidget(m_today, 0, 0);
    dates->addWidget(m_useToday, 0, 1);
    dates->addWidget(m_decDate, 1, 0);
    dates->addWidget(m_useDecDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    // resizeToFit receives a size of 420 by 170.
    resizeToFit(this, QSize(420, 170));
}

declaration::SigningDateChoice SigningDateDialog::Choice() const
{
    // A dialog not closed with OK yields the cancel choice, whatever the boxes show.
    return declaration::SigningDateChoiceOf(result() == QDialog::Accepted, m_useToday->isChecked());
}

declaration::SigningDateChoice SigningDateDialog::Ask(QWidget* parent, const QDate& today, const QDate& declarationDate,
                                            bool beep)
{
    if (beep)
        QApplication::beep();
    SigningDateDialog form(today, declarationDate, parent);
    // The return value of exec is not used, because Choice reads result() itself.
    form.exec();
    return form.Choice();
}

} // namespace vantrel::ui
