#pragma once
// Where a working window opens and how its splitters are shared, kept per
// user: the keys under which the user settings hold them, the defaults, and
// the limits that keep a window reachable on a smaller screen.
//
// Keys: window name + "Top", "Left", "Width", "Height", and for each splitter
// window name + splitter name + "Percent" (the first pane's share in percent).

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace vantrel {

namespace data {
class Settings;
}

inline constexpr int kDefaultWindowTop = 20;
inline constexpr int kDefaultWindowLeft = 20;
inline constexpr int kDefaultWindowWidth = 700;
inline constexpr int kDefaultWindowHeight = 500;
// A window's top left corner stays this far inside the screen's size.
inline constexpr int kScreenMargin = 40;
// No splitter pane is restored smaller than this share.
inline constexpr int kMinimumSplitterPercent = 10;

struct WindowGeometry {
    int top = kDefaultWindowTop;
    int left = kDefaultWindowLeft;
    int width = kDefaultWindowWidth;
    int height = kDefaultWindowHeight;

    bool operator==(const WindowGeometry&) const = default;
};

QString windowTopKey(const QString& windowName);
QString windowLeftKey(const QString& windowName);
QString windowWidthKey(const QString& windowName);
QString windowHeightKey(const QString& windowName);
QString splitterPercentKey(const QString& windowName, const QString& splitterName);

// Top limited to 0 .. screen height - 40, Left to 0 .. screen width - 40
// (to 0 on a screen smaller than that); width and height unchanged.
WindowGeometry clampToScreen(WindowGeometry geometry, const QSize& screen);

// At least 10; a share above 100 is read as 100.
int clampSplitterPercent(int percent);

// The first pane's share of a splitter whose panes have these lengths, in
// percent rounded to the nearest; nothing when the panes have no length yet
// or there is only one.
std::optional<int> splitterShare(const QList<int>& paneLengths);

// The pane lengths that give the first pane the share (clamped as above) of
// the splitter's length: the first gets exactly that, the others share the
// rest in the proportion they have now (equally when they have none). A
// splitter not laid out yet (no length) is shared out of 10000, as weights
// for when it is.
QList<int> splitterLengthsForShare(const QList<int>& paneLengths, int percent);

// Where a window opens and how large, in the area it opens in (the work area
// of the main window, or the screen's for a window of its own), coordinates
// relative to that area:
// - the size the window asks for (its content's size), at least its minimum,
//   or the remembered one when there is one that still fits the area; a
//   remembered size wider or taller than the area is forgotten (a smaller
//   remembered size is the user's choice and stays, down to the minimum);
// - never wider or taller than the area, even when the minimum is;
// - placed where it was remembered (or 20, 20), moved up and left as far as
//   needed to lie whole inside the area.
// A missing (empty) area leaves the size and the place as asked.
WindowGeometry chooseWindowGeometry(const QSize& wanted, const QSize& minimum,
                                    const std::optional<WindowGeometry>& remembered, const QSize& available);

// The stored geometry of the window, when all four values are stored.
std::optional<WindowGeometry> readStoredWindowGeometry(const data::Settings& settings, const QString& windowName);

// The stored geometry of the window (each value with its default), clamped to the screen.
WindowGeometry readWindowGeometry(const data::Settings& settings, const QString& windowName,
                                  const QSize& screen);
// Stores the four values, in one transaction.
void writeWindowGeometry(const data::Settings& settings, const QString& windowName,
                         const WindowGeometry& geometry);

// The stored share of the splitter, or `current` when none is stored (or the
// stored text is no whole number), clamped; nothing when neither exists.
std::optional<int> readSplitterPercent(const data::Settings& settings, const QString& windowName,
                                       const QString& splitterName, std::optional<int> current);
void writeSplitterPercent(const data::Settings& settings, const QString& windowName,
                          const QString& splitterName, int percent);

} // namespace vantrel
