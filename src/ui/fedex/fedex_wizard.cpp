/*
 * The wizard dialog: one FedExPage for each entry of the form type's page list, followed by the
 * print page, all in a stack that shows one at a time. Every move goes through ShowPage, which
 * makes the current page Leave, and so post, before the next page Enters. A failed Leave keeps the
 * user where they are. Closing first leaves the current page and then asks the waybill's
 * CloseQuery. RunFedExWizard owns the waybill on its stack and runs the dialog modally while it
 * lives.
 */
#include "ui/fedex/fedex_wizard.h"

#include "core/base/prompter.h"
#include "core/fedex/fedex_waybill.h"
#include "core/fedex/wizard_pages.h"
#include "output/fedex/fedex_form_font.h"
#include "ui/fedex/fedex_page.h"
#include "ui/fedex/fedex_print_page.h"
#include "ui/shell/error_guard.h"
#include "ui/shell/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

FedExWizard::FedExWizard(fedex::FedExWaybill& waybill, Prompter& prompter, const data::Settings& settings,
                           printing::ReportSetup reports, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_waybill(waybill), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TFedExWizard"));
    setWindowTitle(fedex::wizardCaption(waybill.form()));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    if (!waybill.mayChange()) {
        auto* readOnly = new QLabel(QStringLiteral("Your role may print this waybill but not change it."), this);
        readOnly->setObjectName(QStringLiteral("ReadOnlyNote"));
        layout->addWidget(readOnly);
    }
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
    for (const fedex::WizardPage& page : fedex::wizardPages(waybill.form())) {
        auto* widget = new FedExPage(page, waybill, prompter, m_stack);
        m_pages.push_back(widget);
        m_stack->addWidget(widget);
    }
    // Added last, so index pageCount() - 1 is always the print page. LastClick and a refused close
    // both depend on that.
    m_printPage = new FedExPrintPage(waybill, prompter, settings, std::move(reports), m_stack);
    m_pages.push_back(m_printPage);
    m_stack->addWidget(m_printPage);

    auto* buttons = new QHBoxLayout;
    m_first = new QPushButton(QStringLiteral("&First"), this);
    m_prior = new QPushButton(QStringLiteral("< &Prior"), this);
    m_next = new QPushButton(QStringLiteral("&Next >"), this);
    m_last = new QPushButton(QStringLiteral("&Last"), this);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* button : {m_first, m_prior, m_next, m_last, m_close}) {
        // No button becomes the dialog's default when it takes the focus, so Return in a box does
        // not move the page or close the wizard.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Inserted at index 4, between "&Last" and "&Close", which pushes Close to the right edge.
    buttons->insertStretch(4);
    layout->addLayout(buttons);
    connect(m_first, &QPushButton::clicked, this, [this] { FirstClick(); });
    connect(m_prior, &QPushButton::clicked, this, [this] { PriorClick(); });
    connect(m_next, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(m_last, &QPushButton::clicked, this, [this] { LastClick(); });
    connect(m_close, &QPushButton::clicked, this, [this] { CloseClick(); });

    // The size of the largest page, and never less than the paper-form window's 555 x 343.
    const QSize hint = sizeHint();
    // Example: a hint of 480 x 400 gives a window of 555 x 400.
    resizeToFit(this, QSize(std::max(555, hint.width()), std::max(343, hint.height())));
    // m_current is still -1 here, so the first page is shown without any Leave.
    ShowPage(0);
}

bool FedExWizard::ShowPage(int index)
{
    // Moving to the page already shown does nothing, so "&First" on the first page neither posts
    // nor re-enters.
    if (index < 0 || index >= pageCount() || index == m_current)
        return false;
    // The index changes only after a successful Leave. If it fails, the old page stays current and
    // shown.
    if (m_current >= 0 && !m_pages.at(m_current)->Leave())
        return false;
    m_current = index;
    m_stack->setCurrentIndex(index);
    updateButtons();
    m_pages.at(index)->Enter();
    return true;
}

void FedExWizard::updateButtons()
{
    const bool first = m_current == 0;
    const bool last = m_current == pageCount() - 1;
    m_first->setEnabled(!first);
    m_prior->setEnabled(!first);
    m_next->setEnabled(!last);
    m_last->setEnabled(!last);
}

void FedExWizard::CloseClick()
{
    if (m_current >= 0 && !m_pages.at(m_current)->Leave())
        return;
    bool close = false;
    // When CloseQuery throws, the dialog stays open on the current page.
    if (!runGuarded(m_prompter, [&] { close = m_waybill.CloseQuery(m_prompter); }))
        return;
    if (close)
        accept();
    else
        ShowPage(pageCount() - 1);
}

void FedExWizard::reject()
{
    // Escape and the title bar close as "&Close" does.
    CloseClick();
}

bool RunFedExWizard(declaration::Declaration& airDeclaration, fedex::FormType form, Prompter& prompter,
                    const data::Settings& settings, const printing::ReportSetup& reports, QWidget* parent)
{
    // The waybill lives on this frame, so it outlives the wizard: exec() blocks until the dialog
    // closes.
    fedex::FedExWaybill waybill(airDeclaration, settings);
    // Set before Start or Open.
    waybill.setMeasure(output::FedExMeasureFactory());
    // A user who may not change the declaration prints the waybill as it is stored.
    if (!runGuarded(prompter, [&] {
            if (waybill.mayChange())
                waybill.Start(form);
            else
                waybill.Open();
        }))
        return false;
    FedExWizard wizard(waybill, prompter, settings, reports, parent);
    wizard.exec();
    return true;
}

} // namespace vantrel::ui
