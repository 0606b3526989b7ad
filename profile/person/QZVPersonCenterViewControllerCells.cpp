// The person centre's cells and wheels: each row taken from the table's reuse queue or made
// from the cell collection, the avatar picture, the target buttons, the login button's look
// and the three pickers.

#include "QZVPersonCenterViewController.h"

#include "cells/QZVAccountCell.h"
#include "cells/QZVAddressCell.h"
#include "cells/QZVAvatarCell.h"
#include "cells/QZVAvatarCellNib.h"
#include "cells/QZVNickNameCell.h"
#include "cells/QZVSexCell.h"
#include "cells/QZVSignatureCell.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/avatar/QZVTakePhotoAndEditController.h"
#include "shell/categories/Hex.h"
#include "shell/categories/WebCacheAssistor.h"
#include "shell/views/AvatarRules.h"
#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

namespace {

// Colours and sizes for the picker rows and the login button; the picker row height equals the one
// the table reports.
constexpr qint64 pickerBackgroundColour = 0xEFEEF0;
constexpr qint64 logoutTitleColour = 0xFF0000;
constexpr double personCenterCellsPickerRowHeight = 145;
constexpr double wheelWidth = 80;
constexpr double unitFontSize = 20;
constexpr double pointFontSize = 18;
// The year and cm labels' offsets from the picker centre, and the kg label's gap from the right
// edge.
constexpr double yearUnitOffset = 80;
constexpr double heightUnitOffset = 75;
constexpr double kgRightInset = 40;
// Cap insets for the stretched login images, so that 6 at the top and bottom and 4 at the sides
// are not stretched.
constexpr double buttonCapVertical = 6;
constexpr double buttonCapHorizontal = 4;
// The first three target buttons' step counts, each also used as its button's tag.
constexpr qint64 presetTargets[] = {7000, 10000, 15000};

// A wheel's row for a value; a value outside the wheel starts it at the nearest end.
qint64 rowWithin(qint64 row, qint64 count)
{
    // For example, height 40 gives row 40 − 55 = −15, clamped to 0, and with count 181 a row of
    // 200 clamps to 180.
    return qBound<qint64>(0, row, count - 1);
}

// Adds a transparent, sized-to-fit label on the picker; the caller places it by its centre.
ui::Label *unitLabel(ui::View *picker, const QString &text, const QFont &font)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setText(text);
    label->sizeToFit();
    picker->addSubview(label);
    return label;
}

} // namespace

ui::TableViewCell *QZVPersonCenterViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                const ui::IndexPath &indexPath)
{
    // Every row of the three measure sections is a picker cell.
    if (indexPath.section == BasicSection)
        return basicCell(tableView, indexPath.row);
    if (indexPath.section == MoreSection)
        return moreCell(tableView, indexPath.row);
    return pickerCell(tableView, indexPath.section);
}

ui::TableViewCell *QZVPersonCenterViewController::basicCell(ui::TableView *tableView, qint64 row)
{
    if (row == AvatarRow) {
        // Reused if the table has one, else taken from the cell collection. The picture is
        // refreshed either way, since the ID or photo may have changed.
        auto *cell = static_cast<QZVAvatarCell *>(tableView->dequeueReusableCellWithIdentifier(QZVAvatarCell::reuseIdentifier));
        if (!cell)
            cell = static_cast<QZVAvatarCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::AvatarCell));
        showAvatarPicture(cell->avatarImageView());
        return cell;
    }
    if (row == NickNameRow) {
        auto *cell = static_cast<QZVNickNameCell *>(tableView->dequeueReusableCellWithIdentifier(QZVNickNameCell::reuseIdentifier));
        // Only a newly made cell gets the nickname text; the label member is repointed on every
        // call so later edits reach the shown label.
        if (!cell) {
            cell = static_cast<QZVNickNameCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::NickNameCell));
            cell->userNameLabel()->setText(m_nickName);
        }
        m_nickNameLabel = cell->userNameLabel();
        return cell;
    }
    auto *cell = static_cast<QZVSexCell *>(tableView->dequeueReusableCellWithIdentifier(QZVSexCell::reuseIdentifier));
    // Handlers and the initial selection are set once, when the cell is made; a reused cell keeps
    // both.
    if (!cell) {
        cell = static_cast<QZVSexCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::SexCell));
        ui::Button *boy = cell->boyButton();
        ui::Button *girl = cell->girlButton();
        boy->addTarget(ui::TouchUpInside, [this, boy] { boyButtonClick(boy); }, this);
        girl->addTarget(ui::TouchUpInside, [this, girl] { girlButtonClick(girl); }, this);
        m_currentSexSlectedButton = m_isFemale ? girl : boy;
        m_currentSexSlectedButton->setSelected(true);
    }
    return cell;
}

ui::TableViewCell *QZVPersonCenterViewController::moreCell(ui::TableView *tableView, qint64 row)
{
    switch (row) {
    case SignatureRow: {
        auto *cell = static_cast<QZVSignatureCell *>(tableView->dequeueReusableCellWithIdentifier(QZVSignatureCell::reuseIdentifier));
        if (!cell)
            cell = static_cast<QZVSignatureCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::SignatureCell));
        // The signature cell is refreshed on every call: its label is repointed, its line limit
        // recomputed and its text set, so a reload after an edit shows the new text.
        m_signatureLabel = cell->userSignatureLabel();
        signatureLineLimit();
        m_signatureLabel->setText(m_personalSign);
        return cell;
    }
    case FavouriteSportRow: {
        auto *cell = static_cast<QZVFavouriteSportCell *>(
            tableView->dequeueReusableCellWithIdentifier(QZVFavouriteSportCell::reuseIdentifier));
        if (!cell) {
            // A new favourite cell is tagged for the sport chooser's result to find. It shows
            // icons unless the stored string is null.
            cell = static_cast<QZVFavouriteSportCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::FavouriteSportCell));
            cell->setTag(favouriteSportCellTag);
            if (!m_favouriteSportString.isNull())
                cell->fillSportIcons(m_favouriteSportString);
        }
        return cell;
    }
    case SportTargetRow: {
        ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QZVSportTagetCell::reuseIdentifier);
        // Wiring happens once, so a reused target cell keeps its buttons, tags and selection.
        if (!cell) {
            cell = QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::SportTagetCell);
            fillTargetCell(cell);
        }
        return cell;
    }
    case AddressRow: {
        ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QZVAddressCell::reuseIdentifier);
        // The address cell is used as it is, with nothing filled in.
        return cell ? cell : QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::AddressCell);
    }
    default: {
        auto *cell = static_cast<QZVAccountCell *>(tableView->dequeueReusableCellWithIdentifier(QZVAccountCell::reuseIdentifier));
        if (!cell) {
            cell = static_cast<QZVAccountCell *>(QZVAvatarCellNib::objectAtIndex(QZVAvatarCellNib::AccountCell));
            // The handler is wired once, but the look is set on every call so it follows the login
            // state.
            ui::Button *button = cell->loginButton();
            button->addTarget(ui::TouchUpInside, [this, button] { loginButtonClick(button); }, this);
        }
        setLoginButtonLook(cell->loginButton());
        return cell;
    }
    }
}

void QZVPersonCenterViewController::fillTargetCell(ui::TableViewCell *row)
{
    // Only the SportTagetCell slot reaches here, which makes the cast hold.
    auto *cell = static_cast<QZVSportTagetCell *>(row);
    m_targetLabel = cell->userSportTagetLabel();
    cell->setTag(targetCellTag);
    // The presets carry their step counts as tags and the custom button carries customTargetTag,
    // which changeTarget tests.
    const QList<std::pair<ui::Button *, qint64>> buttons{{cell->primaryButton(), presetTargets[0]},
                                                         {cell->middleButton(), presetTargets[1]},
                                                         {cell->highButton(), presetTargets[2]},
                                                         {cell->customButton(), customTargetTag}};
    for (const auto &[button, tag] : buttons) {
        button->setTag(tag);
        ui::Button *tapped = button;
        button->addTarget(ui::TouchUpInside, [this, tapped] { changeTarget(tapped); }, this);
    }
    // A target of 0 shows the middle preset selected while m_sportTarget stays 0. Otherwise the
    // custom button is taken first and then replaced by a preset with the same count: 15000
    // selects the high button, 12000 keeps the custom one.
    if (m_sportTarget == 0) {
        m_currentTagetSlectedButton = cell->middleButton();
    } else {
        m_targetLabel->setText(QString::number(m_sportTarget));
        m_customSportTarget = m_sportTarget;
        m_currentTagetSlectedButton = cell->customButton();
        for (const auto &[button, tag] : buttons)
            if (tag == m_sportTarget)
                m_currentTagetSlectedButton = button;
    }
    m_currentTagetSlectedButton->setSelected(true);
}

void QZVPersonCenterViewController::setLoginButtonLook(ui::Button *button) const
{
    // Both looks stretch named images with the same caps and differ only in title, title colours
    // and image names.
    const ui::EdgeInsets caps{buttonCapVertical, buttonCapHorizontal, buttonCapVertical, buttonCapHorizontal};
    const auto stretched = [&caps](const char *name) {
        return ui::Image::named(QLatin1String(name)).resizableImage(caps, ui::ImageResizingMode::Stretch);
    };
    if (m_isUserAccountEnable) {
        button->setTitle(LocalizedString("log_out"), ui::ControlStateNormal);
        button->setTitleColor(Hex::colorWithHex(logoutTitleColour), ui::ControlStateNormal);
        button->setTitleColor(Qt::white, ui::ControlStateHighlighted);
        button->setBackgroundImage(stretched("button_out"), ui::ControlStateNormal);
        button->setBackgroundImage(stretched("button_out_push"), ui::ControlStateHighlighted);
    } else {
        button->setTitle(LocalizedString("login"), ui::ControlStateNormal);
        button->setTitleColor(Qt::white, ui::ControlStateNormal);
        button->setTitleColor(Qt::white, ui::ControlStateHighlighted);
        button->setBackgroundImage(stretched("button_login"), ui::ControlStateNormal);
        button->setBackgroundImage(stretched("button_login_push"), ui::ControlStateHighlighted);
    }
}

void QZVPersonCenterViewController::showAvatarPicture(ui::ImageView *view)
{
    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // Each call takes a new number, which the load's callback checks so that only the latest
    // picture may set the photo.
    const quint64 showing = ++m_avatarShowCount;
    // A reused cell's image view may still be loading an earlier picture, so that load is
    // cancelled first.
    WebCacheAssistor::cancelCurrentImageLoad(view);
    const QVariant avatarID = m_avatarID ? QVariant(*m_avatarID) : QVariant();
    // The source is chosen from the chosen ID, the saved photo path, the third-party avatar
    // address, the login state and the photo in hand.
    const AvatarRules::AvatarChoice choice =
        AvatarRules::personCentreAvatar(avatarID, profile->avatarPath().toString(), profile->QQOrWeiboAvatarUrl().toString(),
                                        profile->isUserAccountEnable(), m_customImage);
    // A saved photo is read from the profile and also kept as the photo in hand.
    if (choice.source == AvatarRules::AvatarChoice::Source::SavedPhoto) {
        m_customImage = ui::Image(QZVUserInfo::sharedUserInfo()->readAvatarImage());
        view->setImage(m_customImage);
        return;
    }
    // Every source except an address with the custom ID is shown directly. Only that case goes
    // through the load below, so the downloaded image can become the photo in hand.
    if (choice.source != AvatarRules::AvatarChoice::Source::Address || m_avatarID != QZVAvatarIDCustom) {
        AvatarRules::show(choice, view);
        return;
    }
    // The QPointer lets the callback find out whether this controller still exists when the load
    // ends.
    QPointer<QZVPersonCenterViewController> self(this);
    WebCacheAssistor::setImageWithURLString(
        view, choice.address, ui::Image::named(choice.placeholderName),
        [self, showing](const ui::Image &image, const QString &, qint64, const QUrl &) {
            // A load that ends after the screen went, after a newer picture was shown or
            // after a photo came in hand changes nothing.
            if (!self || self->m_avatarShowCount != showing || !self->m_customImage.isNull())
                return;
            // A loaded image is scaled to fit finishedMaxWidth before it is kept; a null result
            // leaves no photo.
            self->m_customImage = image.isNull() ? ui::Image()
                                                 : QZVTakePhotoAndEditController::imageFittedWithin(
                                                       image, QZVTakePhotoAndEditController::finishedMaxWidth);
        });
}

ui::TableViewCell *QZVPersonCenterViewController::pickerCell(ui::TableView *tableView, qint64 section)
{
    // Each measure section has its own identifier ("cell1" to "cell3"), so a reused cell carries
    // the right picker. It is returned without its wheel rows being reselected.
    const QString identifier = QStringLiteral("cell%1").arg(section);
    if (ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    auto *cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = view()->bounds().width();
    // The picker sits in a clipping container one row high, so it never draws past its row.
    auto *container = new ui::View(QRectF(0, 0, width, personCenterCellsPickerRowHeight));
    container->setClipsToBounds(true);
    cell->contentView()->addSubview(container);
    auto *picker = new ui::PickerView(container->bounds());
    picker->setBackgroundColor(Hex::colorWithHex(pickerBackgroundColour));
    // AgeSection gives agePickerTag and WeightSection gives weightPickerTag, and the data source
    // methods switch on this tag.
    picker->setTag(agePickerTag + section - AgeSection);
    picker->setDelegate(this);
    picker->setDataSource(this);
    container->addSubview(picker);

    const QPointF centre = picker->bounds().center();
    if (section == AgeSection) {
        ui::Label *unit =
            unitLabel(picker, LocalizedString("persional_info_weight_nian"), ui::Font::systemFont(unitFontSize));
        unit->setCenter(centre + QPointF(yearUnitOffset, 0));
        // With currentYear() − 1930 = 94 and age 30, the wheel starts at row 64, which shows 1930
        // + 64.
        picker->selectRow(rowWithin(currentYear() - firstBirthYear - m_age, birthYearCount), 0, true);
    } else if (section == HeightSection) {
        ui::Label *unit = unitLabel(picker, LocalizedString("cm"), ui::Font::systemFont(unitFontSize));
        unit->setCenter(centre + QPointF(heightUnitOffset, 0));
        // Height 170 starts at row 170 − 55 = 115.
        picker->selectRow(rowWithin(m_height - lowestHeight, heightCount), 0, true);
    } else {
        // A bold point label sits at the centre, between the two weight wheels.
        unitLabel(picker, QStringLiteral(" ."), ui::Font::boldSystemFont(pointFontSize))->setCenter(centre);
        ui::Label *kg = unitLabel(picker, LocalizedString("kg"), ui::Font::systemFont(unitFontSize));
        kg->setCenter(centre);
        // The kg label is centred for its vertical place, then moved so its right edge sits
        // kgRightInset from the picker's right edge.
        kg->setFrame(QRectF(QPointF(picker->bounds().width() - kgRightInset - kg->frame().width(), kg->frame().top()),
                            kg->frame().size()));
        picker->selectRow(rowWithin(m_weight - lowestWeight, weightCount), 0, true);
        // The tenths wheel has 10 rows, so 62.5 starts at rows 37 and 5.
        picker->selectRow(rowWithin(m_weightNew, 10), 1, true);
    }
    return cell;
}

qint64 QZVPersonCenterViewController::numberOfComponentsInPickerView(ui::PickerView *picker)
{
    // Only the weight picker has two components: whole kilograms and tenths.
    return picker->tag() == weightPickerTag ? 2 : 1;
}

qint64 QZVPersonCenterViewController::pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component)
{
    // Any tag other than age or height counts as the weight picker.
    switch (picker->tag()) {
    case agePickerTag:
        return birthYearCount;
    case heightPickerTag:
        return heightCount;
    default:
        return component == 0 ? weightCount : 10;
    }
}

QString QZVPersonCenterViewController::pickerViewTitleForRow(ui::PickerView *picker, qint64 row, qint64 component)
{
    switch (picker->tag()) {
    case agePickerTag:
        // Titles are the shown values: age row 64 reads 1994, height row 0 reads 55, and the
        // tenths component shows the row digit itself.
        return QString::number(firstBirthYear + row);
    case heightPickerTag:
        return QString::number(lowestHeight + row);
    default:
        return QString::number(component == 0 ? lowestWeight + row : row);
    }
}

double QZVPersonCenterViewController::pickerViewWidthForComponent(ui::PickerView *, qint64)
{
    // Every component is 80 wide.
    return wheelWidth;
}

void QZVPersonCenterViewController::pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component)
{
    if (picker->tag() == agePickerTag) {
        // This is the inverse of the row pickerCell chose: the year becomes an age again, and the
        // header label, if still alive, shows it at once.
        m_age = currentYear() - firstBirthYear - row;
        if (m_ageLabel)
            m_ageLabel->setText(ageText());
    } else if (picker->tag() == heightPickerTag) {
        m_height = lowestHeight + row;
        if (m_heightLabel)
            m_heightLabel->setText(heightText());
    } else {
        // Component 0 sets the whole kilograms and component 1 the tenths digit; the header shows
        // both after each change.
        if (component == 0)
            m_weight = lowestWeight + row;
        else
            m_weightNew = row;
        if (m_weightLabel)
            m_weightLabel->setText(weightText());
    }
}

