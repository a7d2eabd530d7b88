/*
 * Tags live on any QObject as a dynamic property that holds a shared_ptr, so the control keeps its
 * tag alive. setTag writes that property and tagOf reads it back as a plain pointer.
 * FindSearchTarget walks a control's parent chain through tagOf. SetValue remembers the last
 * positive value that was replaced, and GetEffectiveValue prefers that value.
 */
#include "core/data/tag_objects.h"

#include <QObject>
#include <QVariant>

namespace vantrel::data {

namespace {

constexpr const char* kTagProperty = "vantrelTag";

} // namespace

TagObject::TagObject(int value)
{
    SetValue(value);
}

TagObject::TagObject(const QString& name)
{
    SetName(name);
}

TagObject::~TagObject() = default;

void TagObject::SetName(const QString& name)
{
    m_name = name;
}

QString TagObject::GetName() const
{
    return m_name;
}

void TagObject::SetValue(int n)
{
    // Example: with value 5, SetValue(7) makes the previous value 5 and GetEffectiveValue returns
    // 5. Calling SetValue(7) again changes nothing, and replacing a value of 0 remembers nothing.
    if (m_value > 0 && m_value != n)
        m_previousValue = m_value;
    m_value = n;
}

int TagObject::GetValue() const
{
    return m_value;
}

int TagObject::GetEffectiveValue() const
{
    return m_previousValue > 0 ? m_previousValue : m_value;
}

TagDataset::TagDataset(const QString& name, RecordSet* dataset) : TagObject(name), m_dataset(dataset) {}

RecordSet* TagDataset::GetDataset() const
{
    return m_dataset.data();
}

TagSearch::TagSearch(bool searchEnabled, const QString& caption) : SearchEnabled(searchEnabled), Caption(caption) {}

TagError::TagError(const QString& message) : m_message(message) {}

void setTag(QObject* control, std::shared_ptr<TagObject> tag)
{
    if (!control)
        return;
    control->setProperty(kTagProperty, tag ? QVariant::fromValue(std::move(tag)) : QVariant());
}

TagObject* tagOf(const QObject* control)
{
    if (!control)
        return nullptr;
    const QVariant value = control->property(kTagProperty);
    if (!value.isValid())
        return nullptr;
    // The pointer is valid only while the property still holds the shared_ptr, that is, until
    // setTag replaces or clears it or the control is destroyed.
    return value.value<std::shared_ptr<TagObject>>().get();
}

SearchTarget FindSearchTarget(const QObject* focused)
{
    for (const QObject* control = focused; control; control = control->parent()) {
        // dynamic_cast gives null for any other kind of tag, so the walk goes on to the parent.
        const auto* search = dynamic_cast<const TagSearch*>(tagOf(control));
        if (search && search->SearchEnabled)
            return {true, search->Caption};
    }
    return {};
}

} // namespace vantrel::data
