/*
 * Drives a MapView of 320 by 310 inside a UI test window through a delegate that hands out red
 * polyline renderers and enabled or disabled pins. The tests fit the camera around pins, select
 * pins and check that callouts stay inside the bounds, and read snapshot pixels to find tracks.
 * They also feed simulated fixes through the map's distance filter and tracking mode, tap and
 * drag, and give the map coordinates off the earth to see them refused and logged. Each test gets
 * a fresh fixture, so the delegate's flags start out true.
 */
#include "platform/location/LocationManager.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/Polyline.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/map/UserLocation.h"
#include "platform/map/UserLocationView.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/Watchdog.h"
#include "ui/UiTestSupport.h"

#include <QColor>

#include <limits>

namespace {

// Translucent red with alpha 178 of 255, so snapshot pixels are a blend with the map beneath and
// are matched by isTrackRed's thresholds rather than by equality.
const QColor trackRed(255, 0, 0, 178);

// The delegate of the GPS screen, in small: red tracks, pins that show their titles, the
// map's own view for the user.
class TrackDelegate : public MapViewDelegate
{
public:
    // Keeps a copy of each location the map reports, so tests can count which fixes got through
    // the filter.
    void mapViewDidUpdateUserLocation(MapView *, UserLocation *userLocation) override
    {
        fixes << *userLocation->location();
    }
    // Counts every request, including declined ones; a null renderer leaves the overlay on the map
    // but undrawn.
    std::shared_ptr<OverlayRenderer> mapViewRendererForOverlay(MapView *, const std::shared_ptr<Overlay> &overlay) override
    {
        ++rendererRequests;
        auto polyline = std::dynamic_pointer_cast<Polyline>(overlay);
        if (!polyline || !drawsTracks)
            return nullptr;
        auto renderer = std::make_shared<PolylineRenderer>(polyline);
        renderer->setStrokeColor(trackRed);
        renderer->setLineWidth(5);
        renderer->setLineJoin(Qt::RoundJoin);
        return renderer;
    }
    // Returning null for the user's own annotation leaves the map to use its UserLocationView,
    // which the tracking test finds with findChild.
    AnnotationView *mapViewViewForAnnotation(MapView *, const std::shared_ptr<Annotation> &annotation) override
    {
        if (std::dynamic_pointer_cast<UserLocation>(annotation))
            return nullptr;
        auto *view = new PinAnnotationView(annotation, QStringLiteral("renameMark"));
        // The flag is read when the view is made, so changing pinsEnabled affects only views
        // created afterwards.
        view->setEnabled(pinsEnabled);
        view->setCanShowCallout(true);
        return view;
    }

    QList<Location> fixes;
    int rendererRequests = 0;
    bool drawsTracks = true;
    bool pinsEnabled = true;
};

// Builds a titled pin at the coordinate; it is not yet added to any map.
std::shared_ptr<PointAnnotation> pinAt(const LocationCoordinate2D &coordinate, const QString &title)
{
    auto pin = std::make_shared<PointAnnotation>();
    pin->setCoordinate(coordinate);
    pin->setTitle(title);
    return pin;
}

// Accepts any pixel where red clearly dominates, such as the blended stroke; an exact colour would
// depend on what lies under it.
bool isTrackRed(const QColor &pixel)
{
    return pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120;
}

} // namespace

class MapViewTest : public UiTestWorld
{
protected:
    // No simulated position is set before the map exists, so no fix reaches the delegate until a
    // test pushes one. The 320 by 310 frame puts the view's centre at (160, 155), the values the
    // tests check against.
    void SetUp() override
    {
        UiTestWorld::SetUp();
        SimulatedLocation::shared().useNoPosition();
        map = new MapView(QRectF(0, 0, 320, 310));
        map->setDelegate(&delegate);
        window->addSubview(map);
        // settle() lets layout and queued work finish before the test begins.
        settle();
    }

    TrackDelegate delegate;
    MapView *map = nullptr;
};

TEST_F(MapViewTest, FittingShowsEveryPinWithItsCalloutInsideTheView)
{
    const struct {
        const char *what;
        QList<LocationCoordinate2D> where;
    } cases[] = {
        {"a walk of 600 m", {{22.5100, 113.9440}, {22.5150, 113.9490}}},
        {"across a city", {{22.5431, 114.0579}, {22.5553, 113.8836}, {22.72, 114.25}}},
        {"north to south", {{39.9087, 116.3975}, {22.5125, 113.947}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QList<std::shared_ptr<Annotation>> pins;
        for (const auto &coordinate : c.where)
            pins << pinAt(coordinate, QStringLiteral("Start"));
        // Fitted before the pins are on the map, as the workout screen does.
        map->showAnnotations(pins, false);
        map->addAnnotations(pins);
        settle();
        QRectF covered;
        for (const auto &pin : pins) {
            const QPointF point = map->pointForCoordinate(pin->coordinate());
            // Each pin becomes a 0.02 square rather than a point, because QRectF::united skips
            // null rectangles and a zero-size rectangle is null.
            covered = covered.united(QRectF(point - QPointF(0.01, 0.01), QSizeF(0.02, 0.02)));
        }
        // The fitted pins are centred across the 320 wide view.
        EXPECT_NEAR(covered.center().x(), 160, 0.5);
        // Snug: the box nearly spans the free width or height.
        EXPECT_TRUE(covered.width() > 230 || covered.height() > 150) << covered.width() << " x " << covered.height();
        // This is the camera after fitting. Selecting each pin below must not pan it, which shows
        // the fit already left room for pins and callouts.
        const LocationCoordinate2D fitted = map->centerCoordinate();
        for (const auto &pin : pins) {
            map->selectAnnotation(pin);
            settle();
            ASSERT_NE(map->calloutView(), nullptr);
            EXPECT_TRUE(map->bounds().contains(map->calloutView()->frame()));
            EXPECT_TRUE(map->bounds().contains(map->viewForAnnotation(pin)->frame()));
        }
        EXPECT_EQ(map->centerCoordinate(), fitted); // nothing had to move
        // Emptying the map keeps each case's pins apart from the next case.
        for (const auto &pin : pins)
            map->removeAnnotation(pin);
    }

    // One pin: centred across, as close as the map goes.
    map->showAnnotations({pinAt({22.5125, 113.947}, QStringLiteral("one"))}, false);
    // With a single pin there is no span to fit, so the zoom goes to the maximum; only the
    // longitude is checked.
    EXPECT_EQ(map->zoomLevel(), MapView::maximumZoomLevel);
    EXPECT_NEAR(map->centerCoordinate().longitude, 113.947, 1e-9);
}

TEST_F(MapViewTest, SelectingAPinNearTheEdgeMovesTheMapToShowItsCallout)
{
    map->setCenterCoordinate({22.5125, 113.947});
    map->setZoomLevel(16);
    settle();
    // The pin sits 20 points from the right edge and 30 from the top at zoom 16. Its long title
    // makes a wide callout, so selecting it has to move the map.
    const auto high = pinAt(map->coordinateForPoint(QPointF(300, 30)), QStringLiteral("End: 南山区科苑南路"));
    map->addAnnotation(high);
    map->selectAnnotation(high);
    settle();
    ASSERT_NE(map->calloutView(), nullptr);
    EXPECT_TRUE(map->bounds().contains(map->calloutView()->frame()));
    EXPECT_TRUE(map->bounds().contains(map->viewForAnnotation(high)->frame()));
}

TEST_F(MapViewTest, PolylineIsDrawnByTheDelegatesRendererInTheSnapshot)
{
    map->setCenterCoordinate({22.5125, 113.947});
    map->setZoomLevel(16.1);
    const LocationCoordinate2D west{22.5125, 113.9455};
    const LocationCoordinate2D east{22.5125, 113.9485};
    const LocationCoordinate2D north{22.5140, 113.9485};
    // Four coordinates are given but the count is 3, so only west, east and north make the line.
    map->addOverlay(Polyline::polylineWithCoordinates({west, east, north, {0, 0}}, 3));
    // The renderer is requested once, when the overlay is added.
    EXPECT_EQ(delegate.rendererRequests, 1);

    const ui::Image picture = map->takeSnapshotInRect(map->bounds());
    ASSERT_EQ(picture.size(), map->bounds().size());
    const QImage pixels = picture.bitmap();
    // The midpoints of the first and second legs lie on the stroke.
    const QPointF onTrack = (map->pointForCoordinate(west) + map->pointForCoordinate(east)) / 2;
    const QPointF onSecondLeg = (map->pointForCoordinate(east) + map->pointForCoordinate(north)) / 2;
    EXPECT_TRUE(isTrackRed(pixels.pixelColor(onTrack.toPoint())));
    EXPECT_TRUE(isTrackRed(pixels.pixelColor(onSecondLeg.toPoint())));
    // A stroke 5 wide spans about 2.5 each side of the line, so 1 below is still red and 6 below
    // is not.
    EXPECT_TRUE(isTrackRed(pixels.pixelColor((onTrack + QPointF(0, 1)).toPoint()))); // five points wide
    EXPECT_FALSE(isTrackRed(pixels.pixelColor((onTrack + QPointF(0, 6)).toPoint())));
    // The fourth coordinate is beyond the count: no line runs to (0, 0), far to the south-west.
    EXPECT_FALSE(isTrackRed(pixels.pixelColor((map->pointForCoordinate(west) + QPointF(-10, 10)).toPoint())));

    // A part of the view: the same pixels, moved.
    const QImage part = map->takeSnapshotInRect(QRectF(onTrack - QPointF(10, 10), QSizeF(20, 20))).bitmap();
    ASSERT_EQ(part.size(), QSize(20, 20));
    EXPECT_TRUE(isTrackRed(part.pixelColor(10, 10)));

    // Without a renderer an overlay is kept but not drawn.
    delegate.drawsTracks = false;
    // The first overlay goes away, and the new one finds drawsTracks false, so its renderer is
    // null.
    map->removeOverlay(map->overlays().first());
    map->addOverlay(Polyline::polylineWithCoordinates({west, east}, 2));
    EXPECT_EQ(map->overlays().size(), 1);
    EXPECT_FALSE(isTrackRed(map->takeSnapshotInRect(map->bounds()).bitmap().pixelColor(onTrack.toPoint())));
}

TEST_F(MapViewTest, UserLocationFollowsTheFixesThroughTheMapsDistanceFilter)
{
    // Follow mode keeps the map centred on each delivered fix. The 5 m filter drops fixes closer
    // than that to the last one delivered.
    map->setShowsUserLocation(true);
    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    map->setZoomLevel(16.1, true);
    map->setDistanceFilter(5.0);
    map->setDesiredAccuracy(LocationManager::LocationAccuracyBest);
    Location fix;
    fix.coordinate = {22.5125, 113.947};
    fix.horizontalAccuracy = 8;
    fix.speed = 1.4;
    SimulatedLocation::shared().pushLocation(fix);
    // Each step in degrees is the metres divided by 111195, as the comments give them.
    fix.coordinate.latitude += 3 / 111195.0; // 3 m: filtered
    SimulatedLocation::shared().pushLocation(fix);
    // This fix is 4 m from the second, but the filter measures from the last delivered fix, the
    // first, where it is 7 m and passes.
    fix.coordinate.latitude += 4 / 111195.0; // 7 m from the first
    SimulatedLocation::shared().pushLocation(fix);
    settle();

    // The first and third fixes arrive, with speed and coordinate unchanged.
    ASSERT_EQ(delegate.fixes.size(), 2);
    EXPECT_EQ(delegate.fixes.last().coordinate, fix.coordinate);
    EXPECT_EQ(delegate.fixes.last().speed, 1.4);
    EXPECT_NEAR(map->centerCoordinate().latitude, fix.coordinate.latitude, 1e-9);
    auto *dot = map->findChild<UserLocationView *>();
    ASSERT_NE(dot, nullptr);
    // Following puts the dot in the middle of the 310 high view.
    EXPECT_NEAR(dot->center().y(), 155, 0.01);

    // A drag moves the map and stops the following.
    drag(QPointF(160, 200), QPointF(160, 260));
    settle();
    EXPECT_EQ(map->userTrackingMode(), MapView::UserTrackingMode::None);
    EXPECT_NEAR(dot->center().y(), 215, 0.01);
    const LocationCoordinate2D dragged = map->centerCoordinate();
    // A fix 10 m north passes the filter. With following off, the centre stays put and only the
    // dot moves up.
    fix.coordinate.latitude += 10 / 111195.0;
    SimulatedLocation::shared().pushLocation(fix);
    settle();
    EXPECT_EQ(delegate.fixes.size(), 3);
    EXPECT_EQ(map->centerCoordinate(), dragged);
    EXPECT_LT(dot->center().y(), 215); // the dot walks north on the still map

    // Hidden, the map asks for no more fixes.
    map->setShowsUserLocation(false);
    SimulatedLocation::shared().pushLocation(fix);
    EXPECT_EQ(delegate.fixes.size(), 3);
    settle();
    EXPECT_EQ(map->findChild<UserLocationView *>(), nullptr);
}

TEST_F(MapViewTest, TappingAPinShowsItsTitleInACalloutAndTappingTheMapHidesIt)
{
    const auto start = pinAt({22.5110, 113.9450}, QStringLiteral("Start"));
    const auto end = pinAt({22.5140, 113.9490}, QStringLiteral("End"));
    map->addAnnotations({start, end});
    map->showAnnotations({start, end}, false);
    settle();
    AnnotationView *startView = map->viewForAnnotation(start);
    ASSERT_NE(startView, nullptr);
    // The reuse identifier given in mapViewViewForAnnotation.
    EXPECT_EQ(startView->reuseIdentifier(), QStringLiteral("renameMark"));
    // The needle's tip is on the coordinate.
    const QPointF tip = map->pointForCoordinate(start->coordinate());
    // The pin view's bottom edge sits on the coordinate, and the view is centred across it.
    EXPECT_NEAR(startView->frame().bottom(), tip.y(), 0.01);
    EXPECT_NEAR(startView->frame().center().x(), tip.x(), 0.01);

    tapView(startView);
    ASSERT_NE(map->calloutView(), nullptr);
    EXPECT_EQ(map->calloutView()->title(), QStringLiteral("Start"));
    EXPECT_EQ(map->selectedAnnotation(), start);
    // The callout lies wholly above the pin.
    EXPECT_LE(map->calloutView()->frame().bottom(), startView->frame().top() + 0.01);

    // Tapping the other pin moves the callout to it; a tap on the map at (20, 290) then clears
    // both callout and selection.
    tapView(map->viewForAnnotation(end));
    EXPECT_EQ(map->calloutView()->title(), QStringLiteral("End"));
    tap(QPointF(20, 290));
    EXPECT_EQ(map->calloutView(), nullptr);
    EXPECT_EQ(map->selectedAnnotation(), nullptr);

    // A disabled pin shows nothing.
    delegate.pinsEnabled = false;
    const auto quiet = pinAt({22.5125, 113.9470}, QStringLiteral("Quiet"));
    map->addAnnotation(quiet);
    settle();
    tapView(map->viewForAnnotation(quiet));
    EXPECT_EQ(map->calloutView(), nullptr);

    // Removing a pin drops its view, leaving the end and quiet pins.
    map->removeAnnotation(start);
    EXPECT_EQ(map->viewForAnnotation(start), nullptr);
    EXPECT_EQ(map->annotations().size(), 2);
}

TEST_F(MapViewTest, CoordinatesOffTheEarthAreRefusedAndDrawingStaysBounded)
{
    // A hang in the drawing would stop the whole run: this part fails instead.
    Watchdog watchdog(60, "MapViewTest with coordinates off the earth");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Seven coordinates: longitudes and a latitude far out of range, NaN, just past a pole and the
    // date line, and an infinite latitude.
    const QList<LocationCoordinate2D> offTheEarth = {
        {22.5125, 1e20}, {1e14, 113.947}, {nan, nan}, {22.5125, -1e20}, {-90.5, 113.947}, {22.5125, 180.5}, {infinity, 0},
    };
    const LocationCoordinate2D west{22.5125, 113.9455};
    const LocationCoordinate2D east{22.5125, 113.9485};

    LogCapture log;
    QList<std::shared_ptr<Annotation>> pins{pinAt(west, QStringLiteral("Start"))};
    // Each round adds one more pin off the earth, then fits the first pin together with the newest
    // bad one.
    for (const LocationCoordinate2D &coordinate : offTheEarth) {
        pins << pinAt(coordinate, QStringLiteral("Nowhere"));
        // Fitted with a pin on the earth: the camera shows that one alone, and draws.
        map->showAnnotations({pins.first(), pins.last()}, false);
        EXPECT_NEAR(map->centerCoordinate().longitude, west.longitude, 1e-9)
            << coordinate.latitude << ", " << coordinate.longitude;
        EXPECT_EQ(map->zoomLevel(), MapView::maximumZoomLevel);
        EXPECT_FALSE(map->takeSnapshotInRect(map->bounds()).isNull());
    }
    map->addAnnotations(pins);
    settle();
    // Of the eight pins, only the first is added, and the two log lines record the refusals.
    EXPECT_EQ(map->annotations(), QList<std::shared_ptr<Annotation>>{pins.first()});
    EXPECT_TRUE(log.contains(QStringLiteral("1 annotations without a valid coordinate are not shown")));
    EXPECT_TRUE(log.contains(QStringLiteral("an annotation without a valid coordinate is not added")));

    // Nothing on the earth to show, or a centre off it: the camera stays.
    map->setZoomLevel(16.1);
    // The camera at zoom 16.1, before the moves that should be refused.
    const LocationCoordinate2D camera = map->centerCoordinate();
    // Every pin passed here is off the earth, so the fit has nothing to show.
    map->showAnnotations(pins.mid(1), false);
    for (const LocationCoordinate2D &coordinate : offTheEarth)
        map->setCenterCoordinate(coordinate);
    EXPECT_EQ(map->centerCoordinate(), camera);
    EXPECT_EQ(map->zoomLevel(), 16.1);

    // A track through them keeps only its places on the earth, and is drawn.
    map->addOverlay(Polyline::polylineWithCoordinates(QList{west} + offTheEarth + QList{east}, 9));
    const auto line = std::dynamic_pointer_cast<Polyline>(map->overlays().first());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->coordinates(), QList({west, east}));
    EXPECT_TRUE(log.contains(QStringLiteral("7 coordinates not on the earth left out")));
    const QImage pixels = map->takeSnapshotInRect(map->bounds()).bitmap();
    const QPointF onTrack = (map->pointForCoordinate(west) + map->pointForCoordinate(east)) / 2;
    // A fresh fixture's delegate still draws tracks, so the kept leg shows red.
    EXPECT_TRUE(isTrackRed(pixels.pixelColor(onTrack.toPoint())));
}
