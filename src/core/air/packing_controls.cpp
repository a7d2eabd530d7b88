#include "core/air/packing_controls.h"

#include "core/base/number_reading.h"

#include <QLocale>


namespace vantrel::air {

QString CloseCaption(bool outerChosen, bool singleChosen)
{
    if (outerChosen)
        return QStringLiteral("Close Outer");
    if (singleChosen)
        return QStringLiteral("Close Single");
    return QStringLiteral("Close");
}

PackingControls PackingControlsOf(const PackingFacts& f)
{
    PackingControls c;
    const bool freeForm = f.mode == PackagingMode::FreeForm;
    c.freeFormText = freeForm && f.lineEditable;
    // A line of a closed group, or one that cannot be changed here, keeps its packing.
    c.innersPerOuter = f.lineEditable && f.innerChosen;
    // Before an outer or single is chosen, a tab that offers inners wants the inner first.
    const bool waitingForInner = !f.outerChosen && !f.singleChosen && f.innersOffered && !c.innersPerOuter;
    // In free form the box takes the total quantity, which the close checks.
    c.quantity = f.lineEditable && (freeForm || !waitingForInner);
    c.unit = c.quantity;
    // In free form the number of packages is what the labels count.
    c.packages = c.quantity && !f.inOpenAllPackedInOne && (freeForm || !f.justChoseInner);

    const bool listsUsable = f.lineEditable && !f.inClosedAllPackedInOne;
    c.innerList = listsUsable;
    // The outer packaging of an all-packed-in-one is chosen when the group is closed.
    const bool inAnyGroup = f.inOpenAllPackedInOne || f.inClosedAllPackedInOne;
    c.outerList = listsUsable && !inAnyGroup && !f.allPackedInOneOpen
                  && ((f.innerChosen && f.innerCountFilled && f.quantityFilled) || !f.innersOffered);
    c.singleList = listsUsable && !inAnyGroup;

    if (freeForm)
        c.close = f.lineEditable && f.lineBeingEdited && !f.freeFormTextBlank && f.quantityIsNumber;
    else
        c.close = f.lineEditable && !f.hasQuantityText && f.numbersValid
                  && (f.outerChosen || f.singleChosen || f.inOpenAllPackedInOne);
    c.closeCaption = CloseCaption(f.outerChosen, f.singleChosen);
    return c;
}

PackingNumber ReadPackingNumber(const QString& text, bool integerOnly)
{
    PackingNumber n;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return n;
    const QLocale c = QLocale::c();
    QLocale system;
    system.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    if (integerOnly) {
        int value = c.toInt(trimmed, &ok);
        if (!ok)
            value = system.toInt(trimmed, &ok);
        if (ok)
            n.value = value;
        else
            n.message = kIntegerOnly;
    } else {
        // The shared reader: the clerk's locale or C, finite, never grouped.
        const ParsedNumber parsed = ParseLocalNumber(trimmed);
        if (parsed.status == ParsedNumber::Status::Number && parsed.value <= kMaxAmount)
            n.value = parsed.value;
        else
            n.message = kNotANumber;
    }
    n.valid = n.value.has_value();
    return n;
}

} // namespace vantrel::air
