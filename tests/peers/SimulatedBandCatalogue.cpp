/*
 * Turns a list of advertised names into simulated bands on the shared radio. Each name gets a
 * stable identifier and is then offered to the makers in order. The first maker that returns a
 * band wins, and a name that no maker takes becomes a plain band that only advertises.
 */
#include "SimulatedBandCatalogue.h"

#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"

#include <QDebug>
#include <QUuid>

namespace SimulatedBandCatalogue {

namespace {

QList<Maker> &makers()
{
    // The band models of the two families.
    static QList<Maker> list{
        &SimulatedOrskBand::makeForCatalogue,
        &SimulatedVeltoBand::makeForCatalogue,
    };
    return list;
}

} // namespace

void registerMaker(Maker maker)
{
    makers().append(std::move(maker));
}

QString identifierForName(const QString &name)
{
    static const QUuid bandNamespace(QStringLiteral("5b0e7a3c-1f8d-4c52-9a6e-3d2b7f1c9e40"));
    // A version 5 UUID depends only on the namespace and the name, so the same name always maps to
    // the same upper-case identifier, written without braces.
    return QUuid::createUuidV5(bandNamespace, name).toString(QUuid::WithoutBraces).toUpper();
}

QList<SimulatedBand *> addBands(const QStringList &names)
{
    SimulatedRadio &radio = SimulatedRadio::instance();
    QList<SimulatedBand *> added;
    for (const QString &name : names) {
        const QString identifier = identifierForName(name);
        SimulatedBand *band = nullptr;
        for (const Maker &maker : std::as_const(makers())) {
            if ((band = maker(radio, name, identifier)))
                break;
        }
        if (!band) {
            qInfo("Simulated band \"%s\" has no model: it only advertises", qPrintable(name));
            band = radio.addBand(name, identifier);
        }
        added.append(band);
    }
    return added;
}

QList<SimulatedBand *> addBandsFromEnvironment()
{
    const QString listed = qEnvironmentVariable("QZV_SIMULATED_BANDS");
    // An unset or empty variable yields no names and so no bands.
    return addBands(listed.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

} // namespace SimulatedBandCatalogue
