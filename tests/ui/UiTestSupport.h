#pragma once

#include "support/TestWorld.h"

#include "app/screens/AllScreens.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "shell/base/DataServerChannel.h"

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TouchBlock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QSizeF>
#include <QString>
#include <QMouseEvent>
#include <QPointer>

#include <memory>
#include <ostream>

// Readable failure messages for the Qt values the screen tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPointF &point, std::ostream *out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSizeF &size, std::ostream *out)
{
    *out << size.width() << " x " << size.height();
}

inline void PrintTo(const QRectF &rect, std::ostream *out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}

// A test world with the phone's window on screen (offscreen platform), and a finger that
// touches it the way the window system does: the press goes to the view under the point
// (touch-transparent views skipped), the rest of the touch to the same view, and each
// event travels up to the superviews that ignore it. Points are in window coordinates.
class UiTestWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        QCoreApplication::sendPostedEvents();
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestWorld::TearDown();
    }

    // Another phone: a fresh data folder, fresh singletons, the screens registered again and
    // a new window.
    void switchToAnotherPhone(const QString &dataFolder)
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Singletons::resetAll();
        Environment::setDataDirectory(dataFolder);
        registerAllScreens();
        DataServerChannel::install();
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        settle();
    }

    // Runs posted events and layout passes without moving the clock.
    void settle()
    {
        advance(0);
        window->layoutIfNeeded();
    }

    // Lets what comes or goes with an animation (a presented screen, an alert, a sheet, a
    // popup) finish, as a user waits for it: until then the application takes no touch.
    void letTransitionsEnd()
    {
        for (int step = 0; step < 100 && ui::TouchBlock::isBlocking(); ++step)
            advance(0.05);
        settle();
    }

    void press(const QPointF &point)
    {
        QWidget *target = window->childAt(point.toPoint());
        m_touched = target ? target : window.get();
        send(QEvent::MouseButtonPress, point, Qt::LeftButton);
    }
    void moveTo(const QPointF &point) { send(QEvent::MouseMove, point, Qt::LeftButton); }
    void release(const QPointF &point)
    {
        send(QEvent::MouseButtonRelease, point, Qt::NoButton);
        m_touched = nullptr;
    }
    void tap(const QPointF &point)
    {
        press(point);
        release(point);
    }
    // What the screen shows now: the window's backing store as repainted so far, unlike a
    // snapshot, which draws every view afresh. The first call waits for the window to be
    // exposed; from then on each change is drawn as the window system asks for it.
    QImage shownOnScreen()
    {
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            settle();
        }
        QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The text of the HUD showing its completion mark; empty when none shows.
    QString completionText() const
    {
        for (ui::View *view : window->subviews())
            if (auto *hud = qobject_cast<ui::ProgressHUD *>(view);
                hud && hud->isShown() && hud->mode() == ui::ProgressHUD::Mode::CustomView)
                return hud->labelText();
        return {};
    }
    // A tap in the middle of a view.
    void tapView(ui::View *view) { tap(centreOf(view)); }
    static QPointF centreOf(ui::View *view) { return view->convertPointToView(view->bounds().center(), nullptr); }
    // A finger moving from one point to another in steps, `seconds` apart.
    void drag(const QPointF &from, const QPointF &to, int steps = 5, double seconds = 0.01)
    {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            advance(seconds);
            moveTo(from + (to - from) * (double(i) / steps));
        }
        release(to);
    }

    std::unique_ptr<ui::Window> window;

private:
    void send(QEvent::Type type, const QPointF &point, Qt::MouseButtons buttons)
    {
        if (!m_touched)
            return;
        const QPointF global = window->mapToGlobal(point);
        QMouseEvent event(type, m_touched->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_touched, &event);
    }

    QPointer<QWidget> m_touched;
};
