#pragma once
// The coded header fields of a road declaration and the texts the window
// lists for them.

#include <QString>
#include <QStringList>

namespace vantrel::road {

// ShipDecCFR.ERInfoType: where the emergency response information is provided.
enum class ERInfoType { NotRequired = 0, GuideNumber = 1, Form = 2, Msds = 3 };

inline const QStringList kERInfoTypeTexts{QStringLiteral("Not required"), QStringLiteral("Guide #"), QStringLiteral("Form"),
                                          QStringLiteral("MSDS")};

// The stored code of a list position; no choice (-1) or a position outside
// the list is "Not required".
inline int ERInfoTypeCode(int position)
{
    return position >= 0 && position < kERInfoTypeTexts.size() ? position : int(ERInfoType::NotRequired);
}

// ShipDecCFR.CODCollect: 1 collect, 0 prepaid.
enum class CODPayment { Prepaid = 0, Collect = 1 };

} // namespace vantrel::road
