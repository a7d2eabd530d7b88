/*
 * Reads and writes the values kept in per-workstation QSettings rather than in the database: the
 * label-printing switch, the testing flag and the options of the IMO segregation calculator. Reads
 * take the caller's QSettings and never change it, while each setter writes and then syncs at
 * once.
 */
#include "core/data/registry_settings.h"

#include <QSettings>
#include <QStringList>

namespace vantrel::data {

namespace {

// The prefix ends in "/", so a key under a group that only starts with the same letters, such as
// "4.0/SettingsOld/X", does not count as a value of "4.0/Settings".
bool holdsValues(QSettings& settings, const QString& group)
{
    const QString prefix = group + QLatin1Char('/');
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        if (key.startsWith(prefix))
            return true;
    return false;
}

// A stored Boolean is returned as it is. Text is tried as a number first, so "0" gives false and
// "2.5" gives true, while "On" or "no" give false.
bool registryBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
           || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString imoKey(const QString& name)
{
    return kImoSegregationGroup + QLatin1Char('/') + name;
}

} // namespace

bool LabelPrintingEnabled(QSettings& settings)
{
    // When the group holds some value but not this key, value() is invalid and the result below is
    // false.
    if (!holdsValues(settings, kLabelPrintingGroup))
        return true;
    const QVariant value = settings.value(kEnableLabelPrintingKey);
    return value.isValid() && registryBool(value);
}

void SetLabelPrintingEnabled(QSettings& settings, bool enabled)
{
    settings.setValue(kEnableLabelPrintingKey, enabled);
    settings.sync();
}

bool IsTestingWorkstation(QSettings& settings)
{
    return holdsValues(settings, kTestingGroup);
}

QString ImoSegregationString(QSettings& imoSettings, const QString& name, const QString& fallback)
{
    const QVariant value = imoSettings.value(imoKey(name));
    return value.isValid() ? value.toString() : fallback;
}

int ImoSegregationInt(QSettings& imoSettings, const QString& name, int fallback)
{
    bool ok = false;
    // The text is trimmed before toInt, so " 12 " reads as 12, while "1.5" or "" read as the
    // fallback.
    const int value = imoSettings.value(imoKey(name)).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void SetImoSegregationValue(QSettings& imoSettings, const QString& name, const QVariant& value)
{
    imoSettings.setValue(imoKey(name), value);
    imoSettings.sync();
}

} // namespace vantrel::data
