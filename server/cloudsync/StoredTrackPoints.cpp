/*
 * Turns a stored track text into a list of points whose eight fields are string views. read()
 * first tries a fast reader for the exact compact form {"points":[...]}, with no whitespace and
 * only plain ASCII strings. The views from that reader point into the track text itself, so that
 * text must outlive the result. Any mismatch sends the text to the Qt JSON reader instead, which
 * copies each field into texts owned by the result and points the views at those copies.
 */
#include "StoredTrackPoints.h"

#include "store/helpers/JsonParse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace {

// Reads the compact form one character at a time; any step that does not match gives up,
// and the caller falls back to the JSON reader. Works on the code units directly: a long
// history holds hundreds of thousands of points.
class CompactTrackReader
{
public:
    explicit CompactTrackReader(QStringView text)
        : m_at(text.utf16())
        , m_end(text.utf16() + text.size())
    {
    }

    bool literal(QStringView expected)
    {
        // The length is checked first, so the comparison never reads past the end.
        if (m_end - m_at < expected.size() || !std::equal(expected.utf16(), expected.utf16() + expected.size(), m_at))
            return false;
        m_at += expected.size();
        return true;
    }

    bool literal(char16_t c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool peek(char16_t c) const { return m_at != m_end && *m_at == c; }

    // A JSON text without escapes, of printable ASCII only (where the JSON reader's
    // decoding is the identity); nothing for anything else.
    std::optional<QStringView> plainString()
    {
        if (!literal(u'"'))
            return std::nullopt;
        const char16_t *const start = m_at;
        for (; m_at != m_end; ++m_at) {
            const char16_t c = *m_at;
            if (c == u'"') {
                const QStringView value(start, m_at);
                ++m_at;
                return value;
            }
            // Rejects control characters, non-ASCII units and escapes: "12.5" gives the view 12.5,
            // while a value holding a backslash gives nothing.
            if (c < 0x20 || c >= 0x7f || c == u'\\')
                return std::nullopt;
        }
        // An unclosed string runs to the end of the text.
        return std::nullopt;
    }

    // One point object; false when it is not made of text keys and text values, or names
    // a key twice.
    bool point(StoredTrackPoints::Point &point)
    {
        if (!literal(u'{'))
            return false;
        // An empty object is a point whose fields all keep their default views.
        if (literal(u'}'))
            return true;
        // One bit per index of fieldNames; all eight fields fit in the mask.
        unsigned seen = 0;
        do {
            const std::optional<QStringView> key = plainString();
            if (!key || !literal(u':'))
                return false;
            const std::optional<QStringView> value = plainString();
            if (!value)
                return false;
            const int bit = fieldIndex(*key);
            // Unknown keys are skipped, but their values must still be plain text. A repeated
            // known key fails the point, so the JSON reader decides.
            if (bit >= 0) {
                if (seen & (1u << bit))
                    return false;
                seen |= 1u << bit;
                *fieldOf(point, bit) = *value;
            }
        } while (literal(u','));
        return literal(u'}');
    }

    bool atEnd() const { return m_at == m_end; }

private:
    static constexpr std::array<QStringView, 8> fieldNames = {u"latitude",   u"longtitude", u"speed",       u"accuracy",
                                                              u"altitude",   u"gps_number", u"point_state", u"location_time"};

    // The place of a point's key among fieldNames; -1 for a key the files do not take.
    static int fieldIndex(QStringView key)
    {
        for (size_t i = 0; i < fieldNames.size(); ++i)
            if (key.size() == fieldNames[i].size() && key.front() == fieldNames[i].front() && key == fieldNames[i])
                return int(i);
        return -1;
    }

    static QStringView *fieldOf(StoredTrackPoints::Point &point, int index)
    {
        // Same order as fieldNames, so an index from fieldIndex picks the matching member.
        QStringView *const fields[] = {&point.latitude, &point.longtitude, &point.speed,      &point.accuracy,
                                       &point.altitude, &point.gpsNumber,  &point.pointState, &point.locationTime};
        return fields[index];
    }

    const char16_t *m_at;
    const char16_t *m_end;
};

QString pointValue(const QJsonObject &point, const char *key)
{
    const QJsonValue value = point.value(QLatin1String(key));
    // Non-text values go through QVariant, so the number 12.5 becomes "12.5" and a missing key
    // becomes an empty text.
    return value.isString() ? value.toString() : value.toVariant().toString();
}

} // namespace

std::optional<StoredTrackPoints> StoredTrackPoints::readCompact(QStringView track)
{
    CompactTrackReader reader(track);
    StoredTrackPoints result;
    // The prefix must match exactly, so any whitespace or a different first key falls back to the
    // JSON reader.
    if (!reader.literal(u"{\"points\":["))
        return std::nullopt;
    // Checked so that {"points":[]} reads as no points instead of failing on the first point.
    if (!reader.peek(u']')) {
        do {
            Point point;
            if (!reader.point(point))
                return std::nullopt;
            result.m_points.append(point);
        } while (reader.literal(u','));
    }
    // Any trailing text, even whitespace, rejects the compact reading.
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
        // This parse only logs; its result is dropped and the track reads as no points.
        JsonParse::objectFromJsonString(track); // logs why the track cannot be read
        return result;
    }
    // A missing or non-array points value gives an empty array and so no points. A non-object
    // entry becomes a point whose fields are all empty.
    const QJsonArray points = document.object().value(QLatin1String("points")).toArray();
    result.m_points.reserve(points.size());
    result.m_texts.reserve(points.size() * 8);
    // Each text is stored in m_texts and its view is taken from the stored copy, so the views are
    // tied to the result rather than to a temporary.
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
