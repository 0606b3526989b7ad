#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QXmlStreamAttributes;

// The region list of the application package ("province_data", XML): provinces, their
// cities and the cities' counties, in document order. The four municipalities show
// themselves as their only city, holding the counties of all their cities. The list is read
// when the object is made; a document that breaks off keeps what was read before, without
// the municipalities' merge.
class QZVRegionalism
{
public:
    // Reads the package's list.
    QZVRegionalism();
    // Reads the list in the file at the path.
    explicit QZVRegionalism(const QString &path);

    const QStringList &obtainProvince() const { return m_provinces; }
    // Province name to its city names.
    const QMap<QString, QStringList> &obtainCitiesDic() const { return m_cityDic; }
    // City name to its county names.
    const QMap<QString, QStringList> &obtainCountriesDic() const { return m_countryDic; }

    static bool provinceNameIsMunicipalityCity(const QString &provinceName);

    // The reader's element events, in document order.
    void parserDidStartElement(const QString &elementName, const QXmlStreamAttributes &attributes);
    void parserDidEndElement(const QString &elementName);
    void parserDidEndDocument();

private:
    void parse(const QString &path);

    QStringList m_provinces;
    QMap<QString, QStringList> m_cityDic;
    QMap<QString, QStringList> m_countryDic;
    QString m_currentProvinceName;
    QStringList m_currentCities;
    QString m_currentCityName;
    QStringList m_currentCountries;
};
