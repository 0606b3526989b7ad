/*
 * Adapts the weather object to the air-quality source interface: requests and the cache map pass
 * straight through to it, and its delegate report comes back here and goes on to the listener with
 * the day key.
 */
#include "WeatherInfoAirQuality.h"

#include "server/weather/QZVWeatherInfo.h"

WeatherInfoAirQuality::WeatherInfoAirQuality(Listener listener)
    : m_listener(std::move(listener))
    , m_weatherInfo(std::make_unique<QZVWeatherInfo>())
{
    // Without this link the weather object's reports would never reach the listener.
    m_weatherInfo->setDelegate(this);
}

WeatherInfoAirQuality::~WeatherInfoAirQuality() = default;

void WeatherInfoAirQuality::weatherDescription(const QString &dayKey)
{
    m_weatherInfo->weatherDescription(dayKey);
}

QVariantMap WeatherInfoAirQuality::weatherFileInfosDic() const
{
    return m_weatherInfo->weatherFileInfosDic();
}

void WeatherInfoAirQuality::weatherInfoDescription(const QString &dayKey)
{
    if (m_listener)
        m_listener(dayKey);
}
