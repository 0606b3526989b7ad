#pragma once

#include "shell/base/BaseViewController.h"
#include "shell/base/BOTextInputViewCollection.h"

#include <QMetaObject>
#include <QRectF>

namespace ui {
class Control;
class ScrollView;
struct KeyboardFrameChange;
}

// The base of form and long screens: the content lies on `baseView` inside a full-screen
// vertical scroll view. A tap on empty space ends editing, and while the screen is in sight
// (and has inputs) the focused input is kept 10 points above the keyboard.
class BaseScrollController : public BaseViewController
{
    Q_OBJECT
public:
    BaseScrollController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void popBackEventWillHappen() override;

    virtual void localBasicViewsLoad();
    double baseViewBaseHeight() const { return m_baseViewBaseHeight; }
    // The content height: the base view takes it, and the scroll view's content its size.
    void setBaseViewBaseHeight(double height);
    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::Control *baseView() const { return m_baseView; }
    BOTextInputViewCollection *textInputViews() { return &m_textInputViews; }

    void addObserverForKeyboardFrameChangeEvent();
    void removeObserverForKeyboardFrameChangeEvent();
    void keyboardFrameWillChange(const ui::KeyboardFrameChange &change);
    void keyboardShowOrRiseWithKeyboardFrame(const QRectF &keyboardFrame, double animationDuration,
                                             quint64 animationOptions);
    void keyboardHideWithAnimationDuration(double animationDuration, quint64 animationOptions);
    void tapOnSpace();

private:
    ui::ScrollView *m_scrollView = nullptr;
    ui::Control *m_baseView = nullptr;
    double m_baseViewBaseHeight = 0;
    BOTextInputViewCollection m_textInputViews;
    QMetaObject::Connection m_keyboardObserver;
};
