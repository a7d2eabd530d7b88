#pragma once
// The air label dialog without its window: the items of the declaration's
// lines one by one with their overpack numbers, the copies, which buttons
// are open, and what each button prints.

#include "core/labels/label_runs.h"

#include <QString>

namespace vantrel::labels {

class AirLabelSelection {
public:
    enum Button {
        PrintThisAddress,
        PrintThisPsn,
        PrintThisOverpack,
        PrintThisCombined,
        PrintAllCombined,
        PrintAllPackages,
        PrintAllOverpackSets,   // address OP, PSN OP and OP labels
        PrintAllOverpacks,
        PrintAllOverpackPsns,
        PrintAllOverpackAddresses,
        ButtonCount
    };

    explicit AirLabelSelection(declaration::LabelJob job);

    const QString& shipper() const { return m_job.shipper; }
    const QString& consignee() const { return m_job.consignee; }
    int itemCount() const { return static_cast<int>(m_job.items.size()); }
    int current() const { return m_index; }
    QString itemCounterText() const;     // "2 of 5 PSNs"
    void nextItem();
    void priorItem();

    // The current item's PSN text (CR LF line breaks) and an edit of it.
    const QString& psnText() const { return m_psn; }
    void setPsnText(const QString& text);

    // The current item lies in an overpack.
    bool inOverpack() const;
    bool isAllPackedInOne() const;
    int allPackedInOnes() const;        // "No. of APIOs:"
    QString overpackTotalText() const;  // "No. of Overpacks:"
    QString overpackCounterText() const; // "1 Overpack Only", "4 of 5 overpacks"
    void nextOverpack();
    void priorOverpack();
    const QString& overpackText() const { return m_overpack; }
    void setOverpackText(const QString& text);

    // The copies fields: a text that is not a number counts as (and becomes) 1.
    static int copiesOf(QString& text);
    QString fourInchCopies = QStringLiteral("1");
    QString sevenInchCopies = QStringLiteral("1");

    bool enabled(Button button) const { return m_enabled[button]; }
    LabelRunReport print(Button button, const LabelEnvironment& env);

private:
    void show(int index);
    const LabelItem* item() const;

    declaration::LabelJob m_job;
    int m_index = 0;
    int m_overpackNumber = 0;
    QString m_psn;
    QString m_overpack;
    bool m_enabled[ButtonCount] = {};
};

} // namespace vantrel::labels
