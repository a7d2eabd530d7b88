#pragma once
// The properties of one label item that a declaration window hands to label
// printing: how many labels, and whether the item is an all-packed-in-one
// group or an overpack mark. A plain value: lists carry it by value (in item
// data through QVariant), so nothing has to be freed.

#include <QMetaType>
#include <QString>

namespace vantrel::data {

// A goods line's AllPackedInOne or Overpack column holds this when the line
// belongs to no all-packed-in-one package or overpack.
inline constexpr int NoGroup = 32767;

class LabelProperties {
public:
    LabelProperties() = default;
    explicit LabelProperties(int labelCount);
    LabelProperties(int labelCount, bool isAllPackedInOne);
    LabelProperties(int labelCount, bool isOverpackHeader, int overpackSeq);

    bool IsAllPackedInOne() const { return m_isAllPackedInOne; }
    int LabelCount() const { return m_labelCount; }
    int OverpackSeq() const { return m_overpackSeq; }
    bool IsOverpackHeader() const { return m_isOverpackHeader; }
    int OverpackFirstNumber() const { return m_overpackFirstNumber; }
    int NoOfAllPackedInOnes() const { return m_noOfAllPackedInOnes; }
    int OverpackQty() const { return m_overpackQty; }
    int OverpackLastNumber() const { return m_overpackLastNumber; }
    const QString& OverpackNetQtyForLabel() const { return m_overpackNetQtyForLabel; }
    int Overpack() const { return m_overpack; }
    // NoGroup when the item belongs to no all-packed-in-one group.
    int AllPackedInOne() const { return m_allPackedInOne; }

    void SetIsAllPackedInOne(bool value) { m_isAllPackedInOne = value; }
    void SetLabelCount(int value) { m_labelCount = value; }
    void SetIsOverpackHeader(bool value) { m_isOverpackHeader = value; }
    void SetOverpackFirstNumber(int value) { m_overpackFirstNumber = value; }
    void SetNoOfAllPackedInOnes(int value) { m_noOfAllPackedInOnes = value; }
    void SetOverpackQty(int value) { m_overpackQty = value; }
    void SetOverpackLastNumber(int value) { m_overpackLastNumber = value; }
    void SetOverpackNetQtyForLabel(const QString& value) { m_overpackNetQtyForLabel = value; }
    void SetOverpack(int value) { m_overpack = value; }
    void SetAllPackedInOne(int value) { m_allPackedInOne = value; }

    friend bool operator==(const LabelProperties&, const LabelProperties&) = default;

private:
    bool m_isAllPackedInOne = false;
    int m_labelCount = 0;
    int m_overpackSeq = 0;
    bool m_isOverpackHeader = false;
    int m_overpackFirstNumber = 0;
    int m_noOfAllPackedInOnes = 0;
    int m_overpackQty = 0;
    int m_overpackLastNumber = 0;
    QString m_overpackNetQtyForLabel;
    int m_overpack = 0;
    int m_allPackedInOne = NoGroup;
};

} // namespace vantrel::data

Q_DECLARE_METATYPE(vantrel::data::LabelProperties)
