#pragma once
// Access is granted by role: a role is a set of these permissions.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

// The number is the value stored in Permissions.ID and RolePermission.PermissionID.
enum TDGUserPermission : std::uint8_t {
    upNone = 0,
    upReadOnly = 1,
    upFullAccess = 2,
    upIATA_Shipper = 3,
    upIATA_Signer = 4,
    upIMO_Shipper = 5,
    upIMO_Signer = 6,
    upCFR_Shipper = 7,
    upCFR_Signer = 8,
    upADR_Shipper = 9,
    upADR_Signer = 10,
};

// The permissions of the modes are the modes' own (their descriptors name
// them: 3 to 8 for air, ocean and road); 9 and 10 are kept for a mode that
// was planned and never built, and stay in the Permissions table.

// The highest permission number in use: 10, or a registered mode's higher one.
int highestPermission();

// A 16-bit set of permissions; only the values 0 to highestPermission() are
// ever put into it.
class PermissionSet {
public:
    constexpr PermissionSet() = default;
    constexpr PermissionSet(std::initializer_list<TDGUserPermission> permissions)
    {
        for (TDGUserPermission p : permissions)
            include(p);
    }

    constexpr bool contains(TDGUserPermission p) const { return (m_bits >> p) & 1u; }
    constexpr bool containsAny(std::initializer_list<TDGUserPermission> permissions) const
    {
        for (TDGUserPermission p : permissions)
            if (contains(p))
                return true;
        return false;
    }
    constexpr void include(TDGUserPermission p) { m_bits = std::uint16_t(m_bits | (1u << p)); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const PermissionSet&) const = default;

private:
    std::uint16_t m_bits = 0;
};

// The enumeration name of a permission ("upIATA_Signer"); a mode's from its
// descriptor, the number for a permission nobody has.
QString permissionIdentifier(TDGUserPermission permission);

// The permissions of a role: every RolePermission row of the role whose
// PermissionID is at most highestPermission(); higher values are ignored.
PermissionSet RolePermissionSet(data::Connection& customer, int roleID);

// The names of the permissions in the set, as the Permissions table calls
// them, in the order of their values.
QStringList permissionNames(data::Connection& customer, const PermissionSet& permissions);

} // namespace vantrel::security
