/*
 * Loads signatory names from the slot values, adds a newly used name at the end (dropping the
 * oldest when full), and pads the list back out to the fixed slots. StoreSignatoryList writes one
 * domain setting per slot under a single transaction.
 */
#include "core/declaration/signatory_list.h"

#include "core/declaration/declaration_kind.h"

#include "core/data/settings.h"
#include "core/data/transaction.h"

namespace vantrel::declaration {

QString SignatorySlotKey(const DeclarationKind& kind, int slot)
{
    return kind.settingKey(QStringLiteral("SignatoryName%1").arg(slot));
}

SignatoryList SignatoryList::FromSlots(const QStringList& values)
{
    SignatoryList list;
    // Values past the eighth are ignored. Blank slots are skipped, so later names move up, and
    // duplicates are not removed here.
    for (int i = 0; i < values.size() && i < kSignatorySlots; ++i) {
        const QString text = values.at(i).trimmed();
        if (!text.isEmpty())
            list.m_items << text;
    }
    return list;
}

bool SignatoryList::Add(const QString& text)
{
    const QString item = text.trimmed();
    if (item.isEmpty() || m_items.contains(item))
        return false;
    while (m_items.size() >= kSignatorySlots)
        m_items.removeFirst();
    m_items << item;
    return true;
}

QStringList SignatoryList::Slots() const
{
    QStringList values = m_items.mid(0, kSignatorySlots);
    while (values.size() < kSignatorySlots)
        values << QString();
    return values;
}

void StoreSignatoryList(const data::Settings& settings, const DeclarationKind& kind, const SignatoryList& list)
{
    data::Transaction transaction(settings.connection());
    const QStringList values = list.Slots();
    // Slots are numbered from 1 while the list counts from 0. Empty strings are written to unused
    // slots, so names stored earlier are cleared.
    for (int slot = 1; slot <= kSignatorySlots; ++slot)
        settings.SetDomainString(SignatorySlotKey(kind, slot), values.at(slot - 1));
    transaction.commit();
}

} // namespace vantrel::declaration
