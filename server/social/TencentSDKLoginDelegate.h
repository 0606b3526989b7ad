#pragma once

#include "platform/social/TencentSessionDelegate.h"

// The visible login screen's side of the QQ kit wrapper: the kit's login callbacks, each
// optional (the same operations as the kit's session delegate).
class TencentSDKLoginDelegate : public TencentSessionDelegate
{
};

// The visible share screen's side of the QQ kit wrapper: the kit's share callbacks.
class TencentSDKShareDelegate : public QQApiInterfaceDelegate
{
};
