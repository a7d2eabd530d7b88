/*
 * Keeps the hint state as the existence of one application-wide HintFilter: hints count as off
 * while that filter exists. showHints creates and installs it or removes and deletes it, and the
 * QPointer nulls itself when the filter is destroyed, so hintsShown reads the state straight from
 * it.
 */
#include "ui/shell/hint_filter.h"

#include "core/shell/preferences.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace vantrel::ui {

namespace {

// Swallows the events that show a tool tip or a status-line hint.
class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes the event, so no widget shows the tool tip or status-line hint.
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::StatusTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

QPointer<HintFilter>& installedFilter()
{
    // Function-local static, created on first use.
    static QPointer<HintFilter> filter;
    return filter;
}

} // namespace

bool hintsShown()
{
    return installedFilter().isNull();
}

void showHints(bool shown)
{
    QPointer<HintFilter>& filter = installedFilter();
    QCoreApplication* app = QCoreApplication::instance();
    if (shown) {
        // Switching on with no filter does nothing; deleting through data() nulls the QPointer.
        if (filter) {
            if (app)
                app->removeEventFilter(filter);
            delete filter.data();
        }
        return;
    }
    if (!filter && app) {
        // Parented to the application so it is destroyed with it; without an application no filter
        // is made and hints stay on.
        filter = new HintFilter(app);
        app->installEventFilter(filter);
    }
}

void applyStoredHints(const data::Settings& settings)
{
    showHints(storedShowHints(settings));
}

} // namespace vantrel::ui
