#pragma once

#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/Predicate.h"

#include <QList>
#include <QString>

// One ordering of a fetch: an attribute, ascending or descending.
struct SortDescriptor {
    RecordAttribute attribute;
    bool ascending = true;
};

// A prepared fetch: entity, condition, order and limit. Without an order the records come
// in the order they were first saved.
struct FetchRequest {
    QString entityName = ManagedObjectModel::entityName;
    Predicate predicate;
    QList<SortDescriptor> sortDescriptors;
    int fetchLimit = 0; // 0: no limit
    // With a list, only these attributes are read; the others read as absent. Used by
    // reads that need a few values of many records.
    QList<RecordAttribute> propertiesToFetch;
    // Without property values the records carry only their identity (enough to delete).
    bool includesPropertyValues = true;
    // For a fetch of values: each combination of values once.
    bool returnsDistinctResults = false;
    // For a fetch of values: one row per group of records with equal values of these
    // attributes; a fetched attribute that is not grouped by comes back as its sum over
    // the group (absent values add nothing).
    QList<RecordAttribute> propertiesToGroupBy;
};
