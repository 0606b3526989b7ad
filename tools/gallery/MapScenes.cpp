// Scenes of the platform's map view: a walked track with its start and end pins, and the
// user's location followed along the sample walk.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/location/LocationTrack.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/Polyline.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/map/UserLocation.h"
#include "shell/base/BaseNavigationController.h"

namespace {

// Draws tracks and pins the way the GPS workout screen does: a red line at 70 % and a
// green start pin and a red end pin, each with its title in a callout; on the track's
// arrival it fits the map to both pins.
class WorkoutMapLook : public MapViewDelegate
{
public:
    std::shared_ptr<PointAnnotation> start = std::make_shared<PointAnnotation>();
    std::shared_ptr<PointAnnotation> end = std::make_shared<PointAnnotation>();

    std::shared_ptr<OverlayRenderer> mapViewRendererForOverlay(MapView *map, const std::shared_ptr<Overlay> &overlay) override
    {
        auto polyline = std::dynamic_pointer_cast<Polyline>(overlay);
        if (!polyline)
            return nullptr;
        auto renderer = std::make_shared<PolylineRenderer>(polyline);
        renderer->setStrokeColor(QColor(255, 0, 0, 178));
        renderer->setLineJoin(Qt::RoundJoin);
        renderer->setLineWidth(5);
        map->showAnnotations({start, end}, false);
        return renderer;
    }

    AnnotationView *mapViewViewForAnnotation(MapView *, const std::shared_ptr<Annotation> &annotation) override
    {
        if (std::dynamic_pointer_cast<UserLocation>(annotation))
            return nullptr;
        auto *pin = new PinAnnotationView(annotation, QStringLiteral("renameMark"));
        pin->setPinColor(annotation == start ? PinAnnotationView::PinColor::Green : PinAnnotationView::PinColor::Red);
        pin->setEnabled(true);
        pin->setCanShowCallout(true);
        return pin;
    }
};

// A map below the navigation bar, as tall as the GPS screen's in display mode.
MapView *addMap(ui::View *view)
{
    auto *map = new MapView(QRectF(0, 0, view->bounds().width(), view->bounds().height() - 180));
    map->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view->addSubview(map);
    return map;
}

const GalleryRegistration mapTrack{{
    QStringLiteral("platform_map_track"),
    QStringLiteral("the map with the east shore of the sample walk, its start and end pins, the end's callout"),
    [](GalleryStage &stage) {
        static WorkoutMapLook look;
        static MapView *map = nullptr;
        auto *screen = new SampleScreen(QStringLiteral("GPS workout"), [](SampleScreen *, ui::View *view) {
            map = addMap(view);
            map->setShowsCompass(false);
            map->setShowsScale(false);
            map->setDelegate(&look);
        });
        stage.show(new BaseNavigationController(screen));
        // Drawn once the map has its size, as the workout screen draws when it appears.
        QList<LocationCoordinate2D> coordinates;
        const auto fixes = LocationTrack::sampleWalk().fixes();
        for (qsizetype i = fixes.size() / 10; i < fixes.size() * 4 / 10; i += 5)
            coordinates << fixes.at(i).location.coordinate;
        look.start->setCoordinate(coordinates.first());
        look.start->setTitle(QStringLiteral("Start: 科苑南路3099号"));
        look.end->setCoordinate(coordinates.last());
        look.end->setTitle(QStringLiteral("End: 南山区科苑南路"));
        map->addOverlay(Polyline::polylineWithCoordinates(coordinates, coordinates.size()));
        map->addAnnotations({look.start, look.end});
        map->selectAnnotation(look.end);
        stage.advance(0);
    },
}};

const GalleryRegistration following{{
    QStringLiteral("platform_map_user_location"),
    QStringLiteral("the map following the user a minute and a half into the sample walk, with scale and compass"),
    [](GalleryStage &stage) {
        auto *screen = new SampleScreen(QStringLiteral("GPS workout"), [](SampleScreen *, ui::View *view) {
            MapView *map = addMap(view);
            UserLocationRepresentation look;
            look.showsHeadingIndicator = true;
            map->updateUserLocationRepresentation(look);
            map->setShowsUserLocation(true);
            map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
            map->setZoomLevel(16.1, true);
            map->setDistanceFilter(5.0);
        });
        stage.show(new BaseNavigationController(screen));
        stage.advance(90);
    },
}};

} // namespace
