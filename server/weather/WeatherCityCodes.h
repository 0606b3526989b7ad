#pragma once

#include <QString>
#include <QVariantMap>

struct Placemark;

// The table from place names to the weather service's city codes ("cityCode.txt" in the
// package: a JSON object of name to code). Loaded on first use; a table that loads empty is
// not kept, so the next search reads it again.
class WeatherCityCodes
{
public:
    // The code of the placemark's administrative area, else its locality, else its
    // sub-locality; empty when none is in the table.
    QString cityCodeString(const Placemark &placemark);
    // The code of one name, or of that name less one final "市", "区" or "县".
    QString cityCode(const QString &name);

    // Replaces the table (tests); an empty table is read from the package again.
    void setTable(const QVariantMap &table) { m_table = table; }

private:
    const QVariantMap &cityDic();
    QString codeOf(const QString &name);

    QVariantMap m_table;
};
