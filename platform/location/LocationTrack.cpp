/*
 * Builds a replayable track from a file, JSON text, NMEA text or the bundled sample walk, and
 * paces its replay. fromFile picks the reader from the first non-blank character; the JSON reader
 * keeps the fixes with a valid coordinate and fills absent fields with the Location defaults,
 * while NMEA text goes to NmeaTrackReader. delayBefore turns the file's times into waits between
 * consecutive fixes.
 */
#include "LocationTrack.h"

#include "NmeaTrackReader.h"

#include "platform/Resources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr double defaultGapSeconds = 1.0;
constexpr double longestGapSeconds = 3600.0;

// Missing keys, non-numbers and infinite or NaN numbers all give the fallback.
double numberOr(const QJsonObject &object, const char *key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() && std::isfinite(value.toDouble()) ? value.toDouble() : fallback;
}

bool looksLikeJson(const QByteArray &text)
{
    // Only the first non-whitespace character decides: "{" or "[" goes to the JSON reader,
    // anything else to the NMEA reader, which skips unreadable lines itself.
    const QByteArray start = text.trimmed().left(1);
    return start == "{" || start == "[";
}

} // namespace

std::optional<LocationTrack> LocationTrack::fromFile(const QString &path)
{
    QFile file(path);
    // An unopenable file gives no track at all, while unusable contents give an empty track.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("GPS track %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    return looksLikeJson(text) ? fromJson(text, path) : fromNmea(text, path);
}

LocationTrack LocationTrack::fromJson(const QByteArray &text, const QString &origin)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    const QJsonValue fixesValue = document.object().value(QLatin1String("fixes"));
    // A parse error and a missing or non-array "fixes" value both give an empty track with one
    // warning.
    if (parseError.error != QJsonParseError::NoError || !fixesValue.isArray()) {
        qWarning("GPS track %s is not a JSON object with a \"fixes\" list: %s", qPrintable(origin),
                 qPrintable(parseError.errorString()));
        return {};
    }
    QList<Fix> fixes;
    const QJsonArray list = fixesValue.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject object = list.at(i).toObject();
        Fix fix;
        // A missing or non-numeric latitude or longitude becomes NaN, which isValid rejects; an
        // entry that is not an object reads as an empty object and is skipped the same way.
        fix.location.coordinate = {numberOr(object, "latitude", qQNaN()), numberOr(object, "longitude", qQNaN())};
        if (!fix.location.coordinate.isValid()) {
            qWarning("GPS track %s: fix %lld skipped, it has no valid latitude and longitude", qPrintable(origin),
                     qint64(i));
            continue;
        }
        fix.location.altitude = numberOr(object, "altitude", 0);
        fix.location.horizontalAccuracy = numberOr(object, "horizontalAccuracy", -1);
        fix.location.verticalAccuracy = numberOr(object, "verticalAccuracy", -1);
        fix.location.speed = numberOr(object, "speed", -1);
        fix.location.course = numberOr(object, "course", -1);
        // A missing time stays NaN; delayBefore then waits the default second before this fix.
        fix.time = numberOr(object, "time", qQNaN());
        fixes << fix;
    }
    return LocationTrack(fixes);
}

LocationTrack LocationTrack::fromNmea(const QByteArray &text, const QString &origin)
{
    NmeaTrackReader reader;
    return LocationTrack(reader.read(text, origin));
}

LocationTrack LocationTrack::sampleWalk()
{
    QFile file(Resources::path(QStringLiteral("location/SampleWalk.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The bundled sample walk is missing");
        return {};
    }
    return fromJson(file.readAll(), QStringLiteral("SampleWalk.json"));
}

double LocationTrack::delayBefore(qsizetype index) const
{
    // The first fix and out-of-range indices wait nothing here; the replay uses its own first-fix
    // delay.
    if (index <= 0 || index >= m_fixes.size())
        return 0;
    const double gap = m_fixes.at(index).time - m_fixes.at(index - 1).time;
    // Times 10 then 12.5 wait 2.5 s; times 10 then 8, a NaN time, or a gap over 3600 s each wait 1
    // s.
    if (!std::isfinite(gap) || gap <= 0 || gap > longestGapSeconds)
        return defaultGapSeconds;
    return gap;
}
