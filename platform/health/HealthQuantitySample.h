#pragma once

#include "HealthQuantityType.h"

// One sample of the health store: a quantity recorded over a time range (seconds since
// 1970). For steps the quantity is in the count unit and may carry a fraction.
struct HealthQuantitySample {
    HealthQuantityType quantityType;
    double startDate = 0;
    double endDate = 0;
    double quantity = 0;
};
