/*
 * Turns the raw text of the grouping dialogs' boxes into the values the dialogs hand over.
 * Whenever an entry cannot be used, it returns nullopt so the caller can keep OK disabled.
 */
#include "core/air/group_dialog_rules.h"

#include "core/air/packing_controls.h"

namespace vantrel::air {

std::optional<int> PackageCountOf(const QString& text)
{
    const std::optional<double> value = ReadPackingNumber(text, true).value;
    // No number, or one below 1, gives nothing; otherwise int() truncates the value toward zero.
    if (!value || *value < 1)
        return std::nullopt;
    return int(*value);
}

std::optional<OuterPackagingChoice> OuterPackagingChoiceOf(const QString& outerPackaging, bool multiplePackages,
                                                           const QString& howMany)
{
    OuterPackagingChoice choice;
    choice.outerPackaging = outerPackaging.trimmed();
    if (choice.outerPackaging.isEmpty())
        return std::nullopt;
    choice.multiplePackages = multiplePackages;
    // Without Multiple Packages the How Many? text is never read, and howMany keeps its default 1.
    if (multiplePackages) {
        const std::optional<int> count = PackageCountOf(howMany);
        if (!count)
            return std::nullopt;
        choice.howMany = *count;
    }
    return choice;
}

std::optional<NetQuantity> NetQuantityOf(const QString& quantity, const QString& unit)
{
    const std::optional<double> value = ReadPackingNumber(quantity, false).value;
    if (!value || *value <= 0 || unit.trimmed().isEmpty())
        return std::nullopt;
    return NetQuantity{*value, unit.trimmed()};
}

} // namespace vantrel::air
