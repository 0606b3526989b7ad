#pragma once

#include "platform/ui/Animator.h"
#include "platform/ui/Transform.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

namespace ui {

class GestureRecognizer;
class LayerEffect;
class Window;

// How a view follows its superview's size changes (the phone's autoresizing mask).
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

// The phone's view over a widget. Geometry is kept in points as doubles, as the phone does:
// a centre and bounds in the superview's coordinates plus a transform, from which the frame
// follows. The bounds' origin shifts the subviews (a scroll view's content offset).
//
// Differences from the phone kept on purpose: a widget always clips its subviews to its
// rectangle (clipsToBounds adds clipping to rounded corners and masks), transforms change
// only the drawing, not where touches land, the border is drawn beneath the subviews, and a
// disabled control lets a touch through to the view beneath it rather than only to its
// superview, so a switched-off cover over other controls leaves them working.
//
// Geometry, alpha, transform and background colour animate (ui::Animation); the getters
// give the model values, the presentation getters what the screen shows at this moment.
class View : public QWidget
{
    Q_OBJECT
public:
    explicit View(const QRectF &frame = QRectF());
    ~View() override;

    // Geometry, in points.
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return m_bounds; }
    virtual void setBounds(const QRectF &bounds);
    QPointF center() const { return m_center; }
    void setCenter(const QPointF &center);
    Transform transform() const { return m_transform; }
    void setTransform(const Transform &transform);
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool value) { m_autoresizesSubviews = value; }

    // The view tree; a superview owns its subviews (they are deleted with it).
    View *superview() const { return m_superview; }
    const QList<View *> &subviews() const { return m_subviews; }
    void addSubview(View *view);
    void insertSubviewAtIndex(View *view, int index);
    void insertSubviewBelowSubview(View *view, View *sibling);
    void insertSubviewAboveSubview(View *view, View *sibling);
    void bringSubviewToFront(View *view);
    void sendSubviewToBack(View *view);
    void removeFromSuperview();
    bool isDescendantOfView(const View *view) const;
    Window *window() const;
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    View *viewWithTag(qint64 tag);
    // Stacking level among siblings: a subview stays above every sibling of a lower level
    // (the window keeps its overlays above the screens this way). 0 by default.
    int stackingLevel() const { return m_stackingLevel; }
    void setStackingLevel(int level);

    // Look, like the phone's view and its layer.
    QColor backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(const QColor &color);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF &offset);
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    // A shape that masks the view (drawn only inside the path, in the view's coordinates).
    QPainterPath maskPath() const { return m_maskPath; }
    void setMaskPath(const QPainterPath &path);
    QColor tintColor() const;
    void setTintColor(const QColor &color);
    bool userInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);
    bool multipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }

    // Layout: layoutSubviews runs once before the view is first shown and again after
    // setNeedsLayout or a change of size, on the next pass of the event loop, or at once
    // through layoutIfNeeded (which lays out the whole subtree).
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual QSizeF sizeThatFits(const QSizeF &size) const;
    void sizeToFit();
    void setNeedsDisplay() { update(); }

    // Points between coordinate systems of views of the same tree; nullptr stands for the
    // window (the root of the tree).
    QPointF convertPointToView(const QPointF &point, const View *view) const;
    QPointF convertPointFromView(const QPointF &point, const View *view) const;
    QRectF convertRectToView(const QRectF &rect, const View *view) const;
    QRectF convertRectFromView(const QRectF &rect, const View *view) const;

    // What the screen shows now.
    QPointF presentationCenter() const;
    QRectF presentationBounds() const;
    QRectF presentationFrame() const;
    double presentationAlpha() const;
    Transform presentationTransform() const;
    QColor presentationBackgroundColor() const;
    bool isAnimating() const;
    void removeAllAnimations();

    // The responder chain for text input.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Makes the first responder in this subtree resign; returns whether one did.
    bool endEditing(bool force);

    // Gesture recognizers belong to the view.
    void addGestureRecognizer(GestureRecognizer *recognizer);
    void removeGestureRecognizer(GestureRecognizer *recognizer);
    QList<GestureRecognizer *> gestureRecognizers() const;

    // The view as it looks, with its subviews, after a layout pass, at `scale` pixels a point.
    QImage renderedImage(double scale = 1.0);

    // Moves the widget to what the presentation says; called by the animation engine.
    void updatePresentation();

protected:
    // Draws the view's own content in its bounds' coordinates, over the background.
    virtual void drawRect(QPainter &painter, const QRectF &rect);
    virtual void willMoveToSuperview(View *newSuperview) { Q_UNUSED(newSuperview); }
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void tintColorDidChange() {}
    // Whether the view's own state lets it take touches (a disabled control does not); the
    // touch then lands on whatever lies beneath, a sibling or the superview. A subclass that
    // answers otherwise calls touchAcceptanceDidChange() when its answer changes.
    virtual bool acceptsTouches() const { return true; }
    void touchAcceptanceDidChange() { applyInteraction(); }
    // The model values changed (size or bounds origin); subclasses follow up.
    virtual void boundsDidChange(const QRectF &oldBounds) { Q_UNUSED(oldBounds); }

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void attachSubview(View *view, int index);
    void detachFromSuperview();
    int insertionIndexFor(int level, int requested) const;
    void restack(View *view);
    friend class Window;
    void applyVisibility();
    void applyInteraction();
    void applyGeometry();
    void applyLook();
    void repaintAreaDrawnBeyondWidget();
    void resizeSubviews(const QSizeF &oldSize);
    void setModelBounds(const QRectF &bounds);
    void setModelCenter(const QPointF &center);
    void windowChanged(Window *oldWindow);
    void requestLayoutPass();
    QPointF toSuperview(const QPointF &point) const;
    QPointF fromSuperview(const QPointF &point) const;
    const View *root() const;
    void notifyTintChanged();

    View *m_superview = nullptr;
    QList<View *> m_subviews;
    QPointF m_center;
    QRectF m_bounds;
    Transform m_transform;
    unsigned m_autoresizingMask = AutoresizingNone;
    bool m_autoresizesSubviews = true;
    QColor m_backgroundColor; // invalid: clear
    double m_alpha = 1.0;
    bool m_hidden = false;
    bool m_clipsToBounds = false;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    QColor m_shadowColor = Qt::black;
    QPointF m_shadowOffset{0, -3};
    double m_shadowOpacity = 0;
    double m_shadowRadius = 3;
    QPainterPath m_maskPath;
    std::optional<QColor> m_tintColor;
    bool m_userInteractionEnabled = true;
    bool m_multipleTouchEnabled = false;
    qint64 m_tag = 0;
    int m_stackingLevel = 0;
    bool m_needsLayout = true;
    bool m_layoutPassPosted = false;
    QRectF m_appliedBounds;
    LayerEffect *m_effect = nullptr;
    // Where the layer effect last drew, in the superview's widget: a scaled or shadowed view
    // reaches past its own widget.
    QRect m_effectArea;
    Window *m_window = nullptr;
};

} // namespace ui
