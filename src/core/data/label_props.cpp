#include "core/data/label_props.h"

namespace vantrel::data {

TLabelProps::TLabelProps(int labelCount) : m_labelCount(labelCount) {}

TLabelProps::TLabelProps(int labelCount, bool isAllPackedInOne)
    : m_isAllPackedInOne(isAllPackedInOne), m_labelCount(labelCount)
{
}

TLabelProps::TLabelProps(int labelCount, bool isOverpackHeader, int overpackSeq)
    : m_labelCount(labelCount), m_overpackSeq(overpackSeq), m_isOverpackHeader(isOverpackHeader)
{
}

} // namespace vantrel::data
