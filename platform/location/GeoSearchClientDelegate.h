#pragma once

#include "ReverseGeocodeRequest.h"
#include "ReverseGeocodeResponse.h"

#include <QString>

class GeoSearchClient;

// What the geo search client tells its delegate, on the main thread; every method optional.
class GeoSearchClientDelegate
{
public:
    virtual ~GeoSearchClientDelegate() = default;
    virtual void geoSearchClientDidReverseGeocode(GeoSearchClient *, const ReverseGeocodeRequest &,
                                                  const ReverseGeocodeResponse &)
    {
    }
    virtual void geoSearchClientDidFail(GeoSearchClient *, const ReverseGeocodeRequest &, const QString & /*error*/) {}
};
