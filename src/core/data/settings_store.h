#pragma once
// The two key/value stores of the customer database: domain settings, which
// hold for the whole installation (SettingDomain), and user settings, which
// hold per user (SettingUser). Every value is text; an empty value cannot be
// told from a missing one. Only these four functions touch the tables.
//
// Keys are at most settingKeyLength() characters and values at most
// settingValueLength() (the widths of their columns): a longer key or value is refused with a RuleError
// before anything is written, never cut short. A read with a key that is too
// long finds nothing. Keys are compared exactly (letter case counts).

#include <QString>

namespace vantrel::data {

class Connection;

// The widths of the key and value columns (the narrower of the two stores').
int settingKeyLength();
int settingValueLength();

// The stored value, or '' when the key is missing or its value is NULL.
QString GetDomainSetting(Connection& customer, const QString& key);
// Inserts the key, or replaces its value when it is already stored.
void SetDomainSetting(Connection& customer, const QString& key, const QString& value);

// The user's stored value, or '' when the key is missing or its value is NULL.
QString GetUserSetting(Connection& customer, int userID, const QString& key);
// Inserts the user's key, or replaces its value when it is already stored.
void SetUserSetting(Connection& customer, int userID, const QString& key, const QString& value);

} // namespace vantrel::data
