#pragma once

#include "AnnotationView.h"
#include "CalloutView.h"
#include "MapGeometry.h"
#include "UserLocationRepresentation.h"

#include "platform/location/LocationManagerDelegate.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

#include <memory>

class Annotation;
class LocationManager;
class MapViewDelegate;
class Overlay;
class OverlayRenderer;
class UserLocation;

namespace ui {
class Image;
}

// The 2D map: Web Mercator on a plain background with a light grid (no tiles, nothing from
// the network), overlays drawn by the renderers the delegate gives, annotations shown by
// annotation views, and the user's own location from the location layer while it is shown.
//
// The camera is a centre and a zoom level: at level z the world is 256 × 2^z points wide.
// Moves of the camera take effect at once (an animated move lands where it would end).
// A finger drags the map (which stops following the user), the wheel zooms, a tap on an
// annotation shows its callout and a tap elsewhere hides it.
class MapView : public ui::View, private LocationManagerDelegate
{
    Q_OBJECT
public:
    enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

    static constexpr double minimumZoomLevel = 3;
    static constexpr double maximumZoomLevel = 19;

    explicit MapView(const QRectF &frame = QRectF());
    ~MapView() override;

    MapViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    // The camera.
    LocationCoordinate2D centerCoordinate() const;
    void setCenterCoordinate(const LocationCoordinate2D &coordinate, bool animated = false);
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoomLevel, bool animated = false);
    // Shows the annotations whole, with room for their views, centred between them. Those
    // without a valid coordinate are left out (and never added), as setCenterCoordinate
    // refuses one.
    void showAnnotations(const QList<std::shared_ptr<Annotation>> &annotations, bool animated);
    // Points of this view and coordinates.
    QPointF pointForCoordinate(const LocationCoordinate2D &coordinate) const;
    LocationCoordinate2D coordinateForPoint(const QPointF &point) const;

    // The user's location.
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    UserLocation *userLocation() const { return m_userLocation.get(); }
    void updateUserLocationRepresentation(const UserLocationRepresentation &representation);
    UserTrackingMode userTrackingMode() const { return m_trackingMode; }
    void setUserTrackingMode(UserTrackingMode mode, bool animated = false);
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres);
    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres);
    bool pausesLocationUpdatesAutomatically() const { return m_pausesAutomatically; }
    void setPausesLocationUpdatesAutomatically(bool pauses);

    bool showsCompass() const { return m_showsCompass; }
    void setShowsCompass(bool shows);
    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows);

    // Overlays, drawn in the order added.
    void addOverlay(const std::shared_ptr<Overlay> &overlay);
    void removeOverlay(const std::shared_ptr<Overlay> &overlay);
    QList<std::shared_ptr<Overlay>> overlays() const;
    std::shared_ptr<OverlayRenderer> rendererForOverlay(const std::shared_ptr<Overlay> &overlay) const;

    // Annotations (the user's location is not among them).
    void addAnnotation(const std::shared_ptr<Annotation> &annotation);
    void addAnnotations(const QList<std::shared_ptr<Annotation>> &annotations);
    void removeAnnotation(const std::shared_ptr<Annotation> &annotation);
    QList<std::shared_ptr<Annotation>> annotations() const;
    AnnotationView *viewForAnnotation(const std::shared_ptr<Annotation> &annotation) const;
    void selectAnnotation(const std::shared_ptr<Annotation> &annotation, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<Annotation> &annotation, bool animated = false);
    std::shared_ptr<Annotation> selectedAnnotation() const { return m_selected; }
    CalloutView *calloutView() const { return m_callout; }

    // A picture of a rectangle of this view (in its points), at the screen's scale.
    ui::Image takeSnapshotInRect(const QRectF &rect);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;
    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct OverlayEntry
    {
        std::shared_ptr<Overlay> overlay;
        std::shared_ptr<OverlayRenderer> renderer;
    };
    struct AnnotationEntry
    {
        std::shared_ptr<Annotation> annotation;
        QPointer<AnnotationView> view;
    };

    void locationManagerDidUpdateLocations(LocationManager *, const QList<Location> &locations) override;
    void locationManagerDidFailWithError(LocationManager *, LocationError error) override;

    double pointsPerMapPoint() const;
    QPointF pointForMapPoint(const MapPoint &point) const;
    MapPoint mapPointForPoint(const QPointF &point) const;
    void cameraChanged();
    AnnotationView *makeView(const std::shared_ptr<Annotation> &annotation);
    void placeView(AnnotationView *view) const;
    void revealCallout();
    void startLocationUpdates();
    void stopLocationUpdates();
    void showUserLocationView();
    void drawGrid(QPainter &painter) const;
    void drawAccuracyRing(QPainter &painter) const;
    void drawScale(QPainter &painter) const;
    void drawCompass(QPainter &painter) const;
    AnnotationView *annotationViewAt(const QPointF &point) const;

    MapViewDelegate *m_delegate = nullptr;
    MapPoint m_center;
    double m_zoomLevel = 12;

    bool m_showsUserLocation = false;
    std::shared_ptr<UserLocation> m_userLocation;
    QPointer<AnnotationView> m_userLocationView;
    UserLocationRepresentation m_representation;
    UserTrackingMode m_trackingMode = UserTrackingMode::None;
    double m_distanceFilter;
    double m_desiredAccuracy;
    bool m_pausesAutomatically = true;
    std::unique_ptr<LocationManager> m_locationManager;

    bool m_showsCompass = true;
    bool m_showsScale = true;

    QList<OverlayEntry> m_overlays;
    QList<AnnotationEntry> m_annotations;
    std::shared_ptr<Annotation> m_selected;
    QPointer<CalloutView> m_callout;

    bool m_touching = false;
    bool m_dragging = false;
    QPointF m_touchStart;
    MapPoint m_centerAtTouchStart;
};
