#include "core/data/tag_objects.h"

#include <QObject>
#include <QVariant>

namespace vantrel::data {

namespace {

constexpr const char* kTagProperty = "vantrelTag";

} // namespace

TTagObject::TTagObject(int value)
{
    SetValue(value);
}

TTagObject::TTagObject(const QString& name)
{
    SetName(name);
}

TTagObject::~TTagObject() = default;

void TTagObject::SetName(const QString& name)
{
    m_name = name;
}

QString TTagObject::GetName() const
{
    return m_name;
}

void TTagObject::SetValue(int n)
{
    if (m_value > 0 && m_value != n)
        m_previousValue = m_value;
    m_value = n;
}

int TTagObject::GetValue() const
{
    return m_value;
}

int TTagObject::GetEffectiveValue() const
{
    return m_previousValue > 0 ? m_previousValue : m_value;
}

TTagDataset::TTagDataset(const QString& name, RecordSet* dataset) : TTagObject(name), m_dataset(dataset) {}

RecordSet* TTagDataset::GetDataset() const
{
    return m_dataset.data();
}

TTagSearch::TTagSearch(bool searchEnabled, const QString& caption) : SearchEnabled(searchEnabled), Caption(caption) {}

TTagError::TTagError(const QString& message) : m_message(message) {}

void setTag(QObject* control, std::shared_ptr<TTagObject> tag)
{
    if (!control)
        return;
    control->setProperty(kTagProperty, tag ? QVariant::fromValue(std::move(tag)) : QVariant());
}

TTagObject* tagOf(const QObject* control)
{
    if (!control)
        return nullptr;
    const QVariant value = control->property(kTagProperty);
    if (!value.isValid())
        return nullptr;
    return value.value<std::shared_ptr<TTagObject>>().get();
}

SearchTarget FindSearchTarget(const QObject* focused)
{
    for (const QObject* control = focused; control; control = control->parent()) {
        const auto* search = dynamic_cast<const TTagSearch*>(tagOf(control));
        if (search && search->SearchEnabled)
            return {true, search->Caption};
    }
    return {};
}

} // namespace vantrel::data
