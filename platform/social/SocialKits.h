#pragma once

class QQKit;
class WeChatKit;
class WeiboKit;

// The application's three social kits (local kits: see LocalSocialKit).
namespace SocialKits {

WeiboKit *weibo();
WeChatKit *wechat();
QQKit *qq();

} // namespace SocialKits
