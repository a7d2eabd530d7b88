/*
 * Composes the line's quantity-and-packing text and its columns, checking the counts, the inner
 * maximum and the package maximum in turn. A result is Composed, Refused with a warning, or
 * NeedsAnswer when A51 applies and is unanswered. In that last case the caller asks A51Question
 * and composes again with applyA51 set. ExceedsLimit makes every maximum check.
 */
#include "core/air/qty_and_packing.h"

#include "core/air/quantity_rounding.h"
#include "core/air/units.h"

#include <algorithm>
#include <cmath>

namespace vantrel::air {

namespace {

bool hasSpecialProvision(const QStringList& provisions, const QString& identifier)
{
    // Matches whole codes after trimming, ignoring case, so " a51" counts as A51 but "A510" does
    // not.
    return std::any_of(provisions.begin(), provisions.end(),
                       [&](const QString& p) { return p.trimmed().compare(identifier, Qt::CaseInsensitive) == 0; });
}

QtyAndPackingResult refused(const QString& text)
{
    // Every other field keeps its default, so a refusal carries no text or columns.
    QtyAndPackingResult result;
    result.status = QtyAndPackingResult::Status::Refused;
    Message message;
    message.kind = MessageKind::Warning;
    message.text = text;
    result.message = message;
    return result;
}

} // namespace

bool ExceedsLimit(double value, double limit)
{
    // A quantity that is no finite number is over every limit (an infinite
    // one would widen the tolerance below without end).
    if (!std::isfinite(value))
        return true;
    // The tolerance grows with the larger magnitude. For example, 3 x 0.1 gives
    // 0.30000000000000004, which is over 0.3 by about 5.6e-17, well within 1e-9, so it passes.
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(value), std::fabs(limit)});
    return value - limit > tolerance;
}

QString NonPositiveQuantityText()
{
    return QStringLiteral("Cannot create Quantity and Type identifier because the quantity and the numbers "
                          "of inners and packages must be greater than 0.");
}

Message A51Question()
{
    Message message;
    message.kind = MessageKind::Question;
    message.text = QStringLiteral(
        "If you are shipping an aircraft battery (or batteries)\r\nwith a gross weight in excess of 30 kg, you are "
        "allowed\r\nto have a maximum gross weight per package of 100 kg\r\nunder Special Provision A51.\r\n\r\nDo you "
        "wish to apply this Special Provision?");
    message.buttons = {MessageButton::Yes, MessageButton::No};
    message.defaultButton = MessageButton::Yes;
    message.option = QStringLiteral("a51");
    return message;
}

QtyAndPackingResult ComposeQtyAndPackingType(const QtyAndPackingInput& input)
{
    // 1. Gather.
    const int inners = input.noOfInnersPerOuter.value_or(1);
    const double innerMax = input.innerMaxQty.value_or(-1);
    const int packages = input.noOfOuters.value_or(1);
    const double quantity = input.qtyPerInner;
    // An open all-packed-in-one has no package maximum at this point; A51 can still set 100 below.
    double packageMax = input.inOpenAllPackedInOne ? 0 : input.maxQtyPerPackage;
    const QString unit = input.inOpenAllPackedInOne ? input.tabUnit.trimmed()
                                                    : EffectivePackagingUnit(input.packagingUnit, input.tabUnit);
    // The singular type is used only when packages is exactly 1.
    const QString packageType = (packages == 1 ? input.packageTypeSingular : input.packageTypePlural).trimmed();

    // A count or quantity of zero or below would print a package nobody ships.
    if (inners <= 0 || packages <= 0 || !(quantity > 0))
        return refused(NonPositiveQuantityText());

    // 2. The inner receptacle's own maximum.
    // Any negative maximum means "No Limit", as the lists show it.
    if (innerMax >= 0 && ExceedsLimit(quantity, innerMax))
        return refused(QStringLiteral("Cannot create Quantity and Type identifier because the value \r\nentered in "
                                      "\"Quantity per Receptacle\" exceeds ")
                       + ShortestNumber(innerMax) + QLatin1Char(' ') + unit + QLatin1Char('.'));

    // 3. Quantity per package.
    const double perPackage = inners * quantity;

    // 4. Special provisions.
    QString prefix;
    // The inner maximum is checked before this, so a quantity too big for its receptacle is
    // refused without A51 being asked.
    if (hasSpecialProvision(input.specialProvisions, QStringLiteral("A51"))) {
        if (!input.applyA51) {
            QtyAndPackingResult result;
            result.status = QtyAndPackingResult::Status::NeedsAnswer;
            result.message = A51Question();
            return result;
        }
        // A No answer leaves both the prefix and the package maximum as they were.
        if (*input.applyA51) {
            prefix = QStringLiteral("A51 ");
            packageMax = 100;
        }
    }
    // Placed after A51, so with both provisions the prefix reads "A51 A81 ".
    if (hasSpecialProvision(input.specialProvisions, QStringLiteral("A81")))
        prefix += QStringLiteral("A81 ");

    // 5. The package maximum.
    if (packageMax > 0 && ExceedsLimit(perPackage, packageMax))
        return refused(QStringLiteral("Cannot create Quantity and Type identifier because the \"Maximum Quantity "
                                      "per Package\" value of ")
                       + ShortestNumber(packageMax) + QLatin1Char(' ') + unit
                       + QStringLiteral(" has been exceeded."));

    // 6. The text.
    QtyAndPackingResult result;
    result.status = QtyAndPackingResult::Status::Composed;
    // Example: 2 packages of 4 inners holding 0.5 L each give perPackage 2 and, with plural type
    // "Fibreboard boxes", the text "2 Fibreboard boxes x 2 L".
    const QString amount = FormatQuantity(perPackage, input.rounding).trimmed() + QLatin1Char(' ') + unit;
    if (input.inOpenAllPackedInOne)
        result.text = amount;
    else
        result.text = QString::number(packages) + QLatin1Char(' ') + packageType + QStringLiteral(" x ") + amount;

    // 7. The columns that go with it.
    result.unitOfMeasure = unit;
    result.authorizationColumn = prefix + input.authorizationColumn;
    // Only an applied A51 puts its code into the prefix, so the battery count is set only then, to
    // the number of packages.
    if (prefix.contains(QLatin1String("A51")))
        result.noOfAcBatteries = packages;
    return result;
}

} // namespace vantrel::air
