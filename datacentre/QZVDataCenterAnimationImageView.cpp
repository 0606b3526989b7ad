/*
 * Builds a white bar card with a stretched background picture inside fixed margins and, on top of
 * it, a clipping view that holds a full-width highlight copy. animationImageWithWidth widens only
 * the clipping view, by 2 points per 0.005 s animation. It calls itself again from each completion
 * until the target width is met or passed.
 */
#include "QZVDataCenterAnimationImageView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "shell/categories/ViewGeometry.h"

#include <QPointer>

#include <cmath>

namespace {
constexpr double barLeft = 13.5;
constexpr double barTop = 10;
constexpr double barHeight = 47;
constexpr double imageCap = 0.1;

ui::Image stretched(const QString &name)
{
    return ui::Image::named(name).resizableImage(ui::EdgeInsets{imageCap, imageCap, imageCap, imageCap},
                                                 ui::ImageResizingMode::Stretch);
}
} // namespace

QZVDataCenterAnimationImageView::QZVDataCenterAnimationImageView(const QRectF &frame,
                                                                 const QString &backgroundImage,
                                                                 const QString &animationImage)
    : ui::ImageView(frame)
{
    setBackgroundColor(Qt::white);
    // The bar spans the card less 13.5 points on each side. The highlight is made this wide once,
    // so the clip uncovers it instead of squeezing it.
    const double barWidth = frame.width() - 2 * barLeft;
    auto *background = new ui::ImageView(QRectF(barLeft, barTop, barWidth, barHeight));
    background->setImage(stretched(backgroundImage));
    background->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(background);

    m_animationView = new ui::View(QRectF(barLeft, barTop, 0, barHeight));
    m_animationView->setBackgroundColor(Qt::transparent);
    m_animationView->setClipsToBounds(true);
    auto *highlight = new ui::ImageView(QRectF(0, 0, barWidth, barHeight));
    highlight->setImage(stretched(animationImage));
    // Without this, the highlight would be resized along with its zero-width clipping parent.
    m_animationView->setAutoresizesSubviews(false);
    m_animationView->addSubview(highlight);
    addSubview(m_animationView);
}

void QZVDataCenterAnimationImageView::animationImageWithWidth(double width)
{
    // A width that is no positive number shows no bar.
    if (!(width > 0) || !std::isfinite(width)) {
        m_firstAppear = false;
        return;
    }
    // The completion may run after the view is gone, and the guard ends the chain in that case.
    QPointer<QZVDataCenterAnimationImageView> self(this);
    ui::Animation::animate(
        growthDuration,
        [this] { ViewGeometry::setWidth(m_animationView, ViewGeometry::width(m_animationView) + growthStep); },
        [self, width](bool) {
            if (!self)
                return;
            const double grown = ViewGeometry::width(self->m_animationView);
            if (grown == width)
                return;
            // An overshoot snaps back: for width 101, a width of 100 grows to 102 and is then set
            // to 101.
            if (grown > width) {
                ViewGeometry::setWidth(self->m_animationView, width);
                self->m_firstAppear = false;
                return;
            }
            self->animationImageWithWidth(width);
        });
}
