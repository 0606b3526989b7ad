#pragma once

#include "profile/avatar/getEditAvatarImageDelegate.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Image.h"
#include "shell/base/BaseScrollController.h"

#include <QList>
#include <QPointer>
#include <QVariant>

namespace ui {
class ImageView;
class Label;
}
class QZVAvatarBlock;
class QZVAvatarChooseControllerDelegate;

// The avatar chooser, pushed by the person centre: the default, social and own-photo tiles
// over a grid of the 40 built-in avatars, the current choice under a check mark. A tap on
// the own-photo tile offers a photo from the camera or the library (or the photo in hand).
// It saves nothing: leaving hands the chosen id, the photo in hand and whether a new photo
// was made to the delegate.
class QZVAvatarChooseController : public BaseScrollController,
                                  public ui::ActionSheetDelegate,
                                  public getEditAvatarImageDelegate
{
    Q_OBJECT
public:
    QZVAvatarChooseController() = default;

    // Not owned.
    QZVAvatarChooseControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVAvatarChooseControllerDelegate *delegate) { m_delegate = delegate; }
    const QVariant &selectAvatarID() const { return m_selectAvatarID; }
    void setSelectAvatarID(const QVariant &avatarID) { m_selectAvatarID = avatarID; }
    const ui::Image &customAvatarImage() const { return m_customAvatarImage; }
    void setCustomAvatarImage(const ui::Image &image) { m_customAvatarImage = image; }
    bool customAvatarIsChanged() const { return m_customAvatarIsChanged; }
    void setCustomAvatarIsChanged(bool changed) { m_customAvatarIsChanged = changed; }

    double avatarBlockRadius() const { return m_avatarBlockRadius; }
    QZVAvatarBlock *selectedAvatarBlock() const { return m_selectedAvatarBlock; }
    void setSelectedAvatarBlock(QZVAvatarBlock *block);
    QZVAvatarBlock *defaultAvatarBlock() const { return m_defaultAvatarBlock; }
    QZVAvatarBlock *qqOrWeiboAvatarBlock() const { return m_qqOrWeiboAvatarBlock; }
    QZVAvatarBlock *customAvatarBlock() const { return m_customAvatarBlock; }
    // The header's labels under the default, social and own-photo tiles.
    QList<ui::Label *> headLabels() const { return m_headLabels; }
    ui::Label *gridTitleLabel() const { return m_gridTitleLabel; }
    // The built-in avatars' tiles in id order.
    const QList<QZVAvatarBlock *> &gridAvatarBlocks() const { return m_gridAvatarBlocks; }
    ui::ImageView *checkIcon() const { return m_checkIcon; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void popBackEventWillHappen() override;

    void avatarBlockTap(QZVAvatarBlock *block);
    void qqOrWeiboAvatarBlockTap();
    void customAvatarBlockTap();
    void actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex) override;
    void getEditCustomAvatarImage(const ui::Image &image) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void checkIconLoad();
    void headSectionViewLoad();
    void avatarFallViewLoad();
    void customAvatarIndexFix() {}
    QZVAvatarBlock *newAvatarBlock(const QString &avatarID, const QString &iconName);
    ui::Label *headLabel(const QString &text, QZVAvatarBlock *under);
    void loadCustomAvatar();
    void presentPhotoCapture(qint64 source);

    QZVAvatarChooseControllerDelegate *m_delegate = nullptr;
    QVariant m_selectAvatarID;
    ui::Image m_customAvatarImage;
    bool m_customAvatarIsChanged = false;
    double m_avatarBlockRadius = 0;
    QZVAvatarBlock *m_selectedAvatarBlock = nullptr;
    QZVAvatarBlock *m_defaultAvatarBlock = nullptr;
    QZVAvatarBlock *m_qqOrWeiboAvatarBlock = nullptr;
    QZVAvatarBlock *m_customAvatarBlock = nullptr;
    QList<ui::Label *> m_headLabels;
    ui::Label *m_gridTitleLabel = nullptr;
    QList<QZVAvatarBlock *> m_gridAvatarBlocks;
    ui::ImageView *m_checkIcon = nullptr;
};
