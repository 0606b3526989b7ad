/*
 * Lays the content on a tappable base view inside a full-view vertical scroll view and keeps the
 * focused input clear of the keyboard. Appearing connects to the keyboard's frame-change signal
 * when inputs are registered, and disappearing disconnects it. Each change counts either as show
 * or rise, which shrinks the scroll view to end at the keyboard and scrolls the input into sight,
 * or as hide, which restores the full frame.
 */
#include "BaseScrollController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace {
// How far above the keyboard the focused input's bottom stays.
constexpr double inputClearance = 10;
} // namespace

void BaseScrollController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Zeroed before the views are built, so the base view starts with no height and a height set
    // before loading is lost; call setBaseViewBaseHeight afterwards.
    m_baseViewBaseHeight = 0;
    localBasicViewsLoad();
}

void BaseScrollController::localBasicViewsLoad()
{
    const QRectF bounds = view()->bounds();
    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setBackgroundColor(QColor());
    m_scrollView->setContentSize(bounds.size());
    m_scrollView->setPagingEnabled(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setBounces(true);
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setAutoresizingMask(ui::FlexibleHeight);
    view()->addSubview(m_scrollView);

    m_baseView = new ui::Control(QRectF(bounds.x(), bounds.y(), bounds.width(), m_baseViewBaseHeight));
    m_baseView->setBackgroundColor(QColor());
    m_baseView->addTarget(ui::TouchUpInside, [this] { tapOnSpace(); }, this);
    m_scrollView->addSubview(m_baseView);
    // The input collection starts empty here, so inputs must be added after loading and before
    // appearing, or no keyboard observer is connected.
    m_textInputViews = BOTextInputViewCollection();
}

void BaseScrollController::setBaseViewBaseHeight(double height)
{
    m_baseViewBaseHeight = height;
    // Before loading only the stored value changes. After it, the content size copies the base
    // view's whole frame, so height 900 on a 375-wide view gives 375 x 900.
    if (!m_baseView)
        return;
    const QRectF frame = m_baseView->frame();
    m_baseView->setFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), height)));
    m_scrollView->setContentSize(m_baseView->frame().size());
}

void BaseScrollController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    addObserverForKeyboardFrameChangeEvent();
}

void BaseScrollController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    removeObserverForKeyboardFrameChangeEvent();
}

void BaseScrollController::addObserverForKeyboardFrameChangeEvent()
{
    // The stored connection stops a second connect when the screen appears again.
    if (m_textInputViews.isEmpty() || m_keyboardObserver)
        return;
    m_keyboardObserver = connect(ui::Keyboard::instance(), &ui::Keyboard::willChangeFrame, this,
                                 &BaseScrollController::keyboardFrameWillChange);
}

void BaseScrollController::removeObserverForKeyboardFrameChangeEvent()
{
    // Whatever the inputs are now, an observer added on appearing goes on disappearing.
    if (m_keyboardObserver)
        disconnect(m_keyboardObserver);
    m_keyboardObserver = {};
}

void BaseScrollController::keyboardFrameWillChange(const ui::KeyboardFrameChange &change)
{
    qDebug("keyboardFrameWillChange");
    ui::Window *window = view()->window();
    ui::View *root = window && window->rootViewController() ? window->rootViewController()->view() : nullptr;
    const QRectF keyboard = view()->convertRectFromView(change.endFrame, root);
    // The end frame is in this view's coordinates: a top above the view's bottom means show or
    // rise (401 in a 667-high view), and a top at 667 or lower means hide.
    if (keyboard.y() < view()->frame().height())
        keyboardShowOrRiseWithKeyboardFrame(keyboard, change.duration, quint64(change.curve));
    else
        keyboardHideWithAnimationDuration(change.duration, quint64(change.curve));
}

void BaseScrollController::keyboardShowOrRiseWithKeyboardFrame(const QRectF &keyboardFrame, double animationDuration,
                                                               quint64 animationOptions)
{
    qDebug("keyBoardWillShowOrRise");
    const double keyboardTop = keyboardFrame.y();
    QRectF scrollFrame = m_scrollView->frame();
    scrollFrame.setHeight(keyboardTop);
    QPointF offset = m_scrollView->contentOffset();
    const double visibleBottom = offset.y() + keyboardTop;
    if (ui::View *input = m_textInputViews.firstResponderTextInputView()) {
        const double bottomLine = BOTextInputViewCollection::textInputViewBottomLine(input);
        const QPointF point = m_baseView->convertPointFromView(QPointF(0, bottomLine), input);
        const double needed = point.y() + inputClearance;
        // Example: keyboard top 400, offset 0, input bottom 450 gives needed 460, so the offset
        // becomes 60 and the input ends 10 points above the keyboard; an input already in sight
        // keeps the offset.
        if (needed > visibleBottom)
            offset.setY(needed - keyboardTop);
    }
    // A tap anywhere above the keyboard still ends editing.
    if (m_baseView->frame().height() < keyboardTop) {
        const QRectF frame = m_baseView->frame();
        m_baseView->setFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), keyboardTop)));
    }
    // The scroll view may be gone when the animation ends, so the offset is set only if it still
    // exists and the frame animation finished.
    QPointer<ui::ScrollView> scrollView(m_scrollView);
    ui::Animation::animate(
        animationDuration, 0, ui::curveFromOptions(animationOptions),
        [scrollView, scrollFrame] { scrollView->setFrame(scrollFrame); },
        [scrollView, offset](bool finished) {
            if (finished && scrollView)
                scrollView->setContentOffset(offset, true);
        });
}

void BaseScrollController::keyboardHideWithAnimationDuration(double animationDuration, quint64 animationOptions)
{
    Q_UNUSED(animationDuration);
    Q_UNUSED(animationOptions);
    qDebug("keyBoardWillHide");
    // The frame is restored at once; the duration and curve are not used.
    m_scrollView->setFrame(view()->bounds());
}

void BaseScrollController::tapOnSpace()
{
    m_textInputViews.allTextInputViewsResignFirstResponder();
}

void BaseScrollController::popBackEventWillHappen()
{
    // Editing ends before the pop, so the keyboard is dismissed first.
    m_textInputViews.allTextInputViewsResignFirstResponder();
    BaseViewController::popBackEventWillHappen();
}
