#pragma once

#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/Predicate.h"

#include <optional>

// One figure the store computes over the records that match a condition, without making
// records: the sum, the largest value or the number of an attribute's values, each value
// read as stored, at single precision or as its integer part (toward zero). With a
// grouping attribute the values are first summed per group (the records of equal
// `groupBy` values, such as a day) and the function then runs over those sums. Absent
// values add nothing; an empty selection gives an absent figure (a count gives 0).
struct AggregateRequest {
    enum class Function { Sum, Max, Count };
    enum class Reading { AsStored, SinglePrecision, IntegerPart };

    Predicate predicate;
    Function function = Function::Sum;
    RecordAttribute attribute = RecordAttribute::stepCount;
    Reading reading = Reading::AsStored;
    std::optional<RecordAttribute> groupBy;
    // The context keeps the figure and answers it again until the store file changes (a
    // save of any context or another connection's write), for figures asked on every page.
    bool keepsResultUntilStoreChanges = false;
};
