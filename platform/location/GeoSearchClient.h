#pragma once

#include "ReverseGeocodeRequest.h"

#include <QObject>
#include <QString>

class GeoSearchClientDelegate;

// The map service's search client, reverse geocoding only: the province, district, street
// and number at a point, answered later on the main thread from the simulated geocoding
// (SimulatedGeocoding). A point far from every known place gets an address made from its
// coordinate. Without a service key every request fails. The delegate is not owned;
// destroying the client drops the answers still to come.
class GeoSearchClient : public QObject
{
    Q_OBJECT
public:
    GeoSearchClient(const QString &key, GeoSearchClientDelegate *delegate);

    QString key() const { return m_key; }
    GeoSearchClientDelegate *delegate() const { return m_delegate; }
    void setDelegate(GeoSearchClientDelegate *delegate) { m_delegate = delegate; }

    void reverseGeocodeSearch(const ReverseGeocodeRequest &request);

private:
    QString m_key;
    GeoSearchClientDelegate *m_delegate;
};
