/*
 * Shows the avatar choice. A header row holds the default, social and own-photo tiles, each with a
 * label, above a separator; the built-in avatars follow four to a row, and one check icon marks
 * the selection. viewDidLoad sizes the tiles from the view's width, then builds the check icon,
 * the header and the grid in that order, and the grid starts at the base height the header leaves.
 * Every selection goes through setSelectedAvatarBlock, which keeps the marked tile, the check icon
 * and m_selectAvatarID together. The own-photo tile leads through an action sheet to the photo
 * capture screen, whose result returns in getEditCustomAvatarImage, and leaving reports the id,
 * the photo and the changed flag to the delegate.
 */
#include "QZVAvatarChooseController.h"

#include "QZVAvatarChooseControllerDelegate.h"
#include "profile/avatar/QZVTakePhotoAndEditController.h"
#include "platform/Localization.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/categories/WebCacheAssistor.h"
#include "shell/views/QZVAvatarBlock.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>

namespace {

constexpr int tilesPerRow = 4;
constexpr double tileInset = 24;
constexpr double headTop = 12;
constexpr double labelGap = 6;
constexpr double headLabelFontSize = 14;
constexpr double separatorGap = 8;
constexpr double separatorHeight = 0.5;
constexpr qint64 separatorColour = 0xD8D8D8;
constexpr double headBottomMargin = 12;
constexpr double gridTitleLeft = 12;
constexpr double gridTitleFontSize = 15;
constexpr double gridRowGap = 16;
constexpr double gridBottomMargin = 20;
// The userLogStyle values that label the social tile QQ or Sina; any other value hides that tile.
constexpr qint64 qqLogStyle = 1;
constexpr qint64 weiboLogStyle = 2;

// Ids are kept as text because the selection is matched by comparing m_selectAvatarID.toString()
// with each tile's avatarIDString().
const QString socialAvatarID = QString::number(QZVAvatarIDSocial);
const QString customAvatarID = QString::number(QZVAvatarIDCustom);
const QString defaultAvatarID = QString::number(QZVAvatarIDDefault);

ui::Image unLoggedInAvatar()
{
    return ui::Image::named(QStringLiteral("me_avatar_unLogIn"));
}

} // namespace

void QZVAvatarChooseController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVAvatarChooseController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void QZVAvatarChooseController::localDataInitialize()
{
    // Four tiles share the width, each losing tileInset: on a 320-wide view the radius is (80 -
    // 24) / 2 = 28, so a tile is 56 wide. Every tile built later takes this radius, so this must
    // run before subviewsLoad.
    m_avatarBlockRadius = (view()->bounds().width() / tilesPerRow - tileInset) * 0.5;
    m_selectedAvatarBlock = nullptr;
    customAvatarIndexFix();
}

void QZVAvatarChooseController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("choose_head")));
}

void QZVAvatarChooseController::subviewsLoad()
{
    // The check icon must exist first, because both sections call setSelectedAvatarBlock, which
    // moves it. The grid must follow the header because it starts at the header's base height.
    checkIconLoad();
    headSectionViewLoad();
    avatarFallViewLoad();
}

void QZVAvatarChooseController::checkIconLoad()
{
    m_checkIcon = new ui::ImageView(ui::Image::named(QStringLiteral("me_avatar_selectedIcon")));
    m_checkIcon->setHidden(true);
    baseView()->addSubview(m_checkIcon);
}

QZVAvatarBlock *QZVAvatarChooseController::newAvatarBlock(const QString &avatarID, const QString &iconName)
{
    auto *block = new QZVAvatarBlock(m_avatarBlockRadius);
    block->setAvatarInfo(QZVAvatarInfo(avatarID, iconName));
    baseView()->addSubview(block);
    return block;
}

ui::Label *QZVAvatarChooseController::headLabel(const QString &text, QZVAvatarBlock *under)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(QColor());
    label->setFont(ui::Font::systemFont(headLabelFontSize));
    label->setTextColor(Qt::black);
    label->setText(text);
    label->sizeToFit();
    ViewGeometry::setXCenter(label, ViewGeometry::xCenter(under));
    ViewGeometry::setTop(label, ViewGeometry::bottom(under) + labelGap);
    baseView()->addSubview(label);
    // Collected in creation order: default, social, own photo.
    m_headLabels << label;
    return label;
}

void QZVAvatarChooseController::headSectionViewLoad()
{
    const double width = baseView()->bounds().width();
    const double side = 2 * m_avatarBlockRadius;
    // Five equal gaps around four tiles, the same as the grid's, so the header tiles line up with
    // its first three columns. For example, 320 wide with 56-wide tiles gives (320 - 224) / 5 =
    // 19.2.
    const double gap = (width - tilesPerRow * side) / (tilesPerRow + 1);

    const QZVAvatarInfo defaultInfo = QZVAvatarInfo::defaultAvatarInfo();
    m_defaultAvatarBlock = newAvatarBlock(defaultInfo.avatarIDString(), defaultInfo.avatarIconName());
    ViewGeometry::setOrigin(m_defaultAvatarBlock, QPointF(gap, headTop));
    m_defaultAvatarBlock->addTarget(ui::TouchUpInside, [this] { avatarBlockTap(m_defaultAvatarBlock); }, this);
    ui::Label *defaultLabel = headLabel(LocalizedString(QStringLiteral("edit_head")), m_defaultAvatarBlock);

    // The separator spans the full width just under the default tile's label.
    auto *separator = new ui::View(
        QRectF(0, ViewGeometry::bottom(defaultLabel) + separatorGap, width, separatorHeight));
    separator->setBackgroundColor(Hex::colorWithHex(separatorColour));
    baseView()->addSubview(separator);

    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    m_qqOrWeiboAvatarBlock = newAvatarBlock(socialAvatarID, QString());
    ViewGeometry::setOrigin(m_qqOrWeiboAvatarBlock, QPointF(ViewGeometry::right(m_defaultAvatarBlock) + gap, headTop));
    // The social picture is fetched from its URL, with the logged-out avatar as the placeholder.
    WebCacheAssistor::setImageWithURLString(m_qqOrWeiboAvatarBlock->avatarView(),
                                            profile->QQOrWeiboAvatarUrl().toString(), unLoggedInAvatar());
    m_qqOrWeiboAvatarBlock->addTarget(ui::TouchUpInside, [this] { qqOrWeiboAvatarBlockTap(); }, this);
    const qint64 logStyle = profile->userLogStyle();
    const QString socialName = logStyle == qqLogStyle ? QStringLiteral("QQ")
        : logStyle == weiboLogStyle                   ? QStringLiteral("Sina")
                                                      : QString();
    ui::Label *socialLabel = headLabel(socialName, m_qqOrWeiboAvatarBlock);
    if (socialName.isEmpty()) {
        // Without a social login the tile takes no room and the own photo moves up.
        for (ui::View *hidden : {static_cast<ui::View *>(m_qqOrWeiboAvatarBlock), static_cast<ui::View *>(socialLabel)}) {
            // A zero-size frame at the default tile's right edge puts the own-photo tile one gap
            // further on, in the second column.
            hidden->setFrame(QRectF(ViewGeometry::right(m_defaultAvatarBlock), headTop, 0, 0));
            hidden->setHidden(true);
        }
    }

    m_customAvatarBlock = newAvatarBlock(customAvatarID, QString());
    ViewGeometry::setOrigin(m_customAvatarBlock, QPointF(ViewGeometry::right(m_qqOrWeiboAvatarBlock) + gap, headTop));
    m_customAvatarBlock->addTarget(ui::TouchUpInside, [this] { customAvatarBlockTap(); }, this);
    const QString selectedText = m_selectAvatarID.toString();
    // The own-photo tile shows the photo in hand. Failing that, it loads the stored photo when the
    // own photo is the chosen avatar; otherwise it shows the camera icon.
    if (!m_customAvatarImage.isNull())
        m_customAvatarBlock->setImage(m_customAvatarImage);
    else if (selectedText == customAvatarID)
        loadCustomAvatar();
    else
        m_customAvatarBlock->setImage(ui::Image::named(QStringLiteral("me_avatar_camera")));
    headLabel(LocalizedString(QStringLiteral("custom")), m_customAvatarBlock);

    // avatarFallViewLoad places the grid title at this height.
    setBaseViewBaseHeight(ViewGeometry::bottom(separator) + headBottomMargin);

    // The own-photo tile is marked only when a photo is already in hand; with the custom id and no
    // photo yet, no header tile is marked here.
    if (selectedText == customAvatarID && !m_customAvatarImage.isNull())
        setSelectedAvatarBlock(m_customAvatarBlock);
    else if (selectedText == socialAvatarID)
        setSelectedAvatarBlock(m_qqOrWeiboAvatarBlock);
    else if (selectedText == defaultAvatarID)
        setSelectedAvatarBlock(m_defaultAvatarBlock);
}

void QZVAvatarChooseController::loadCustomAvatar()
{
    // The load may finish after the controller is destroyed; the QPointer is null then and the
    // callback returns.
    QPointer<QZVAvatarChooseController> alive(this);
    WebCacheAssistor::setImageWithURLString(
        m_customAvatarBlock->avatarView(), QZVUserInfo::sharedUserInfo()->avatarPath().toString(), unLoggedInAvatar(),
        [alive](const ui::Image &image, const QString &, qint64, const QUrl &) {
            // A load may end after the screen went, or after a newer photo arrived.
            if (!alive || alive->m_customAvatarIsChanged || !alive->m_customAvatarImage.isNull())
                return;
            // The downloaded image becomes the photo in hand, scaled to fit within
            // finishedMaxWidth, so the "use_head" option can offer it again.
            alive->m_customAvatarImage = QZVTakePhotoAndEditController::imageFittedWithin(
                image, QZVTakePhotoAndEditController::finishedMaxWidth);
        });
}

void QZVAvatarChooseController::avatarFallViewLoad()
{
    m_gridTitleLabel = new ui::Label;
    m_gridTitleLabel->setBackgroundColor(QColor());
    m_gridTitleLabel->setFont(ui::Font::systemFont(gridTitleFontSize));
    m_gridTitleLabel->setTextColor(Qt::black);
    m_gridTitleLabel->setText(LocalizedString(QStringLiteral("head_title")));
    m_gridTitleLabel->sizeToFit();
    ViewGeometry::setOrigin(m_gridTitleLabel, QPointF(gridTitleLeft, baseViewBaseHeight()));
    baseView()->addSubview(m_gridTitleLabel);

    const double side = 2 * m_avatarBlockRadius;
    const double gap = (baseView()->bounds().width() - tilesPerRow * side) / (tilesPerRow + 1);
    const double firstRowTop = ViewGeometry::bottom(m_gridTitleLabel) + gridRowGap;
    const QString selectedText = m_selectAvatarID.toString();
    const QList<QZVAvatarInfo> avatars = QZVAvatarInfo::allLocalAvatarInfos(false);
    for (qsizetype i = 0; i < avatars.size(); ++i) {
        QZVAvatarBlock *block = newAvatarBlock(avatars.at(i).avatarIDString(), avatars.at(i).avatarIconName());
        // Index i goes to column i % 4 and row i / 4. With 56-wide tiles and 19.2 gaps, i = 5 sits
        // at x = 19.2 + 75.2 = 94.4, one row of 72 below the first.
        ViewGeometry::setOrigin(block, QPointF(gap + double(i % tilesPerRow) * (side + gap),
                                               firstRowTop + double(i / tilesPerRow) * (side + gridRowGap)));
        block->addTarget(ui::TouchUpInside, [this, block] { avatarBlockTap(block); }, this);
        m_gridAvatarBlocks << block;
        // A tile whose id equals the chosen one is marked, replacing any header tile marked
        // before; if several match, the last one wins.
        if (avatars.at(i).avatarIDString() == selectedText)
            setSelectedAvatarBlock(block);
    }
    // Rows round up: 41 avatars give (41 + 3) / 4 = 11 rows. With no avatars there are no rows,
    // and the height is the first row's top plus the bottom margin.
    const qsizetype rows = (avatars.size() + tilesPerRow - 1) / tilesPerRow;
    setBaseViewBaseHeight((side + gridRowGap) * double(rows) + gridBottomMargin + firstRowTop);
}

void QZVAvatarChooseController::setSelectedAvatarBlock(QZVAvatarBlock *block)
{
    // Selecting the already marked tile changes nothing, so the stored id is not rewritten.
    if (block == m_selectedAvatarBlock)
        return;
    m_selectedAvatarBlock = block;
    // A null block only hides the check; the chosen id stays as it was.
    if (!block) {
        m_checkIcon->setHidden(true);
        return;
    }
    m_checkIcon->setHidden(false);
    // Tiles added after the icon would otherwise cover it.
    baseView()->bringSubviewToFront(m_checkIcon);
    ViewGeometry::setTopRight(m_checkIcon, ViewGeometry::topRight(block));
    // The id is stored as a number parsed from the tile's text; comparisons elsewhere use
    // toString, so it still matches.
    m_selectAvatarID = block->avatarInfo().avatarIDString().toLongLong();
}

void QZVAvatarChooseController::avatarBlockTap(QZVAvatarBlock *block)
{
    qDebug("avatarBlockTap:%s", qPrintable(block->avatarInfo().avatarIDString()));
    setSelectedAvatarBlock(block);
}

void QZVAvatarChooseController::qqOrWeiboAvatarBlockTap()
{
    qDebug("QQOrWeiboAvatarBlockTap");
    setSelectedAvatarBlock(m_qqOrWeiboAvatarBlock);
}

void QZVAvatarChooseController::customAvatarBlockTap()
{
    qDebug("customAvatarBlockTap");
    QStringList options;
    // Using the photo in hand is offered only when there is one and it is not already the chosen
    // tile.
    if (!m_customAvatarImage.isNull() && m_selectedAvatarBlock != m_customAvatarBlock)
        options << LocalizedString(QStringLiteral("use_head"));
    options << LocalizedString(QStringLiteral("take_photo")) << LocalizedString(QStringLiteral("chose_from_camera"));
    auto *sheet = new ui::ActionSheet(QString(), this, LocalizedString(QStringLiteral("alert_btn_no_install")), QString(),
                                      options);
    sheet->showInView(view());
}

void QZVAvatarChooseController::actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex)
{
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    // Buttons are told apart by their localised titles, so the varying number of options shifts no
    // index.
    const QString title = sheet->buttonTitleAtIndex(buttonIndex);
    if (title == LocalizedString(QStringLiteral("take_photo"))) {
        // Without a camera, only an alert is shown and the selection is unchanged.
        if (ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera)) {
            presentPhotoCapture(QZVTakePhotoAndEditController::cameraSource);
        } else {
            auto *alert = new ui::AlertView(LocalizedString(QStringLiteral("gps_notify")),
                                            LocalizedString(QStringLiteral("nonsupport_camera")), nullptr,
                                            LocalizedString(QStringLiteral("ok")));
            alert->show();
        }
    } else if (title == LocalizedString(QStringLiteral("chose_from_camera"))) {
        presentPhotoCapture(QZVTakePhotoAndEditController::librarySource);
    } else if (title == LocalizedString(QStringLiteral("use_head"))) {
        setSelectedAvatarBlock(m_customAvatarBlock);
    }
}

void QZVAvatarChooseController::presentPhotoCapture(qint64 source)
{
    auto *capture = new QZVTakePhotoAndEditController;
    capture->setDelegate(this);
    capture->setImageEditSourceType(source);
    // The capture screen reports its photo back through getEditCustomAvatarImage, since this
    // controller is its delegate.
    presentViewController(capture, true);
}

void QZVAvatarChooseController::getEditCustomAvatarImage(const ui::Image &image)
{
    qDebug("getEditCustomAvatarImage:");
    // A load of the stored photo still on its way must not replace the new one.
    WebCacheAssistor::cancelCurrentImageLoad(m_customAvatarBlock->avatarView());
    m_customAvatarBlock->setImage(image);
    m_customAvatarImage = image;
    // Marking the photo as new stops a late stored-photo load from overwriting it, and tells the
    // delegate that a photo was made.
    m_customAvatarIsChanged = true;
    setSelectedAvatarBlock(m_customAvatarBlock);
}

void QZVAvatarChooseController::popBackEventWillHappen()
{
    // The delegate is optional; it hears the choice before the base class handles the pop.
    if (m_delegate)
        m_delegate->avatarInfoModified(m_selectAvatarID, m_customAvatarImage, m_customAvatarIsChanged);
    BaseScrollController::popBackEventWillHappen();
}
