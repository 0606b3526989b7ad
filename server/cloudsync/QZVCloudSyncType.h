#pragma once

#include <QtGlobal>

// The kind of a cloud synchronisation.
enum QZVCloudSyncType : qint64 {
    QZVCloudSyncTypeNormal = 0, // the periodic and the manual sync: send changes, fetch and merge
    QZVCloudSyncTypeLogin = 1,  // after a sign-in: the account's records replace the store, or for
                                // an account just created, the store's records all go to it
    QZVCloudSyncTypeLogout = 2, // before a sign-out: only send the changes
};
