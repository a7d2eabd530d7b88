#pragma once
// The workstation's locales as three lists, built on first use and kept for
// the run: country names, language names and three-letter currency codes,
// each sorted without regard to letter case, duplicates kept, every item
// carrying its locale. Only locales of a real country are listed (not the
// C locale, nor "world" variants such as en_001). Names are in English, the
// language of the program's windows.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::data {

struct LocaleItem {
    QString text;
    QLocale locale;
};

using LocaleList = std::vector<LocaleItem>;

const LocaleList& LocaleCountryNames();
const LocaleList& LocaleLanguageNames();
// Locales without a currency of their own are left out.
const LocaleList& LocaleCurrencySymbols();

// The country names; without keepDuplicates each name once (compared without case).
QStringList GetCountryNames(bool keepDuplicates);

// The international currency symbol of a listed locale ("USD"), or '' when
// the locale is not listed.
QString GetCurrencySymbol(const QLocale& locale);

} // namespace vantrel::data
