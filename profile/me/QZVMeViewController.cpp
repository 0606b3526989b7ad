/*
 * Builds the Me screen inside a vertical scroll view. It holds an accent header with avatar, name
 * and signature, a band panel under a My Device title with an add-device cover over it, and a grid
 * of widget buttons whose set depends on health-data availability. Below the grid, a footer counts
 * the days with the app. subviewsLoad fixes the order of the build steps, since later steps read
 * views and heights made by earlier ones. Taps on the avatar, name, cover, panel and widgets are
 * routed to handlers here, and a timer made at load runs the device-info timeout handler.
 */
#include "QZVMeViewController.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/health/HealthStore.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOAssistor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qint64 pageBackground = 0xF8F8F8;
constexpr qint64 accentColour = 0xF47427;
constexpr qint64 darkTextColour = 0x535457;
constexpr qint64 deviceNameColour = 0x28292A;
constexpr qint64 aboutYouColour = 0x8E8F8F;
constexpr qint64 sectionTitleColour = 0x8E8F8F;

// Header on the accent colour.
constexpr double headerHeight = 110;
constexpr double avatarSide = 55;
constexpr double avatarLeft = 16;
constexpr double avatarTop = 26;
constexpr double avatarBorder = 2;
constexpr double nameLeft = 84;
constexpr double nameTop = 32;
constexpr double nameHeight = 22;
constexpr double nameFontSize = 17;
constexpr double signatureTop = 58;
constexpr double signatureHeight = 18;
constexpr double signatureFontSize = 13;
constexpr double signatureAlpha = 0.6;

// The two section titles and the band panel between them; the grid starts at widgetGridTop.
constexpr double sectionLeft = 12;
constexpr double sectionTitleHeight = 20;
constexpr double sectionTitleFontSize = 13;
constexpr double myDeviceTop = 116;
constexpr double panelTop = 140;
constexpr double panelHeight = 70;
constexpr double littlePartsTop = 216;
constexpr double panelBorder = 1;
constexpr double panelCornerRadius = 2;
constexpr double deviceImageSide = 50;
constexpr double deviceImageInset = 10;
constexpr double deviceTextLeft = 70;
constexpr double deviceNameTop = 14;
constexpr double deviceNameHeight = 22;
constexpr double deviceNameFontSize = 16;
constexpr double electricTop = 40;
constexpr double electricHeight = 18;
constexpr double electricFontSize = 12;
constexpr double electricMinimumFontSize = 9;
constexpr double arrowWidth = 24;
constexpr double connectIconSide = 16;
constexpr double connectIconGap = 12;

// The add-device cover.
constexpr double addTitleFontSize = 15;
constexpr double addInsetShift = 20;

// Widget grid and footer.
constexpr double widgetTitleGap = 4;
constexpr double widgetRowGap = 6;
constexpr double widgetTitleFontSize = 14;
constexpr double widgetTitleMinimumFontSize = 10;
// Room kept clear between the titles of neighbouring widgets.
constexpr double widgetTitleClearance = 8;
constexpr double aboutYouFontSize = 12;
constexpr double footerIndent = 10;
constexpr double footerGap = 5;
constexpr double contentBottomMargin = 8;
constexpr double footerFontSize = 12;
constexpr double footerNumberFontSize = 16;

// Section title at a given top, inset 12 on both sides; the key is looked up in the localised
// strings.
ui::Label *sectionTitle(const char *key, double top, double width)
{
    auto *label = new ui::Label(QRectF(sectionLeft, top, width - 2 * sectionLeft, sectionTitleHeight));
    label->setFont(ui::Font::systemFont(sectionTitleFontSize));
    label->setTextColor(Hex::colorWithHex(sectionTitleColour));
    label->setText(LocalizedString(key));
    return label;
}

// The height of one line of the font, as a single space measures it.
double lineHeight(const QFont &font)
{
    return BOAssistor::string(QStringLiteral(" "), font).height();
}

} // namespace

QZVMeViewController::QZVMeViewController() = default;

// Stops the refresh timer and drops every stored application observer, so none calls into this
// controller after it is gone.
QZVMeViewController::~QZVMeViewController()
{
    viewRefreshTimerInvalidate();
    for (const QMetaObject::Connection &observer : std::as_const(m_applicationObservers))
        QObject::disconnect(observer);
}

QList<qint64> QZVMeViewController::widgetTags()
{
    // Order here is grid order, left to right then down. The Health widget is added only where
    // health data is available, giving nine or ten widgets.
    QList<qint64> tags{QZVMeWidgetTagDeviceManager, QZVMeWidgetTagDataCenter,     QZVMeWidgetTagSportTarget,
                       QZVMeWidgetTagDrinkRemind,   QZVMeWidgetTagWeChatRank,     QZVMeWidgetTagFirmwareUpdate,
                       QZVMeWidgetTagSmartAlarmclock};
    if (HealthStore::isHealthDataAvailable())
        tags << QZVMeWidgetTagConnectToHealth;
    tags << QZVMeWidgetTagFindPhone << QZVMeWidgetTagHelp;
    return tags;
}

ui::AttributedString QZVMeViewController::getDaysInKovraNumber(quint64 daysInKovraNumber)
{
    // Zero is shown as 1, so the count never reads 0.
    const quint64 days = std::max<quint64>(daysInKovraNumber, 1);
    const QString digits = QString::number(days);
    const QString line = QStringLiteral("%1 %2 %3")
                             .arg(LocalizedString("enjoy_us"), digits, LocalizedCountString("day1", qint64(days)));
    ui::AttributedString styled(line, ui::Font::systemFont(footerFontSize), Hex::colorWithHex(darkTextColour));
    // The digits are found by search and restyled in place: accent colour and the 16-point text
    // font, against 12-point dark for the rest. For 5 days the line is the enjoy_us text, a space,
    // "5", a space and the plural day word, and only the "5" is restyled.
    const int at = int(line.indexOf(digits));
    styled.setColor(Hex::colorWithHex(accentColour), at, int(digits.size()));
    styled.setFont(ShellFonts::textFont(footerNumberFontSize), at, int(digits.size()));
    return styled;
}

void QZVMeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(pageBackground));
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVMeViewController::localDataInitialize()
{
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    // Owned by this controller; its callback ignores the payload and calls
    // requestDeviceInfoTimeoutEvent.
    m_requestDeviceInfoTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("requestDeviceInfoTimeoutTimer"), [this](const QVariant &) { requestDeviceInfoTimeoutEvent(); },
        QVariant(), requestDeviceInfoTimeout);
}

void QZVMeViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("mine"));
}

void QZVMeViewController::subviewsLoad()
{
    const QRectF bounds = view()->bounds();
    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    // The content starts as tall as the view; loadButtonsView later sets its real height.
    m_contentView = new ui::View(QRectF(0, 0, bounds.width(), bounds.height()));
    m_scrollView->addSubview(m_contentView);
    // Order matters here. The cover needs the band panel, and the footer aligns with the Little
    // Parts title from headerLoad. setNibValues reads the content height that loadButtonsView
    // sets. The battery icon is placed below the cover and beside the connection label.
    headerLoad();
    bandPanelLoad();
    deviceAddCoverLoad();
    loadButtonsView();
    setNibValues();
    deviceBatteryViewFix();
}

void QZVMeViewController::headerLoad()
{
    const double width = ViewGeometry::width(m_contentView);
    m_headerView = new ui::View(QRectF(0, 0, width, headerHeight));
    m_headerView->setBackgroundColor(Hex::colorWithHex(accentColour));
    m_contentView->addSubview(m_headerView);
    m_avatarImageView = new ui::ImageView(QRectF(avatarLeft, avatarTop, avatarSide, avatarSide));
    m_headerView->addSubview(m_avatarImageView);
    // Name and signature run from x 84 to 12 short of the right edge, beside the 55-point avatar
    // at x 16.
    m_userNameLabel = new ui::Label(QRectF(nameLeft, nameTop, width - nameLeft - sectionLeft, nameHeight));
    m_userNameLabel->setFont(ShellFonts::textFont(nameFontSize));
    m_headerView->addSubview(m_userNameLabel);
    m_userDescriptionLabel =
        new ui::Label(QRectF(nameLeft, signatureTop, width - nameLeft - sectionLeft, signatureHeight));
    m_userDescriptionLabel->setFont(ShellFonts::textFont(signatureFontSize));
    m_headerView->addSubview(m_userDescriptionLabel);
    // Both section titles sit on the content, not the header: My Device at 116, just below the
    // 110-high header, and Little Parts at 216, below the panel's 140 to 210.
    m_myDeviceLabel = sectionTitle("my_device", myDeviceTop, width);
    m_contentView->addSubview(m_myDeviceLabel);
    m_littlePartsLabel = sectionTitle("little_parts", littlePartsTop, width);
    m_contentView->addSubview(m_littlePartsLabel);
}

void QZVMeViewController::bandPanelLoad()
{
    const double width = ViewGeometry::width(m_contentView) - 2 * sectionLeft;
    m_addDeviceView = new ui::View(QRectF(sectionLeft, panelTop, width, panelHeight));
    m_addDeviceView->setBackgroundColor(Qt::white);
    m_contentView->addSubview(m_addDeviceView);
    m_deviceImageView = new ui::ImageView(QRectF(deviceImageInset, deviceImageInset, deviceImageSide, deviceImageSide));
    m_addDeviceView->addSubview(m_deviceImageView);
    // Text room is the panel width less the text inset, arrow strip, icon and two 12-point gaps. A
    // 320 content width gives a 296 panel and 296 − 70 − 24 − 16 − 24 = 162.
    const double textWidth = width - deviceTextLeft - arrowWidth - connectIconSide - 2 * connectIconGap;
    m_deviceNameLabel = new ui::Label(QRectF(deviceTextLeft, deviceNameTop, textWidth, deviceNameHeight));
    m_addDeviceView->addSubview(m_deviceNameLabel);
    // The connection text keeps clear of the connection icon, as the name does.
    m_leftElectricBox = QRectF(deviceTextLeft, electricTop, textWidth, electricHeight);
    m_leftElectricLabel = new ui::Label(m_leftElectricBox);
    m_addDeviceView->addSubview(m_leftElectricLabel);
    // The icon sits 12 left of the arrow strip and is vertically centred. At 296 wide, x = 244 and
    // y = (70 − 16) / 2 = 27, so text ending at 232 stays 12 clear.
    m_connectImageView = new ui::ImageView(QRectF(width - arrowWidth - connectIconGap - connectIconSide,
                                                  (panelHeight - connectIconSide) / 2, connectIconSide, connectIconSide));
    m_addDeviceView->addSubview(m_connectImageView);
    // The arrow strip fills the panel's right 24 points, and its arrow image is centred in it.
    m_arrowView = new ui::View(QRectF(width - arrowWidth, 0, arrowWidth, panelHeight));
    auto *arrow = new ui::ImageView(ui::Image::named(QStringLiteral("me_device_whiteArrow")));
    arrow->setCenter(QPointF(arrowWidth / 2, panelHeight / 2));
    m_arrowView->addSubview(arrow);
    m_addDeviceView->addSubview(m_arrowView);
}

void QZVMeViewController::deviceAddCoverLoad()
{
    // Added to the panel last with the panel's bounds, so it covers the device views; it resizes
    // with the panel.
    m_deviceAddButtonBaseView = new ui::View(m_addDeviceView->bounds());
    m_deviceAddButtonBaseView->setBackgroundColor(Qt::white);
    m_deviceAddButtonBaseView->setBorderColor(QColor(244, 116, 39));
    m_deviceAddButtonBaseView->setBorderWidth(panelBorder);
    m_deviceAddButtonBaseView->setCornerRadius(panelCornerRadius);
    m_deviceAddButtonBaseView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_addDeviceView->addSubview(m_deviceAddButtonBaseView);

    const QRectF cover = m_deviceAddButtonBaseView->bounds();
    m_deviceAddButton = new ui::Button(cover);
    m_deviceAddButton->setBackgroundColor(Qt::transparent);
    const ui::Image image = ui::Image::named(QStringLiteral("me_addProduct"));
    m_deviceAddButton->setImage(image);
    m_deviceAddButton->setTitle(LocalizedString("add_device"));
    m_deviceAddButton->setTitleColor(Hex::colorWithHex(accentColour));
    m_deviceAddButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    const QFont titleFont = ShellFonts::textFont(addTitleFontSize);
    m_deviceAddButton->titleLabel()->setFont(titleFont);
    m_deviceAddButton->setContentVerticalAlignment(ui::ContentVerticalAlignment::Top);
    // With content aligned to the top, these top insets centre image and title vertically by hand,
    // both shifted 20 left. A title line of 18 in the 70-high cover gets (70 − 18) / 2 + 1 = 27.
    m_deviceAddButton->setImageEdgeInsets({(cover.height() - image.size().height()) / 2, -addInsetShift, 0, 0});
    m_deviceAddButton->setTitleEdgeInsets({(cover.height() - lineHeight(titleFont)) / 2 + 1, -addInsetShift, 0, 0});
    m_deviceAddButton->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_deviceAddButton->addTarget(ui::TouchUpInside, [this] { addDeviceButtonTap(); }, this);
    m_deviceAddButtonBaseView->addSubview(m_deviceAddButton);

    // Taps on the panel go to tapOnAddDeviceView; the cover's button has its own handler.
    m_addDeviceView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { tapOnAddDeviceView(); }));
}

void QZVMeViewController::loadButtonsView()
{
    const QList<qint64> tags = widgetTags();
    // Rows round up: 10 widgets in, say, 4 columns give (10 + 3) / 4 = 3 rows.
    const qint64 rows = (tags.size() + widgetColumns - 1) / widgetColumns;
    // Equal gaps at both sides and between columns: the view width less all widget widths, split
    // into one more gap than there are columns.
    const double gap = (ViewGeometry::width(view()) - widgetColumns * widgetSide) / (widgetColumns + 1);
    const QFont titleFont = ui::Font::systemFont(widgetTitleFontSize);
    const double titleLine = lineHeight(titleFont);
    // Each row holds a button, the 4-point gap, a title line and 6 more before the next row.
    const double rowHeight = widgetSide + widgetTitleGap + widgetRowGap + titleLine;

    m_widgetsView = new ui::View;
    m_widgetsView->setBackgroundColor(Qt::transparent);
    m_contentView->addSubview(m_widgetsView);
    QRectF frame(gap, 0, widgetSide, widgetSide);
    // Titles shrunk to fit, with the top of their place: they go on the baseline of the others.
    QList<std::pair<ui::Label *, double>> shrunkTitles;
    // Fallback baseline from the font, used only when every title had to shrink.
    double naturalBaseline = ui::TextFit::firstBaseline(titleFont);
    bool naturalSeen = false;
    for (qsizetype k = 1; k <= tags.size(); ++k) {
        const qint64 tag = tags.at(k - 1);
        auto *button = new ui::Button(frame);
        button->setTag(tag);
        button->setBackgroundColor(Qt::transparent);
        button->setBackgroundImage(ui::Image::named(QString::fromLatin1(QZVMeWidgetImageNames.at(tag))));
        // The tag is captured by value, so each button reports its own widget.
        button->addTarget(ui::TouchUpInside, [this, tag] { widgetButtonClick(tag); }, this);
        m_widgetsView->addSubview(button);
        m_widgetButtons << button;

        auto *title = new ui::Label;
        title->setBackgroundColor(Qt::transparent);
        title->setTextColor(Hex::colorWithHex(darkTextColour));
        title->setTextAlignment(ui::TextAlignment::Center);
        // A title keeps clear of its neighbours' within its column, under its button.
        const double titleWidth = widgetSide + gap - widgetTitleClearance;
        const QRectF titleBox(button->center().x() - titleWidth / 2, frame.bottom() + widgetTitleGap, titleWidth, titleLine);
        const ui::TextFit::Fitted fitted = ui::TextFit::fitText(
            *title, LocalizedString(QZVMeWidgetTitleKeys.at(tag)), titleFont, titleBox, widgetTitleMinimumFontSize);
        // The label's top is set to the box's top after fitting.
        ViewGeometry::setTop(title, titleBox.top());
        // A title fitted at full size supplies the shared baseline. The first such title wins, and
        // shrunk ones wait for it.
        if (fitted.fontSize < widgetTitleFontSize) {
            shrunkTitles.append({title, titleBox.top()});
        } else if (!naturalSeen) {
            naturalBaseline = title->firstBaseline();
            naturalSeen = true;
        }
        m_widgetsView->addSubview(title);
        m_widgetLabels << title;

        // After every widgetColumns-th button the frame returns to the first column and moves down
        // one row. Otherwise it steps one widget and gap right.
        if (k % widgetColumns != 0) {
            frame.moveLeft(frame.left() + frame.width() + gap);
        } else {
            frame.moveLeft(gap);
            frame.moveTop(frame.top() + rowHeight);
        }
    }
    // Done after the loop because the full-size baseline may come from a title placed after a
    // shrunk one.
    for (const auto &[title, top] : std::as_const(shrunkTitles))
        ui::TextFit::placeOnBaseline(*title, top + naturalBaseline);
    // The grid gets its frame only now, with its height from the row count; buttons were placed
    // relative to it.
    m_widgetsView->setFrame(QRectF(0, widgetGridTop, ViewGeometry::width(m_contentView), rows * rowHeight));

    m_aboutYouLabel = new ui::Label;
    m_aboutYouLabel->setFont(ui::Font::systemFont(aboutYouFontSize));
    m_aboutYouLabel->setTextAlignment(ui::TextAlignment::Left);
    m_aboutYouLabel->setTextColor(Hex::colorWithHex(aboutYouColour));
    m_aboutYouLabel->setText(LocalizedString("about_you"));
    m_aboutYouLabel->sizeToFit();
    // The footer starts at the grid's bottom, aligned with the Little Parts title.
    ViewGeometry::setOrigin(m_aboutYouLabel, QPointF(ViewGeometry::left(m_littlePartsLabel),
                                                     ViewGeometry::bottom(m_widgetsView)));
    m_contentView->addSubview(m_aboutYouLabel);

    m_daysInKOVRAlabel = new ui::Label;
    m_daysInKOVRAlabel->setAttributedText(getDaysInKovraNumber(m_daysInKovraNumber));
    m_daysInKOVRAlabel->sizeToFit();
    // Indented 10 and 5 below the About You line.
    ViewGeometry::setOrigin(m_daysInKOVRAlabel, QPointF(ViewGeometry::left(m_aboutYouLabel) + footerIndent,
                                                        ViewGeometry::bottom(m_aboutYouLabel) + footerGap));
    m_contentView->addSubview(m_daysInKOVRAlabel);
    // Content height ends 8 below the footer; setNibValues copies it into the scroll content size.
    ViewGeometry::setHeight(m_contentView, ViewGeometry::bottom(m_daysInKOVRAlabel) + contentBottomMargin);
}

void QZVMeViewController::setNibValues()
{
    // Interaction is turned on so the tap recognisers on the label and image receive touches.
    m_userNameLabel->addGestureRecognizer(new ui::TapGestureRecognizer([this] { userNameTapAction(); }));
    m_userNameLabel->setUserInteractionEnabled(true);
    m_avatarImageView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { avatarImageViewTapAction(); }));
    m_avatarImageView->setUserInteractionEnabled(true);
    m_contentView->setBackgroundColor(Hex::colorWithHex(pageBackground));
    m_userNameLabel->setTextColor(Hex::colorWithHex(0xFFFFFF));
    m_userDescriptionLabel->setTextColor(Hex::colorWithHex(0xFFFFFF, signatureAlpha));
    // A corner radius of half the 55-point side, with clipping, makes the avatar a circle.
    m_avatarImageView->setCornerRadius(avatarSide / 2);
    m_avatarImageView->setClipsToBounds(true);
    m_avatarImageView->setBorderWidth(avatarBorder);
    m_avatarImageView->setBorderColor(Qt::white);
    m_addDeviceView->setBorderWidth(panelBorder);
    m_addDeviceView->setBorderColor(Hex::colorWithHex(accentColour));
    m_addDeviceView->setCornerRadius(panelCornerRadius);
    m_addDeviceView->setClipsToBounds(true);
    m_arrowView->setBackgroundColor(QColor(244, 116, 39));
    m_arrowView->setUserInteractionEnabled(false);
    m_deviceNameLabel->setFont(ShellFonts::textFont(deviceNameFontSize));
    m_deviceNameLabel->setTextColor(Hex::colorWithHex(deviceNameColour));
    m_leftElectricLabel->setFont(ShellFonts::textFont(electricFontSize));
    m_leftElectricLabel->setTextColor(Hex::colorWithHex(darkTextColour));
    // Kept as a field and used as the scroll height, so it must be read after loadButtonsView has
    // sized the content.
    m_contentHeightConstraint = ViewGeometry::height(m_contentView);
    m_scrollView->setContentSize(QSizeF(ViewGeometry::width(m_contentView), m_contentHeightConstraint));
}

void QZVMeViewController::showElectricText(const QString &text)
{
    // Each call refits from the stored box and the 12-point font, going no smaller than 9.
    ui::TextFit::fitText(*m_leftElectricLabel, text, ShellFonts::textFont(electricFontSize), m_leftElectricBox,
                         electricMinimumFontSize);
}

void QZVMeViewController::deviceBatteryViewFix()
{
    m_batteryIcon = new ui::ImageView(ui::Image::named(QStringLiteral("me_deviceBatteryLevel_0")));
    // Centred vertically on the connection label, then moved to its left edge.
    m_batteryIcon->setCenter(m_leftElectricLabel->center());
    ViewGeometry::setLeft(m_batteryIcon, ViewGeometry::left(m_leftElectricLabel));
    // Below the add-device cover, like the panel's other views.
    m_leftElectricLabel->superview()->insertSubviewBelowSubview(m_batteryIcon, m_deviceAddButtonBaseView);
    m_batteryIcon->setHidden(true);
}
