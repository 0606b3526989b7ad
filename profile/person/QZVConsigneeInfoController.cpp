/*
 * Runs the delivery address editor. It loads the region list into provinces and per-name city and
 * county lists, reads the stored location back into wheel indexes, and builds one row per field
 * plus a three-wheel picker in a bottom popup. On leaving, it decides whether to report to the
 * delegate. The wheel indexes, the current city and county lists and m_locationMain are shared
 * state: the picker callbacks change them, and regionText and builtLocation read them. viewDidLoad
 * must load data before views, since the fields take their first texts and the picker its first
 * rows from the parsed location.
 */
#include "QZVConsigneeInfoController.h"

#include "PersonEditBar.h"
#include "QZVConsigneeInfoControllerDelegate.h"
#include "QZVRegionalism.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/controls/BOBottomPopupView.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 consigneeInfoBackgroundColour = 0xF4F3F3;
constexpr double consigneeInfoPanelTop = 18;
constexpr double panelBottomMargin = 18;
constexpr double consigneeInfoRowHeight = 45;
constexpr double fieldInset = 16;
constexpr double fieldHeight = 30;
constexpr double fontSize = 16;
constexpr qint64 consigneeInfoTextColour = 0x282828;
constexpr double consigneeInfoSeparatorHeight = 0.5;
constexpr qint64 consigneeInfoSeparatorColour = 0xEBEAEA;
constexpr double pickerHeight = 216;
constexpr qint64 pickerColour = 0xEFEEF0;
constexpr qint64 componentCount = 3;

// Joins and splits the four parts of a location; builtLocation keeps it out of the address line.
const QString locationSeparator = QStringLiteral(":");
// What stands for a ":" typed in the address line, which the location format cannot carry.
const QString fullWidthColon = QStringLiteral("：");

// One placeholder per row, in Row order; it is indexed by row, so it needs RowCount entries.
const char *const placeholderKeys[] = {"persional_info_address_name", "phone_number", "persional_info_address_select",
                                       "persional_info_address_address"};

// A missing starting value differs from every text.
bool differs(const QString &start, const QString &now)
{
    // A null start with an empty field counts as a change here, whereas plain != would call them
    // equal, since a null QString equals an empty one.
    return start.isNull() || start != now;
}

} // namespace

QZVConsigneeInfoController::QZVConsigneeInfoController(const QString &regionListPath)
    : m_regionListPath(regionListPath)
{
}

void QZVConsigneeInfoController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(consigneeInfoBackgroundColour));
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVConsigneeInfoController::localDataInitialize()
{
    // Parsing needs these lists, so this runs before givenConsigneeLocationParse and, through
    // viewDidLoad, before any view is built.
    const QZVRegionalism regions = m_regionListPath.isEmpty() ? QZVRegionalism() : QZVRegionalism(m_regionListPath);
    m_provinces = regions.obtainProvince();
    m_citiesDic = regions.obtainCitiesDic();
    m_countriesDic = regions.obtainCountriesDic();
    givenConsigneeLocationParse();
}

void QZVConsigneeInfoController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("persional_info_address")));
}

void QZVConsigneeInfoController::subviewsLoad()
{
    infoViewsLoad();
    locationPopupViewLoad();
}

void QZVConsigneeInfoController::givenConsigneeLocationParse()
{
    m_locationDetail.clear();
    m_provinceIndex = m_cityIndex = m_countryIndex = 0;
    m_locationReadExactly = false;
    // Example: "A:B:C:road", with A a province, B one of A's cities and C one of B's counties,
    // sets all three indexes, the detail "road" and m_locationReadExactly. If C is not found, the
    // province and city indexes are kept, the county falls back to 0, the detail stays empty and
    // the flag stays false. Anything that does not split into exactly four parts keeps all indexes
    // at 0.
    const QStringList parts = m_consigneeLocation.split(locationSeparator);
    if (!m_consigneeLocation.isEmpty() && parts.size() == 4) {
        const qsizetype province = m_provinces.indexOf(parts.at(0));
        // Cities are looked up under the province's name and counties under the city's, so a miss
        // at one level skips the next.
        const qsizetype city = province < 0 ? -1 : m_citiesDic.value(parts.at(0)).indexOf(parts.at(1));
        const qsizetype county = city < 0 ? -1 : m_countriesDic.value(parts.at(1)).indexOf(parts.at(2));
        if (province >= 0)
            m_provinceIndex = quint64(province);
        if (city >= 0)
            m_cityIndex = quint64(city);
        if (county >= 0) {
            m_countryIndex = quint64(county);
            m_locationDetail = parts.at(3);
            m_locationReadExactly = true;
        }
    }
    // The wheels' lists follow the chosen indexes, which are the first rows where nothing matched;
    // value() gives an empty list for a missing key.
    m_cities = m_citiesDic.value(m_provinces.value(qsizetype(m_provinceIndex)));
    m_countries = m_countriesDic.value(m_cities.value(qsizetype(m_cityIndex)));
    // The region field stays empty with no stored location. Otherwise it shows the wheels' names,
    // which for an unmatched location are the list's first rows, not the stored names.
    m_locationMain = m_consigneeLocation.isEmpty() ? QString() : regionText();
}

void QZVConsigneeInfoController::infoViewsLoad()
{
    const double width = view()->bounds().width();
    // Four rows of 45 make the panel 180 high; from top 18 its bottom is 198, so the scroll height
    // becomes 216.
    auto *panel = new ui::View(QRectF(0, consigneeInfoPanelTop, width, consigneeInfoRowHeight * double(RowCount)));
    panel->setBackgroundColor(Qt::white);
    const QString firstTexts[] = {m_consigneeName, m_consigneePhoneNumber, m_locationMain, m_locationDetail};
    for (int row = 0; row < RowCount; ++row) {
        // The control covers the whole row, so a tap beside the field, or on the disabled region
        // field, reaches itemTap.
        auto *item = new ui::Control(QRectF(0, row * consigneeInfoRowHeight, width, consigneeInfoRowHeight));
        item->setBackgroundColor(QColor());
        item->addTarget(ui::TouchUpInside, [this, item] { itemTap(item); }, this);

        auto *field = new ui::TextField(
            QRectF(fieldInset, (consigneeInfoRowHeight - fieldHeight) / 2, width - 2 * fieldInset, fieldHeight));
        field->setFont(ShellFonts::textFont(fontSize));
        field->setTextColor(Hex::colorWithHex(consigneeInfoTextColour));
        field->setBorderStyle(ui::TextBorderStyle::None);
        field->setReturnKeyType(row == AddressRow ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next);
        field->setAutocorrectionType(ui::TextAutocorrectionType::No);
        field->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
        field->setSecureTextEntry(false);
        field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
        field->setPlaceholder(LocalizedString(QString::fromLatin1(placeholderKeys[row])));
        if (row == PhoneRow)
            field->setKeyboardType(ui::KeyboardType::NumberPad);
        // Disabled so the region is only set through the wheels.
        if (row == RegionRow)
            field->setEnabled(false);
        if (row == AddressRow)
            field->addTarget(ui::EditingChanged, [this] { m_addressEdited = true; }, this);
        field->addTarget(ui::EditingDidEndOnExit, [this, field] { textFiledEditEndOnExit(field); }, this);
        field->setText(firstTexts[row]);
        item->addSubview(field);
        // Fields are appended in Row order, so each field's index in the input list equals its
        // Row; textFiledEditEndOnExit relies on this.
        textInputViews()->appendOneTextInputView(field);

        if (row != AddressRow) {
            auto *separator = new ui::View(QRectF(fieldInset, consigneeInfoRowHeight - consigneeInfoSeparatorHeight,
                                                  width - fieldInset, consigneeInfoSeparatorHeight));
            separator->setBackgroundColor(Hex::colorWithHex(consigneeInfoSeparatorColour));
            item->addSubview(separator);
        }
        panel->addSubview(item);
        // Both lists are indexed by Row.
        m_items << item;
        m_fields << field;
    }
    baseView()->addSubview(panel);
    setBaseViewBaseHeight(panel->frame().bottom() + panelBottomMargin);
}

void QZVConsigneeInfoController::locationPopupViewLoad()
{
    m_pickerView = new ui::PickerView(QRectF(0, 0, view()->bounds().width(), pickerHeight));
    m_pickerView->setBackgroundColor(Hex::colorWithHex(pickerColour));
    m_pickerView->setDataSource(this);
    m_pickerView->setDelegate(this);
    const quint64 selected[] = {m_provinceIndex, m_cityIndex, m_countryIndex};
    // A stored index is selected only where its list has that row; for example, it is not selected
    // on a county wheel whose city has no counties.
    for (qint64 component = 0; component < componentCount; ++component)
        if (qsizetype(selected[component]) < componentList(component).size())
            m_pickerView->selectRow(qint64(selected[component]), component, true);
    m_locationPopupView = new BOBottomPopupView({m_pickerView});
    view()->addSubview(m_locationPopupView);
}

QStringList QZVConsigneeInfoController::componentList(qint64 component) const
{
    // Any other component gets an empty list.
    return component == 0 ? m_provinces : component == 1 ? m_cities : component == 2 ? m_countries : QStringList();
}

qint64 QZVConsigneeInfoController::numberOfComponentsInPickerView(ui::PickerView *)
{
    return componentCount;
}

qint64 QZVConsigneeInfoController::pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64 component)
{
    // Every component other than 0 and 1 counts as the county wheel.
    return component == 0 ? m_provinces.size() : component == 1 ? m_cities.size() : m_countries.size();
}

QString QZVConsigneeInfoController::pickerViewTitleForRow(ui::PickerView *, qint64 row, qint64 component)
{
    return componentList(component).value(row);
}

void QZVConsigneeInfoController::pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component)
{
    // Set even when the same row is chosen again, which lets consigneeInfoCheckModified rebuild
    // the location.
    m_regionTouched = true;
    const quint64 index = quint64(row);
    // A new province resets city and county to their first rows and refills both lower wheels; a
    // new city resets only the county. Example: turning the province wheel to row 3 gives indexes
    // 3, 0, 0 and the county list of that province's first city.
    if (component == 0 && index != m_provinceIndex) {
        m_provinceIndex = index;
        m_cityIndex = m_countryIndex = 0;
        m_cities = m_citiesDic.value(m_provinces.value(row));
        m_countries = m_countriesDic.value(m_cities.value(0));
        resetComponent(1);
        resetComponent(2);
    } else if (component == 1 && index != m_cityIndex) {
        m_cityIndex = index;
        m_countryIndex = 0;
        m_countries = m_countriesDic.value(m_cities.value(row));
        resetComponent(2);
    } else if (component == 2 && index != m_countryIndex) {
        m_countryIndex = index;
    }
    Q_UNUSED(picker);
    // Runs on every selection, so the region field always shows the wheels.
    locationMainUpdate();
}

void QZVConsigneeInfoController::resetComponent(qint64 component)
{
    m_pickerView->reloadComponent(component);
    // Row 0 cannot be selected on an empty list.
    if (!componentList(component).isEmpty())
        m_pickerView->selectRow(0, component, true);
}

QString QZVConsigneeInfoController::regionText() const
{
    const QString province = m_provinces.value(qsizetype(m_provinceIndex));
    const QString city = m_cities.value(qsizetype(m_cityIndex));
    const QString county = m_countries.value(qsizetype(m_countryIndex));
    // Example: a city with no counties gives an empty county name and so an empty text, which
    // leaves the region field blank.
    if (province.isEmpty() || city.isEmpty() || county.isEmpty())
        return {};
    return province + city + county;
}

void QZVConsigneeInfoController::locationMainUpdate()
{
    m_locationMain = regionText();
    m_fields.at(RegionRow)->setText(m_locationMain);
}

void QZVConsigneeInfoController::itemTap(ui::Control *item)
{
    const qsizetype row = m_items.indexOf(item);
    if (row == RegionRow) {
        // The region row has no editable field, so the keyboard is closed before the wheels rise.
        textInputViews()->allTextInputViewsResignFirstResponder();
        m_locationPopupView->bottomPopupViewShowAnimated();
    } else if (row >= 0) {
        m_locationPopupView->bottomPopupViewHide(true);
        textInputViews()->textInputViewBecomeFirstResponder(m_fields.at(row));
    }
}

void QZVConsigneeInfoController::textFiledEditEndOnExit(ui::TextField *field)
{
    // On any row but the phone row, Return moves to the next input. On the phone row it opens the
    // wheels, since the region is the next row.
    if (textInputViews()->indexOfObject(field) != PhoneRow) {
        textInputViews()->nextTextInputViewBecomeFirstResponder(field);
        return;
    }
    textInputViews()->allTextInputViewsResignFirstResponder();
    m_locationPopupView->bottomPopupViewShowAnimated();
    // Only a notice: the number stays as typed and is reported so.
    if (!BOAssistor::phoneNumberIsValid(field->text()))
        setNoticeText(LocalizedString(QStringLiteral("phone_number_wrongful")));
}

QString QZVConsigneeInfoController::builtLocation() const
{
    QString addressLine = m_fields.at(AddressRow)->text();
    // Example: "Room 3:2" becomes "Room 3：2", so splitting the location on ":" still gives four
    // parts.
    addressLine.replace(locationSeparator, fullWidthColon);
    return QStringList{m_provinces.value(qsizetype(m_provinceIndex)), m_cities.value(qsizetype(m_cityIndex)),
                       m_countries.value(qsizetype(m_countryIndex)), addressLine}
        .join(locationSeparator);
}

void QZVConsigneeInfoController::consigneeInfoCheckModified()
{
    const QString name = m_fields.at(NameRow)->text();
    const QString phone = m_fields.at(PhoneRow)->text();
    QString location = m_consigneeLocation;
    bool changed = false;
    // m_locationMain is empty when there was no stored location and no wheel was turned, or when
    // the selection lacks a name.
    if (m_locationMain.isEmpty()) {
        // No region: typed names and numbers still count, with the stored location kept.
        changed = name != m_consigneeName || phone != m_consigneePhoneNumber;
    } else {
        // Otherwise the stored location goes back unchanged. Example: for an unmatched
        // "A:B:X:road" where only the name is edited, the report carries "A:B:X:road", not the
        // first rows shown on the wheels.
        if (m_locationReadExactly || m_regionTouched || m_addressEdited)
            location = builtLocation();
        changed = differs(m_consigneeName, name) || differs(m_consigneePhoneNumber, phone)
                  || differs(m_consigneeLocation, location);
    }
    // Nothing is reported when nothing changed or no delegate is set.
    if (changed && m_delegate)
        m_delegate->consigneeInfoModified(name, phone, location);
}

bool QZVConsigneeInfoController::inputsWithinLimits() const
{
    // The region field is not checked, since its text comes from the list.
    return m_fields.at(NameRow)->text().size() <= maxNameLength
           && m_fields.at(PhoneRow)->text().size() <= maxPhoneLength
           && m_fields.at(AddressRow)->text().size() <= maxAddressLength;
}

void QZVConsigneeInfoController::popBackEventWillHappen()
{
    // Over a limit, the base class's handling is skipped, so the changes are neither reported nor
    // passed on.
    if (!inputsWithinLimits()) {
        PersonEditBar::showLengthAlert(QStringLiteral("too_long_text"));
        return;
    }
    // The report is made before the base class's handling runs.
    consigneeInfoCheckModified();
    BaseScrollController::popBackEventWillHappen();
}
