/*
 * Keeps the title label and its triangle centred in a control sized once when it is made, and
 * turns the triangle between pointing down and pointing up. A tap asks the delegate to open or
 * close the calendar according to the stored direction, then flips that direction.
 * setIsArrowDownToward stores a direction at once, while turnArrow draws it under a lock that
 * allows one animation at a time. When a turn ends, rotateAnimationEnd tells the delegate, opens
 * the lock and starts one more turn if the drawn direction still differs from the stored one.
 */
#include "QZVMainPageTitleView.h"

#include "QZVMainPageTitleViewDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "store/helpers/BOAssistor.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace {

constexpr double mainPageTitleViewTitleFontSize = 19;
constexpr double arrowGap = 4;
constexpr double arrowTurnDuration = 0.25;

QFont titleFont()
{
    return BOAssistor::defaultTextStringFontWithSize(mainPageTitleViewTitleFontSize)
        .value_or(ui::Font::systemFont(mainPageTitleViewTitleFontSize));
}

// A turn of pi about the horizontal axis: the triangle flipped upside down.
ui::Transform arrowTransform(bool down)
{
    // The identity leaves the image as drawn, pointing down; a vertical scale of -1 mirrors it top
    // to bottom.
    return down ? ui::Transform::identity() : ui::Transform::makeScale(1, -1);
}

} // namespace

QZVMainPageTitleView::QZVMainPageTitleView()
{
    setBackgroundColor(QColor());
    addTarget(ui::TouchUpInside, [this] { tapOnMainPageTitleView(); });
    subviewsLoad();
    localLayout();
    m_arrowAnimationDuration = arrowTurnDuration;
    m_animationLock = false;
    m_isArrowDownToward = true;
}

void QZVMainPageTitleView::subviewsLoad()
{
    const QFont font = titleFont();
    const QString today = LocalizedString(QStringLiteral("today"));
    const QString sample = QStringLiteral("00-00");
    // The control must fit either a date such as "12-31" or "today", so the label is first sized
    // to the wider of the two, and that size fixes the control's frame below.
    const QString sizingText =
        BOAssistor::string(sample, font).width() < BOAssistor::string(today, font).width() ? today : sample;

    m_titleLabel = new ui::Label();
    m_titleLabel->setBackgroundColor(QColor());
    m_titleLabel->setFont(font);
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setText(sizingText);
    m_titleLabel->sizeToFit();
    m_titleLabel->setText(today);
    addSubview(m_titleLabel);

    m_arrowIcon = new ui::ImageView(ui::Image::named(QStringLiteral("common_naviTriangle")));
    addSubview(m_arrowIcon);

    const QSizeF label = m_titleLabel->frame().size();
    const QSizeF arrow = m_arrowIcon->frame().size();
    // The width is label plus triangle plus gap, so a 50-wide label and a 10-wide triangle give
    // 64; the height is the taller of the two.
    setFrame(QRectF(frame().topLeft(),
                    QSizeF(label.width() + arrow.width() + arrowGap, std::max(label.height(), arrow.height()))));
}

void QZVMainPageTitleView::setTitleText(const QString &text)
{
    if (text == m_titleText)
        return;
    m_titleText = text;
    m_titleLabel->setText(text);
    if (m_isSleepPageTitleView)
        sleepPageTitleViewLocalLayout();
    else
        localLayout();
}

void QZVMainPageTitleView::localLayout()
{
    m_arrowIcon->setBounds(QRectF(QPointF(), m_arrowIcon->image().size()));
    layoutLabelAndArrow();
}

void QZVMainPageTitleView::sleepPageTitleViewLocalLayout()
{
    // Zero-size bounds hide the triangle, but the 4-point gap is still counted, so the label's
    // centre sits 2 points left of the control's centre.
    m_arrowIcon->setBounds(QRectF());
    layoutLabelAndArrow();
}

void QZVMainPageTitleView::layoutLabelAndArrow()
{
    // An empty text is shown as a single space before sizing; m_titleText keeps its own value.
    if (m_titleLabel->text().isEmpty())
        m_titleLabel->setText(QStringLiteral(" "));
    m_titleLabel->sizeToFit();
    const double width = bounds().width();
    const QSizeF label = m_titleLabel->bounds().size();
    const QSizeF arrow = m_arrowIcon->bounds().size();
    // Label, gap and triangle are centred as one block: in a 64-wide control, a 40-wide label and
    // a 10-wide triangle give left 5, label centre 25 and triangle centre 54.
    const double left = (width - (label.width() + arrow.width() + arrowGap)) * 0.5;
    const double middle = bounds().height() * 0.5;
    m_titleLabel->setCenter(QPointF(left + label.width() / 2, middle));
    m_arrowIcon->setCenter(QPointF(left + label.width() + arrowGap + arrow.width() / 2, middle));
}

void QZVMainPageTitleView::setIsArrowDownToward(bool down)
{
    if (down == m_isArrowDownToward)
        return;
    // The direction is stored even while a turn runs; turnArrow then returns early, and
    // rotateAnimationEnd draws the change later.
    m_isArrowDownToward = down;
    if (down)
        rotateToDownTowardAnimation();
    else
        rotateToUpTowardAnimation();
}

void QZVMainPageTitleView::rotateToDownTowardAnimation()
{
    turnArrow(true);
}

void QZVMainPageTitleView::rotateToUpTowardAnimation()
{
    turnArrow(false);
}

void QZVMainPageTitleView::turnArrow(bool down)
{
    if (m_animationLock)
        return;
    m_animationLock = true;
    m_arrowDrawnDown = down;
    rotateAnimationStart();
    // The completion holds a QPointer, so rotateAnimationEnd is not called if the control is
    // destroyed during the animation.
    QPointer<QZVMainPageTitleView> self = this;
    ui::ImageView *arrow = m_arrowIcon;
    ui::Animation::animate(
        m_arrowAnimationDuration, [arrow, down] { arrow->setTransform(arrowTransform(down)); },
        [self](bool) {
            if (self)
                self->rotateAnimationEnd();
        });
}

void QZVMainPageTitleView::rotateAnimationStart()
{
    if (m_delegate)
        m_delegate->mainPageTitleViewArrowAnimationWillBegin(this);
}

void QZVMainPageTitleView::rotateAnimationEnd()
{
    // The delegate hears the end before the lock opens, so a turn it asks for from there is
    // stored but not drawn; the check below draws it.
    if (m_delegate)
        m_delegate->mainPageTitleViewArrowAnimationComplete(this);
    m_animationLock = false;
    // A direction changed during the turn is drawn now, so the triangle always ends where
    // the stored direction says.
    if (m_arrowDrawnDown != m_isArrowDownToward)
        turnArrow(m_isArrowDownToward);
}

void QZVMainPageTitleView::tapOnMainPageTitleView()
{
    qDebug("tapOnMainPageTitleView");
    if (m_delegate) {
        // The delegate is chosen by the direction before the flip: down opens the calendar and up
        // closes it. It is told on every tap, but the triangle flips only when no turn is running.
        if (m_isArrowDownToward)
            m_delegate->loadCalendarView();
        else
            m_delegate->hideCalendarView();
    }
    if (!m_animationLock)
        setIsArrowDownToward(!m_isArrowDownToward);
}
