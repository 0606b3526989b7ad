/*
 * A graphics effect that paints a view's pixmap with the view's presentation alpha and its
 * transform applied about the pixmap's centre, plus a softened offset shadow, a clip to a mask
 * path or rounded bounds, and any transition snapshot the Animator holds for the view. isNeeded
 * decides whether a view needs the effect at all. boundingRectFor enlarges the painted area by the
 * transform and shadow so draw is not cut off. draw works from one source pixmap and paints the
 * shadow first, then sets the clip, then paints the content. If the view has been deleted and the
 * pointer is empty, both fall back to the untouched source.
 */
#include "LayerEffect.h"

#include "platform/ui/Animator.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace ui {

namespace {

// A shadow counts only when both its opacity and its colour's alpha are above zero; either one at
// zero draws nothing.
bool hasShadow(const View *view)
{
    return view->shadowOpacity() > 0 && view->shadowColor().alpha() > 0;
}

// A soft copy of the picture's outline in the shadow colour: drawn small and scaled back up.
QImage shadowImage(const QImage &source, const QColor &color, double radius)
{
    // Draws the source, then fills with SourceIn, which keeps the colour only where the source has
    // alpha, so the shape becomes flat shadow colour carrying the source's alpha.
    QImage silhouette(source.size(), QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(Qt::transparent);
    QPainter painter(&silhouette);
    painter.drawImage(0, 0, source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(silhouette.rect(), color);
    painter.end();
    // At a radius of 0.5 or less the hard silhouette is returned unsoftened.
    if (radius <= 0.5)
        return silhouette;
    // Blurs by shrinking by 1 + radius and smoothly scaling back up; with a radius of 4, a 100x40
    // image goes to 20x8 and back to 100x40. expandedTo keeps tiny images from shrinking to
    // nothing.
    const double factor = 1.0 + radius;
    const QSize small((silhouette.size() / factor).expandedTo(QSize(1, 1)));
    return silhouette.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(silhouette.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

LayerEffect::LayerEffect(View *view)
    : m_view(view)
{
}

bool LayerEffect::isNeeded(const View *view)
{
    // Any one of these is enough: alpha below one, a non-identity transform, or a visible shadow.
    if (view->presentationAlpha() < 1.0 || !view->presentationTransform().isIdentity() || hasShadow(view))
        return true;
    if (!view->maskPath().isEmpty() || (view->clipsToBounds() && view->cornerRadius() > 0))
        return true;
    // A running transition also needs the effect, because draw is where the snapshot is blended.
    // The instance is queried only when it exists.
    return Animator::exists() && Animator::instance().isAnimating(view, AnimatedProperty::Transition);
}

QRectF LayerEffect::boundingRectFor(const QRectF &sourceRect) const
{
    if (!m_view)
        return sourceRect;
    // The transform is applied about the rect's centre: the centre is moved to the origin, the
    // transform is applied, and the centre is moved back.
    const QPointF c = sourceRect.center();
    const QTransform toCentre = QTransform::fromTranslate(-c.x(), -c.y());
    const QTransform back = QTransform::fromTranslate(c.x(), c.y());
    QRectF rect = (toCentre * m_view->presentationTransform().matrix() * back).mapRect(sourceRect);
    if (hasShadow(m_view)) {
        // Each side of the offset rect grows by twice the radius plus one; a radius of 3 adds 7
        // points. The union then covers both the content and its shadow.
        const double spread = m_view->shadowRadius() * 2 + 1;
        QRectF shadow = rect.translated(m_view->shadowOffset()).adjusted(-spread, -spread, spread, spread);
        rect = rect.united(shadow);
    }
    return rect;
}

void LayerEffect::draw(QPainter *painter)
{
    // Without a view there are no layer settings to apply.
    if (!m_view) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    // With NoPad the pixmap covers only the source; offset receives its top-left corner in logical
    // coordinates.
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    // The area is in points: a 200x100 pixel pixmap at a ratio of 2 becomes 100x50.
    const QRectF area(offset, QSizeF(pixmap.size()) / pixmap.devicePixelRatio());
    const QPointF c = area.center();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clamped alpha multiplies the painter's existing opacity rather than replacing it.
    painter->setOpacity(painter->opacity() * std::clamp(m_view->presentationAlpha(), 0.0, 1.0));
    const QTransform toCentre = QTransform::fromTranslate(-c.x(), -c.y());
    const QTransform back = QTransform::fromTranslate(c.x(), c.y());
    // true combines this with the painter's current transform instead of overwriting it.
    painter->setTransform(toCentre * m_view->presentationTransform().matrix() * back, true);

    QPainterPath clip;
    // A mask path wins over rounded corners. It is in the view's bounds coordinates, so it is
    // moved by the difference between the area's corner and the bounds origin.
    if (!m_view->maskPath().isEmpty()) {
        const QPointF origin = m_view->presentationBounds().topLeft();
        clip = m_view->maskPath().translated(area.topLeft() - origin);
    } else if (m_view->clipsToBounds() && m_view->cornerRadius() > 0) {
        clip.addRoundedRect(area, m_view->cornerRadius(), m_view->cornerRadius());
    }

    QImage content = pixmap.toImage();
    if (hasShadow(m_view)) {
        // With a clip, the shadow is cast from the clipped shape, so rounded corners or the mask
        // also show in the shadow.
        QImage clipped = content;
        if (!clip.isEmpty()) {
            clipped = QImage(content.size(), QImage::Format_ARGB32_Premultiplied);
            clipped.fill(Qt::transparent);
            QPainter clipPainter(&clipped);
            clipPainter.setRenderHint(QPainter::Antialiasing);
            // The clip is in points relative to the area. It is set at the pixel scale and then
            // the scale is undone, so the image is drawn pixel for pixel inside a correctly sized
            // clip.
            clipPainter.scale(pixmap.devicePixelRatio(), pixmap.devicePixelRatio());
            clipPainter.setClipPath(clip.translated(-area.topLeft()));
            clipPainter.scale(1 / pixmap.devicePixelRatio(), 1 / pixmap.devicePixelRatio());
            clipPainter.drawImage(0, 0, content);
        }
        painter->save();
        // The shadow is drawn before the clip is set, so the clip does not cut it away.
        painter->setOpacity(painter->opacity() * m_view->shadowOpacity());
        painter->drawImage(area.translated(m_view->shadowOffset()),
                           shadowImage(clipped, m_view->shadowColor(), m_view->shadowRadius()));
        painter->restore();
    }
    if (!clip.isEmpty())
        painter->setClipPath(clip, Qt::IntersectClip);

    // These defaults stand only when there is no snapshot; transitionSnapshot fills them in
    // otherwise.
    AnimationTransition kind = AnimationTransition::CrossDissolve;
    double progress = 1.0;
    const QImage *before = Animator::exists()
        ? Animator::instance().transitionSnapshot(m_view, &kind, &progress)
        : nullptr;
    // With no snapshot, the content is drawn on its own.
    if (!before) {
        painter->drawImage(area, content);
    } else if (kind == AnimationTransition::CrossDissolve) {
        const double opacity = painter->opacity();
        // The old picture fades out as the new one fades in; at a progress of 0.25 the old one is
        // drawn at 0.75 and the new one at 0.25 of the current opacity.
        painter->setOpacity(opacity * (1 - progress));
        painter->drawImage(area, *before);
        painter->setOpacity(opacity * progress);
        painter->drawImage(area, content);
    } else {
        // A turn about the vertical axis: the old face narrows to an edge, the new one widens.
        const bool firstHalf = progress < 0.5;
        // The width goes 1 → 0 → 1 as progress runs 0 → 0.5 → 1; at 0.25 it is about 0.71. The old
        // face is shown until halfway, the new one after.
        const double width = std::abs(std::cos(std::numbers::pi * progress));
        painter->translate(c);
        // The scale is floored at 0.001 so the transform never collapses to zero width.
        painter->scale(std::max(width, 0.001), 1.0);
        painter->translate(-c);
        painter->drawImage(area, firstHalf ? *before : content);
    }
    // Matches the save before the opacity, transform and clip were set, undoing all three.
    painter->restore();
}

} // namespace ui
