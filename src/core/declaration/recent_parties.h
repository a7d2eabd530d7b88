#pragma once
// The shipper and consignee drop-downs of a declaration window: the company
// contacts used most recently, newest first. A contact picked again keeps its
// place; the list never grows past its length. Between sessions each list
// lives in a user setting of the mode (prefix + "MostRecentShippers", prefix +
// "MostRecentConsignees") as "company=contact" pairs separated by ",".

#include "core/data/entity_lookups.h"

#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
class Settings;
} // namespace vantrel::data

namespace vantrel::declaration {

struct DeclarationKind;

// The user settings of the kind that hold the lists, and the one that holds their length.
QString RecentShippersKey(const DeclarationKind& kind);
QString RecentConsigneesKey(const DeclarationKind& kind);
QString RecentLengthKey(const DeclarationKind& kind);
inline constexpr int kDefaultRecentLength = 15;

struct RecentParty {
    QString text;        // "Company - Contact"
    int entityID = 0;
    int contactID = 0;
    bool operator==(const RecentParty&) const = default;
};

class RecentParties {
public:
    // A length below 1 counts as 1, as the list's reading does.
    explicit RecentParties(int length = kDefaultRecentLength);

    int length() const { return m_length; }
    const std::vector<RecentParty>& items() const { return m_items; }

    // The items read back from the stored pairs (FillEntityList), put in the
    // order the pairs were stored; items the pairs do not name follow in the
    // order given. Nothing is trimmed here.
    void setItems(const std::vector<data::EntityListItem>& read, const QString& storedPairs);

    // A picked contact: when no item has its text it goes to the top, and
    // items beyond the length fall off the end; an existing item keeps its
    // place. An empty text adds nothing. True when the item was inserted.
    bool Add(const RecentParty& party);

    // The first (length) items as "company=contact" pairs joined by ",".
    QString StoredForm() const;

private:
    int m_length;
    std::vector<RecentParty> m_items;
};

// The text of a register company and contact as the list shows it (company,
// " - ", contact; without the contact condition when contactID is 0). Empty
// when the register has no such company and contact.
QString RecentPartyText(data::Connection& customer, int entityID, int contactID);

// Both lists into the kind's user settings, in one transaction.
void StoreRecentParties(const data::Settings& settings, const DeclarationKind& kind, const RecentParties& shippers,
                        const RecentParties& consignees);

} // namespace vantrel::declaration
