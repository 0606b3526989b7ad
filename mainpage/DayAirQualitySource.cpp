/*
 * Picks the air-quality source for a day page. create asks the factory installed through
 * setFactory, if there is one. When there is no factory, or the factory returns null, it falls
 * back to the source that reads the weather file. The factory is held in a function-local static
 * shared by all callers.
 */
#include "DayAirQualitySource.h"

#include "WeatherFileAirQuality.h"

namespace {

DayAirQualitySource::Factory &installedFactory()
{
    static DayAirQualitySource::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<DayAirQualitySource> DayAirQualitySource::create(Listener listener)
{
    // An empty factory tests false here and is skipped.
    if (const Factory &factory = installedFactory()) {
        if (std::unique_ptr<DayAirQualitySource> source = factory(listener))
            return source;
    }
    return std::make_unique<WeatherFileAirQuality>(std::move(listener));
}

void DayAirQualitySource::setFactory(Factory factory)
{
    // Replaces any earlier factory; installing an empty one brings back the file-only fallback.
    installedFactory() = std::move(factory);
}
