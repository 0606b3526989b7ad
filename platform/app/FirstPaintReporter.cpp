/*
 * Watches every event of the application through an application-wide filter until the given window
 * gets its first frame with painting in it. It then prints the steady-clock time and the window
 * size once and, if asked, quits. A paint event on the window or on a widget inside it sets a
 * flag. Expose and update requests on the window's native handle are handled inside the filter, so
 * the flag can be checked right after.
 */
#include "FirstPaintReporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

void FirstPaintReporter::installIfRequested(QWidget *window)
{
    if (!qEnvironmentVariableIsSet("QZV_REPORT_FIRST_PAINT") || !QCoreApplication::instance())
        return;
    const bool quit = qEnvironmentVariable("QZV_REPORT_FIRST_PAINT") == QLatin1String("quit");
    // The reporter is parented to the application, which owns it; it is made only when the
    // variable is set.
    QCoreApplication::instance()->installEventFilter(new FirstPaintReporter(window, quit));
}

FirstPaintReporter::FirstPaintReporter(QWidget *window, bool quitAfterReport)
    : QObject(QCoreApplication::instance())
    , m_window(window)
    , m_quitAfterReport(quitAfterReport)
{
}

bool FirstPaintReporter::eventFilter(QObject *watched, QEvent *event)
{
    // After the report, or once the window is gone, every event passes through untouched.
    if (m_reported || !m_window)
        return false;
    if (event->type() == QEvent::Paint && paintsWindow(watched)) {
        m_painted = true;
        return false;
    }
    // A frame is drawn and handed to the screen while the window handles an expose or an
    // update request: let it do so here, then see whether it painted.
    const bool frameEvent = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
    if (!frameEvent || !watched->isWindowType() || watched != m_window->windowHandle())
        return false;
    // The event is handled here and true is returned, so it is not delivered a second time.
    watched->event(event);
    if (m_painted)
        report();
    return true;
}

bool FirstPaintReporter::paintsWindow(QObject *watched) const
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    return widget && (widget == m_window || m_window->isAncestorOf(widget));
}

void FirstPaintReporter::report()
{
    m_reported = true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first paint: %lld window %dx%d\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                m_window->width(), m_window->height());
    std::fflush(stdout);
    if (m_quitAfterReport)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
