/*
 * Checks a shown window for visible layout faults and returns one readable line per fault.
 * widgetFitFindings first checks the window against its screen's available area and each work-area
 * frame against its area. It then visits every visible widget of that window: texts and box
 * heights are measured by the check helpers, and widgets not placed by a composite control, grid
 * or scroll area are collected. The collected widgets are checked against their parent's rectangle
 * and, pairwise, against siblings for overlap. describe() gives every finding its class, name or
 * text, and nearest named ancestor.
 */
#include "widget_fit_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace vantrel::test {

namespace {

// Room a text may lack before it counts as cut: the rounding of the font's widths.
constexpr int kTolerance = 1;

// Builds the label of a finding, e.g. "QLabel 'Company:' in AddressPage". The shown text stands in
// for an empty object name, and the nearest ancestor with a name not starting with qt_ is added.
// The search stops after checking the top-level window.
QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto* label = qobject_cast<const QLabel*>(w))
            name = QLatin1Char('\'') + label->text().left(40) + QLatin1Char('\'');
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            name = QLatin1Char('\'') + button->text() + QLatin1Char('\'');
        else if (auto* group = qobject_cast<const QGroupBox*>(w))
            name = QLatin1Char('\'') + group->title() + QLatin1Char('\'');
    }
    QString where;
    for (const QWidget* up = w->parentWidget(); up && where.isEmpty(); up = up->isWindow() ? nullptr : up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            where = QStringLiteral(" in ") + up->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name + where;
}

QString shown(const QString& text)
{
    QString plain = text;
    // Escaped ampersands are parked in a placeholder while single ones, the mnemonic markers, are
    // removed, so "Save && &Close" becomes "Save & Close".
    plain.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

// The parts a composite control is made of (a drop-down's list, a date
// box's line, a tab bar's arrows, a header's sections).
bool isPartOfControl(const QWidget* w)
{
    // True when any ancestor below the window is a drop-down, spin box, tab bar or header view,
    // whose parts that control sizes itself.
    for (const QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QTabBar*>(up)
            || qobject_cast<const QHeaderView*>(up))
            return true;
    return false;
}

// Inside a scroll area's viewport (not the work area's): placed by scrolling.
bool isScrolled(const QWidget* w)
{
    // Each ancestor is tested for being the viewport of its own parent scroll area; a work area's
    // viewport does not count, so its frames still get the parent check.
    for (const QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up && !qobject_cast<const QMdiArea*>(area))
            return true;
    return false;
}

// A grid's editors and cell widgets.
bool insideGrid(const QWidget* w)
{
    for (const QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up))
            return true;
    return false;
}

void checkLabel(const QLabel* label, QStringList& findings)
{
    const QString text = label->text();
    // Empty labels and labels showing a pixmap have no text to measure.
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    // The margin is taken off all four sides of the contents rectangle, and a positive indent only
    // off the width.
    const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int width = contents.width() - indent;
    QSize needed;
    // Rich text is laid out by a QTextDocument in the label's font with no document margin, so its
    // size compares with the contents rectangle.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(width);
        needed = QSize(qCeil(label->wordWrap() ? document.size().width() : document.idealWidth()),
                       qCeil(document.size().height()));
        // With word wrap the text may take any height, so only a piece too wide to wrap (an ideal
        // width above the room) counts as too wide; otherwise the width is zeroed and only the
        // height is judged.
        if (label->wordWrap())
            needed.setWidth(qCeil(document.idealWidth()) > width ? qCeil(document.idealWidth()) : 0);
    } else {
        // Ampersands are stripped as mnemonics only for a label with a buddy; other labels are
        // measured with their text as it stands.
        const QString plain = label->buddy() ? shown(text) : text;
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            // Wrapped text is laid out in the real width (at least 1) with a very tall box, so the
            // returned height is what the wrap needs; unwrapped text gets a very wide box, giving
            // its one-line width.
            const QRect box = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000),
                                                   Qt::TextWordWrap | Qt::TextExpandTabs, plain);
            needed = QSize(box.width(), box.height());
        } else {
            const QRect box = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, plain);
            needed = QSize(box.width(), box.height());
        }
    }
    // Width is judged first, so a label both too narrow and too low yields one finding. With a
    // room of 56, a need of 58 is reported and 57 is not.
    if (needed.width() > width + kTolerance)
        findings << QStringLiteral("%1: text needs %2 px wide, has %3").arg(describe(label)).arg(needed.width()).arg(width);
    else if (needed.height() > contents.height() + kTolerance)
        findings << QStringLiteral("%1: text needs %2 px high, has %3").arg(describe(label)).arg(needed.height()).arg(contents.height());
}

void checkButton(const QAbstractButton* button, QStringList& findings)
{
    const QString text = shown(button->text());
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = button->fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    // An icon takes its width plus 4 px of spacing beside the text.
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    int room = 0;
    if (qobject_cast<const QCheckBox*>(button))
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    else if (qobject_cast<const QRadioButton*>(button))
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        // A tool button that shows only its icon has no text to fit.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull()))
            return;
        const bool beside = tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        // With the text beside the icon the whole size hint must fit; otherwise the room only has
        // to reach the smaller of the hint and the text plus 6 px.
        if (tool->width() + kTolerance < (beside ? tool->sizeHint().width() : std::min(tool->sizeHint().width(), textWidth + 6)))
            findings << QStringLiteral("%1: text needs %2 px wide, has %3").arg(describe(button)).arg(tool->sizeHint().width()).arg(tool->width());
        return;
    } else if (qobject_cast<const QPushButton*>(button)) {
        // The frame and the room the style keeps around the text.
        const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        // The push button's contents rectangle still holds half the button margin on the text's
        // side, so that half is taken off the room.
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() - frame / 2;
    } else {
        // Other buttons are given their whole width as room.
        room = button->width();
    }
    const int needed = textWidth + iconWidth;
    if (needed > room + kTolerance)
        findings << QStringLiteral("%1: text needs %2 px wide, has %3").arg(describe(button)).arg(needed).arg(room);
    // A text one line high, on a button lower than that line.
    if (button->height() + kTolerance < metrics.height())
        findings << QStringLiteral("%1: text needs %2 px high, has %3").arg(describe(button)).arg(metrics.height()).arg(button->height());
}

void checkGroupTitle(const QGroupBox* group, QStringList& findings)
{
    const QString title = shown(group->title());
    if (title.trimmed().isEmpty())
        return;
    // The title needs its width plus 12 px; a checkable box adds the indicator and 6 px, so an 80
    // px title with a 13 px indicator needs 111.
    int needed = group->fontMetrics().horizontalAdvance(title) + 12;
    if (group->isCheckable())
        needed += group->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
    if (needed > group->width() + kTolerance)
        findings << QStringLiteral("%1: title needs %2 px wide, has %3").arg(describe(group)).arg(needed).arg(group->width());
}

// Boxes a user types into or picks from, lower or narrower than their text.
void checkSquashed(const QWidget* w, QStringList& findings)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
        const int needed = w->fontMetrics().height() + 2;
        // The need is capped at the maximum height, so a box whose maximum lies below its font is
        // judged against that maximum.
        if (w->height() + kTolerance < std::min(needed, w->maximumHeight()))
            findings << QStringLiteral("%1: squashed to %2 px high, needs %3").arg(describe(w)).arg(w->height()).arg(needed);
        return;
    }
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) {
        auto* area = static_cast<const QAbstractScrollArea*>(w);
        const int needed = 2 * w->fontMetrics().lineSpacing();
        // The viewport, not the whole widget, must hold two line spacings, and here no tolerance
        // is allowed.
        if (area->viewport()->height() < std::min(needed, w->maximumHeight()))
            findings << QStringLiteral("%1: squashed to %2 px high, shows less than two lines").arg(describe(w)).arg(area->viewport()->height());
        return;
    }
    if (auto* grid = qobject_cast<const QTableView*>(w)) {
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        // A grid is reported only when its maximum height is unset.
        if (grid->viewport()->height() < 3 * rowHeight && grid->maximumHeight() >= QWIDGETSIZE_MAX)
            findings << QStringLiteral("%1: shows fewer than three rows (%2 px)").arg(describe(w)).arg(grid->viewport()->height());
    }
}

// Widgets whose place is the business of the control they belong to.
bool skipForPlacement(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    // Top-level windows and parentless widgets have no parent to be placed in.
    if (!parent || w->isWindow())
        return true;
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSplitterHandle*>(w) || qobject_cast<const QMdiSubWindow*>(w)
        || w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Children of scroll areas (viewports, corner widgets), drop-downs, spin boxes, tab bars, tool
    // buttons and work-area frames are laid out by that control.
    if ((qobject_cast<const QAbstractScrollArea*>(parent) && !qobject_cast<const QMdiArea*>(parent))
        || qobject_cast<const QComboBox*>(parent)
        || qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QTabBar*>(parent)
        || qobject_cast<const QToolButton*>(parent) || qobject_cast<const QMdiSubWindow*>(parent))
        return true;
    return insideGrid(w) || isPartOfControl(w);
}

} // namespace

QStringList widgetFitFindings(const QWidget* window)
{
    QStringList findings;
    // A hidden or null window gives a single finding, so no widget is measured.
    if (!window || !window->isVisible())
        return {QStringLiteral("the window is not shown")};

    // The window on its screen.
    if (window->isWindow()) {
        // The screen may be null; then the screen check is skipped.
        if (const QScreen* screen = window->screen()) {
            const QRect available = screen->availableGeometry();
            const QRect frame = window->frameGeometry();
            if (!available.contains(frame))
                findings << QStringLiteral("%1: window %2x%3 at %4,%5 reaches out of the screen's %6x%7")
                                .arg(describe(window))
                                .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())
                                .arg(available.width()).arg(available.height());
        }
    }
    // Work-area frames inside their area.
    for (const QMdiArea* area : window->findChildren<QMdiArea*>()) {
        if (!area->isVisible())
            continue;
        const QRect client = area->viewport()->rect();
        // A maximized frame fills the area by itself and is not checked.
        for (const QMdiSubWindow* frame : area->subWindowList())
            if (frame->isVisible() && !frame->isMaximized() && !client.contains(frame->geometry()))
                findings << QStringLiteral("%1: frame %2x%3 at %4,%5 reaches out of the work area's %6x%7")
                                .arg(describe(frame->widget() ? frame->widget() : frame))
                                .arg(frame->width()).arg(frame->height()).arg(frame->x()).arg(frame->y())
                                .arg(client.width()).arg(client.height());
    }

    QList<const QWidget*> placed;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also returns widgets of dialogs owned by this window; those belong to
        // another window and are skipped.
        if (!w->isVisible() || w->window() != window)
            continue;
        const bool inGrid = insideGrid(w);
        // Texts are measured only outside grids and composite controls; checkSquashed is then
        // tried on every such widget, whatever its type.
        if (!inGrid && !isPartOfControl(w)) {
            if (auto* label = qobject_cast<const QLabel*>(w))
                checkLabel(label, findings);
            else if (auto* button = qobject_cast<const QAbstractButton*>(w))
                checkButton(button, findings);
            else if (auto* group = qobject_cast<const QGroupBox*>(w))
                checkGroupTitle(group, findings);
            checkSquashed(w, findings);
        }
        // Widgets skipped here are kept out of both the parent check and the overlap pairs.
        if (skipForPlacement(w))
            continue;
        placed << w;
        // Inside its parent, unless the parent scrolls it into view.
        if (!isScrolled(w) && !w->parentWidget()->rect().contains(w->geometry()))
            findings << QStringLiteral("%1: %2x%3 at %4,%5 is cut off by its parent's %6x%7")
                            .arg(describe(w))
                            .arg(w->width()).arg(w->height()).arg(w->x()).arg(w->y())
                            .arg(w->parentWidget()->width()).arg(w->parentWidget()->height());
    }
    // Every pair is tried once (j starts after i), and only siblings of one parent are compared.
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j) {
            const QWidget* a = placed.at(i);
            const QWidget* b = placed.at(j);
            if (a->parentWidget() != b->parentWidget())
                continue;
            // Touching edges do not count: QRect::intersects needs a shared area.
            if (a->geometry().intersects(b->geometry()))
                findings << QStringLiteral("%1 overlaps %2").arg(describe(a), describe(b));
        }
    return findings;
}

} // namespace vantrel::test
