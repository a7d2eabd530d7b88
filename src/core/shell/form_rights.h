#pragma once
// The permissions that open a window's record commands (Add, Edit, Delete):
// a window lists them when it is created, and a command is open to a user
// holding at least one of them.

#include "core/security/permissions.h"

#include <initializer_list>
#include <vector>

namespace vantrel {

class WindowRights {
public:
    WindowRights() = default;

    // Replaces the list.
    void SetRights(std::initializer_list<security::TDGUserPermission> rights);
    void SetRights(const std::vector<security::TDGUserPermission>& rights);

    // The value at index; RuleError "Index value exceeds upper boundary of
    // Rights array" above HighIndex(), "... lower boundary ..." below 0.
    security::TDGUserPermission Rights(int index) const;
    // The highest index; -1 when the list is empty.
    int HighIndex() const { return static_cast<int>(m_rights.size()) - 1; }
    int Count() const { return static_cast<int>(m_rights.size()); }

private:
    std::vector<security::TDGUserPermission> m_rights;
};

// True when at least one value of the list is in the permission set. Values
// above 15 lie outside the 16-bit set and never match; an empty list gives false.
bool HasAnyRight(const WindowRights& rights, const security::PermissionSet& permissions);

} // namespace vantrel
