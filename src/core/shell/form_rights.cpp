/*
 * Keeps a window's list of permission values and answers whether a permission set holds any of
 * them. HasAnyRight reads the list through Rights(i), so every lookup passes the bound checks.
 */
#include "core/shell/form_rights.h"

#include "core/base/errors.h"

namespace vantrel {

void WindowRights::SetRights(std::initializer_list<security::TDGUserPermission> rights)
{
    m_rights.assign(rights.begin(), rights.end());
}

void WindowRights::SetRights(const std::vector<security::TDGUserPermission>& rights)
{
    m_rights = rights;
}

security::TDGUserPermission WindowRights::Rights(int index) const
{
    if (index > HighIndex())
        throw RuleError(QStringLiteral("Index value exceeds upper boundary of Rights array"));
    if (index < 0)
        throw RuleError(QStringLiteral("Index value exceeds lower boundary of Rights array"));
    return m_rights[static_cast<std::size_t>(index)];
}

bool HasAnyRight(const WindowRights& rights, const security::PermissionSet& permissions)
{
    for (int i = 0; i < rights.Count(); ++i) {
        const security::TDGUserPermission value = rights.Rights(i);
        // Values above 15 are skipped before the set is asked, so they never count as a match.
        if (static_cast<int>(value) <= 15 && permissions.contains(value))
            return true;
    }
    return false;
}

} // namespace vantrel
