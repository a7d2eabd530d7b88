#pragma once
// The dialogs a print run asks through: the output options, the signing
// date, the emergency contact text, and the small output choice of the
// stand-alone emergency-response and TSCA runs. The window answers with its
// dialogs, the command line from its options, the tests from a script.

#include "core/declaration/findings.h"
#include "core/declaration/signing_date_check.h"
#include "core/printing/print_choices.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel::declaration {
struct DeclarationKind;
}

namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::printing {

// The choice of the stand-alone runs: printer or preview, and copies.
struct SimpleOutput {
    Destination destination = Destination::Printer;
    int copies = 1;
    QString printer;
    QString pdfFile;     // only the command line writes a PDF here
};

// The totals a bill of lading prints: "Total Package Count = 7", "Total Gross Weight = 245.5 kg".
struct TotalsTexts {
    QString packages;
    QString weight;
    bool operator==(const TotalsTexts&) const = default;
};

// Why totals typed over the computed ones cannot be printed, or nothing. The
// print run of the mode whose document prints them knows.
using TotalsCheck = std::function<std::optional<QString>(const TotalsTexts& typed)>;

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // "Output Options" with the given caption, starting from `start`. The
    // dialog checks a PDF target (AcceptPdfTarget) and remembers its choices
    // itself. nullopt: Cancel.
    virtual std::optional<PrintChoices> AskOutputOptions(const QString& caption, const PrintChoices& start) = 0;
    // "Verify Signing Date": today and the declaration's date.
    virtual declaration::SigningDateChoice AskSigningDate(const QDate& today, const QDate& declarationDate) = 0;
    // "Emergency Contact Info": the text about to be printed; nullopt: Cancel
    // (the text stays as it is).
    virtual std::optional<QString> AskEmergencyContact(const QString& text) = 0;
    // The stand-alone runs' own set-up ("ERF Output Options", "TSCA Output
    // Options"). nullopt: Cancel.
    virtual std::optional<SimpleOutput> AskSimpleOutput(const QString& caption) = 0;
    // "Verify Totals": the totals deduced from the lines, to be corrected;
    // the texts as the user leaves them (Cancel keeps the computed ones). A
    // dialog that can stay open says what `check` refuses and lets the user
    // correct it; the run refuses it in any case.
    virtual TotalsTexts AskTotals(const TotalsTexts& computed, const TotalsCheck& check)
    {
        (void)check;
        return computed;
    }
    // The findings of the check before printing, when there are any: the
    // reason the user typed to print despite errors, an empty text to go on
    // past warnings, nullopt to go back to the declaration. Unless answered
    // otherwise: on past warnings, back from errors.
    virtual std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind& kind,
                                                           const security::LogonUser& user,
                                                           const std::vector<declaration::Finding>& findings)
    {
        (void)kind;
        (void)user;
        return declaration::hasErrors(findings) ? std::nullopt : std::optional<QString>(QString());
    }
};

} // namespace vantrel::printing
