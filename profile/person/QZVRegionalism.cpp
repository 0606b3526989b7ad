/*
 * Reads a region XML file with a stream reader, passing each start and end element to handlers
 * that track the current province, city and child lists. Each city's end records its province's
 * cities so far and the city's counties. When the document ends properly, every municipality's
 * counties are merged under its own name. If the file cannot be opened or the XML is malformed, a
 * warning is logged and what was already read is kept, without the merge.
 */
#include "QZVRegionalism.h"

#include "platform/Resources.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

namespace {

const QString nameAttribute = QStringLiteral("name");

} // namespace

QZVRegionalism::QZVRegionalism()
    : QZVRegionalism(Resources::path(QStringLiteral("data/province_data.xml")))
{
}

QZVRegionalism::QZVRegionalism(const QString &path)
{
    parse(path);
}

bool QZVRegionalism::provinceNameIsMunicipalityCity(const QString &provinceName)
{
    // Names must match exactly; the list of the four municipality names is built once.
    static const QStringList municipalities{QStringLiteral("北京市"), QStringLiteral("天津市"), QStringLiteral("上海市"),
                                            QStringLiteral("重庆市")};
    return municipalities.contains(provinceName);
}

void QZVRegionalism::parse(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("parser fail!");
        qWarning("parser error:%s", qPrintable(file.errorString()));
        return;
    }
    QXmlStreamReader reader(&file);
    // parserDidEndDocument runs only when the reader reaches a proper end of document.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            parserDidStartElement(reader.name().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            parserDidEndElement(reader.name().toString());
            break;
        case QXmlStreamReader::EndDocument:
            parserDidEndDocument();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        qWarning("parser fail!");
        qWarning("parser error:%s", qPrintable(reader.errorString()));
        return;
    }
    qDebug("parser success!");
}

void QZVRegionalism::parserDidStartElement(const QString &elementName, const QXmlStreamAttributes &attributes)
{
    // A missing name attribute gives an empty name, which is still added to the list.
    const QString name = attributes.value(nameAttribute).toString();
    if (elementName == QLatin1String("province")) {
        m_provinces.append(name);
        m_currentProvinceName = name;
        m_currentCities.clear();
    } else if (elementName == QLatin1String("city")) {
        m_currentCityName = name;
        m_currentCities.append(name);
        m_currentCountries.clear();
    } else if (elementName == QLatin1String("country")) {
        m_currentCountries.append(name);
    }
}

void QZVRegionalism::parserDidEndElement(const QString &elementName)
{
    if (elementName == QLatin1String("city")) {
        // The province's list is re-inserted at each city end, so after its last city it holds all
        // of them.
        m_cityDic.insert(m_currentProvinceName, m_currentCities);
        // The municipalities share a city name: their counties are kept apart by province.
        if (provinceNameIsMunicipalityCity(m_currentProvinceName))
            m_currentCityName = m_currentProvinceName + m_currentCityName;
        m_countryDic.insert(m_currentCityName, m_currentCountries);
    } else if (elementName == QLatin1String("address")) {
        qDebug("%ld", long(m_countryDic.size()));
        qDebug("%ld", long(m_cityDic.size()));
        qDebug("%ld", long(m_provinces.size()));
    }
}

void QZVRegionalism::parserDidEndDocument()
{
    // For each municipality, the counties under "province + city" are gathered in city order and
    // those keys removed. The province then lists itself as its only city, holding all the
    // gathered counties. For example, M with cities A and B ends with cities [M] and the counties
    // of MA followed by MB under M.
    for (const QString &province : std::as_const(m_provinces)) {
        if (!provinceNameIsMunicipalityCity(province))
            continue;
        QStringList counties;
        for (const QString &city : m_cityDic.value(province)) {
            counties += m_countryDic.value(province + city);
            m_countryDic.remove(province + city);
        }
        m_cityDic.insert(province, QStringList{province});
        m_countryDic.insert(province, counties);
    }
}
