#pragma once

#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ImagePickerControllerDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/controls/QZVDatePickerDelegate.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <optional>

namespace ui {
class Button;
class Image;
class Label;
}
class BOBottomPopupView;
class QZVDatePickerView;
class QZVPlaceHolderTextView;

// A mood diary entry: a note of at most 30 characters and one photo from the camera or the
// photo album, for a chosen day and time. The photo stays in the album; the entry keeps its
// album address. The screen edits its own copy of the record it is given.
class QZVHeartFeelingViewController : public BaseViewController, public ui::TextViewDelegate,
                                      public ui::ActionSheetDelegate, public ui::ImagePickerControllerDelegate,
                                      public ui::AlertViewDelegate, public QZVDatePickerDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 photoButtonTag = 1000;
    static constexpr int feelingLimit = 30;
    // Camera pictures larger than this (square points) are scaled down before the album.
    static constexpr double cameraPictureLimit = 600000;

    QZVHeartFeelingViewController() = default;

    // The entry to edit; none for a new one. Set before the screen is shown.
    void setFeelingInfo(const QZVMainPageRecordedInfo *feelingInfo);
    const std::optional<QZVMainPageRecordedInfo> &feelingInfo() const { return m_feelingInfo; }
    const QZVMainPageRecordedInfo &mainPageRecordedInfo() const { return m_mainPageRecordedInfo; }
    QString feeling() const { return m_feeling; }
    bool isReloadData() const { return m_isReloadData; }
    bool albumWritePending() const { return m_albumWritePending; }
    ui::Button *saveButton() const { return m_saveButton; }
    ui::Button *photoButton() const { return m_photoButton; }
    QZVPlaceHolderTextView *textView() const { return m_textView; }
    ui::Button *dayRow() const { return m_dayRow; }
    ui::Button *timeRow() const { return m_timeRow; }
    ui::Label *dayLabel() const { return m_dayLabel; }
    ui::Label *timeLabel() const { return m_timeLabel; }
    QZVDatePickerView *datePickerView() const { return m_datePickerView; }
    BOBottomPopupView *popupView() const { return m_popupView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void itemClick(ui::Button *row);
    void addPhotoButtonClick();
    void saveButtonTap();

    // The view itself when its class or object name is `name`, else the first match among
    // its subviews, depth first; none without one.
    static ui::View *findView(ui::View *view, const QString &name);
    // The note cut to the limit without splitting a character of two code units.
    static QString limitedFeeling(const QString &text);

    void selectedDate(const QDateTime &date) override;
    void textViewDidChange(ui::TextView *view) override;
    void textViewDidEndEditing(ui::TextView *view) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex) override;
    void imagePickerController(ui::ImagePickerController *picker, const QVariantMap &info) override;
    void navigationControllerWillShowViewController(ui::NavigationController *navigation, ui::ViewController *controller,
                                                    bool animated) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void mainPageLoad();
    ui::Button *addRow(double top, const char *captionKey, ui::Label **valueLabel);
    void popupViewLoad();
    void openPicker(bool camera);
    void addSomeElements(ui::View *view);
    void takeCameraPicture(const ui::Image &image);
    void albumWriteAnswered(quint64 write, const QUrl &assetURL, bool written);
    void checkImageUseful();
    void showThumbnailOfAlbumAsset(const QString &imgUrl);
    void showAddImages();
    void showPicture(const ui::Image &image);
    void checkInfoChanged();
    bool userInfoLimit();
    void saveFeelingInfo();
    void backToSelectedDay();
    bool saveButtonReadsDelete() const;

    std::optional<QZVMainPageRecordedInfo> m_feelingInfo;
    QZVMainPageRecordedInfo m_mainPageRecordedInfo;
    QString m_feeling;
    QString m_imageUrl;
    // The album address held before the latest pick, restored when the album refuses it.
    QString m_imgUrlBeforePick;
    qint64 m_selectedCellTimeInterval = 0;
    qint64 m_dayInterval = 0;
    qint64 m_timeInterval = 0;
    bool m_isDayLabel = true;
    bool m_isReloadData = false;
    // Any photo picked counts as a change, even the one the entry had.
    bool m_photoPicked = false;
    // A camera picture on its way into the album; a save waits for its address.
    bool m_albumWritePending = false;
    bool m_saveWaitsForAlbum = false;
    quint64 m_albumWrites = 0;
    AssetsLibrary m_library;
    ui::Button *m_saveButton = nullptr;
    ui::Button *m_photoButton = nullptr;
    QZVPlaceHolderTextView *m_textView = nullptr;
    ui::Button *m_dayRow = nullptr;
    ui::Button *m_timeRow = nullptr;
    ui::Label *m_dayLabel = nullptr;
    ui::Label *m_timeLabel = nullptr;
    QZVDatePickerView *m_datePickerView = nullptr;
    BOBottomPopupView *m_popupView = nullptr;
};
