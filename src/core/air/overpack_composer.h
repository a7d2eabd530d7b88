#pragma once
// The overpack-details dialog's work behind "&Apply" and "&Commit": what the
// dialog starts with, read from the overpack's lines, and the composition of
// the description, the marks and the net quantity from what the user entered.

#include "core/air/group_dialogs.h"
#include "core/air/overpack.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

class AirDeclaration;

// The domain setting the net-quantity box starts from (default on).
inline const QString kUseTotalNetQuantitySettingKey = QStringLiteral("Use Total Net Quantity Description");
// The domain setting the marks begin with (default empty).
inline const QString kNumberAbbrSettingKey = QStringLiteral("NumberAbbr");
inline const QString kNumberAbbrDefault = QStringLiteral("No.");

// The dialog's start values for the overpack: its stored number of overpacks
// (0 becomes 1) and range, else the start after the declaration's highest
// mark; "Will multiple overpacks be used?" ticked when another overpack
// counts 2 or more or there are several, and fixed when there are several.
OverpackDetailsStart ReadOverpackDetailsStart(const data::Connection& customer, int declarationID, int overpack,
                                              bool useTotalNetQuantity);

// What the composition needs besides the entry.
struct OverpackComposerContext {
    int proposedStart = 1;          // the start the dialog proposed
    QString abbreviation;           // "NumberAbbr"
    int rounding = 5;               // decimals of the net quantities
    QString lastLineOwnText;        // the overpack's last line without its description
    std::vector<std::pair<int, int>> otherRanges;   // first and last mark of the other overpacks
    bool everyLineHasPackaging = true;              // else the net quantity is asked
    std::vector<std::pair<double, QString>> sums;   // OverpackQuantities: quantity per unit
    QStringList units;              // the units that are no placeholders
};

OverpackComposerContext ReadOverpackComposerContext(const AirDeclaration& declaration, int overpack,
                                                    int proposedStart);

class OverpackDetailsComposer : public OverpackComposer {
public:
    OverpackDetailsComposer(OverpackComposerContext context, Prompter& prompter, GroupDialogs& dialogs);

    std::optional<Preview> Apply(const OverpackDetailsEntry& entry) override;
    bool Commit() override;

    // The preview Commit accepted; nothing before.
    const std::optional<Preview>& committed() const { return m_committed; }

private:
    bool overlaps(int first, int last) const;
    std::optional<QString> netQuantity();

    OverpackComposerContext m_context;
    Prompter& m_prompter;
    GroupDialogs& m_dialogs;
    std::optional<Preview> m_applied;
    std::optional<Preview> m_committed;
};

} // namespace vantrel::air
