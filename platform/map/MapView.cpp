/*
 * A pannable, zoomable map whose camera is a centre in map points plus a zoom level; every
 * conversion between view points and map points goes through pointsPerMapPoint. Annotation views,
 * the user's location view and a single callout are subviews, and placeView positions them at each
 * layout, which cameraChanged requests together with a repaint. drawRect paints the grid, the
 * overlays through their renderers, the accuracy ring and the ornaments. While the user's location
 * is shown, the view owns a LocationManager whose fixes move the user view and, when tracking, the
 * camera. A press drags the map once it moves far enough, and otherwise selects the annotation
 * under it; the wheel zooms.
 */
#include "MapView.h"

#include "Annotation.h"
#include "AnnotationView.h"
#include "CalloutView.h"
#include "MapViewDelegate.h"
#include "OverlayRenderer.h"
#include "PinAnnotationView.h"
#include "UserLocation.h"
#include "UserLocationView.h"

#include "platform/location/LocationManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// At zoom z the world is 256·2^z points wide, so at zoom 0 one view point covers 2^28/256 =
// 1,048,576 map points.
constexpr double tileSide = 256;                 // points of the world at zoom level 0
const LocationCoordinate2D defaultCenter{39.9087, 116.3975};
const QColor landColor(0xF2, 0xEF, 0xE9);
const QColor gridColor(0xDF, 0xDA, 0xD0);
constexpr double gridSpacing = 64;               // points between grid lines, at least
constexpr double fitPadding = 40;                // points kept free round fitted annotations
constexpr double dragThreshold = 4;              // points a finger moves before it drags
constexpr double wheelStep = 0.5;                // zoom levels a wheel notch
constexpr double scaleBarLength = 80;            // points the scale bar may take, at most
constexpr double ornamentMargin = 10;
constexpr double compassDiameter = 30;
// Caps the halving loop in drawGrid, so an extreme or non-finite scale cannot keep it running.
constexpr int gridHalvingsAtMost = 64;           // the world's width halves to a grid step

// The grid lines between two map coordinates at multiples of `step`: the index of the
// first and how many, at most `most`. An unreadable or endless span has none.
struct GridLines {
    double first = 0;
    int count = 0;
};

// Example: from 100 to 420 with step 128 gives first = 1 and count = 3 − 1 + 1 = 3, so lines at
// 128, 256 and 384. Both values stay doubles until they are checked, so NaN or infinity yields no
// lines instead of a bad int conversion.
GridLines gridLinesBetween(double from, double to, double step, int most)
{
    const double first = std::ceil(from / step);
    const double count = std::floor(to / step) - first + 1;
    if (!std::isfinite(first) || !std::isfinite(count) || count <= 0)
        return {};
    return {first, int(std::min(count, double(most)))};
}

// The annotations at a place on the earth; the others are left out with a log line.
QList<std::shared_ptr<Annotation>> annotationsWithValidCoordinates(const QList<std::shared_ptr<Annotation>> &annotations)
{
    QList<std::shared_ptr<Annotation>> valid;
    for (const auto &annotation : annotations) {
        // Null entries are dropped too and count in the warning.
        if (annotation && annotation->coordinate().isValid())
            valid << annotation;
    }
    if (valid.size() < annotations.size())
        qWarning("MapView: %lld annotations without a valid coordinate are not shown",
                 qint64(annotations.size() - valid.size()));
    return valid;
}

// 1, 2 or 5 times a power of ten, at most `metres`.
double roundScaleLength(double metres)
{
    // Example: 340 m gives power 100; 500 is too long and 200 fits, so the bar shows 200 m.
    const double power = std::pow(10.0, std::floor(std::log10(metres)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= metres)
            return step * power;
    }
    return power;
}

} // namespace

// The camera starts on a fixed coordinate. The user location object exists from the start, so
// viewForAnnotation can match it before any fix arrives. Location updates begin only through
// setShowsUserLocation.
MapView::MapView(const QRectF &frame)
    : ui::View(frame)
    , m_center(mapPointForCoordinate(defaultCenter))
    , m_userLocation(std::make_shared<UserLocation>())
    , m_distanceFilter(LocationManager::DistanceFilterNone)
    , m_desiredAccuracy(LocationManager::LocationAccuracyBest)
{
    setBackgroundColor(landColor);
}

MapView::~MapView()
{
    // Stops and releases the location manager, whose delegate is this view.
    stopLocationUpdates();
}

// ---- camera ----

LocationCoordinate2D MapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_center);
}

void MapView::setCenterCoordinate(const LocationCoordinate2D &coordinate, bool animated)
{
    // The change is immediate whatever `animated` says.
    Q_UNUSED(animated);
    // An invalid coordinate leaves the camera where it was.
    if (!coordinate.isValid())
        return;
    m_center = mapPointForCoordinate(coordinate);
    cameraChanged();
}

void MapView::setZoomLevel(double zoomLevel, bool animated)
{
    Q_UNUSED(animated);
    // NaN has to be rejected here, because std::clamp returns NaN unchanged.
    if (!std::isfinite(zoomLevel))
        return;
    m_zoomLevel = std::clamp(zoomLevel, minimumZoomLevel, maximumZoomLevel);
    cameraChanged();
}

void MapView::showAnnotations(const QList<std::shared_ptr<Annotation>> &given, bool animated)
{
    Q_UNUSED(animated);
    const QList<std::shared_ptr<Annotation>> annotations = annotationsWithValidCoordinates(given);
    if (annotations.isEmpty())
        return;
    // The box starts at the first point, so an annotation far from the origin cannot be outweighed
    // by starting values of zero.
    MapPoint first = mapPointForCoordinate(annotations.first()->coordinate());
    double left = first.x, right = first.x, top = first.y, bottom = first.y;
    for (const auto &annotation : annotations) {
        const MapPoint point = mapPointForCoordinate(annotation->coordinate());
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // Room round the box, and above it for the views that stand over their coordinate and
    // their callouts (a view still to come counts as a standard pin).
    double rise = 0;
    for (const auto &annotation : annotations) {
        const AnnotationView *view = viewForAnnotation(annotation);
        // The part of a view above its coordinate is half its height less its y offset; a 40-point
        // view with offset −20 rises 40 points.
        const double standing = view ? view->bounds().height() / 2 - view->centerOffset().y() : PinAnnotationView::pinHeight;
        const bool callout = !view || view->canShowCallout();
        rise = std::max(rise, standing + (callout ? CalloutView::height : 0));
    }
    // Side padding is 40 points, but never more than a quarter of the view's smaller side. The top
    // room is capped at a third of the height, so a small view still leaves space for the box.
    const double side = std::min(fitPadding, std::min(bounds().width(), bounds().height()) / 4);
    const double above = std::min(side + rise, bounds().height() / 3);
    const double width = std::max(1.0, bounds().width() - 2 * side);
    const double height = std::max(1.0, bounds().height() - side - above);
    // The larger ratio wins, so the box fits both ways. A box 1,000,000 map points wide in 320
    // free points gives 3125 map points per point, and a zoom of log2(2^28/(256·3125)) ≈ 8.4.
    const double span = std::max((right - left) / width, (bottom - top) / height); // map points a point
    // One annotation, or several at the same place, give a span of 0 and zoom in fully.
    const double zoom = span > 0 ? std::log2(mapWorldWidth / (tileSide * span)) : maximumZoomLevel;
    m_zoomLevel = std::clamp(zoom, minimumZoomLevel, maximumZoomLevel);
    // The box's middle goes to the middle of the free part of the view.
    const double scale = pointsPerMapPoint();
    // With side 40 and above 120, the box's middle is drawn 40 points below the view's centre,
    // midway between the top and bottom margins.
    m_center = {(left + right) / 2, (top + bottom) / 2 - (above - side) / 2 / scale};
    cameraChanged();
}

QPointF MapView::pointForCoordinate(const LocationCoordinate2D &coordinate) const
{
    return pointForMapPoint(mapPointForCoordinate(coordinate));
}

LocationCoordinate2D MapView::coordinateForPoint(const QPointF &point) const
{
    return coordinateForMapPoint(mapPointForPoint(point));
}

double MapView::pointsPerMapPoint() const
{
    // At zoom 0 this is 256/2^28 = 2^−20, and each further level doubles it.
    return tileSide * std::exp2(m_zoomLevel) / mapWorldWidth;
}

QPointF MapView::pointForMapPoint(const MapPoint &point) const
{
    const double scale = pointsPerMapPoint();
    // The camera centre maps to the middle of the bounds; every other point is offset from it by
    // the scale.
    return bounds().center() + QPointF((point.x - m_center.x) * scale, (point.y - m_center.y) * scale);
}

MapPoint MapView::mapPointForPoint(const QPointF &point) const
{
    // The exact inverse of pointForMapPoint at the current camera.
    const QPointF offset = (point - bounds().center()) / pointsPerMapPoint();
    return {m_center.x + offset.x(), m_center.y + offset.y()};
}

void MapView::cameraChanged()
{
    // Layout re-places the subviews at the new camera, and the repaint redraws the grid, the
    // overlays and the ornaments.
    setNeedsLayout();
    setNeedsDisplay();
}

// ---- the user's location ----

void MapView::setShowsUserLocation(bool shows)
{
    // Ignoring a repeated value keeps startLocationUpdates from replacing a running manager.
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    if (shows) {
        startLocationUpdates();
    } else {
        stopLocationUpdates();
        // Once the view is gone, the next fix after showing again finds none and builds a fresh
        // one.
        delete m_userLocationView.data();
        setNeedsDisplay();
    }
}

void MapView::updateUserLocationRepresentation(const UserLocationRepresentation &representation)
{
    m_representation = representation;
    // Only a view the map built itself takes the new representation; a view made by the delegate
    // is left as the delegate set it.
    if (auto *own = qobject_cast<UserLocationView *>(m_userLocationView.data())) {
        own->setImage(representation.image);
        own->setShowsHeadingIndicator(representation.showsHeadingIndicator);
    }
    setNeedsDisplay();
}

void MapView::setUserTrackingMode(UserTrackingMode mode, bool animated)
{
    // Turning tracking on centres at once when a fix is already known; later fixes recentre in
    // locationManagerDidUpdateLocations.
    m_trackingMode = mode;
    if (mode != UserTrackingMode::None && m_userLocation->location())
        setCenterCoordinate(m_userLocation->coordinate(), animated);
}

void MapView::setDistanceFilter(double metres)
{
    // The value is kept so a manager made later gets it, and it is passed on to one that is
    // running.
    m_distanceFilter = metres;
    if (m_locationManager)
        m_locationManager->setDistanceFilter(metres);
}

void MapView::setDesiredAccuracy(double metres)
{
    m_desiredAccuracy = metres;
    if (m_locationManager)
        m_locationManager->setDesiredAccuracy(metres);
}

void MapView::setPausesLocationUpdatesAutomatically(bool pauses)
{
    m_pausesAutomatically = pauses;
    if (m_locationManager)
        m_locationManager->setPausesLocationUpdatesAutomatically(pauses);
}

void MapView::startLocationUpdates()
{
    // A new manager is made on each start, and the stored settings are copied in before updates
    // start.
    m_locationManager = std::make_unique<LocationManager>();
    m_locationManager->setDelegate(this);
    m_locationManager->setDistanceFilter(m_distanceFilter);
    m_locationManager->setDesiredAccuracy(m_desiredAccuracy);
    m_locationManager->setPausesLocationUpdatesAutomatically(m_pausesAutomatically);
    m_userLocation->setUpdating(true);
    m_locationManager->startUpdatingLocation();
}

void MapView::stopLocationUpdates()
{
    if (!m_locationManager)
        return;
    m_locationManager->stopUpdatingLocation();
    // Updating is stopped before the manager is released, and only then is the user location
    // marked as no longer updating.
    m_locationManager.reset();
    m_userLocation->setUpdating(false);
}

void MapView::locationManagerDidUpdateLocations(LocationManager *, const QList<Location> &locations)
{
    if (locations.isEmpty())
        return;
    // Only the newest fix of a batch is kept.
    m_userLocation->setLocation(locations.last());
    // The view is made at the first fix, so the user's mark never appears before there is a
    // position.
    if (!m_userLocationView)
        showUserLocationView();
    // Tracking writes the centre directly. cameraChanged still runs for every fix, so the user
    // view and the ring move even without tracking.
    if (m_trackingMode != UserTrackingMode::None && m_userLocation->coordinate().isValid())
        m_center = mapPointForCoordinate(m_userLocation->coordinate());
    cameraChanged();
    if (m_delegate)
        m_delegate->mapViewDidUpdateUserLocation(this, m_userLocation.get());
}

void MapView::locationManagerDidFailWithError(LocationManager *, LocationError error)
{
    if (m_delegate)
        m_delegate->mapViewDidFailToLocateUser(this, error);
}

void MapView::showUserLocationView()
{
    // The delegate may supply the user's view as well; otherwise a UserLocationView built from the
    // current representation is used.
    AnnotationView *view = m_delegate ? m_delegate->mapViewViewForAnnotation(this, m_userLocation) : nullptr;
    if (!view) {
        auto *own = new UserLocationView(m_userLocation);
        own->setImage(m_representation.image);
        own->setShowsHeadingIndicator(m_representation.showsHeadingIndicator);
        view = own;
    }
    m_userLocationView = view;
    addSubview(view);
    placeView(view);
}

void MapView::setShowsCompass(bool shows)
{
    m_showsCompass = shows;
    setNeedsDisplay();
}

void MapView::setShowsScale(bool shows)
{
    m_showsScale = shows;
    setNeedsDisplay();
}

// ---- overlays and annotations ----

void MapView::addOverlay(const std::shared_ptr<Overlay> &overlay)
{
    if (!overlay)
        return;
    // The entry goes in without a renderer and gets one after the delegate answers.
    m_overlays << OverlayEntry{overlay, nullptr};
    // Asked after the entry is in, so a delegate that moves the camera meanwhile is safe.
    auto renderer = m_delegate ? m_delegate->mapViewRendererForOverlay(this, overlay) : nullptr;
    // The entry is matched again by overlay after the delegate call. If the same overlay was added
    // twice, every matching entry takes the newest renderer.
    for (OverlayEntry &entry : m_overlays) {
        if (entry.overlay == overlay)
            entry.renderer = renderer;
    }
    setNeedsDisplay();
}

void MapView::removeOverlay(const std::shared_ptr<Overlay> &overlay)
{
    // Every entry for this overlay is removed, duplicates included.
    m_overlays.removeIf([&overlay](const OverlayEntry &entry) { return entry.overlay == overlay; });
    setNeedsDisplay();
}

QList<std::shared_ptr<Overlay>> MapView::overlays() const
{
    QList<std::shared_ptr<Overlay>> list;
    for (const OverlayEntry &entry : m_overlays)
        list << entry.overlay;
    return list;
}

std::shared_ptr<OverlayRenderer> MapView::rendererForOverlay(const std::shared_ptr<Overlay> &overlay) const
{
    for (const OverlayEntry &entry : m_overlays) {
        if (entry.overlay == overlay)
            return entry.renderer;
    }
    return nullptr;
}

void MapView::addAnnotation(const std::shared_ptr<Annotation> &annotation)
{
    // A null annotation, or one already on the map (the same pointer), is ignored, so adding twice
    // is harmless.
    if (!annotation || viewForAnnotation(annotation))
        return;
    if (!annotation->coordinate().isValid()) {
        qWarning("MapView: an annotation without a valid coordinate is not added");
        return;
    }
    AnnotationView *view = makeView(annotation);
    m_annotations << AnnotationEntry{annotation, view};
    addSubview(view);
    // The user's location stays above pins that are added after it.
    if (m_userLocationView)
        bringSubviewToFront(m_userLocationView);
    // The view is placed now instead of waiting for the next layout.
    placeView(view);
}

void MapView::addAnnotations(const QList<std::shared_ptr<Annotation>> &annotations)
{
    for (const auto &annotation : annotations)
        addAnnotation(annotation);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation> &annotation)
{
    // Deselecting first takes down the callout while the annotation's view still exists.
    if (m_selected == annotation)
        deselectAnnotation(annotation);
    for (const AnnotationEntry &entry : std::as_const(m_annotations)) {
        if (entry.annotation == annotation)
            delete entry.view.data();
    }
    m_annotations.removeIf([&annotation](const AnnotationEntry &entry) { return entry.annotation == annotation; });
}

QList<std::shared_ptr<Annotation>> MapView::annotations() const
{
    QList<std::shared_ptr<Annotation>> list;
    for (const AnnotationEntry &entry : m_annotations)
        list << entry.annotation;
    return list;
}

AnnotationView *MapView::viewForAnnotation(const std::shared_ptr<Annotation> &annotation) const
{
    // The user location is not kept in m_annotations; matching it here lets selection and
    // showAnnotations treat it like any pin.
    if (annotation && annotation == m_userLocation)
        return m_userLocationView;
    for (const AnnotationEntry &entry : m_annotations) {
        if (entry.annotation == annotation)
            return entry.view;
    }
    return nullptr;
}

AnnotationView *MapView::makeView(const std::shared_ptr<Annotation> &annotation)
{
    AnnotationView *view = m_delegate ? m_delegate->mapViewViewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        // Default pins share the reuse identifier "pin" and show callouts.
        auto *pin = new PinAnnotationView(annotation, QStringLiteral("pin"));
        pin->setCanShowCallout(true);
        view = pin;
    }
    return view;
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation> &annotation, bool animated)
{
    AnnotationView *view = viewForAnnotation(annotation);
    // An annotation that is not on the map, or whose view is disabled, cannot be selected.
    if (!view || !view->isEnabled())
        return;
    // Only one annotation is selected at a time. Selecting the same annotation again also drops
    // its old callout and builds a new one.
    if (m_selected)
        deselectAnnotation(m_selected, animated);
    m_selected = annotation;
    view->setSelected(true);
    // Without a callout-capable view or a title, the annotation is still selected, but no bubble
    // is shown.
    if (view->canShowCallout() && !annotation->title().isEmpty()) {
        m_callout = new CalloutView(annotation->title());
        addSubview(m_callout);
        // placeView sets the new callout's frame, which revealCallout then reads.
        placeView(view);
        revealCallout();
    }
}

void MapView::revealCallout()
{
    // The map moves so that the whole bubble is in sight.
    const QRectF room = bounds().adjusted(ornamentMargin, ornamentMargin, -ornamentMargin, -ornamentMargin);
    const QRectF bubble = m_callout->frame();
    double dx = 0;
    double dy = 0;
    // Only a horizontal overflow can move the map either way; vertically only the top is checked,
    // as the bubble stands above its pin. A bubble left edge at −30 with room starting at 10 gives
    // dx = 40, and the map content slides 40 points right.
    if (bubble.left() < room.left())
        dx = room.left() - bubble.left();
    else if (bubble.right() > room.right())
        dx = room.right() - bubble.right();
    if (bubble.top() < room.top())
        dy = room.top() - bubble.top();
    if (dx == 0 && dy == 0)
        return;
    const double scale = pointsPerMapPoint();
    m_center = {m_center.x - dx / scale, m_center.y - dy / scale};
    // Moving the camera ends user tracking, which would otherwise pull the map back at the next
    // fix.
    m_trackingMode = UserTrackingMode::None;
    cameraChanged();
    // Layout runs at once, so the callout is at its final place when selection returns.
    layoutIfNeeded();
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation> &annotation, bool animated)
{
    Q_UNUSED(animated);
    // Only the annotation that is currently selected can be deselected.
    if (!annotation || annotation != m_selected)
        return;
    if (AnnotationView *view = viewForAnnotation(annotation))
        view->setSelected(false);
    delete m_callout.data();
    m_selected.reset();
}

void MapView::placeView(AnnotationView *view) const
{
    const auto &annotation = view->annotation();
    // A coordinate that changed to none on the earth has no place: the view stays put.
    if (!annotation->coordinate().isValid())
        return;
    // The centre offset is in points and is added after projecting.
    view->setCenter(pointForCoordinate(annotation->coordinate()) + view->centerOffset());
    // The callout follows its annotation at every layout, with its pointer on the middle of the
    // view's top edge.
    if (m_callout && annotation == m_selected)
        m_callout->pointAt(QPointF(view->frame().center().x(), view->frame().top()));
}

void MapView::layoutSubviews()
{
    for (const AnnotationEntry &entry : std::as_const(m_annotations)) {
        if (entry.view)
            placeView(entry.view);
    }
    if (m_userLocationView)
        placeView(m_userLocationView);
}

ui::Image MapView::takeSnapshotInRect(const QRectF &rect)
{
    // Renders the view at screen scale and turns the point rect into pixels. The pixel rect is cut
    // to the image, so a rect reaching past the view yields a smaller image.
    const double scale = ui::Window::screenScale();
    const QImage whole = renderedImage(scale);
    const QRect pixels(QPoint(qRound(rect.x() * scale), qRound(rect.y() * scale)),
                       QSize(qRound(rect.width() * scale), qRound(rect.height() * scale)));
    QImage part = whole.copy(pixels.intersected(whole.rect()));
    // The ratio is reset on the copied pixels; the scale is passed to ui::Image separately.
    part.setDevicePixelRatio(1);
    return ui::Image(part, scale);
}

// ---- drawing ----

void MapView::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    drawGrid(painter);
    // Renderers get a converter into view points at the current camera, not the camera itself.
    const auto pointInView = [this](const MapPoint &point) { return pointForMapPoint(point); };
    for (const OverlayEntry &entry : std::as_const(m_overlays)) {
        if (entry.renderer)
            entry.renderer->draw(painter, pointInView);
    }
    drawAccuracyRing(painter);
    if (m_showsScale)
        drawScale(painter);
    if (m_showsCompass)
        drawCompass(painter);
}

void MapView::drawGrid(QPainter &painter) const
{
    // Lines on round map coordinates, so that the grid moves with the map. Each line's place
    // comes from its index, and there are no more than the view has room for: far from the
    // world a step added to a huge coordinate would not move it on.
    const double scale = pointsPerMapPoint();
    // The world's width is halved while lines would stay at least 64 points apart. At zoom 0, with
    // a scale of 2^−20, it stops at 2^26, whose lines are exactly 64 points apart.
    double step = mapWorldWidth;
    for (int halving = 0; halving < gridHalvingsAtMost && step / 2 * scale >= gridSpacing; ++halving)
        step /= 2;
    const MapPoint topLeft = mapPointForPoint(bounds().topLeft());
    const MapPoint bottomRight = mapPointForPoint(bounds().bottomRight());
    // At most one line per 64 points, plus two for the edges.
    const GridLines columns = gridLinesBetween(topLeft.x, bottomRight.x, step, int(bounds().width() / gridSpacing) + 2);
    const GridLines rows = gridLinesBetween(topLeft.y, bottomRight.y, step, int(bounds().height() / gridSpacing) + 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(gridColor, 1));
    for (int column = 0; column < columns.count; ++column) {
        // Only x is used, so the y of 0 has no effect.
        const double px = pointForMapPoint({(columns.first + column) * step, 0}).x();
        painter.drawLine(QPointF(px, bounds().top()), QPointF(px, bounds().bottom()));
    }
    for (int row = 0; row < rows.count; ++row) {
        const double py = pointForMapPoint({0, (rows.first + row) * step}).y();
        painter.drawLine(QPointF(bounds().left(), py), QPointF(bounds().right(), py));
    }
    painter.restore();
}

void MapView::drawAccuracyRing(QPainter &painter) const
{
    const auto location = m_userLocation->location();
    // No ring is drawn without the user's view, with the ring turned off, without a fix, or when
    // accuracy is unknown (zero or less).
    if (!m_userLocationView || !m_representation.showsAccuracyRing || !location || location->horizontalAccuracy <= 0)
        return;
    // An accuracy of 50 m at 2 m per point gives a ring 25 points wide in radius.
    const double metresPerPoint = metersPerMapPointAtLatitude(location->coordinate.latitude) / pointsPerMapPoint();
    const double radius = location->horizontalAccuracy / metresPerPoint;
    painter.save();
    painter.setPen(QPen(QColor(0x1A, 0x8C, 0xFF, 90), 1));
    painter.setBrush(QColor(0x1A, 0x8C, 0xFF, 40));
    painter.drawEllipse(pointForCoordinate(location->coordinate), radius, radius);
    painter.restore();
}

void MapView::drawScale(QPainter &painter) const
{
    // The scale is taken at the centre's latitude. At 1.3 m per point, 80 points cover 104 m,
    // which rounds down to 100 m, so the bar is about 77 points long.
    const double metresPerPoint = metersPerMapPointAtLatitude(centerCoordinate().latitude) / pointsPerMapPoint();
    const double metres = roundScaleLength(scaleBarLength * metresPerPoint);
    const double length = metres / metresPerPoint;
    const QPointF start(bounds().left() + ornamentMargin, bounds().bottom() - ornamentMargin);
    painter.save();
    painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(start, start + QPointF(length, 0));
    painter.drawLine(start, start - QPointF(0, 5));
    painter.drawLine(start + QPointF(length, 0), start + QPointF(length, -5));
    painter.setFont(ui::Font::systemFont(10));
    // Lengths from 1000 m up are shown in kilometres.
    const QString text = metres >= 1000 ? QStringLiteral("%1 km").arg(metres / 1000) : QStringLiteral("%1 m").arg(metres);
    painter.drawText(start + QPointF(4, -5), text);
    painter.restore();
}

void MapView::drawCompass(QPainter &painter) const
{
    // The camera has no rotation, so the red half of the compass always points up.
    const QPointF middle(bounds().right() - ornamentMargin - compassDiameter / 2,
                         bounds().top() + ornamentMargin + compassDiameter / 2);
    const double r = compassDiameter / 2;
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 50), 1));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(middle, r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawPolygon(QPolygonF({middle + QPointF(0, -r + 4), middle + QPointF(-4, 0), middle + QPointF(4, 0)}));
    painter.setBrush(QColor(0x88, 0x88, 0x88));
    painter.drawPolygon(QPolygonF({middle + QPointF(0, r - 4), middle + QPointF(-4, 0), middle + QPointF(4, 0)}));
    painter.restore();
}

// ---- touches ----

AnnotationView *MapView::annotationViewAt(const QPointF &point) const
{
    // The search runs from the last added, which lies on top, to the first. The user's location
    // view is not hit here.
    for (auto it = m_annotations.crbegin(); it != m_annotations.crend(); ++it) {
        if (it->view && it->view->isEnabled() && it->view->frame().contains(point))
            return it->view;
    }
    return nullptr;
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_touching = true;
    m_dragging = false;
    // The start is kept in the coordinates of bounds and frames, which annotationViewAt compares
    // against.
    m_touchStart = event->position() + bounds().topLeft();
    // A drag is measured from the press, not step by step, so small errors do not add up over many
    // moves.
    m_centerAtTouchStart = m_center;
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_touching)
        return;
    const QPointF moved = event->position() + bounds().topLeft() - m_touchStart;
    // Until the touch has moved 4 points it still counts as a tap.
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < dragThreshold)
        return;
    m_dragging = true;
    m_trackingMode = UserTrackingMode::None;
    const double scale = pointsPerMapPoint();
    // The centre moves opposite to the finger, so the map follows it.
    m_center = {m_centerAtTouchStart.x - moved.x() / scale, m_centerAtTouchStart.y - moved.y() / scale};
    cameraChanged();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_touching)
        return;
    m_touching = false;
    // A touch that dragged never changes the selection.
    if (m_dragging)
        return;
    // A tap on nothing clears the selection; a tap on the selected annotation selects it again and
    // rebuilds its callout.
    if (AnnotationView *view = annotationViewAt(m_touchStart))
        selectAnnotation(view->annotation());
    else if (m_selected)
        deselectAnnotation(m_selected);
}

void MapView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // 120 angle units make one wheel notch and each notch is half a zoom level; setZoomLevel does
    // the clamping.
    const double notches = event->angleDelta().y() / 120.0;
    setZoomLevel(m_zoomLevel + notches * wheelStep);
}
