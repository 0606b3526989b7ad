/*
 * Edits one mood diary entry: a note, an optional photo, and a day and time, for a new record or a
 * stored one. viewDidLoad copies the record into m_mainPageRecordedInfo and builds the page. Edits
 * from the text view, the date popup and the image picker then change that copy. checkInfoChanged
 * turns the single bar button's title from delete to ok once a stored record is touched. Photos go
 * through the asset library asynchronously: a count of album writes drops stale answers, and a
 * save waits for a pending camera write before it stores.
 */
#include "QZVHeartFeelingViewController.h"

#include "shell/editors/RecordEditorSupport.h"

#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ScaleExt.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace {

constexpr qint64 moodAccent = 0xB35DC0;
constexpr qint64 pageBackground = 0xF8F8F8;
constexpr qint64 hairlineColour = 0xDADADA;
constexpr qint64 captionColour = 0x686868;
constexpr double margin = 10;
constexpr double photoSide = 80;
constexpr double photoBorderWidth = 1;
constexpr double noteBorderWidth = 0.5;
// For a screen 320 points wide this gives an 80-point note field.
constexpr double noteHeightArea = 25600;    // divided by the screen width
// On that 320-point screen the rows start 100 points below the note field's top.
constexpr double rowsOffsetArea = 32000;    // below the note field's top, divided by the width
constexpr double rowHeight = 40;
constexpr double rowTextLeft = 20;
constexpr double rowTextTop = 10;
constexpr double rowTextHeight = 20;
constexpr double captionWidth = 100;
constexpr double valueRightInset = 180;
constexpr double valueWidth = 160;
constexpr double hairlineInset = 15;
constexpr double hairlineTop = 39.5;
constexpr double hairlineHeight = 0.5;
constexpr double rowFontSize = 15;
// Row tags tell itemClick whether the popup picks a day or a time.
constexpr qint64 dayRowTag = 0;
constexpr qint64 timeRowTag = 1;
// These indices match the order of the two other buttons given to the action sheet in
// addPhotoButtonClick.
constexpr qint64 takePhotoIndex = 0;
constexpr qint64 chooseFromAlbumIndex = 1;
// Commas in the note are replaced by the full-width comma on save.
const QChar asciiComma = QLatin1Char(',');
const QChar fullWidthComma = QChar(0xFF0C);

QColor accent()
{
    return Hex::colorWithHex(moodAccent);
}

void showAlert(const char *messageKey, const QString &buttonTitle)
{
    auto *alert = new ui::AlertView(LocalizedString("accessibility_prompt_title"), LocalizedString(messageKey), nullptr,
                                    buttonTitle);
    alert->show();
}

QString timeText(qint64 timeStamp)
{
    return BOTimeStampAssistor::getHourStringWithTimeStamp(double(timeStamp));
}

// Camera pictures over the limit shrink by one factor on both sides to the limit's area.
ui::Image limitedCameraPicture(const ui::Image &image)
{
    const QSizeF size = image.size();
    const double area = size.width() * size.height();
    // The factor is the square root of the area ratio, so the area lands on the limit. A picture
    // with four times the limit's area gets factor 0.5, halving each side.
    if (area <= QZVHeartFeelingViewController::cameraPictureLimit)
        return image;
    const double factor = std::sqrt(QZVHeartFeelingViewController::cameraPictureLimit / area);
    return ScaleExt::scaleToSize(image, size * factor);
}

// The picture shrunk to fit the photo button, its proportions kept.
ui::Image fittedToButton(const ui::Image &image)
{
    const QSizeF size = image.size();
    if (size.isEmpty())
        return image;
    // The smaller of the two side ratios puts the longer side on photoSide. A 400x200 picture gets
    // factor 0.2 and becomes 80x40.
    const double factor = std::min(photoSide / size.width(), photoSide / size.height());
    return ScaleExt::scaleToSize(image, size * factor);
}

} // namespace

void QZVHeartFeelingViewController::setFeelingInfo(const QZVMainPageRecordedInfo *feelingInfo)
{
    // A copy is kept, and null clears it; localDataInitialize later reads this copy to choose
    // between editing and creating.
    m_feelingInfo = feelingInfo ? std::optional(*feelingInfo) : std::nullopt;
}

QString QZVHeartFeelingViewController::limitedFeeling(const QString &text)
{
    // The limit counts UTF-16 units, not characters.
    if (text.size() <= feelingLimit)
        return text;
    int length = feelingLimit;
    // When the cut would fall between a surrogate pair, the high half is dropped as well, so the
    // result may be one unit shorter than the limit.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

ui::View *QZVHeartFeelingViewController::findView(ui::View *view, const QString &name)
{
    if (!view)
        return nullptr;
    // The walk is depth-first from the given view, matching either the class name or the object
    // name. A null start returns null, so calls can be chained on a failed lookup.
    if (QLatin1String(view->metaObject()->className()) == name || view->objectName() == name)
        return view;
    for (ui::View *subview : view->subviews())
        if (ui::View *found = findView(subview, name))
            return found;
    return nullptr;
}

void QZVHeartFeelingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The record data must be ready before the bar items and subviews read it.
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVHeartFeelingViewController::localDataInitialize()
{
    if (m_feelingInfo) {
        m_mainPageRecordedInfo = *m_feelingInfo;
        m_feeling = m_feelingInfo->feeling;
        m_selectedCellTimeInterval = m_feelingInfo->timeStart;
    } else {
        m_mainPageRecordedInfo = QZVMainPageRecordedInfo();
        // A new record takes the start of today, the current time, a fresh key, the feeling kind
        // and the added flag.
        m_mainPageRecordedInfo.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        m_mainPageRecordedInfo.timeStart = qint64(BOTimeStampAssistor::getCurrentTime());
        m_mainPageRecordedInfo.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        m_mainPageRecordedInfo.infoType = QZVRecordTypeFeeling;
        m_mainPageRecordedInfo.infoStatusFlag = QZVRecordStatusFlagAdded;
    }
    m_dayInterval =
        qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(m_mainPageRecordedInfo.timeDate)));
    m_timeInterval = m_mainPageRecordedInfo.timeStart;
}

void QZVHeartFeelingViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(m_feelingInfo ? "edit_picture" : "add_picture"));
    // A stored record starts with delete as the button title and a new one with ok. saveButtonTap
    // later reads that title to choose between deleting and storing.
    m_saveButton = RecordEditorSupport::makeBarButton(
        LocalizedString(m_feelingInfo ? "delete" : "ok"), [this] { saveButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_saveButton));
    setNavigationBarTintColor(accent());
}

void QZVHeartFeelingViewController::subviewsLoad()
{
    mainPageLoad();
}

void QZVHeartFeelingViewController::mainPageLoad()
{
    view()->setBackgroundColor(Hex::colorWithHex(pageBackground));
    const double width = view()->bounds().width();

    // A touch on the background puts the keyboard away.
    auto *background = new ui::Control(view()->bounds());
    background->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    background->addTarget(ui::TouchDown, [this] { view()->endEditing(true); }, this);
    view()->addSubview(background);

    m_photoButton = new ui::Button(QRectF(margin, margin, photoSide, photoSide));
    m_photoButton->setTag(photoButtonTag);
    m_photoButton->setBorderWidth(photoBorderWidth);
    m_photoButton->setBorderColor(Hex::colorWithHex(hairlineColour));
    m_photoButton->addTarget(ui::TouchUpInside, [this] { addPhotoButtonClick(); }, this);
    view()->addSubview(m_photoButton);

    const double noteTop = margin + photoSide + margin;
    m_textView = new QZVPlaceHolderTextView(QRectF(margin, noteTop, width - 2 * margin, noteHeightArea / width));
    m_textView->setKeyboardType(ui::KeyboardType::Default);
    m_textView->setBorderWidth(noteBorderWidth);
    m_textView->setBorderColor(Qt::white);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setPlaceHolder(LocalizedString("pic_hint"));
    m_textView->setDelegate(this);
    view()->addSubview(m_textView);

    const double rowsTop = noteTop + rowsOffsetArea / width;
    m_dayRow = addRow(rowsTop, "start_date", &m_dayLabel);
    m_dayRow->setTag(dayRowTag);
    m_timeRow = addRow(rowsTop + rowHeight, "choose_time", &m_timeLabel);
    m_timeRow->setTag(timeRowTag);
    m_dayLabel->setText(BOTimeStampAssistor::getDateStringWithTimeStamp(double(m_mainPageRecordedInfo.timeDate)));
    m_timeLabel->setText(timeText(m_mainPageRecordedInfo.timeStart));

    // The placeholder is hidden whenever a stored note has text.
    if (m_feelingInfo) {
        m_textView->setText(m_feeling);
        m_textView->setPlaceHolderColor(m_feeling.isEmpty() ? Qt::lightGray : Qt::transparent);
    }
    // Only a stored record's photo URL is loaded here. A new record always starts with the add
    // image.
    if (m_feelingInfo && !m_mainPageRecordedInfo.imgUrl.isEmpty()) {
        m_imageUrl = m_mainPageRecordedInfo.imgUrl;
        showThumbnailOfAlbumAsset(m_imageUrl);
    } else {
        showAddImages();
    }
}

ui::Button *QZVHeartFeelingViewController::addRow(double top, const char *captionKey, ui::Label **valueLabel)
{
    const double width = view()->bounds().width();
    auto *row = new ui::Button(QRectF(0, top, width, rowHeight));
    row->addTarget(ui::TouchUpInside, [this, row] { itemClick(row); }, this);
    view()->addSubview(row);

    auto *caption = new ui::Label(QRectF(rowTextLeft, rowTextTop, captionWidth, rowTextHeight));
    caption->setText(LocalizedString(captionKey));
    caption->setFont(ui::Font::systemFont(rowFontSize));
    caption->setTextColor(Hex::colorWithHex(captionColour));
    row->addSubview(caption);

    auto *value = new ui::Label(QRectF(width - valueRightInset, rowTextTop, valueWidth, rowTextHeight));
    value->setFont(ui::Font::systemFont(rowFontSize));
    value->setTextColor(accent());
    value->setTextAlignment(ui::TextAlignment::Right);
    row->addSubview(value);
    *valueLabel = value;

    auto *line = new ui::View(QRectF(hairlineInset, hairlineTop, width - 2 * hairlineInset, hairlineHeight));
    line->setBackgroundColor(Hex::colorWithHex(hairlineColour));
    row->addSubview(line);
    return row;
}

void QZVHeartFeelingViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The popup is built only after the first appearance, and the guard in popupViewLoad keeps
    // later appearances from adding another.
    popupViewLoad();
}

void QZVHeartFeelingViewController::popupViewLoad()
{
    if (m_popupView)
        return;
    m_popupView = RecordEditorSupport::addDatePopup(view(), this, &m_datePickerView);
}

void QZVHeartFeelingViewController::itemClick(ui::Button *row)
{
    view()->endEditing(true);
    // Before the first appearance no popup exists, and a row tap only puts the keyboard away.
    if (!m_popupView)
        return;
    m_popupView->setCurrentVisibleCustomView(m_datePickerView);
    m_isDayLabel = row->tag() == dayRowTag;
    m_datePickerView->datePicker()->setDatePickerMode(m_isDayLabel ? ui::DatePickerMode::Date
                                                                   : ui::DatePickerMode::Time);
    m_popupView->bottomPopupViewShowAnimated();
}

void QZVHeartFeelingViewController::selectedDate(const QDateTime &date)
{
    const qint64 chosen = date.toSecsSinceEpoch();
    if (m_isDayLabel) {
        // A day pick stores the chosen day's start. A time pick keeps the whole chosen timestamp
        // in m_timeInterval, and either way that value becomes timeStart.
        m_mainPageRecordedInfo.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(chosen)));
        m_dayLabel->setText(BOTimeStampAssistor::getDateStringWithTimeStamp(double(m_mainPageRecordedInfo.timeDate)));
    } else {
        m_timeInterval = chosen;
        m_timeLabel->setText(timeText(m_timeInterval));
    }
    m_mainPageRecordedInfo.timeStart = m_timeInterval;
    checkInfoChanged();
    m_popupView->bottomPopupViewHide(true);
}

void QZVHeartFeelingViewController::textViewDidChange(ui::TextView *view)
{
    m_feeling = view->text();
    checkInfoChanged();
}

void QZVHeartFeelingViewController::textViewDidEndEditing(ui::TextView *)
{
    if (m_feeling.isEmpty()) {
        // An emptied note becomes a null string, and the placeholder shows again.
        m_feeling = QString();
        m_textView->setPlaceHolderColor(Qt::lightGray);
    }
}

void QZVHeartFeelingViewController::addPhotoButtonClick()
{
    view()->endEditing(true);
    auto *sheet = new ui::ActionSheet(LocalizedString("select_photos"), this, LocalizedString("cancel"), QString(),
                                      {LocalizedString("take_photo"), LocalizedString("chose_from_camera")});
    sheet->showInView(view());
}

void QZVHeartFeelingViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex)
{
    // The cancel index is checked first, so it can never be taken for one of the two picks.
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    if (buttonIndex == takePhotoIndex) {
        if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera)) {
            showAlert("the_device_does_not_support_camera", QStringLiteral("OK"));
            return;
        }
        openPicker(true);
    } else if (buttonIndex == chooseFromAlbumIndex) {
        openPicker(false);
    }
}

void QZVHeartFeelingViewController::openPicker(bool camera)
{
    auto *picker = new ui::ImagePickerController;
    picker->setDelegate(this);
    picker->setSourceType(camera ? ui::ImagePickerControllerSourceType::Camera
                                 : ui::ImagePickerControllerSourceType::PhotoLibrary);
    presentViewController(picker, true);
}

void QZVHeartFeelingViewController::navigationControllerWillShowViewController(ui::NavigationController *,
                                                                               ui::ViewController *controller, bool)
{
    // Runs for each screen the picker shows, so the camera's bottom buttons get retitled.
    addSomeElements(controller->view());
}

void QZVHeartFeelingViewController::addSomeElements(ui::View *view)
{
    ui::View *cameraView = findView(view, QStringLiteral("PLCameraView"));
    ui::View *bottomBar = findView(cameraView, QStringLiteral("PLCropOverlayBottomBar"));
    // When the camera hierarchy lacks these views, the buttons keep their own titles.
    if (!bottomBar || bottomBar->subviews().isEmpty())
        return;
    const QList<ui::View *> &buttons = bottomBar->subviews().first()->subviews();
    if (buttons.size() < 2)
        return;
    const char *titles[] = {"Feeling_Camera_Retake", "Feeling_Camera_Upload"};
    for (int i = 0; i < 2; ++i)
        if (auto *button = qobject_cast<ui::Button *>(buttons.at(i)))
            button->setTitle(LocalizedString(titles[i]));
}

void QZVHeartFeelingViewController::imagePickerController(ui::ImagePickerController *picker, const QVariantMap &info)
{
    const ui::Image image = info.value(ui::ImagePickerControllerOriginalImage).value<ui::Image>();
    const bool camera = picker->sourceType() == ui::ImagePickerControllerSourceType::Camera;
    // The picker is dismissed even when it delivers no picture.
    picker->dismissViewController(true);
    if (image.isNull()) {
        qWarning("mood: the picker delivered no picture");
        return;
    }
    // While a camera write is pending, the earlier fallback URL is kept. Chained picks then roll
    // back to the URL from before the first of them.
    if (!m_albumWritePending)
        m_imgUrlBeforePick = m_mainPageRecordedInfo.imgUrl;
    if (camera) {
        takeCameraPicture(image);
    } else {
        // A library pick supersedes a camera picture still on its way.
        m_albumWritePending = false;
        // Bumping the count makes albumWriteAnswered ignore the answer of any camera write already
        // under way.
        ++m_albumWrites;
        m_mainPageRecordedInfo.imgUrl = info.value(ui::ImagePickerControllerReferenceURL).toUrl().toString();
        checkImageUseful();
    }
    // m_photoPicked makes checkInfoChanged count the record as changed, even if the URL ends up
    // the same.
    m_photoPicked = true;
    showPicture(image);
    checkInfoChanged();
}

void QZVHeartFeelingViewController::takeCameraPicture(const ui::Image &image)
{
    const ui::Image stored = limitedCameraPicture(image);
    // The URL stays empty until the album answers, and m_albumWritePending makes a save wait for
    // it.
    m_mainPageRecordedInfo.imgUrl = QLatin1String("");
    m_albumWritePending = true;
    const quint64 write = ++m_albumWrites;
    QPointer<QZVHeartFeelingViewController> guard(this);
    m_library.writeImageToSavedPhotosAlbum(
        stored.bitmap(), stored.orientation(),
        [guard, write](const QUrl &assetURL, const std::optional<AssetsLibraryError> &error) {
            if (error)
                qWarning("mood: the album did not take the photo: %s", qPrintable(error->description()));
            if (guard)
                guard->albumWriteAnswered(write, assetURL, !error);
        });
}

void QZVHeartFeelingViewController::albumWriteAnswered(quint64 write, const QUrl &assetURL, bool written)
{
    if (write != m_albumWrites)
        return;
    m_albumWritePending = false;
    if (written) {
        m_mainPageRecordedInfo.imgUrl = assetURL.toString();
    } else {
        // A failed write restores the URL and picture from before the pick.
        m_mainPageRecordedInfo.imgUrl = m_imgUrlBeforePick;
        if (m_imgUrlBeforePick.isEmpty())
            showAddImages();
        else
            showThumbnailOfAlbumAsset(m_imgUrlBeforePick);
    }
    // A save that was waiting for this write resumes now, whether the write succeeded or not.
    if (m_saveWaitsForAlbum) {
        m_saveWaitsForAlbum = false;
        progressHUDHideImmediately();
        saveFeelingInfo();
    }
}

void QZVHeartFeelingViewController::checkImageUseful()
{
    // The picked URL is captured so the rollback applies only while it is still the record's URL.
    // A later pick is then never undone.
    const QString picked = m_mainPageRecordedInfo.imgUrl;
    QPointer<QZVHeartFeelingViewController> guard(this);
    m_library.assetForURL(
        QUrl(picked),
        [guard, picked](const std::optional<Asset> &asset) {
            if (asset)
                return;
            // The rollback and alert run on the main queue. The library's failure callback below
            // only logs.
            MainQueue::async([guard, picked] {
                if (!guard || guard->m_mainPageRecordedInfo.imgUrl != picked)
                    return;
                guard->m_mainPageRecordedInfo.imgUrl = guard->m_imgUrlBeforePick;
                if (guard->m_imgUrlBeforePick.isEmpty())
                    guard->showAddImages();
                else
                    guard->showThumbnailOfAlbumAsset(guard->m_imgUrlBeforePick);
                showAlert("photo_stream_is_not_available,please_select_another_folder", LocalizedString("ok"));
            });
        },
        [](const AssetsLibraryError &error) {
            qWarning("mood: album lookup of the picked photo failed: %s", qPrintable(error.description()));
        });
}

void QZVHeartFeelingViewController::showThumbnailOfAlbumAsset(const QString &imgUrl)
{
    // The button is cleared while the album lookup runs.
    m_photoButton->setImage(ui::Image());
    m_photoButton->setImage(ui::Image(), ui::ControlStateHighlighted);
    QPointer<QZVHeartFeelingViewController> guard(this);
    m_library.assetForURL(
        QUrl(imgUrl),
        [guard, imgUrl](const std::optional<Asset> &asset) {
            const bool photo = asset && asset->type() == Asset::Type::Photo;
            const ui::Image thumbnail = photo ? asset->thumbnail() : ui::Image();
            if (!photo)
                qWarning("mood: \"%s\" is no photo of the album", qPrintable(imgUrl));
            // The button is changed only on the main queue and only while the controller lives. A
            // missing or non-photo asset shows the add image.
            MainQueue::async([guard, thumbnail] {
                if (!guard)
                    return;
                if (thumbnail.isNull())
                    guard->showAddImages();
                else
                    guard->showPicture(thumbnail);
            });
        },
        [guard, imgUrl](const AssetsLibraryError &error) {
            qWarning("mood: album lookup of \"%s\" failed: %s", qPrintable(imgUrl), qPrintable(error.description()));
            MainQueue::async([guard] {
                if (guard)
                    guard->showAddImages();
            });
        });
}

void QZVHeartFeelingViewController::showAddImages()
{
    m_photoButton->setImage(ui::Image::named(QStringLiteral("addButton_push")));
    m_photoButton->setImage(ui::Image::named(QStringLiteral("addButton")), ui::ControlStateHighlighted);
}

void QZVHeartFeelingViewController::showPicture(const ui::Image &image)
{
    const ui::Image fitted = fittedToButton(image);
    m_photoButton->setImage(fitted);
    m_photoButton->setImage(fitted, ui::ControlStateHighlighted);
}

void QZVHeartFeelingViewController::checkInfoChanged()
{
    if (!m_feelingInfo)
        return;
    const QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    // This only ever switches the title to ok. Once changed, the button saves for the rest of this
    // screen even if the edits are undone.
    if (record.feeling.isNull() || record.feeling != m_feeling || record.timeStart != m_selectedCellTimeInterval
        || record.timeDate != m_dayInterval || record.imgUrl != m_imageUrl || m_photoPicked)
        m_saveButton->setTitle(LocalizedString("ok"));
}

bool QZVHeartFeelingViewController::saveButtonReadsDelete() const
{
    // A new record never deletes, whatever the title.
    return m_feelingInfo && m_saveButton->title() == LocalizedString("delete");
}

void QZVHeartFeelingViewController::saveButtonTap()
{
    // The note is normalised and written into the record before the length check. That check may
    // truncate the text view and return false, and then nothing is stored on this tap.
    m_isReloadData = true;
    view()->endEditing(true);
    if (m_feeling.isEmpty())
        m_feeling = QString();
    else
        m_feeling.replace(asciiComma, fullWidthComma);
    m_mainPageRecordedInfo.feeling = m_feeling;
    backToSelectedDay();
    if (userInfoLimit())
        saveFeelingInfo();
}

bool QZVHeartFeelingViewController::userInfoLimit()
{
    if (m_textView->text().size() <= feelingLimit)
        return true;
    showAlert("number_of_characters_can't_beyond_30", LocalizedString("ok"));
    m_textView->setText(limitedFeeling(m_textView->text()));
    m_feeling = m_textView->text();
    return false;
}

void QZVHeartFeelingViewController::saveFeelingInfo()
{
    // With a camera write pending, the save is parked behind a progress HUD, and
    // albumWriteAnswered calls this again.
    if (m_albumWritePending) {
        m_saveWaitsForAlbum = true;
        progressHUDShowWithText(QString());
        return;
    }
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    const bool content = !record.feeling.isEmpty() || !record.imgUrl.isEmpty();
    // Deletion is chosen by the button's title alone and happens even when the record has no
    // content.
    if (saveButtonReadsDelete()) {
        const bool stored = RecordEditorSupport::deleteRecord(record);
        RecordEditorSupport::finishStoring(this, stored, LocalizedString("delete_completed"));
        return;
    }
    // A synced record is marked updated, so its change is synced again.
    if (m_feelingInfo && record.infoStatusFlag == QZVRecordStatusFlagSynced)
        record.infoStatusFlag = QZVRecordStatusFlagUpdated;
    // A record with neither a note nor a photo URL is not stored, and the notice is shown instead.
    if (!content) {
        setNoticeText(LocalizedString("no_content"));
        return;
    }
    const bool stored = m_feelingInfo ? center->recordedInfoModified(&record) : center->recordedInfoSave(&record);
    RecordEditorSupport::finishStoring(this, stored,
                                       LocalizedString(m_feelingInfo ? "modify_completed" : "save_completed"));
}

void QZVHeartFeelingViewController::backToSelectedDay()
{
    // Hands the record's day and the reload flag to RecordEditorSupport.
    RecordEditorSupport::handBack(m_mainPageRecordedInfo.timeDate, m_isReloadData);
}
