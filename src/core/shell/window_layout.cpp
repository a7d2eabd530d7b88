#include "core/shell/window_layout.h"

#include "core/data/settings.h"
#include "core/data/transaction.h"

#include <algorithm>
#include <climits>

namespace vantrel {

QString windowTopKey(const QString& windowName)
{
    return windowName + QStringLiteral("Top");
}

QString windowLeftKey(const QString& windowName)
{
    return windowName + QStringLiteral("Left");
}

QString windowWidthKey(const QString& windowName)
{
    return windowName + QStringLiteral("Width");
}

QString windowHeightKey(const QString& windowName)
{
    return windowName + QStringLiteral("Height");
}

QString splitterPercentKey(const QString& windowName, const QString& splitterName)
{
    return windowName + splitterName + QStringLiteral("Percent");
}

WindowGeometry clampToScreen(WindowGeometry geometry, const QSize& screen)
{
    geometry.top = std::clamp(geometry.top, 0, std::max(0, screen.height() - kScreenMargin));
    geometry.left = std::clamp(geometry.left, 0, std::max(0, screen.width() - kScreenMargin));
    return geometry;
}

int clampSplitterPercent(int percent)
{
    return std::clamp(percent, kMinimumSplitterPercent, 100);
}

WindowGeometry readWindowGeometry(const data::Settings& settings, const QString& windowName,
                                  const QSize& screen)
{
    WindowGeometry geometry;
    geometry.top = settings.GetUserInt(windowTopKey(windowName), kDefaultWindowTop);
    geometry.left = settings.GetUserInt(windowLeftKey(windowName), kDefaultWindowLeft);
    geometry.width = settings.GetUserInt(windowWidthKey(windowName), kDefaultWindowWidth);
    geometry.height = settings.GetUserInt(windowHeightKey(windowName), kDefaultWindowHeight);
    return clampToScreen(geometry, screen);
}

void writeWindowGeometry(const data::Settings& settings, const QString& windowName,
                         const WindowGeometry& geometry)
{
    data::Transaction transaction(settings.connection());
    settings.SetUserInt(windowTopKey(windowName), geometry.top);
    settings.SetUserInt(windowLeftKey(windowName), geometry.left);
    settings.SetUserInt(windowWidthKey(windowName), geometry.width);
    settings.SetUserInt(windowHeightKey(windowName), geometry.height);
    transaction.commit();
}

std::optional<int> readSplitterPercent(const data::Settings& settings, const QString& windowName,
                                       const QString& splitterName, std::optional<int> current)
{
    const int stored = data::settingToInt(
        settings.GetUserString(splitterPercentKey(windowName, splitterName)), INT_MIN);
    if (stored != INT_MIN)
        return clampSplitterPercent(stored);
    if (current)
        return clampSplitterPercent(*current);
    return std::nullopt;
}

void writeSplitterPercent(const data::Settings& settings, const QString& windowName,
                          const QString& splitterName, int percent)
{
    settings.SetUserInt(splitterPercentKey(windowName, splitterName), percent);
}

} // namespace vantrel
