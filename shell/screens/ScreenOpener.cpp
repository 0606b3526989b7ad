/*
 * Carries one command-line screen request from parsing to opening. The constructor splits the last
 * --open value into a name and an optional argument. openWhenShown waits for the window's first
 * Show event through an event filter, and openOnNextTurn defers the opening by one scheduler pass.
 * open closes the first-launch profile screen if it is showing, then routes the name through
 * ScreenRegistry. The name either selects a tab, is presented modally, or is pushed on the
 * selected tab's navigation stack.
 */
#include "ScreenOpener.h"

#include "platform/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"

#include <QEvent>

namespace {

const QString openOption = QStringLiteral("--open");

} // namespace

ScreenOpener::ScreenOpener(const QStringList &arguments)
{
    QString request;
    // Every argument is scanned, so the last --open wins. A trailing --open without a value keeps
    // any earlier request.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == openOption) {
            if (i + 1 < arguments.size())
                request = arguments.at(++i);
            else
                qWarning("--open needs a screen name (--open list names them)");
        } else if (argument.startsWith(openOption + QLatin1Char('='))) {
            request = argument.mid(openOption.size() + 1);
        }
    }
    // Only the first '=' splits: "day=a=b" gives the name "day" and the argument "a=b". With no
    // '=', indexOf returns -1, left(-1) returns the whole text, and the argument stays empty.
    const qsizetype equals = request.indexOf(QLatin1Char('='));
    m_name = request.left(equals);
    if (equals >= 0)
        m_argument = request.mid(equals + 1);
}

QStringList ScreenOpener::listLines(const ScreenRegistry &registry)
{
    QStringList lines;
    for (const ScreenRegistry::Entry &entry : registry.entries()) {
        const QString form = entry.name + entry.argumentHint;
        // The name and its hint are left-aligned in 28 characters, so the descriptions line up in
        // a column; a longer form pushes its description further right.
        lines << QStringLiteral("%1  %2").arg(form, -28).arg(entry.description);
    }
    return lines;
}

void ScreenOpener::openWhenShown(ui::Window *window, BaseTabBarController *tabs)
{
    // A "list" request is never opened here, and without a window there is nothing to wait for.
    if (!isRequested() || isListRequested() || !window)
        return;
    m_tabs = tabs;
    if (window->isVisible())
        openOnNextTurn();
    else
        window->installEventFilter(this);
}

bool ScreenOpener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // The filter removes itself on the first Show, so later shows of the window do not open
        // the screen again.
        watched->removeEventFilter(this);
        openOnNextTurn();
    }
    // The event is not consumed; the base class's answer is passed on.
    return QObject::eventFilter(watched, event);
}

void ScreenOpener::openOnNextTurn()
{
    // The window makes its screens appear just after it shows; the screen goes on top then.
    Scheduler::instance().scheduleOnce(0, [this] {
        // m_tabs is a QPointer, so if the tab controller is destroyed before this runs, nothing
        // happens.
        if (m_tabs)
            open(m_tabs);
    }, this);
}

void ScreenOpener::open(BaseTabBarController *tabs) const
{
    // The screen asked for is what the user wants to see: the first launch's introduction
    // goes as if its start button was tapped.
    if (tabs->isAppProfileVisible() && tabs->appProfileScreen())
        tabs->appProfileViewControllerExperienceButtonTap(tabs->appProfileScreen());
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    const ScreenRegistry::Entry *entry = registry->entry(m_name);
    // The registry gives only tab roots a non-negative index (0 to 3), so their names select a tab
    // instead of creating a screen.
    if (entry && entry->tabIndex >= 0) {
        qInfo("Opening tab \"%s\"", qPrintable(m_name));
        tabs->setSelectedIndex(entry->tabIndex);
        return;
    }
    if (entry && entry->presented) {
        qInfo("Presenting screen \"%s\"", qPrintable(m_name));
        // The tab bar hands the presentation to whatever is in front of it.
        tabs->presentViewController(registry->create(m_name, m_argument), true);
        return;
    }
    // Every other case needs a navigation controller in the selected tab. An unknown name also
    // ends here and pushes the registry's placeholder.
    auto *navigation = qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
    if (!navigation) {
        qWarning("Cannot open \"%s\": the selected tab has no navigation stack", qPrintable(m_name));
        return;
    }
    qInfo("Opening screen \"%s\"", qPrintable(m_name));
    navigation->pushViewController(registry->create(m_name, m_argument), false);
}
