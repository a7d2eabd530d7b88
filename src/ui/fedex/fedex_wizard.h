#pragma once
// FedExWizard: the modal tool window that leads through the sections of a
// FedEx air waybill page by page (the domestic or the international list),
// ending with the print page. The page list shows exactly one page and gives
// it the focus; moving away posts what the page holds.

#include "core/fedex/waybill_flags.h"
#include "core/printing/report_setup.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QStackedWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::fedex {
class FedExWaybill;
}

namespace vantrel::ui {

class FedExPage;
class FedExPrintPage;

class FedExWizard : public QDialog {
    Q_OBJECT

public:
    // The waybill has been started (FedExWaybill::Start).
    FedExWizard(fedex::FedExWaybill& waybill, Prompter& prompter, const data::Settings& settings,
                 printing::ReportSetup reports, QWidget* parent = nullptr);

    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; }
    FedExPage* page(int index) const { return m_pages.at(index); }
    FedExPrintPage* printPage() const { return m_printPage; }

    // The buttons' moves; false when the page shown could not be left.
    bool ShowPage(int index);
    void FirstClick() { ShowPage(0); }
    void PriorClick() { ShowPage(m_current - 1); }
    void NextClick() { ShowPage(m_current + 1); }
    void LastClick() { ShowPage(pageCount() - 1); }
    // "&Close": posts and closes, unless the user goes back to record the waybill number.
    void CloseClick();

protected:
    void reject() override;

private:
    void updateButtons();

    fedex::FedExWaybill& m_waybill;
    Prompter& m_prompter;
    QStackedWidget* m_stack;
    std::vector<FedExPage*> m_pages;
    FedExPrintPage* m_printPage = nullptr;
    int m_current = -1;
    QPushButton* m_first;
    QPushButton* m_prior;
    QPushButton* m_next;
    QPushButton* m_last;
    QPushButton* m_close;
};

// "Print FedEx Air Waybill" of the main window: starts the declaration's
// waybill of that form type (a refusal or error is shown) and runs the
// wizard modally. True when the wizard ran.
bool RunFedExWizard(declaration::Declaration& airDeclaration, fedex::FormType form, Prompter& prompter,
                    const data::Settings& settings, const printing::ReportSetup& reports, QWidget* parent);

} // namespace vantrel::ui
