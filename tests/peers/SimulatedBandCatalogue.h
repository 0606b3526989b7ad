#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class SimulatedBand;
class SimulatedRadio;

// Puts simulated bands into the simulated radio for a simulation run of the application.
// The environment variable QZV_SIMULATED_BANDS lists advertised names separated by ";"
// ("K-Loop;Velto 1"). Each band's identifier is made from its name, so paired bands are
// found again on the next run.
//
// Band models register a maker; a name no maker takes becomes a generic band that only
// advertises.
namespace SimulatedBandCatalogue {

// Adds the model's band to the radio and returns it, or returns null for a name that is
// not its model.
using Maker = std::function<SimulatedBand *(SimulatedRadio &radio, const QString &name, const QString &identifier)>;

void registerMaker(Maker maker);
QString identifierForName(const QString &name);
QList<SimulatedBand *> addBands(const QStringList &names);
QList<SimulatedBand *> addBandsFromEnvironment();

} // namespace SimulatedBandCatalogue
