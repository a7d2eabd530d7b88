/*
 * Builds the per-user setting keys for a window's geometry and its splitter shares, reads and
 * writes them through data::Settings, and does the arithmetic that keeps windows on screen and
 * divides splitter lengths. Reading goes from the key function to the stored value and then
 * through a clamp. Writing stores the raw values, so every read clamps again. chooseWindowGeometry
 * and splitterLengthsForShare are pure and take the remembered values that
 * readStoredWindowGeometry and readSplitterPercent return.
 */
#include "core/shell/window_layout.h"

#include "core/data/settings.h"
#include "core/data/transaction.h"

#include <algorithm>
#include <climits>
#include <numeric>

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
    // std::max(0, ...) keeps the upper bound at or above 0, as std::clamp needs; on a 1024x768
    // screen, top stays in 0..728 and left in 0..984.
    geometry.top = std::clamp(geometry.top, 0, std::max(0, screen.height() - kScreenMargin));
    geometry.left = std::clamp(geometry.left, 0, std::max(0, screen.width() - kScreenMargin));
    return geometry;
}

int clampSplitterPercent(int percent)
{
    return std::clamp(percent, kMinimumSplitterPercent, 100);
}

std::optional<int> splitterShare(const QList<int>& paneLengths)
{
    // Summed in 64 bits so that long panes cannot overflow; panes {1, 2} give (100 + 1) / 3 = 33,
    // the + total / 2 rounding to the nearest.
    const qint64 total = std::accumulate(paneLengths.begin(), paneLengths.end(), qint64(0));
    if (paneLengths.size() < 2 || total <= 0)
        return std::nullopt;
    return static_cast<int>((paneLengths.front() * qint64(100) + total / 2) / total);
}

QList<int> splitterLengthsForShare(const QList<int>& paneLengths, int percent)
{
    QList<int> lengths = paneLengths;
    if (lengths.size() < 2)
        return lengths;
    // A splitter that is not laid out yet is shared out of 10000 with every pane at zero, so the
    // loop below falls back to equal shares.
    int total = std::accumulate(lengths.begin(), lengths.end(), 0);
    if (total <= 0) {
        total = 10000;
        std::fill(lengths.begin(), lengths.end(), 0);
    }
    // Example: {300, 100, 100} at 40 gives first 200 and rest 300; pane 1 gets 300 * 100 / 200 =
    // 150, and the last pane takes what is left, 150.
    const int first = static_cast<int>(qint64(total) * clampSplitterPercent(percent) / 100);
    const int rest = total - first;
    const qint64 othersBefore = std::accumulate(lengths.begin() + 1, lengths.end(), qint64(0));
    const int others = static_cast<int>(lengths.size()) - 1;
    int given = 0;
    for (int i = 1; i < lengths.size(); ++i) {
        int share;
        // The last pane takes the remainder, so what the integer divisions drop is not lost and
        // the lengths still sum to total.
        if (i == lengths.size() - 1)
            share = rest - given;
        else if (othersBefore > 0)
            share = static_cast<int>(qint64(rest) * lengths[i] / othersBefore);
        else
            share = rest / others;
        lengths[i] = share;
        given += share;
    }
    lengths[0] = first;
    return lengths;
}

WindowGeometry chooseWindowGeometry(const QSize& wanted, const QSize& minimum,
                                    const std::optional<WindowGeometry>& remembered, const QSize& available)
{
    const bool bounded = available.width() > 0 && available.height() > 0;
    // A zero or negative remembered size counts as none; without a bounded area, any positive
    // remembered size fits.
    const bool rememberedFits = remembered && remembered->width > 0 && remembered->height > 0
        && (!bounded || (remembered->width <= available.width() && remembered->height <= available.height()));
    QSize size = rememberedFits ? QSize(remembered->width, remembered->height) : wanted;
    size = size.expandedTo(minimum);
    WindowGeometry geometry;
    if (remembered) {
        geometry.top = remembered->top;
        geometry.left = remembered->left;
    }
    if (bounded) {
        // Bounding the size first keeps each clamp's upper limit at or above 0. Example: in a
        // 1280x800 area, a remembered 700x500 at top 500, left 900 ends at top 300, left 580.
        size = size.boundedTo(available);
        geometry.top = std::clamp(geometry.top, 0, available.height() - size.height());
        geometry.left = std::clamp(geometry.left, 0, available.width() - size.width());
    }
    geometry.width = size.width();
    geometry.height = size.height();
    return geometry;
}

std::optional<WindowGeometry> readStoredWindowGeometry(const data::Settings& settings, const QString& windowName)
{
    // The fallback INT_MIN marks a key whose value settingToInt could not give; one such key
    // discards the whole geometry.
    const int top = data::settingToInt(settings.GetUserString(windowTopKey(windowName)), INT_MIN);
    const int left = data::settingToInt(settings.GetUserString(windowLeftKey(windowName)), INT_MIN);
    const int width = data::settingToInt(settings.GetUserString(windowWidthKey(windowName)), INT_MIN);
    const int height = data::settingToInt(settings.GetUserString(windowHeightKey(windowName)), INT_MIN);
    if (top == INT_MIN || left == INT_MIN || width == INT_MIN || height == INT_MIN)
        return std::nullopt;
    return WindowGeometry{top, left, width, height};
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
    // The one transaction commits all four keys together.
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
    // A stored share wins over current; either one is clamped to 10..100.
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
    // The share is stored unclamped; readSplitterPercent clamps it on the way back.
    settings.SetUserInt(splitterPercentKey(windowName, splitterName), percent);
}

} // namespace vantrel
