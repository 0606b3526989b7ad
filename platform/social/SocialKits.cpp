/*
 * Hands out the three kits, which live together in one Kits object held by SingletonHolder; each
 * accessor returns a pointer into that object.
 */
#include "SocialKits.h"

#include "platform/Singletons.h"
#include "platform/social/QQKit.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"

namespace {
struct Kits {
    WeiboKit weibo;
    WeChatKit wechat;
    QQKit qq;
};
} // namespace

namespace SocialKits {

WeiboKit *weibo()
{
    return &SingletonHolder<Kits>::instance()->weibo;
}

WeChatKit *wechat()
{
    return &SingletonHolder<Kits>::instance()->wechat;
}

QQKit *qq()
{
    return &SingletonHolder<Kits>::instance()->qq;
}

} // namespace SocialKits
