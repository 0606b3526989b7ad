#pragma once

#include "DayAirQualitySource.h"

#include "server/weather/QZVWeatherInfoDelegate.h"

#include <memory>

class QZVWeatherInfo;

// The air-quality source of a day page backed by the weather object: cached days at once,
// today's value looked up through the position, the city code and the weather service.
class WeatherInfoAirQuality : public DayAirQualitySource, private QZVWeatherInfoDelegate
{
public:
    explicit WeatherInfoAirQuality(Listener listener);
    ~WeatherInfoAirQuality() override;

    void weatherDescription(const QString &dayKey) override;
    QVariantMap weatherFileInfosDic() const override;

private:
    void weatherInfoDescription(const QString &dayKey) override;

    Listener m_listener;
    std::unique_ptr<QZVWeatherInfo> m_weatherInfo;
};
