#pragma once

#include <QObject>
#include <QRectF>

namespace ui {

// One keyboard-will-change-frame notice: where the keyboard ends up (window coordinates),
// how long its move takes and the animation curve (the phone's curve number; 7 is the
// keyboard's own).
struct KeyboardFrameChange
{
    QRectF endFrame;
    double duration = 0.25;
    qint64 curve = 7;
};

// The phone's keyboard notices. There is no on-screen keyboard here: the notices are posted
// by whoever stands in for it (tests, developer tools), and screens observe them.
class Keyboard : public QObject
{
    Q_OBJECT
public:
    static constexpr double defaultHeight = 216;

    static Keyboard *instance();

    void postWillChangeFrame(const KeyboardFrameChange &change);
    // The keyboard rising to `height` at the bottom of a window, or leaving it.
    void postShow(const QRectF &windowBounds, double height = defaultHeight);
    void postHide(const QRectF &windowBounds);

signals:
    void willChangeFrame(const ui::KeyboardFrameChange &change);
};

} // namespace ui
