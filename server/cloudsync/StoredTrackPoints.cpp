#include "StoredTrackPoints.h"

#include "store/helpers/JsonParse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads the compact form one character at a time; any step that does not match gives up,
// and the caller falls back to the JSON reader.
class CompactTrackReader
{
public:
    explicit CompactTrackReader(QStringView text)
        : m_text(text)
    {
    }

    bool literal(QStringView expected)
    {
        if (!m_text.mid(m_at).startsWith(expected))
            return false;
        m_at += expected.size();
        return true;
    }

    bool peek(char16_t c) const { return m_at < m_text.size() && m_text.at(m_at).unicode() == c; }

    // A JSON text without escapes, of printable ASCII only (where the JSON reader's
    // decoding is the identity); nothing for anything else.
    std::optional<QStringView> plainString()
    {
        if (!literal(u"\""))
            return std::nullopt;
        const qsizetype start = m_at;
        for (; m_at < m_text.size(); ++m_at) {
            const char16_t c = m_text.at(m_at).unicode();
            if (c == u'"') {
                const QStringView value = m_text.mid(start, m_at - start);
                ++m_at;
                return value;
            }
            if (c < 0x20 || c >= 0x7f || c == u'\\')
                return std::nullopt;
        }
        return std::nullopt;
    }

    // One point object; false when it is not made of text keys and text values, or names
    // a key twice.
    bool point(StoredTrackPoints::Point &point)
    {
        if (!literal(u"{"))
            return false;
        if (literal(u"}"))
            return true;
        unsigned seen = 0;
        do {
            const std::optional<QStringView> key = plainString();
            if (!key || !literal(u":"))
                return false;
            const std::optional<QStringView> value = plainString();
            if (!value)
                return false;
            QStringView *slot = nullptr;
            int bit = 0;
            const std::pair<QStringView, QStringView *> fields[] = {
                {u"latitude", &point.latitude},     {u"longtitude", &point.longtitude},
                {u"speed", &point.speed},           {u"accuracy", &point.accuracy},
                {u"altitude", &point.altitude},     {u"gps_number", &point.gpsNumber},
                {u"point_state", &point.pointState}, {u"location_time", &point.locationTime},
            };
            for (const auto &[name, field] : fields) {
                if (*key == name) {
                    slot = field;
                    break;
                }
                ++bit;
            }
            if (slot) {
                if (seen & (1u << bit))
                    return false;
                seen |= 1u << bit;
                *slot = *value;
            }
        } while (literal(u","));
        return literal(u"}");
    }

    bool atEnd() const { return m_at == m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

QString pointValue(const QJsonObject &point, const char *key)
{
    const QJsonValue value = point.value(QLatin1String(key));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

} // namespace

std::optional<StoredTrackPoints> StoredTrackPoints::readCompact(QStringView track)
{
    CompactTrackReader reader(track);
    StoredTrackPoints result;
    if (!reader.literal(u"{\"points\":["))
        return std::nullopt;
    if (!reader.peek(u']')) {
        do {
            Point point;
            if (!reader.point(point))
                return std::nullopt;
            result.m_points << point;
        } while (reader.literal(u","));
    }
    if (!reader.literal(u"]}") || !reader.atEnd())
        return std::nullopt;
    return result;
}

StoredTrackPoints StoredTrackPoints::readAsJson(const QString &track)
{
    StoredTrackPoints result;
    if (track.isEmpty())
        return result;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(track.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        JsonParse::objectFromJsonString(track); // logs why the track cannot be read
        return result;
    }
    const QJsonArray points = document.object().value(QLatin1String("points")).toArray();
    result.m_points.reserve(points.size());
    result.m_texts.reserve(points.size() * 8);
    const auto text = [&](const QJsonObject &point, const char *key) {
        result.m_texts << pointValue(point, key);
        return QStringView(result.m_texts.last());
    };
    for (const QJsonValue &value : points) {
        const QJsonObject object = value.toObject();
        Point point;
        point.latitude = text(object, "latitude");
        point.longtitude = text(object, "longtitude");
        point.speed = text(object, "speed");
        point.accuracy = text(object, "accuracy");
        point.altitude = text(object, "altitude");
        point.gpsNumber = text(object, "gps_number");
        point.pointState = text(object, "point_state");
        point.locationTime = text(object, "location_time");
        result.m_points << point;
    }
    return result;
}

StoredTrackPoints StoredTrackPoints::read(const QString &track)
{
    if (track.isEmpty())
        return {};
    if (std::optional<StoredTrackPoints> compact = readCompact(track))
        return std::move(*compact);
    return readAsJson(track);
}
