/*
 * Decides whether printing must ask about the signing date and maps the dialog's answer. The print
 * date is the stored date, or today when there is none.
 */
#include "core/declaration/signing_date_check.h"

#include <QLocale>

namespace vantrel::declaration {

QDate PrintDate(const QDate& storedDate, const QDate& today)
{
    return storedDate.isValid() ? storedDate : today;
}

bool SigningDateCheckNeeded(const QDate& storedDate, const QDate& today)
{
    // A stored date of today or later never asks. An invalid stored date becomes today and so
    // never asks either.
    return today > PrintDate(storedDate, today);
}

QString VerifyDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QLocale().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

SigningDateChoice SigningDateChoiceOf(bool okPressed, bool useTodayTicked)
{
    if (!okPressed)
        return SigningDateChoice::CancelPrinting;
    return useTodayTicked ? SigningDateChoice::UseToday : SigningDateChoice::UseDeclarationDate;
}

} // namespace vantrel::declaration
