#pragma once

#include <QString>
#include <QtGlobal>

// What the Velto control reads of the account profile: the body data and step target it
// sends to the band, and the body formulas that turn a band's step count into metres and
// kilocalories. The profile saves itself in the user defaults ("userInfoDicKey") whenever
// it changes; values are read from there, with the profile's own defaults (male, born
// 1995, 170 cm, 65 kg, 10000 steps) while nothing has been saved.
namespace VeltoProfileFacts {

qint64 sex(); // 0 male, 1 female
qint64 birthYear();
qint64 height(); // centimetres
qint64 weight(); // whole kilograms
qint64 sportStepTarget();

// Stride by height times steps (metres), and weight × distance × 1.175 / 1000
// (kilocalories), with height and weight at single precision as the profile keeps them.
double distanceMeasuredWithStepCount(quint64 stepCount);
double calorieMeasuredWithStepCount(quint64 stepCount);

} // namespace VeltoProfileFacts
