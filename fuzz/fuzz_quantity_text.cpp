// Quantities and numbers typed by users or read from stored texts: the
// packing boxes, a quantity with its unit, the first number of a free text,
// an air limit of the reference data, the rounding setting. What is read is a finite number, or nothing.

#include "core/air/packing_controls.h"
#include "core/air/qty_and_packing.h"
#include "core/air/quantity_rounding.h"
#include "core/air/units.h"
#include "core/base/text_utils.h"
#include "core/refdata/import_steps.h"
#include "core/road/road_totals.h"
#include "fuzz_support.h"

#include <cmath>

using namespace vantrel;

namespace {

// A number that was read: every text made of it and every check on it.
void useNumber(double value, const QString& unit)
{
    VANTREL_FUZZ_CHECK(std::isfinite(value));
    for (int rounding = air::MinRoundingNumber; rounding <= air::MaxRoundingNumber; rounding += 3) {
        VANTREL_FUZZ_CHECK(!air::FormatQuantity(value, rounding).isEmpty());
        VANTREL_FUZZ_CHECK(!air::DisplayQtyPerInner(value, rounding).isEmpty());
    }
    VANTREL_FUZZ_CHECK(!air::ShortestNumber(value).isEmpty());
    (void)air::FormatMaximum(value, unit);
    VANTREL_FUZZ_CHECK(!air::ExceedsLimit(value, value));
    if (const std::optional<double> inKg = air::ConvertQuantity(value, unit, QStringLiteral("kg")))
        VANTREL_FUZZ_CHECK(!std::isnan(*inKg));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = fuzz::inputText(data, size);

    for (bool integerOnly : {false, true}) {
        const air::PackingNumber number = air::ReadPackingNumber(text, integerOnly);
        VANTREL_FUZZ_CHECK(number.valid == number.value.has_value() || text.trimmed().isEmpty());
        if (number.value) {
            useNumber(*number.value, QStringLiteral("kg"));
            if (integerOnly)
                VANTREL_FUZZ_CHECK(*number.value == std::trunc(*number.value));
        }
    }
    if (const std::optional<air::QuantityWithUnit> quantity = air::ParseQuantityWithUnit(text))
        useNumber(quantity->value, quantity->unit);
    if (const std::optional<double> first = road::FirstNumber(text)) {
        useNumber(*first, road::UnitAfterNumber(text));
    }
    // A reference import's air limit ("5 L", "30 kg gross", "No limit").
    const refdata::AirQuantity limit = refdata::parseAirQuantity(text);
    if (limit.known && limit.maximum >= 0)
        useNumber(limit.maximum, limit.unit);
    const int rounding = air::RoundingFromSetting(text);
    VANTREL_FUZZ_CHECK(rounding >= air::MinRoundingNumber && rounding <= air::MaxRoundingNumber);
    (void)StrToIntOr(text, -1);
    (void)IsNumeric(text);
    (void)air::FreeFormUnits(text);
    return 0;
}
