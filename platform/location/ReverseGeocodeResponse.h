#pragma once

#include <QString>

#include <optional>

// The geo search client's answer to a reverse-geocode request.
struct StreetNumber
{
    QString street;
    QString number;
};

struct AddressComponent
{
    QString province;
    QString city;
    QString district;
    StreetNumber streetNumber;
};

struct ReverseGeocode
{
    QString formattedAddress;
    AddressComponent addressComponent;
};

struct ReverseGeocodeResponse
{
    std::optional<ReverseGeocode> regeocode; // none: the search found nothing
};
