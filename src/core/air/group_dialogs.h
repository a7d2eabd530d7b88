#pragma once
// The dialogs the grouping of air lines asks through: the outer packaging of
// an all-packed-in-one, the overpack details and the overpack's net quantity.
// The window answers with its dialogs, the command line from its options,
// the tests from a script.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::air {

// "All-Packed-In-One Outer Packaging".
struct OuterPackagingChoice {
    QString outerPackaging;      // chosen from the offered list, or typed when none is offered
    bool multiplePackages = false;
    int howMany = 1;             // with multiplePackages
};

// What the overpack-details dialog starts with.
struct OverpackDetailsStart {
    int numberOfOverpacks = 1;          // the overpack's OverpackQty (0 becomes 1)
    int autonumberStart = 1;            // proposed start
    std::optional<int> storedLast;      // the stored range's last number, when the overpack had one
    bool multipleOverpacks = false;     // "Will multiple overpacks be used?"
    bool multipleEnabled = true;        // disabled when the declaration has more than one overpack
    bool useTotalNetQuantity = true;    // "Use \"Total Net Quanity\"?" (domain setting)
    QString description;                // the stored description, if any
};

// The boxes of the dialog when "&Apply" is pressed.
struct OverpackDetailsEntry {
    QString numberOfOverpacks;          // as typed; must be a number
    QString autonumberStart;            // as typed
    bool multipleOverpacks = false;
    bool useTotalNetQuantity = true;
    bool manualDescription = false;
    QString manualText;                 // the preview as typed, with manualDescription
};

// "Overpack Net Quantity".
struct NetQuantity {
    double quantity = 0;
    QString unit;
};

class OverpackComposer;

class GroupDialogs {
public:
    virtual ~GroupDialogs() = default;
    // offered: the outer packagings every line allows (empty: a free text box). nullopt: Cancel.
    virtual std::optional<OuterPackagingChoice> ChooseOuterPackaging(const QStringList& offered) = 0;
    // Runs the overpack-details dialog: "&Apply" calls composer.Apply(entry)
    // and shows its preview; "&Commit" (only after a successful Apply, the
    // number boxes unchanged since) calls composer.Commit() and ends the
    // dialog with true. Cancel: false.
    virtual bool OverpackDetails(const OverpackDetailsStart& start, OverpackComposer& composer) = 0;
    // units: the units that are no placeholders. nullopt: Cancel.
    virtual std::optional<NetQuantity> AskNetQuantity(const QStringList& units) = 0;
};

} // namespace vantrel::air
