#pragma once

#include "HealthQuantitySample.h"

// Selects the samples of a time range. Without options a sample is selected when its
// range overlaps the target range: it ends at or after the target's start and starts
// before the target's end. The strict options also require the sample's start (or end)
// to lie inside the target range.
struct HealthSamplePredicate {
    enum Option { None = 0, StrictStartDate = 1, StrictEndDate = 2 };

    double startDate = 0;
    double endDate = 0;
    int options = None;

    static HealthSamplePredicate predicateForSamples(double startDate, double endDate, int options)
    {
        return {startDate, endDate, options};
    }

    bool matches(const HealthQuantitySample &sample) const
    {
        if ((options & StrictStartDate) && !(sample.startDate >= startDate && sample.startDate < endDate))
            return false;
        if ((options & StrictEndDate) && !(sample.endDate >= startDate && sample.endDate <= endDate))
            return false;
        return sample.endDate >= startDate && sample.startDate < endDate;
    }
};
