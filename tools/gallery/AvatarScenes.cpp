// Scenes of the round avatar view and the avatar tile.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/Hex.h"
#include "shell/views/BOAvatarView.h"
#include "shell/views/QZVAvatarBlock.h"
#include "store/profile/QZVAvatarInfo.h"

namespace {

constexpr int columns = 7;
// With seven columns across 320 points, each cell is about 45.7 wide.
constexpr double cellWidth = 320.0 / columns;
// An 18-point radius gives a 36-point circle, which fits both the 45.7 cell width and the 46-point
// row.
constexpr double avatarRadius = 18;
constexpr double rowHeight = 46;

// Adds a centred 10-point grey caption in the given frame.
void addCaption(ui::View *view, const QRectF &frame, const QString &text)
{
    auto *label = new ui::Label(frame);
    label->setText(text);
    label->setFont(ShellFonts::textFont(10));
    label->setTextColor(Hex::colorWithHex(0x777777));
    label->setTextAlignment(ui::TextAlignment::Center);
    view->addSubview(label);
}

// Every built-in avatar on a round avatar view, then the view's states and a tile.
void buildSheet(SampleScreen *, ui::View *view)
{
    view->setBackgroundColor(Hex::colorWithHex(0xF2F2F2));
    const QList<QZVAvatarInfo> avatars = QZVAvatarInfo::allLocalAvatarInfos(true);
    for (qsizetype i = 0; i < avatars.size(); ++i) {
        auto *avatar = new BOAvatarView(avatarRadius);
        // The index gives the column (i % 7) and the row (i / 7). For example, i = 9 lands in
        // column 2, row 1, at x ≈ 45.7 × 2.5 ≈ 114.3 and y = 30 + 46 = 76.
        avatar->setCenter(QPointF(cellWidth * (double(i % columns) + 0.5), 30 + rowHeight * double(i / columns)));
        avatar->setAvatarImageWithAvatarID(avatars.at(i).avatarIDString());
        view->addSubview(avatar);
    }
    // Leaves room for six rows of the grid, up to 42 avatars, and places the states row at 30 +
    // 276 + 10 = 316.
    const double statesTop = 30 + rowHeight * 6 + 10;
    struct State {
        QString caption;
        std::function<void(BOAvatarView *)> set;
    };
    // Each entry pairs a caption with a setter that is applied to a fresh view. "new" changes
    // nothing, so it shows the view as constructed.
    const QList<State> states{
        {QStringLiteral("new"), [](BOAvatarView *) {}},
        {QStringLiteral("no picture"), [](BOAvatarView *a) { a->setImage(ui::Image()); }},
        {QStringLiteral("logged out"),
         [](BOAvatarView *a) { a->setImage(ui::Image::named(QStringLiteral("me_avatar_unLogIn"))); }},
        {QStringLiteral("share card"),
         [](BOAvatarView *a) {
             a->setAvatarImageWithAvatarID(305);
             a->setBorderWidth(0);
         }},
        {QStringLiteral("no shadow"),
         [](BOAvatarView *a) {
             a->setAvatarImageWithAvatarID(204);
             a->setShadowEnable(false);
         }},
    };
    // One column more than there are states keeps a slot for the tile. Five states give 320 / 6 ≈
    // 53.3 points per column.
    const double stateWidth = 320.0 / double(states.size() + 1);
    for (qsizetype i = 0; i < states.size(); ++i) {
        auto *avatar = new BOAvatarView(24);
        // A 24-point radius puts each avatar's bottom at statesTop + 52, just above its caption at
        // statesTop + 58.
        avatar->setCenter(QPointF(stateWidth * (double(i) + 0.5), statesTop + 28));
        states.at(i).set(avatar);
        view->addSubview(avatar);
        addCaption(view, QRectF(stateWidth * double(i), statesTop + 58, stateWidth, 14), states.at(i).caption);
    }
    auto *tile = new QZVAvatarBlock(24);
    // The tile takes the last column, index states.size(), to the right of every state.
    tile->setCenter(QPointF(stateWidth * (double(states.size()) + 0.5), statesTop + 28));
    tile->setAvatarInfo(QZVAvatarInfo(QStringLiteral("3"), QStringLiteral("me_avatar_normal_3")));
    view->addSubview(tile);
    addCaption(view, QRectF(stateWidth * double(states.size()), statesTop + 58, stateWidth, 14), QStringLiteral("tile"));
}

const GalleryRegistration avatarSheet{{
    QStringLiteral("views_avatar_sheet"),
    QStringLiteral("every built-in avatar on a round avatar view; the view new, without a picture, logged out, "
                   "as on a share card (no ring), without shadow; an avatar tile"),
    [](GalleryStage &stage) {
        // The sheet is built through SampleScreen's callback, inside a navigation controller.
        stage.show(new BaseNavigationController(new SampleScreen(QStringLiteral("Avatars"), buildSheet)));
        stage.advance(0.5);
    },
}};

} // namespace
