#pragma once

class SocialKit;

// The application's three social kits (local kits: see LocalSocialKit).
namespace SocialKits {

SocialKit *weibo();
SocialKit *wechat();
SocialKit *qq();

} // namespace SocialKits
