#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

class ViewController;

// The application window: the phone's screen, 320 x 568 points like the reference phone
// unless a test chooses another screen size. It shows its root view
// controller's view and, above it, overlay levels: covers laid over the screens, the HUD,
// notices and alerts. A view added at a level stays above every view of a lower level, so a
// screen added later never hides the HUD, and notices stay above the HUD. Whether an overlay
// lets touches through is its own choice (a view with user interaction off passes them on).
class Window : public View
{
    Q_OBJECT
public:
    enum class Level { Content = 0, Cover = 1, Hud = 2, Notice = 3, Alert = 4 };

    explicit Window(const QRectF &frame = screenBounds());
    ~Window() override;

    // The phone's screen in points; 320 x 568 unless set. Tests set other screens (320 x 480,
    // 375 x 667) before they build the window and its screens.
    static QRectF screenBounds();
    static void setScreenSize(const QSizeF &size);
    static QSizeF defaultScreenSize() { return QSizeF(320, 568); }
    // Pixels a point on the screen.
    static double screenScale();
    // The window most recently made key; nullptr when none is alive.
    static Window *keyWindow();

    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }

    // The window owns its root view controller and shows its view below everything else.
    ViewController *rootViewController() const;
    void setRootViewController(ViewController *controller);

    using View::addSubview;
    void addSubview(View *view, Level level);

    // The view that receives text input (a text field or text view), or nullptr.
    View *firstResponder() const { return m_firstResponder; }

    // The whole window as it looks now, after a layout pass.
    QImage snapshot();

private:
    friend class View;
    QPointer<View> m_firstResponder;
    QPointer<ViewController> m_rootViewController;
};

} // namespace ui
