/*
 * Builds the country, language and currency lists once per process, on the first call to any
 * accessor, and hands out references to them for the rest of the run. The constructor of the local
 * LocaleLists walks every Qt locale, skips the rejected ones, and adds one item per accepted
 * locale to each list, and also to the currency list when the locale has an ISO code. The same
 * pass fills a map from language, script and territory to that code, which GetCurrencySymbol
 * reads. GetCountryNames relies on the sorted order to drop repeated names.
 */
#include "core/data/locale_lists.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vantrel::data {

namespace {

// Language, script and country: what tells two locales apart.
using LocaleKey = std::tuple<int, int, int>;

LocaleKey keyOf(const QLocale& locale)
{
    return {int(locale.language()), int(locale.script()), int(locale.territory())};
}

bool lessWithoutCase(const LocaleItem& a, const LocaleItem& b)
{
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
}

struct LocaleLists {
    LocaleList countries;
    LocaleList languages;
    LocaleList currencies;
    // Keyed like the locales themselves, so GetCurrencySymbol finds a locale's code without
    // searching the sorted currency list.
    std::map<LocaleKey, QString> currencyOf;

    LocaleLists()
    {
        const QList<QLocale> all =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : all) {
            if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory
                || locale.territory() == QLocale::World)
                continue;
            countries.push_back({QLocale::territoryToString(locale.territory()), locale});
            languages.push_back({QLocale::languageToString(locale.language()), locale});
            const QString currency = locale.currencySymbol(QLocale::CurrencyIsoCode);
            if (!currency.isEmpty()) {
                currencies.push_back({currency, locale});
                // emplace does not replace an existing key, so when two listed locales share
                // language, script and territory, the first one's code is kept.
                currencyOf.emplace(keyOf(locale), currency);
            }
        }
        // A stable sort keeps the order from matchingLocales among names that differ only in case
        // or are equal.
        std::stable_sort(countries.begin(), countries.end(), lessWithoutCase);
        std::stable_sort(languages.begin(), languages.end(), lessWithoutCase);
        std::stable_sort(currencies.begin(), currencies.end(), lessWithoutCase);
    }
};

const LocaleLists& lists()
{
    // A function-local static, so the lists are built on the first call and C++ guarantees a
    // single initialisation even if threads race.
    static const LocaleLists instance;
    return instance;
}

} // namespace

const LocaleList& LocaleCountryNames()
{
    return lists().countries;
}

const LocaleList& LocaleLanguageNames()
{
    return lists().languages;
}

const LocaleList& LocaleCurrencySymbols()
{
    return lists().currencies;
}

QStringList GetCountryNames(bool keepDuplicates)
{
    QStringList names;
    for (const LocaleItem& item : LocaleCountryNames()) {
        // Compares only with the last kept name; this suffices because the case-insensitive sort
        // puts equal names side by side, e.g. "Spain", "spain", "Spain" yields one "Spain".
        if (!keepDuplicates && !names.isEmpty() && names.last().compare(item.text, Qt::CaseInsensitive) == 0)
            continue;
        names.append(item.text);
    }
    return names;
}

QString GetCurrencySymbol(const QLocale& locale)
{
    const auto& currencies = lists().currencyOf;
    const auto found = currencies.find(keyOf(locale));
    return found == currencies.end() ? QString() : found->second;
}

} // namespace vantrel::data
