#pragma once
// Values kept per workstation rather than in the customer database, in the
// user-scope settings of organisation "Vantrel by VTL", application
// "Vantrel" (~/.config/Vantrel by VTL/Vantrel.conf). Keys are those of the
// program's registry keys with "/" for "\", relative to the settings' root
// group. The program reads these values and never deletes them.
//
//   "4.0/Logon/Logon ID"                 the last logon ID other than ADMIN; kept by
//                                        security::rememberedLogonID / rememberLogonID
//   "4.0/Settings/Enable Label Printing" whether the label-maker tool button shows
//   "CurrentVersion/Testing"             a test workstation: the caption shows the build
//                                        (an organisation-wide key, outside "Vantrel")
//   application "IMO Segregation", "1.0/Settings/<name>"
//                                        the options of the IMO segregation calculator
//
// The database location is kept in the installation's machine settings
// (data/installation.h), not here.

#include <QString>
#include <QVariant>

class QSettings;

namespace vantrel::data {

inline const QString kLabelPrintingGroup = QStringLiteral("4.0/Settings");
inline const QString kEnableLabelPrintingKey = QStringLiteral("4.0/Settings/Enable Label Printing");
inline const QString kTestingGroup = QStringLiteral("CurrentVersion/Testing");
inline const QString kImoSegregationApplication = QStringLiteral("IMO Segregation");
inline const QString kImoSegregationGroup = QStringLiteral("1.0/Settings");

// The label-maker button shows when "4.0/Settings" holds no value at all;
// when it holds values but not "Enable Label Printing", the button is hidden;
// otherwise the value decides ("true", "1", "yes" in any letter case, or a
// non-zero number, mean shown).
bool LabelPrintingEnabled(QSettings& settings);
void SetLabelPrintingEnabled(QSettings& settings, bool enabled);

// True when "CurrentVersion/Testing" holds any value (a settings file cannot
// keep an empty group). Organisation-wide values are found through the
// settings' fallbacks.
bool IsTestingWorkstation(QSettings& settings);

// Values of the IMO segregation calculator, in the settings of application
// "IMO Segregation" (the caller opens them: QSettings(organisation, kImoSegregationApplication)).
QString ImoSegregationString(QSettings& imoSettings, const QString& name, const QString& fallback = {});
// A value that is no whole number reads as the fallback.
int ImoSegregationInt(QSettings& imoSettings, const QString& name, int fallback);
void SetImoSegregationValue(QSettings& imoSettings, const QString& name, const QVariant& value);

} // namespace vantrel::data
