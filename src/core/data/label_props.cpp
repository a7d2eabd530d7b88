/*
 * Constructors set the label count and, by overload, either the all-packed-in-one flag or the
 * overpack header flag and its sequence; all other fields keep their defaults.
 */
#include "core/data/label_props.h"

namespace vantrel::data {

LabelProperties::LabelProperties(int labelCount) : m_labelCount(labelCount) {}

LabelProperties::LabelProperties(int labelCount, bool isAllPackedInOne)
    : m_isAllPackedInOne(isAllPackedInOne), m_labelCount(labelCount)
{
}

LabelProperties::LabelProperties(int labelCount, bool isOverpackHeader, int overpackSeq)
    : m_labelCount(labelCount), m_overpackSeq(overpackSeq), m_isOverpackHeader(isOverpackHeader)
{
}

} // namespace vantrel::data
