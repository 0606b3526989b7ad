/*
 * Checks that the screen registry builds each named profile screen already filled in from the
 * shared user profile. The test writes the profile fields first. Then, for each name, it asks the
 * registry for a screen, casts it to the expected controller type, pushes it over a plain root
 * with showOverRoot and reads back the field that should show the stored value. The cast and
 * ASSERT_NE together stop the test if a name yields nothing or a screen of another type.
 */
#include "ProfileScreensWorld.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVNicknameEditController.h"
#include "profile/person/QZVSignatureEditController.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/profile/QZVUserInfo.h"


namespace {

using ProfileScreensRegistryTest = ProfileScreensWorld;

TEST_F(ProfileScreensRegistryTest, TheNamedScreensOpenOnTheStoredProfile)
{
    // The profile is one shared object, and each screen below is only checked after it is shown,
    // so every value is set here before any screen is created.
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setAvatarID(104);
    profile->setUsername(QStringLiteral("小林"));
    profile->setSignature(QStringLiteral("每天一万步"));
    profile->setConsigneeName(QStringLiteral("王芳"));
    profile->setConsigneePhoneNumber(QStringLiteral("13812345678"));
    // The location holds four colon-separated parts. The consignee screen shows the first three
    // joined with no separator as the region and the last one as the street, so this value gives
    // "北京市北京市东城区" and "王府井大街1号".
    profile->setConsigneeLocation(QStringLiteral("北京市:北京市:东城区:王府井大街1号"));
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();

    auto *chooser = dynamic_cast<QZVAvatarChooseController *>(registry->create(QStringLiteral("avatar-chooser")));
    ASSERT_NE(chooser, nullptr);
    showOverRoot(chooser);
    // The selected ID comes back as a variant and is compared as a number against the 104 stored
    // above.
    EXPECT_EQ(chooser->selectAvatarID().toLongLong(), 104);
    // A chooser made through the registry has no delegate attached.
    EXPECT_EQ(chooser->delegate(), nullptr);
    EXPECT_FALSE(chooser->checkIcon()->isHidden());

    auto *nickname = dynamic_cast<QZVNicknameEditController *>(registry->create(QStringLiteral("nickname")));
    ASSERT_NE(nickname, nullptr);
    showOverRoot(nickname);
    EXPECT_EQ(nickname->nicknameTextField()->text(), QStringLiteral("小林"));

    auto *signature = dynamic_cast<QZVSignatureEditController *>(registry->create(QStringLiteral("signature")));
    ASSERT_NE(signature, nullptr);
    showOverRoot(signature);
    EXPECT_EQ(signature->signatureTextView()->text(), QStringLiteral("每天一万步"));

    auto *address = dynamic_cast<QZVConsigneeInfoController *>(registry->create(QStringLiteral("consignee-address")));
    ASSERT_NE(address, nullptr);
    showOverRoot(address);
    EXPECT_EQ(address->field(QZVConsigneeInfoController::NameRow)->text(), QStringLiteral("王芳"));
    EXPECT_EQ(address->field(QZVConsigneeInfoController::RegionRow)->text(), QStringLiteral("北京市北京市东城区"));
    EXPECT_EQ(address->field(QZVConsigneeInfoController::AddressRow)->text(), QStringLiteral("王府井大街1号"));
    // Each showOverRoot installs a new navigation stack, so only the address screen is on a stack
    // here. tapBack also asserts that this screen has a back button.
    tapBack();
}

} // namespace
