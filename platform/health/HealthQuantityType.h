#pragma once

#include <QString>

// A kind of quantity the health store keeps, named by the platform's identifier. The
// application reads one: the step count.
struct HealthQuantityType {
    static constexpr const char *stepCountIdentifier = "HKQuantityTypeIdentifierStepCount";

    QString identifier;

    static HealthQuantityType quantityTypeForIdentifier(const QString &identifier) { return {identifier}; }
    bool operator==(const HealthQuantityType &) const = default;
};
