/*
 * Keeps the process-wide key window and screen size, and makes the window the root View whose
 * stacking levels keep overlays above content. The root controller's view fills the window at
 * index 0 and resizes with it. Appearance calls run at once without animation, when the root is
 * set on a visible window or when the window is first made key.
 */
#include "Window.h"

#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/ViewController.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {
QPointer<Window> currentKeyWindow;
// Shared by every window; set it before any window or screen is built.
QSizeF screenSize = Window::defaultScreenSize();
} // namespace

Window::Window(const QRectF &frame)
    : View(frame)
{
    // The window counts as its own window.
    m_window = this;
    setBackgroundColor(Qt::black);
    setAttribute(Qt::WA_NoSystemBackground, false);
    setWindowTitle(QStringLiteral("QZV Band"));
    setFixedSize(frame.size().toSize());
}

Window::~Window()
{
    delete m_rootViewController.data();
}

QRectF Window::screenBounds()
{
    return QRectF(QPointF(0, 0), screenSize);
}

void Window::setScreenSize(const QSizeF &size)
{
    // An empty size such as 0 x 568 is refused, and the previous size stays.
    if (size.isEmpty()) {
        qWarning("Window: screen size %gx%g ignored", size.width(), size.height());
        return;
    }
    screenSize = size;
}

double Window::screenScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

Window *Window::keyWindow()
{
    return currentKeyWindow;
}

void Window::makeKeyAndVisible()
{
    currentKeyWindow = this;
    show();
    activateWindow();
    // Only a root still Disappeared hears the calls, so making the window key again does not
    // repeat them.
    if (m_rootViewController && m_rootViewController->appearance() == ViewController::Appearance::Disappeared) {
        m_rootViewController->beginAppearanceTransition(true, false);
        m_rootViewController->endAppearanceTransition();
    }
    AfterFirstFrame::keyWindowShown();
}

ViewController *Window::rootViewController() const
{
    return m_rootViewController;
}

void Window::setRootViewController(ViewController *controller)
{
    if (m_rootViewController == controller)
        return;
    if (ViewController *old = m_rootViewController) {
        // The old root hears disappear calls only if the window is showing; it is deleted on a
        // later event loop turn.
        if (isVisible()) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        old->view()->removeFromSuperview();
        old->deleteLater();
    }
    m_rootViewController = controller;
    if (!controller)
        return;
    controller->setParent(this);
    View *view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Index 0 and the default stacking level 0 keep it beneath every overlay.
    insertSubviewAtIndex(view, 0);
    if (isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void Window::addSubview(View *view, Level level)
{
    if (!view)
        return;
    // The level is set before adding, so the view lands above all lower levels at once.
    view->setStackingLevel(int(level));
    View::addSubview(view);
}

QImage Window::snapshot()
{
    return renderedImage();
}

} // namespace ui
