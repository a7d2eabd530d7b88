#pragma once
// The signatories offered by a declaration window when several people may
// sign (prefix + "AllowMultipleSignatories"): up to eight "name/title" texts
// kept in the domain settings of the mode, "IATA_SignatoryName1" …
// "IATA_SignatoryName8" for air.

#include <QString>
#include <QStringList>

namespace vantrel::data {
class Settings;
}

namespace vantrel::declaration {

struct DeclarationKind;

inline constexpr int kSignatorySlots = 8;

// The key of a slot, 1 to 8: "IATA_SignatoryName1" … for air.
QString SignatorySlotKey(const DeclarationKind& kind, int slot);

class SignatoryList {
public:
    SignatoryList() = default;
    // The non-blank slot values, trimmed, in slot order.
    static SignatoryList FromSlots(const QStringList& values);

    const QStringList& items() const { return m_items; }

    // A text not yet in the list goes to the end; while the list holds eight
    // the oldest (first) items are dropped to make room. The text is trimmed;
    // a blank text adds nothing. True when the text was added.
    bool Add(const QString& text);

    // The eight slot values: the items in order, then empty slots.
    QStringList Slots() const;

private:
    QStringList m_items;
};

// Clears the eight settings and stores the list's items in order, in one transaction.
void StoreSignatoryList(const data::Settings& settings, const DeclarationKind& kind, const SignatoryList& list);

} // namespace vantrel::declaration
