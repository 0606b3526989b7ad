#include "SocialKits.h"

#include "platform/Singletons.h"
#include "platform/social/LocalSocialKit.h"

namespace {
struct Kits {
    LocalSocialKit weibo{QStringLiteral("weibo"), QStringLiteral("wb"), QStringLiteral("com.sina.weibo")};
    LocalSocialKit wechat{QStringLiteral("wechat"), QStringLiteral(""), QStringLiteral("com.tencent.xin")};
    LocalSocialKit qq{QStringLiteral("qq"), QStringLiteral("tencent"), QStringLiteral("com.tencent.mqq")};
};
} // namespace

namespace SocialKits {

SocialKit *weibo()
{
    return &SingletonHolder<Kits>::instance()->weibo;
}

SocialKit *wechat()
{
    return &SingletonHolder<Kits>::instance()->wechat;
}

SocialKit *qq()
{
    return &SingletonHolder<Kits>::instance()->qq;
}

} // namespace SocialKits
