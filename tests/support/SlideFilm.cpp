#include "SlideFilm.h"

#include "platform/Scheduler.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <cstdlib>

namespace SlideFilm {

namespace {

// Points whose colour differs by more than this in a channel count as different.
constexpr int colourTolerance = 8;
// Share of the compared points allowed to differ: content that moves by itself as a screen
// appears (a wheel turning to its value, a number counting up). A strip of the window left
// black, or a screen drawn at another height, differs far more.
constexpr double differingShareAllowed = 0.01;

struct Still {
    QImage picture;
    bool navigationBarShown = false;
    bool tabBarShown = false;
    int navigationBarBottom = 0;
    int tabBarTop = 0;
};

// The screens and their bars, beneath the window's overlays (notices, alerts, the HUD), which
// stay in place over a slide. Where no view paints, the picture stays clear.
QImage pictureOf(ui::Window &window)
{
    window.layoutIfNeeded();
    return window.rootViewController()->view()->renderedImage().convertToFormat(QImage::Format_ARGB32);
}

Still stillOf(ui::Window &window, ui::NavigationController &navigation)
{
    Still still;
    still.picture = pictureOf(window);
    ui::NavigationBar *bar = navigation.navigationBar();
    still.navigationBarShown = bar->isVisible();
    still.navigationBarBottom = bar->mapTo(&window, QPoint(0, bar->height())).y();
    still.tabBarTop = window.height();
    if (ui::TabBarController *tabs = navigation.tabBarController()) {
        ui::TabBar *tabBar = tabs->tabBar();
        still.tabBarShown = tabBar->isVisible();
        still.tabBarTop = tabBar->mapTo(&window, QPoint(0, 0)).y();
    }
    return still;
}

// Where a screen's view is drawn now, in window pixels.
QRect drawnRect(ui::ViewController *screen, ui::Window &window)
{
    QWidget *view = screen->view();
    return QRect(view->mapTo(&window, QPoint(0, 0)), view->size());
}

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > colourTolerance || std::abs(qGreen(a) - qGreen(b)) > colourTolerance
        || std::abs(qBlue(a) - qBlue(b)) > colourTolerance;
}

struct Frame {
    QString when;
    QImage picture;
    QRect leaving;
    QRect arriving;
    // The arriving screen as it draws itself at that moment: what it shows may move by
    // itself as it appears (a wheel turning to its value, a state changing).
    QImage arrivingNow;
};

void checkFrame(const Frame &frame, const Still &before, const Still &after, const QRect &leavingBefore,
                const QRect &arrivingAfter, bool forward, QStringList &faults)
{
    const QImage &shown = frame.picture;
    int unpainted = 0;
    QPoint firstUnpainted;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qAlpha(shown.pixel(x, y)) == 0 && unpainted++ == 0)
                firstUnpainted = QPoint(x, y);
    if (unpainted > 0)
        faults << QStringLiteral("%1: %2 points unpainted, the first at (%3, %4)")
                      .arg(frame.when)
                      .arg(unpainted)
                      .arg(firstUnpainted.x())
                      .arg(firstUnpainted.y());

    if (frame.arriving.y() != arrivingAfter.y() || frame.arriving.size() != arrivingAfter.size())
        faults << QStringLiteral("%1: the arriving screen stands at y %2, %3 x %4; it ends at y %5, %6 x %7")
                      .arg(frame.when)
                      .arg(frame.arriving.y())
                      .arg(frame.arriving.width())
                      .arg(frame.arriving.height())
                      .arg(arrivingAfter.y())
                      .arg(arrivingAfter.width())
                      .arg(arrivingAfter.height());

    // Each point shows the screen on top where it covers the point, else the one beneath,
    // each as its own picture moved sideways by the slide.
    const int leavingShift = frame.leaving.x() - leavingBefore.x();
    const int arrivingShift = frame.arriving.x() - arrivingAfter.x();
    const bool barStays = before.navigationBarShown && after.navigationBarShown;
    const bool tabBarStays = before.tabBarShown && after.tabBarShown;
    int compared = 0, differing = 0, differingLeaving = 0;
    QPoint firstDiffering;
    for (int y = 0; y < shown.height(); ++y) {
        if ((barStays && y < std::max(before.navigationBarBottom, after.navigationBarBottom))
            || (tabBarStays && y >= std::min(before.tabBarTop, after.tabBarTop)))
            continue;
        for (int x = 0; x < shown.width(); ++x) {
            const bool onArriving = forward ? x >= frame.arriving.x() : x < frame.leaving.x();
            ++compared;
            if (onArriving && frame.arriving.contains(x, y)) {
                const QRgb drawn = frame.arrivingNow.pixel(x - frame.arriving.x(), y - frame.arriving.y());
                if (qAlpha(drawn) == 255 && !differs(shown.pixel(x, y), drawn))
                    continue;
            }
            const QImage &source = onArriving ? after.picture : before.picture;
            const int sourceX = x - (onArriving ? arrivingShift : leavingShift);
            if (sourceX >= 0 && sourceX < source.width() && !differs(shown.pixel(x, y), source.pixel(sourceX, y)))
                continue;
            if (differing++ == 0)
                firstDiffering = QPoint(x, y);
            if (!onArriving)
                ++differingLeaving;
        }
    }
    if (compared > 0 && differing > differingShareAllowed * compared)
        faults << QStringLiteral("%1: %2 of %3 points differ from the screens as they stand before and after "
                                 "(%4 on the leaving screen), the first at (%5, %6)")
                      .arg(frame.when)
                      .arg(differing)
                      .arg(compared)
                      .arg(differingLeaving)
                      .arg(firstDiffering.x())
                      .arg(firstDiffering.y());
}

} // namespace

QStringList faults(ui::Window &window, ui::NavigationController &navigation, const std::function<void()> &change)
{
    QCoreApplication::sendPostedEvents();

    QStringList found;
    QPointer<ui::ViewController> leaving = navigation.topViewController();
    const QList<ui::ViewController *> stackBefore = navigation.viewControllers();
    const Still before = stillOf(window, navigation);
    const QRect leavingBefore = leaving ? drawnRect(leaving, window) : QRect();

    change();
    QPointer<ui::ViewController> arriving = navigation.topViewController();
    const bool forward = !stackBefore.contains(arriving);
    if (!leaving || !arriving || leaving == arriving || !navigation.isTransitioning())
        return {QStringLiteral("the change slides no screen in")};

    const double duration = ui::NavigationController::transitionDuration;
    QList<Frame> frames;
    for (const auto &[when, at] : {std::pair{QStringLiteral("at a third"), 1.0 / 3},
                                   std::pair{QStringLiteral("at two thirds"), 2.0 / 3}}) {
        Scheduler::instance().advance(duration * at - (frames.isEmpty() ? 0 : duration / 3));
        frames << Frame{when, pictureOf(window), drawnRect(leaving, window), drawnRect(arriving, window),
                        arriving->view()->renderedImage().convertToFormat(QImage::Format_ARGB32)};
    }
    Scheduler::instance().advance(duration / 3 + 0.05);
    QCoreApplication::sendPostedEvents();
    window.layoutIfNeeded();
    if (navigation.isTransitioning())
        found << QStringLiteral("the slide has not ended after its time");
    const Still after = stillOf(window, navigation);
    const QRect arrivingAfter = drawnRect(arriving, window);
    for (const Frame &frame : frames)
        checkFrame(frame, before, after, leavingBefore, arrivingAfter, forward, found);
    return found;
}

} // namespace SlideFilm
