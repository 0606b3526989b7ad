/*
 * Parses an XML property list into nested QVariants with a recursive reader that walks a
 * QXmlStreamReader one start element at a time. read checks for the single plist root. readValue
 * dispatches on the element name to readDict, readArray or a scalar conversion, and the dict and
 * array readers call readValue back one level deeper. The first failure is kept in m_error, and
 * every reader returns nothing up the chain, so one bad value rejects the whole list. The public
 * functions log that error with the source's name.
 */
#include "PropertyList.h"

#include "platform/CheckedNumber.h"
#include "platform/Resources.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

namespace {

// Deeper nesting than any real list has; it keeps a hostile file from exhausting the stack.
constexpr int maximumDepth = 128;

class Reader
{
public:
    explicit Reader(const QByteArray &xml)
        : m_xml(xml)
    {
    }

    // The one value inside <plist>, or nothing with m_error set.
    std::optional<QVariant> read()
    {
        // The first start element must be plist. A leading XML declaration, DOCTYPE or comment is
        // passed over by nextElement's default branch.
        if (!nextElement() || m_xml.name() != QLatin1String("plist"))
            return fail(QStringLiteral("no plist element"));
        if (!nextElement())
            return fail(QStringLiteral("empty plist"));
        std::optional<QVariant> value = readValue(0);
        if (!value)
            return std::nullopt;
        // After the value, nextElement should meet plist's end element and return false; a second
        // start element means a sibling value.
        if (nextElement())
            return fail(QStringLiteral("more than one value in plist"));
        // A false nextElement can also mean an XML error, and this is where that case is caught.
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return value;
    }

    const QString &error() const { return m_error; }

private:
    // Moves to the next start element; false at an end element, the end or an error.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            // Whitespace between elements is allowed. Other text is raised as an XML error, which
            // the callers' hasError checks then report.
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace()) {
                    m_xml.raiseError(QStringLiteral("text outside a value"));
                    return false;
                }
                break;
            default:
                break;
            }
        }
        return false;
    }

    std::nullopt_t fail(const QString &error)
    {
        // Only the first error is kept, so later failures on the way up the recursion do not hide
        // the cause. A pending XML error wins over the given message, which is why callers may
        // pass an empty one.
        if (m_error.isEmpty())
            m_error = m_xml.hasError() ? m_xml.errorString() : error;
        return std::nullopt;
    }

    // Reads the value whose start element is current, up to and including its end element.
    std::optional<QVariant> readValue(int depth)
    {
        // Depth 0 is the plist's own value, so 129 levels of nesting are read and the 130th fails.
        if (depth > maximumDepth)
            return fail(QStringLiteral("nested too deeply"));
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("dict"))
            return readDict(depth);
        if (name == QLatin1String("array"))
            return readArray(depth);
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            const bool value = name == QLatin1String("true");
            // readElementText consumes the element through its end tag, and both "<true/>" and
            // "<true></true>" give empty text.
            if (!m_xml.readElementText().isEmpty())
                return fail(QStringLiteral("text inside <%1/>").arg(name));
            return QVariant(value);
        }
        const QString text = m_xml.readElementText();
        if (m_xml.hasError())
            return fail({});
        if (name == QLatin1String("string"))
            return QVariant(text);
        if (name == QLatin1String("integer")) {
            // Only an optional sign and decimal digits, with surrounding whitespace, pass this
            // test. "0x10" or "1.5" are rejected before any conversion is tried.
            static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
            const std::optional<qint64> number = decimal.match(text).hasMatch()
                ? CheckedNumber::toInteger(text, "property list integer")
                : std::nullopt;
            if (!number)
                return fail(QStringLiteral("bad integer \"%1\"").arg(text.left(40)));
            return QVariant(*number);
        }
        if (name == QLatin1String("real")) {
            bool ok = false;
            const double number = text.trimmed().toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("bad real \"%1\"").arg(text.left(40)));
            return QVariant(number);
        }
        if (name == QLatin1String("date")) {
            QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!date.isValid())
                return fail(QStringLiteral("bad date \"%1\"").arg(text.left(40)));
            // A time given with an offset is converted, so the same instant is stored in UTC.
            return QVariant(date.toUTC());
        }
        if (name == QLatin1String("data")) {
            QByteArray base64 = text.toLatin1();
            // Base64 in lists is commonly wrapped over lines and indented. Strict decoding would
            // reject those characters, so they are removed first.
            base64.replace(' ', "").replace('\n', "").replace('\t', "").replace('\r', "");
            const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("bad data"));
            return QVariant(*decoded);
        }
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    std::optional<QVariant> readDict(int depth)
    {
        QVariantMap map;
        while (nextElement()) {
            // Entries must alternate key and value, so a value element where a key is expected
            // fails.
            if (m_xml.name() != QLatin1String("key"))
                return fail(QStringLiteral("dict entry without a key"));
            const QString key = m_xml.readElementText();
            if (!nextElement())
                return fail(QStringLiteral("key \"%1\" without a value").arg(key.left(40)));
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            // A repeated key keeps its last value, since insert replaces the earlier one.
            map.insert(key, *value);
        }
        if (m_xml.hasError())
            return fail({});
        return QVariant(map);
    }

    std::optional<QVariant> readArray(int depth)
    {
        QVariantList list;
        while (nextElement()) {
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        if (m_xml.hasError())
            return fail({});
        return QVariant(list);
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

} // namespace

namespace PropertyList {

std::optional<QVariant> fromData(const QByteArray &xml, const QString &source)
{
    Reader reader(xml);
    std::optional<QVariant> value = reader.read();
    if (!value)
        qWarning("Property list %s is malformed: %s", qPrintable(source), qPrintable(reader.error()));
    return value;
}

std::optional<QVariant> fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Property list %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    return fromData(file.readAll(), path);
}

std::optional<QVariant> fromResource(const QString &relativePath)
{
    return fromFile(Resources::path(relativePath));
}

} // namespace PropertyList
