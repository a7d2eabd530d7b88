/*
 * Keeps the recent shipper and consignee lists of a declaration kind and moves them to and from
 * their stored "company=contact" text. setItems puts items read from the register in the order of
 * the stored pairs. Add puts a newly picked contact at the top and trims the list to its length,
 * and StoredForm writes the list back as pair text. RecentPartyText looks up one company and
 * contact's display text on the customer connection. StoreRecentParties writes both lists' stored
 * forms under the keys built here.
 */
#include "core/declaration/recent_parties.h"

#include "core/declaration/declaration_kind.h"

#include "core/data/connection.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace vantrel::declaration {

namespace {

// The stored pairs in order; pairs that do not read as two numbers are skipped.
std::vector<std::pair<int, int>> storedPairsOf(const QString& stored)
{
    std::vector<std::pair<int, int>> pairs;
    for (const QString& pair : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool companyOk = false;
        bool contactOk = false;
        // Field 0 is the text before the first '=' and field 1 the text after it, up to any second
        // '='. "12=34" gives (12, 34), "12=34=56" also gives (12, 34), and "12=" is skipped
        // because its empty contact does not convert.
        const int company = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&companyOk);
        const int contact = pair.section(QLatin1Char('='), 1, 1).trimmed().toInt(&contactOk);
        if (companyOk && contactOk)
            pairs.emplace_back(company, contact);
    }
    return pairs;
}

} // namespace

RecentParties::RecentParties(int length) : m_length(std::max(length, 1)) {}

void RecentParties::setItems(const std::vector<data::EntityListItem>& read, const QString& storedPairs)
{
    const std::vector<std::pair<int, int>> pairs = storedPairsOf(storedPairs);
    // An item's rank is the index of the first pair that matches both IDs. Items the pairs do not
    // name get pairs.size(), so they sort after every named one.
    const auto rank = [&pairs](const data::EntityListItem& item) {
        const auto found = std::find(pairs.begin(), pairs.end(), std::make_pair(item.entityID, item.contactID));
        return found == pairs.end() ? pairs.size() : std::size_t(found - pairs.begin());
    };
    std::vector<data::EntityListItem> ordered = read;
    // The sort is stable, so unnamed items keep their read order. With pairs "5=1,3=0" and items
    // read as 3/0, 7/2, 5/1, the ranks are 1, 2 and 0, giving 5/1, 3/0, 7/2.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&rank](const data::EntityListItem& a, const data::EntityListItem& b) { return rank(a) < rank(b); });
    m_items.clear();
    for (const data::EntityListItem& item : ordered)
        m_items.push_back({item.text, item.entityID, item.contactID});
}

bool RecentParties::Add(const RecentParty& party)
{
    if (party.text.isEmpty())
        return false;
    // Items are matched by text only, so a contact whose text is already listed under other IDs
    // counts as known and is not added.
    const bool known = std::any_of(m_items.begin(), m_items.end(),
                                   [&party](const RecentParty& item) { return item.text == party.text; });
    if (!known)
        m_items.insert(m_items.begin(), party);
    // The trim runs even when nothing was inserted, so a longer list from setItems is cut on the
    // first Add. With length 2 and items A, B, adding C gives C, A, B and then C, A.
    if (int(m_items.size()) > m_length)
        m_items.resize(std::size_t(m_length));
    return !known;
}

QString RecentParties::StoredForm() const
{
    QStringList pairs;
    // The loop also stops at m_length, because setItems can leave more items than the length. An
    // empty list gives an empty string.
    for (std::size_t i = 0; i < m_items.size() && int(i) < m_length; ++i)
        pairs << QString::number(m_items[i].entityID) + QLatin1Char('=') + QString::number(m_items[i].contactID);
    return pairs.join(QLatin1Char(','));
}

QString RecentPartyText(data::Connection& customer, int entityID, int contactID)
{
    QString sql = QStringLiteral("SELECT ConCatWithSeparator(EntityName, ' - ', ContactName) FROM Entity "
                                 "LEFT JOIN EntityContact ON Entity.ID = EntityContact.EntityID WHERE Entity.ID = ?");
    QVariantList values{entityID};
    // With contactID 0 no contact condition is added, so the query is filtered by the company
    // alone.
    if (contactID != 0) {
        sql += QStringLiteral(" AND EntityContact.ID = ?");
        values << contactID;
    }
    return customer.scalar(sql, values).toString();
}

QString RecentShippersKey(const DeclarationKind& kind)
{
    return kind.settingKey(QStringLiteral("MostRecentShippers"));
}

QString RecentConsigneesKey(const DeclarationKind& kind)
{
    return kind.settingKey(QStringLiteral("MostRecentConsignees"));
}

QString RecentLengthKey(const DeclarationKind& kind)
{
    return kind.settingKey(QStringLiteral("NumberOfRecentlyUsedEntities"));
}

void StoreRecentParties(const data::Settings& settings, const DeclarationKind& kind, const RecentParties& shippers,
                        const RecentParties& consignees)
{
    // Both settings writes happen after the transaction is opened and before its commit.
    data::Transaction transaction(settings.connection());
    settings.SetUserString(RecentShippersKey(kind), shippers.StoredForm());
    settings.SetUserString(RecentConsigneesKey(kind), consignees.StoredForm());
    transaction.commit();
}

} // namespace vantrel::declaration
