#pragma once
// Typed access to the domain settings (the whole installation) and the user
// settings (the logged-on user) of the customer database. Every read names a
// default, so a missing setting never stops the program:
//  - an empty stored value reads as the default (empty and missing are the same);
//  - Booleans are stored as "TRUE" and "FALSE"; a non-empty value reads as
//    true exactly when it is "TRUE" in any letter case;
//  - integers are stored in decimal; a value that is no whole number reads as
//    the default;
//  - floating-point numbers are written in the C locale ("1.5") and read in the
//    C locale or, failing that, in the workstation's number format ("1,5");
//    group separators are not accepted, so "1,500" never reads as 1500.
// User settings are read and written under the ID the object was given; a
// user accessor of an object without one throws AccessError. Database errors
// reach the caller.

#include <QString>

#include <optional>

namespace vantrel::data {

class Connection;

// The schema version of the customer database; 1 when it was never written.
inline const QString kCustomerDBVersionKey = QStringLiteral("Customer DB Version");
inline constexpr int kCustomerDBVersionDefault = 1;

class Settings {
public:
    // userID: the logged-on user's ID; without it only domain settings can be used.
    explicit Settings(Connection& customer, std::optional<int> userID = std::nullopt);

    Connection& connection() const { return m_customer; }
    bool hasUser() const { return m_userID.has_value(); }
    // The user's ID; throws AccessError when there is none.
    int userID() const;

    QString GetDomainString(const QString& key, const QString& fallback = {}) const;
    bool GetDomainBool(const QString& key, bool fallback) const;
    int GetDomainInt(const QString& key, int fallback) const;
    void SetDomainString(const QString& key, const QString& value) const;
    void SetDomainBool(const QString& key, bool flag) const;
    void SetDomainInt(const QString& key, int value) const;

    QString GetUserString(const QString& key, const QString& fallback = {}) const;
    bool GetUserBool(const QString& key, bool fallback) const;
    int GetUserInt(const QString& key, int fallback) const;
    double GetUserFloat(const QString& key, double fallback) const;
    void SetUserString(const QString& key, const QString& value) const;
    void SetUserBool(const QString& key, bool flag) const;
    void SetUserInt(const QString& key, int value) const;
    // Throws RuleError for infinity and NaN, which would never read back.
    void SetUserFloat(const QString& key, double value) const;

private:
    Connection& m_customer;
    std::optional<int> m_userID;
};

// The conversions the accessors apply to a stored text.
bool settingToBool(const QString& stored, bool fallback);
int settingToInt(const QString& stored, int fallback);
double settingToFloat(const QString& stored, double fallback);
QString boolToSetting(bool flag);
QString floatToSetting(double value);

} // namespace vantrel::data
