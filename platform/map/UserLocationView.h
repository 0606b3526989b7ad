#pragma once

#include "AnnotationView.h"

class UserLocation;

// The map's own view of the user's location: a blue dot with a white rim (or the picture
// of the representation) and, when asked, a wedge pointing along the course.
class UserLocationView : public AnnotationView
{
    Q_OBJECT
public:
    explicit UserLocationView(const std::shared_ptr<UserLocation> &userLocation);

    bool showsHeadingIndicator() const { return m_showsHeading; }
    void setShowsHeadingIndicator(bool shows);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    bool m_showsHeading = false;
};
