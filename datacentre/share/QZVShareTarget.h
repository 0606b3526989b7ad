#pragma once

#include <QtGlobal>

// A share button's index in the share bar, which is also the network it shares to.
enum QZVShareTarget : qint64 {
    QZVShareTargetWeChat = 0,    // the messenger, a chat
    QZVShareTargetFriends = 1,   // the messenger's moments
    QZVShareTargetQQ = 2,
    QZVShareTargetSinaWeibo = 3,
};
