/*
 * Answers the print runs' questions with modal Qt dialogs parented to the stored window. Each
 * method builds its dialog, runs it and turns Cancel into an empty optional. Signing date, totals
 * and findings are passed on to the dialogs' own helpers, which decide what Cancel gives.
 */
#include "ui/printing/gui_print_dialogs.h"

#include "ui/declaration/findings_dialog.h"
#include "ui/declaration/verify_date_form.h"
#include "ui/printing/cfr_totals_form.h"
#include "ui/companies/contact_info_dialog.h"
#include "ui/printing/print_dialog.h"
#include "ui/printing/simple_output_dialog.h"

namespace vantrel::ui {

// Settings and prompter are held by reference, so both must outlive this object.
GuiPrintDialogs::GuiPrintDialogs(QWidget* parent, const data::Settings& settings, Prompter& prompter,
                                 QString documentsFolder, printing::PrintOptionsShown shown)
    : m_parent(parent),
      m_settings(settings),
      m_prompter(prompter),
      m_documentsFolder(std::move(documentsFolder)),
      m_shown(shown)
{
}

std::optional<printing::PrintChoices> GuiPrintDialogs::AskOutputOptions(const QString& caption,
                                                                      const printing::PrintChoices& start)
{
    // The shown options and the documents folder go to the dialog; the dialog itself remembers the
    // choices when it closes.
    OutputOptionsDialog dialog(m_settings, m_prompter, start, m_documentsFolder, m_shown, m_parent);
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choices();
}

declaration::SigningDateChoice GuiPrintDialogs::AskSigningDate(const QDate& today, const QDate& declarationDate)
{
    return SigningDateDialog::Ask(m_parent, today, declarationDate);
}

std::optional<QString> GuiPrintDialogs::AskEmergencyContact(const QString& text)
{
    // The dialog starts from the given text.
    ContactInfoDialog dialog(text, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.contactInfo();
}

std::optional<printing::SimpleOutput> GuiPrintDialogs::AskSimpleOutput(const QString& caption)
{
    // The caption goes to the dialog's constructor, whereas AskOutputOptions sets it as the window
    // title afterwards.
    SimpleOutputDialog dialog(caption, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Output();
}

printing::TotalsTexts GuiPrintDialogs::AskTotals(const printing::TotalsTexts& computed, const printing::TotalsCheck& check)
{
    // Never empty: Cancel there yields the computed totals.
    return RoadTotalsDialog::Ask(m_parent, computed, check, m_prompter);
}

std::optional<QString> GuiPrintDialogs::AskPrintDespiteFindings(const declaration::DeclarationKind& kind,
                                                                const security::LogonUser& user,
                                                                const std::vector<declaration::Finding>& findings)
{
    return askPrintDespiteFindings(kind, user, findings, m_parent);
}

} // namespace vantrel::ui
