#pragma once
// The check of the signing date before a declaration is printed: when the
// date the declaration would print with lies before today, the user chooses
// between today's date and the declaration's, or cancels the printing.

#include <QDate>
#include <QString>

namespace vantrel::declaration {

inline const QString kVerifyDateCaption = QStringLiteral("Verify Signing Date");
inline const QString kVerifyDatePrompt = QStringLiteral(
    "The date of signing specified on the shipper's declaration is not today's date.  Which date would you like "
    "to use?");
inline const QString kUseTodaysDate = QStringLiteral("Use today's date.");
inline const QString kUseDecDate = QStringLiteral("Use date from dec.");
inline const QString kCancelPrinting = QStringLiteral("Cancel Printing");

enum class SigningDateChoice { UseToday, UseDeclarationDate, CancelPrinting };

// The date printing uses unless the user chooses otherwise: the stored date,
// or today when there is none.
QDate PrintDate(const QDate& storedDate, const QDate& today);

// True when the user must be asked: today is later than the print date.
bool SigningDateCheckNeeded(const QDate& storedDate, const QDate& today);

// A date as the dialog shows it: "05-Jan-2010" (the month as the locale
// abbreviates it); empty for an invalid date.
QString VerifyDateText(const QDate& date);

// The answer of the dialog: OK with "Use today's date." ticked or cleared, or "Cancel Printing".
SigningDateChoice SigningDateChoiceOf(bool okPressed, bool useTodayTicked);

} // namespace vantrel::declaration
