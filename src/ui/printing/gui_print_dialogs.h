#pragma once
// The print runs' dialogs in the window: "Output Options", "Verify Signing
// Date", "Emergency Contact Info", the road totals and the small output choice of the
// stand-alone emergency-response and TSCA runs.

#include "core/printing/print_choices.h"
#include "core/printing/print_dialogs.h"

class QWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::ui {

class GuiPrintDialogs : public printing::PrintDialogs {
public:
    GuiPrintDialogs(QWidget* parent, const data::Settings& settings, Prompter& prompter, QString documentsFolder,
                    printing::PrintOptionsShown shown = {});

    std::optional<printing::PrintChoices> AskOutputOptions(const QString& caption,
                                                         const printing::PrintChoices& start) override;
    declaration::SigningDateChoice AskSigningDate(const QDate& today, const QDate& declarationDate) override;
    std::optional<QString> AskEmergencyContact(const QString& text) override;
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString& caption) override;
    // "Verify Totals on CFR Shipper's Declaration" (RoadTotalsDialog).
    printing::TotalsTexts AskTotals(const printing::TotalsTexts& computed, const printing::TotalsCheck& check) override;
    // The check's findings (FindingsDialog).
    std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                                                   const std::vector<declaration::Finding>& findings) override;

private:
    QWidget* m_parent;
    const data::Settings& m_settings;
    Prompter& m_prompter;
    QString m_documentsFolder;
    printing::PrintOptionsShown m_shown;
};

} // namespace vantrel::ui
