#include "AnnotationView.h"

#include <QPainter>

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, const QString &reuseIdentifier)
    : m_annotation(std::move(annotation))
    , m_reuseIdentifier(reuseIdentifier)
{
    // The map view hit-tests its annotations itself, so touches pass through to it.
    setUserInteractionEnabled(false);
}

void AnnotationView::setImage(const ui::Image &image)
{
    m_image = image;
    if (!image.isNull())
        setBounds(QRectF(QPointF(), image.size()));
    setNeedsDisplay();
}

void AnnotationView::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    if (!m_image.isNull())
        m_image.draw(painter, bounds());
}
