#pragma once

#include "Annotation.h"

#include "platform/location/Location.h"

#include <optional>

// The user's own position on the map, kept by the map view from its location updates.
class UserLocation : public Annotation
{
public:
    LocationCoordinate2D coordinate() const override { return m_location ? m_location->coordinate : LocationCoordinate2D{}; }
    QString title() const override { return QStringLiteral("My Location"); }

    // The latest fix; none before the first one.
    std::optional<Location> location() const { return m_location; }
    void setLocation(const Location &location) { m_location = location; }
    bool isUpdating() const { return m_updating; }
    void setUpdating(bool updating) { m_updating = updating; }

private:
    std::optional<Location> m_location;
    bool m_updating = false;
};
