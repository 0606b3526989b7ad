#pragma once

#include "platform/location/LocationError.h"

#include <memory>

class Annotation;
class AnnotationView;
class MapView;
class Overlay;
class OverlayRenderer;
class UserLocation;

// What the map view asks and tells its delegate, on the main thread; every method is
// optional.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;

    // A new fix of the user's location (while the map shows it).
    virtual void mapViewDidUpdateUserLocation(MapView *, UserLocation *) {}
    virtual void mapViewDidFailToLocateUser(MapView *, LocationError) {}
    // The look of an overlay, asked once when it is added; none: it is not drawn.
    virtual std::shared_ptr<OverlayRenderer> mapViewRendererForOverlay(MapView *, const std::shared_ptr<Overlay> &)
    {
        return nullptr;
    }
    // The view of an annotation, asked once when it is added (the map owns the view); none:
    // the map's default (a red pin, or its own view of the user's location).
    virtual AnnotationView *mapViewViewForAnnotation(MapView *, const std::shared_ptr<Annotation> &) { return nullptr; }
};
