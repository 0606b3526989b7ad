/*
 * Drives the person centre's table. The controller builds the view, answers the table's section,
 * row, header and height questions, opens an editor for a tapped row, and takes each editor's
 * result back into the working-copy fields. viewDidLoad runs localDataInitialize, then the
 * navigation bar, then the table, so the copy is imported before the first reload reads it. Age,
 * height and weight each sit under a tappable header, and togglePickerRow opens at most one of
 * their picker rows at a time. Editor results write the member field and, if the matching label
 * still lives, its text; a null QPointer label is skipped.
 */
#include "QZVPersonCenterViewController.h"

#include "cells/QZVSignatureCell.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVNicknameEditController.h"
#include "profile/person/QZVSignatureEditController.h"
#include "shell/categories/Hex.h"
#include "shell/editors/RecordEditorSupport.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"
#include "sport/target/QZVSportTargetEditController.h"
#include "store/helpers/BOAssistor.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

// Colours handed to Hex::colorWithHex: the screen background, the header title, the header value,
// and the hairline under the age and height headers.
constexpr qint64 personCenterBackgroundColour = 0xF3F3F4;
constexpr qint64 headerTitleColour = 0x818181;
constexpr qint64 headerValueColour = 0xF47424;
constexpr qint64 hairlineColour = 0xD8D8D8;

// Header geometry: the hairline starts at 43 and is 0.5 high, so it stays inside the 44-high
// header. The value label starts at width − 114 and is 100 wide, so on a 375-wide view it spans
// 261 to 361.
constexpr double personCenterHeaderHeight = 44;
constexpr double headerTitleLeft = 15;
constexpr double headerLabelTop = 5;
constexpr double headerTitleWidth = 150;
constexpr double headerLabelHeight = 40;
constexpr double headerValueRightInset = 114;
constexpr double headerValueWidth = 100;
constexpr double headerTitleFontSize = 16;
constexpr double headerLineLeft = 15;
constexpr double headerLineTop = 43;
constexpr double headerLineHeight = 0.5;

// Row heights. The signature row adds the measured text height to signatureRowBase, and every
// picker row is pickerRowHeight.
constexpr double avatarRowHeight = 100;
constexpr double nickNameRowHeight = 44;
constexpr double sexRowHeight = 60;
constexpr double pickerRowHeight = 145;
constexpr double signatureRowBase = 83;
constexpr double favouriteRowHeight = 44;
constexpr double targetRowHeight = 125;
constexpr double addressRowHeight = 64;
constexpr double accountRowHeight = 100;

// Joins the sports' type numbers with commas, e.g. types 3, 7 and 12 give "3,7,12". Each entry is
// dereferenced, so the list must hold no null pointers.
QString typesText(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports)
{
    QStringList types;
    for (const auto &sport : sports)
        types << QString::number(sport->type());
    return types.join(QLatin1Char(','));
}

// Two null images count as the same, and a null a never matches a non-null b; otherwise
// isSameImage decides.
bool sameImage(const ui::Image &a, const ui::Image &b)
{
    return (a.isNull() && b.isNull()) || (!a.isNull() && a.isSameImage(b));
}

} // namespace

void QZVPersonCenterViewController::viewDidLoad()
{
    // The working copy is imported before the table is built, because tableViewLoad reloads the
    // table at once and the cells read the copy.
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(personCenterBackgroundColour));
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVPersonCenterViewController::localDataInitialize()
{
    // A fresh load starts with no photo change pending before importUserInfo runs.
    m_customAvatarIsChanged = false;
    importUserInfo();
}

void QZVPersonCenterViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("persion_config"));
    // The button calls saveInfoButtonTap on a tap; sizeToFit sizes it to its localized title
    // before it is wrapped in a bar item.
    m_saveButton = RecordEditorSupport::makeBarButton(
        LocalizedString("save"), [this] { saveInfoButtonTap(); }, this);
    m_saveButton->sizeToFit();
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_saveButton));
}

void QZVPersonCenterViewController::subviewsLoad()
{
    tableViewLoad();
}

void QZVPersonCenterViewController::tableViewLoad()
{
    // The table fills the view and grows with its height. Separators are off; the age and height
    // headers draw their own hairline instead.
    m_personCenterTableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_personCenterTableView->setBackgroundColor(Qt::transparent);
    m_personCenterTableView->setShowsVerticalScrollIndicator(false);
    m_personCenterTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_personCenterTableView->setAutoresizingMask(ui::FlexibleHeight);
    m_personCenterTableView->setDataSource(this);
    m_personCenterTableView->setTableDelegate(this);
    view()->addSubview(m_personCenterTableView);
    m_personCenterTableView->reloadData();
    // Opened for the sport target, the table scrolls by sportTargetContentOffset right after the
    // first reload, once there is content to scroll.
    if (m_isSportTargetClick)
        m_personCenterTableView->setContentOffset(QPointF(0, sportTargetContentOffset));
}

void QZVPersonCenterViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Only a change in the login state since the copy was taken resets anything; coming back from
    // an editor under the same state keeps the edits.
    if (m_isUserAccountEnable == QZVUserInfo::sharedUserInfo()->isUserAccountEnable())
        return;
    // A login or logout elsewhere: the copy starts again, and a photo taken for the other
    // account is dropped so that it never reaches this one.
    importUserInfo();
    m_customImage = ui::Image();
    m_customAvatarIsChanged = false;
    // The table may not exist yet, in which case the QPointer is null and the reload is skipped.
    if (m_personCenterTableView)
        m_personCenterTableView->reloadData();
}

void QZVPersonCenterViewController::popBackEventWillHappen()
{
    // Editing ends first, so an open keyboard closes before the check and any alert.
    view()->endEditing(true);
    // With unsaved changes the pop is held back and an alert asks. Its answer reaches
    // alertViewClickedButtonAtIndex, which tells it apart by m_unsavedChangesQuestion. Without
    // changes the base class pops at once.
    if (userInfoChangedCheck()) {
        m_unsavedChangesQuestion = showAlert("userinfo_modify_save", "test_cancel", "ok", true);
        return;
    }
    BaseViewController::popBackEventWillHappen();
}

// Table -------------------------------------------------------------------------------

qint64 QZVPersonCenterViewController::numberOfSectionsInTableView(ui::TableView *)
{
    return SectionCount;
}

qint64 QZVPersonCenterViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64 section)
{
    // A measure section has 0 rows while its picker is closed and 1 while it is open; every
    // section past WeightSection gets MoreRowCount (5).
    switch (section) {
    case BasicSection:
        return BasicRowCount;
    case AgeSection:
        return m_numberOfAgeRow;
    case HeightSection:
        return m_numberOfHeightRow;
    case WeightSection:
        return m_numberOfWeightRow;
    default:
        return MoreRowCount;
    }
}

double QZVPersonCenterViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64 section)
{
    // The basic and More sections have no header; each measure section gets a 44-high one.
    return section == BasicSection || section == MoreSection ? 0 : personCenterHeaderHeight;
}

ui::View *QZVPersonCenterViewController::tableViewViewForHeaderInSection(ui::TableView *, qint64 section)
{
    // A new header is built on each call, and sectionHeader repoints the matching label member at
    // it.
    return section == BasicSection || section == MoreSection ? nullptr : sectionHeader(section);
}

// The figures with their units: in English a space between the two, in Chinese none.
QString QZVPersonCenterViewController::ageText() const
{
    // m_age drives both the figure and the count-dependent form of the unit.
    return QStringLiteral("%1%2%3").arg(m_age).arg(LocalizedString("join_word_figure"),
                                                     LocalizedCountString("unit_age", m_age));
}

QString QZVPersonCenterViewController::heightText() const
{
    return QStringLiteral("%1%2%3").arg(m_height).arg(LocalizedString("join_word_figure"), LocalizedString("cm"));
}

QString QZVPersonCenterViewController::weightText() const
{
    // The weight is the whole kilograms, a point, then the single tenths digit: 62 and 5 give
    // "62.5", followed by the join word and the unit.
    return QStringLiteral("%1.%2%3%4")
        .arg(m_weight)
        .arg(m_weightNew)
        .arg(LocalizedString("join_word_figure"), LocalizedString("kg"));
}

ui::View *QZVPersonCenterViewController::sectionHeader(qint64 section)
{
    const double width = view()->bounds().width();
    // The header is a button, so a tap anywhere on it toggles that section's picker.
    auto *header = new ui::Button(QRectF(0, 0, width, personCenterHeaderHeight));
    header->setBackgroundColor(Qt::white);

    auto *title = new ui::Label(QRectF(headerTitleLeft, headerLabelTop, headerTitleWidth, headerLabelHeight));
    title->setBackgroundColor(Qt::transparent);
    title->setFont(ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), headerTitleFontSize));
    title->setTextColor(Hex::colorWithHex(headerTitleColour));
    header->addSubview(title);

    auto *value = new ui::Label(QRectF(width - headerValueRightInset, headerLabelTop, headerValueWidth, headerLabelHeight));
    value->setBackgroundColor(Qt::transparent);
    value->setTextAlignment(ui::TextAlignment::Right);
    value->setTextColor(Hex::colorWithHex(headerValueColour));
    header->addSubview(value);

    // Only the three measure sections reach here, so the else branch serves WeightSection. Each
    // branch keeps its value label so that picker changes can update the text in place.
    if (section == AgeSection) {
        title->setText(LocalizedString("age"));
        value->setText(ageText());
        m_ageLabel = value;
        header->addTarget(ui::TouchUpInside, [this] { changeAge(); }, this);
    } else if (section == HeightSection) {
        title->setText(LocalizedString("height"));
        value->setText(heightText());
        m_heightLabel = value;
        header->addTarget(ui::TouchUpInside, [this] { changeHeight(); }, this);
    } else {
        title->setText(LocalizedString("weight"));
        value->setText(weightText());
        m_weightLabel = value;
        header->addTarget(ui::TouchUpInside, [this] { changeWeight(); }, this);
    }
    // The weight header, the last before the More section, gets no hairline.
    if (section != WeightSection) {
        auto *line = new ui::View(QRectF(headerLineLeft, headerLineTop, width - headerLineLeft, headerLineHeight));
        line->setBackgroundColor(Hex::colorWithHex(hairlineColour));
        header->addSubview(line);
    }
    return header;
}

void QZVPersonCenterViewController::changeAge()
{
    togglePickerRow(m_numberOfAgeRow);
}

void QZVPersonCenterViewController::changeHeight()
{
    togglePickerRow(m_numberOfHeightRow);
}

void QZVPersonCenterViewController::changeWeight()
{
    togglePickerRow(m_numberOfWeightRow);
}

// opened refers to one of the three row-count members. Tapping an open section closes it; tapping
// a closed one first closes all three, then opens it. Example: age open, tap height, giving age 0,
// height 1, weight 0.
void QZVPersonCenterViewController::togglePickerRow(qint64 &opened)
{
    if (opened == 1) {
        opened = 0;
    } else {
        m_numberOfAgeRow = 0;
        m_numberOfHeightRow = 0;
        m_numberOfWeightRow = 0;
        opened = 1;
    }
    reloadAnimation();
}

void QZVPersonCenterViewController::reloadAnimation()
{
    // All three sections are reloaded together, so the closed and opened rows fade at once and
    // their headers, with the label members, are rebuilt.
    m_personCenterTableView->reloadSections({AgeSection, HeightSection, WeightSection}, ui::TableViewRowAnimation::Fade);
}

double QZVPersonCenterViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    // The row is clamped to 0..2, so an out-of-range row takes the nearest basic row's height
    // instead of reading past the array.
    if (indexPath.section == BasicSection) {
        static constexpr double heights[BasicRowCount] = {avatarRowHeight, nickNameRowHeight, sexRowHeight};
        return heights[qBound<qint64>(0, indexPath.row, BasicRowCount - 1)];
    }
    // Any row of the age, height or weight section is a picker row.
    if (indexPath.section != MoreSection)
        return pickerRowHeight;
    switch (indexPath.row) {
    case SignatureRow:
        // The signature row grows with its text: 83 plus the height of m_personalSign wrapped at
        // the cell's text width.
        return signatureRowBase + signatureTextHeight();
    case FavouriteSportRow:
        return favouriteRowHeight;
    case SportTargetRow:
        return targetRowHeight;
    case AddressRow:
        return addressRowHeight;
    default:
        // AccountRow and any later row take the account height.
        return accountRowHeight;
    }
}

QSizeF QZVPersonCenterViewController::signatureTextSize() const
{
    // The text is measured with the signature cell's font size and width and word wrapping; both
    // the row height and the line limit use this size.
    return BOAssistor::string(m_personalSign, ui::Font::systemFont(QZVSignatureCell::signatureFontSize),
                              QZVSignatureCell::signatureTextWidth, Size::LineBreakMode::ByWordWrapping);
}

double QZVPersonCenterViewController::signatureTextHeight()
{
    // The height query also refreshes the live label's line limit, which keeps the visible label
    // in step with the row height.
    signatureLineLimit();
    return signatureTextSize().height();
}

// The whole number of signature widths the text measures: 0 (no limit) below one width.
void QZVPersonCenterViewController::signatureLineLimit()
{
    if (m_signatureLabel)
        m_signatureLabel->setNumberOfLines(int(signatureTextSize().width() / QZVSignatureCell::signatureTextWidth));
}

void QZVPersonCenterViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    // Each editor gets the current working-copy value with this controller as its delegate, and
    // the result comes back through the matching method below. The sex, target, account and picker
    // rows open nothing here; their own buttons and wheels handle input.
    if (indexPath.section == BasicSection && indexPath.row == AvatarRow) {
        auto *chooser = new QZVAvatarChooseController;
        chooser->setDelegate(this);
        // A missing avatar ID goes out as an invalid QVariant, which avatarInfoModified reads back
        // as no ID.
        chooser->setSelectAvatarID(m_avatarID ? QVariant(*m_avatarID) : QVariant());
        chooser->setCustomAvatarImage(m_customImage);
        chooser->setCustomAvatarIsChanged(m_customAvatarIsChanged);
        pushEditor(chooser);
    } else if (indexPath.section == BasicSection && indexPath.row == NickNameRow) {
        auto *editor = new QZVNicknameEditController;
        editor->setDelegate(this);
        editor->setOriginalNickname(m_nickName);
        pushEditor(editor);
    } else if (indexPath.section == MoreSection && indexPath.row == SignatureRow) {
        auto *editor = new QZVSignatureEditController;
        editor->setDelegate(this);
        // The live label's text is preferred; the stored signature serves once the label is gone.
        editor->setOriginalSignature(m_signatureLabel ? m_signatureLabel->text() : m_personalSign);
        pushEditor(editor);
    } else if (indexPath.section == MoreSection && indexPath.row == FavouriteSportRow) {
        auto *chooser = new QZVSportChooseViewController;
        chooser->setDelegate(this);
        QVariantList selected;
        // The chooser gets copies of the sport values, not the shared pointers.
        for (const auto &sport : std::as_const(m_favouriteSports))
            selected << QVariant::fromValue(*sport);
        chooser->setCurrentSelectedSports(selected);
        chooser->setIsToChooseFavoriteSport(true);
        pushEditor(chooser);
    } else if (indexPath.section == MoreSection && indexPath.row == AddressRow) {
        auto *editor = new QZVConsigneeInfoController;
        editor->setDelegate(this);
        editor->setConsigneeLocation(m_consigneeLocation);
        editor->setConsigneeName(m_consigneeName);
        editor->setConsigneePhoneNumber(m_consigneePhone);
        pushEditor(editor);
    }
}

void QZVPersonCenterViewController::pushEditor(ui::ViewController *editor)
{
    // Without a navigation controller nothing would own the editor, so it is deleted here.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(editor, true);
    else
        delete editor;
}

// Controls ----------------------------------------------------------------------------

void QZVPersonCenterViewController::boyButtonClick(ui::Button *button)
{
    // The sex is set before the looks change; changeSexButtonClick leaves only the tapped button
    // of the pair selected.
    m_isFemale = false;
    changeSexButtonClick(button);
}

void QZVPersonCenterViewController::girlButtonClick(ui::Button *button)
{
    m_isFemale = true;
    changeSexButtonClick(button);
}

void QZVPersonCenterViewController::changeSexButtonClick(ui::Button *button)
{
    // The previous button may have gone with its cell, in which case the QPointer reads null and
    // is skipped.
    if (m_currentSexSlectedButton)
        m_currentSexSlectedButton->setSelected(false);
    button->setSelected(true);
    m_currentSexSlectedButton = button;
}

void QZVPersonCenterViewController::changeTarget(ui::Button *button)
{
    if (m_currentTagetSlectedButton)
        m_currentTagetSlectedButton->setSelected(false);
    button->setSelected(true);
    m_currentTagetSlectedButton = button;
    // The custom button opens the target editor with the current custom target, or none when that
    // is 0. The result arrives in sportTargetEditComplete, and the custom button stays selected
    // meanwhile.
    if (button->tag() == customTargetTag) {
        auto *editor = new QZVSportTargetEditController;
        editor->setDelegate(this);
        editor->setOriginalSportTarget(m_customSportTarget ? std::optional<qint64>(m_customSportTarget) : std::nullopt);
        pushEditor(editor);
        return;
    }
    // A preset button's tag is its step count, so the 10000 button writes 10000 to the label and
    // to m_sportTarget. The label changes only if the target cell is found by its tag; the member
    // changes either way.
    if (ui::View *cell = m_personCenterTableView->viewWithTag(targetCellTag))
        if (auto *targetCell = qobject_cast<QZVSportTagetCell *>(cell))
            targetCell->userSportTagetLabel()->setText(QString::number(button->tag()));
    m_sportTarget = button->tag();
}

// Results of the editors --------------------------------------------------------------

void QZVPersonCenterViewController::avatarInfoModified(const QVariant &avatarID, const ui::Image &avatarImage,
                                                       bool customAvatarIsChanged)
{
    // An ID counts only when the variant is valid and not null. It is compared as text with the
    // stored profile's ID, where an invalid stored ID reads as an empty string.
    const bool hasID = avatarID.isValid() && !avatarID.isNull();
    m_avatarID = hasID ? std::optional<qint64>(avatarID.toLongLong()) : std::nullopt;
    const QVariant stored = QZVUserInfo::sharedUserInfo()->avatarID();
    const bool idChanged = (hasID ? avatarID.toString() : QString()) != (stored.isValid() ? stored.toString() : QString());
    const bool photoIsNew = !avatarImage.isNull() && !sameImage(avatarImage, m_customImage);
    // A different ID from the stored one marks the avatar modified and takes the photo only if the
    // photo is new. The custom ID with a different image, even a null one, takes it and marks
    // modified. A new photo alone is kept without the mark. Otherwise the mark holds only for a
    // changed photo with the custom ID chosen. Example: stored 3, chosen 3, no photo, 3 not custom
    // gives false.
    if (idChanged) {
        if (photoIsNew) {
            m_customAvatarIsChanged = customAvatarIsChanged;
            m_customImage = avatarImage;
        }
        m_didAvatarInfoModify = true;
    } else if (m_avatarID == QZVAvatarIDCustom && !sameImage(avatarImage, m_customImage)) {
        m_customAvatarIsChanged = customAvatarIsChanged;
        m_customImage = avatarImage;
        m_didAvatarInfoModify = true;
    } else if (photoIsNew) {
        m_customAvatarIsChanged = customAvatarIsChanged;
        m_customImage = avatarImage;
    } else {
        m_didAvatarInfoModify = m_customAvatarIsChanged && m_avatarID == QZVAvatarIDCustom;
    }
    // Only the avatar row is redrawn; building it calls showAvatarPicture with the new ID and
    // photo.
    m_personCenterTableView->reloadRowsAtIndexPaths({ui::IndexPath{BasicSection, AvatarRow}},
                                                    ui::TableViewRowAnimation::None);
}

void QZVPersonCenterViewController::nicknameEditComplete(const QString &nickname)
{
    // The member changes even when the label is gone, and basicCell repoints the label at the next
    // build.
    m_nickName = nickname;
    if (m_nickNameLabel)
        m_nickNameLabel->setText(nickname);
    qDebug("nicknameEditComplete:%s", qPrintable(nickname));
}

void QZVPersonCenterViewController::signatureEditComplete(const QString &signature)
{
    m_personalSign = signature;
    if (m_signatureLabel)
        m_signatureLabel->setText(signature);
    // A full reload is needed because the signature row's height depends on the text.
    m_personCenterTableView->reloadData();
    qDebug("signatureEditComplete:%s", qPrintable(signature));
}

void QZVPersonCenterViewController::sportTargetEditComplete(qint64 sportTarget)
{
    m_sportTarget = sportTarget;
    // The value becomes both the active target and the custom one, so reopening the editor starts
    // from it.
    m_customSportTarget = sportTarget;
    if (m_targetLabel)
        m_targetLabel->setText(QString::number(sportTarget));
    qDebug("sportTargetEditComplete:%lld", static_cast<long long>(sportTarget));
}

void QZVPersonCenterViewController::consigneeInfoModified(const QString &consigneeName,
                                                          const QString &consigneePhoneNumber,
                                                          const QString &consigneeLocation)
{
    // Every result from the consignee editor marks the address modified, even with unchanged
    // values.
    m_didConsigneeInfoModify = true;
    m_consigneeName = consigneeName;
    m_consigneePhone = consigneePhoneNumber;
    m_consigneeLocation = consigneeLocation;
}

void QZVPersonCenterViewController::sportChooseViewControllerSportDidChoose(
    const QList<std::shared_ptr<QZVSportTypeInfo>> &sports)
{
    m_favouriteSports = sports;
    // The icons refresh only in a favourite cell found by its tag. m_favouriteSportString, which a
    // newly built cell reads, is replaced only for a non-empty choice.
    if (ui::View *cell = m_personCenterTableView->viewWithTag(favouriteSportCellTag))
        if (auto *favouriteCell = qobject_cast<QZVFavouriteSportCell *>(cell))
            favouriteCell->fillSportIcons(typesText(sports));
    if (!m_favouriteSports.isEmpty())
        m_favouriteSportString = typesText(m_favouriteSports);
}
