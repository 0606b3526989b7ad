/*
 * Holds a coordinate, a title and a subtitle as plain values; each setter replaces one, and the
 * Annotation overrides return it as stored.
 */
#pragma once

#include "Annotation.h"

// A plain annotation: a coordinate with a title and a subtitle.
class PointAnnotation : public Annotation
{
public:
    LocationCoordinate2D coordinate() const override { return m_coordinate; }
    void setCoordinate(const LocationCoordinate2D &coordinate) { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }

private:
    LocationCoordinate2D m_coordinate;
    QString m_title;
    QString m_subtitle;
};
