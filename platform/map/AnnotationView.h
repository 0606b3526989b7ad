#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QPointF>
#include <QString>

#include <memory>

class Annotation;

// How one annotation looks on the map: its image, centred on the coordinate and moved by
// the centre offset. An enabled view with a callout shows its annotation's title above it
// when tapped. The map places it and passes its touches on to the map.
class AnnotationView : public ui::View
{
    Q_OBJECT
public:
    AnnotationView(std::shared_ptr<Annotation> annotation, const QString &reuseIdentifier);

    const std::shared_ptr<Annotation> &annotation() const { return m_annotation; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    ui::Image image() const { return m_image; }
    // The view takes the image's size.
    void setImage(const ui::Image &image);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset) { m_centerOffset = offset; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool shows) { m_canShowCallout = shows; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    std::shared_ptr<Annotation> m_annotation;
    QString m_reuseIdentifier;
    ui::Image m_image;
    QPointF m_centerOffset;
    bool m_enabled = true;
    bool m_canShowCallout = false;
    bool m_selected = false;
};
