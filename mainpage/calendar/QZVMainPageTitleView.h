#pragma once

#include "platform/ui/Control.h"

#include <QFont>
#include <QString>

class QZVMainPageTitleViewDelegate;

namespace ui {
class ImageView;
class Label;
}

// The title of the main page: the day shown ("M-d" or the localised "today") and a small
// triangle that points down while the month calendar is closed and up while it is open.
// A tap asks the owner to open or close the calendar and turns the triangle. The control
// sizes itself once, to the wider of "00-00" and "today"; later texts are centred in it.
// The sleep pages use a second layout without the triangle.
class QZVMainPageTitleView : public ui::Control
{
    Q_OBJECT
public:
    QZVMainPageTitleView();

    QZVMainPageTitleViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainPageTitleViewDelegate *delegate) { m_delegate = delegate; }
    QString titleText() const { return m_titleText; }
    void setTitleText(const QString &text);
    bool isArrowDownToward() const { return m_isArrowDownToward; }
    // Turns the triangle down (true) or up (false) over arrowAnimationDuration.
    void setIsArrowDownToward(bool down);
    bool isSleepPageTitleView() const { return m_isSleepPageTitleView; }
    // The sleep layout follows at the next change of text.
    void setIsSleepPageTitleView(bool sleepPage) { m_isSleepPageTitleView = sleepPage; }
    double arrowAnimationDuration() const { return m_arrowAnimationDuration; }
    // True while the triangle turns.
    bool isArrowTurning() const { return m_animationLock; }

    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::ImageView *arrowIcon() const { return m_arrowIcon; }

    void tapOnMainPageTitleView();

private:
    void subviewsLoad();
    void localLayout();
    void sleepPageTitleViewLocalLayout();
    void layoutLabelAndArrow();
    void rotateToDownTowardAnimation();
    void rotateToUpTowardAnimation();
    void turnArrow(bool down);
    void rotateAnimationStart();
    void rotateAnimationEnd();

    QZVMainPageTitleViewDelegate *m_delegate = nullptr;
    QString m_titleText;
    ui::Label *m_titleLabel = nullptr;
    ui::ImageView *m_arrowIcon = nullptr;
    bool m_isArrowDownToward = true;
    bool m_isSleepPageTitleView = false;
    double m_arrowAnimationDuration = 0.25;
    bool m_animationLock = false;
    bool m_arrowDrawnDown = true; // where the last turn leaves the triangle
};
