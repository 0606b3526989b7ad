/*
 * Builds the share card for one day or for one ranking page, depending on m_isRankingPageShare.
 * viewDidLoad first computes the figures. A day card reads the data centre's totals for its day,
 * while a ranking card derives distance and kilocalories from the own entry's steps and the
 * profile's height and weight. It then computes the food comparison and chooses the stamp, medal
 * and frame. subviewsLoad stacks the header, the two figure panes and the bottom band in baseView,
 * advancing baseViewBaseHeight after each section. The share bar is attached to view() instead, so
 * it stays out of the picture. The share operation acts as QQ's share delegate only while the card
 * is in sight.
 */
#include "QZVShareSpecViewController.h"

#include "QZVShareCardHeader.h"
#include "QZVShareOperation.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextFit.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <array>

namespace {

constexpr qint64 shareSpecBackgroundColour = 0xF8F8F8;
constexpr double shareSpecArrowSide = 50;
constexpr double arrowLeft = 5;
constexpr double shareSpecArrowTop = 120;

// Figures: heights in units of k = (view height - title - share bar) / 300.
constexpr double unitDivisor = 300;
// The panes are measured in units. The container is 216 units tall and each pane 105, so the
// second pane starts at 111 units and leaves 6 units between them. With 600 points of free height
// the unit is 2, making the panes 210 points tall.
constexpr double figuresTop = 36;
constexpr double figuresHeight = 216;
constexpr double paneHeight = 105;
constexpr double paneGapUnits = 5;
constexpr double paneSideInset = 32;
// Cap insets, in points, that stay unstretched when the pane picture is resized.
constexpr double paneCap = 4;
constexpr double medalLeft = 15;
constexpr double figureNumberFontSize = 40;
constexpr double figureUnitFontSize = 16;
constexpr qint64 figureColour = 0xF47427;
constexpr double secondLineFontSize = 16;
constexpr qint64 secondLineColour = 0x706F6F;
constexpr QSizeF distanceSize(230, 15);
constexpr QSizeF foodSize(230, 18);
constexpr double minimumPaneGap = 2;
constexpr double figureMedalGap = 4;
constexpr double figureMinimumFontSize = 8; // the unit's words; the number is two and a half times as large
constexpr double secondLineInset = 8;
constexpr double secondLineMinimumFontSize = 10;
constexpr double stampRightInset = 8;

// Bottom band.
constexpr double tvLabelHeight = 48;
// The band starts 75 units down but is a fixed 52 points tall.
constexpr double bandTop = 75;
constexpr double bandHeight = 52;
constexpr double productIconSide = 35;
constexpr double productGap = 16;
constexpr double productTextFontSize = 14;

// Used when the profile's step target is missing or does not convert.
constexpr qint64 defaultStepTarget = 10000;

struct Food {
    const char *key;
    // One food's kilocalories divide the card's total. Example: 420 kcal with rice at 210 gives
    // 2.0, shown as "≈ 2" with the rice text.
    double kilocaloriesPerUnit;
};
constexpr std::array<Food, 8> foods{{
    {"rice", 210},
    {"chocolate", 6},
    {"ice_cream", 300},
    {"fat", 8},
    {"cake", 174},
    {"milk_tea", 160},
    {"hamburger", 400},
    {"large_fries", 600},
}};

// A picture whose name is the localised text of the key, so each language brings its own.
ui::Image localizedImage(const char *key)
{
    return ui::Image::named(LocalizedString(key));
}

// "<number> <unit>": the number in the number font, the unit in the text font.
ui::Label *figureLabel(qint64 number, const char *unitKey)
{
    const QString numberText = QString::number(number);
    const QString text = numberText + QStringLiteral(" %1").arg(LocalizedString(unitKey));
    ui::AttributedString attributed(text, ShellFonts::textFont(figureUnitFontSize), Hex::colorWithHex(figureColour));
    // Only the digits switch to the 40-point number font. For 8421 steps, characters 0 to 3 are
    // enlarged and the unit stays at 16.
    attributed.setFont(ShellFonts::numberFont(figureNumberFontSize), 0, int(numberText.size()));
    auto *label = new ui::Label;
    label->setAttributedText(attributed);
    // The plain font is set to the unit's size because figurePane passes font() to TextFit when it
    // refits the label.
    label->setFont(ShellFonts::textFont(figureUnitFontSize));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->sizeToFit();
    return label;
}

ui::Label *secondLineLabel(const QString &text, const QSizeF &size)
{
    auto *label = new ui::Label(QRectF(QPointF(), size));
    label->setText(text);
    label->setFont(ShellFonts::textFont(secondLineFontSize));
    label->setTextColor(Hex::colorWithHex(secondLineColour));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

qint64 profileInteger(const QVariant &value, const char *what, qint64 fallback)
{
    // Returns the fallback whenever CheckedNumber cannot produce an integer from the value.
    return CheckedNumber::toInteger(value, what).value_or(fallback);
}

} // namespace

QZVShareSpecViewController::QZVShareSpecViewController()
    : m_shareOperation(std::make_unique<QZVShareOperation>([this](const QString &text) { setNoticeText(text); }))
{
    m_shareOperation->setWeiboTag(QStringLiteral("VoskHealth"));
    m_shareOperation->setWeiboInstallPageAllowed(false);
}

QZVShareSpecViewController::~QZVShareSpecViewController()
{
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    // The delegate is cleared only if it is still this card's operation, so a card that has since
    // taken the role keeps it.
    if (helper->shareDelegate() == m_shareOperation.get())
        helper->setShareDelegate(nullptr);
}

void QZVShareSpecViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(shareSpecBackgroundColour));
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVShareSpecViewController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    // The card claims the role again on every appearance, because leaving the screen gives it up.
    TencentSDKHelper::sharedSDKHelper()->setShareDelegate(m_shareOperation.get());
}

void QZVShareSpecViewController::viewWillDisappear(bool animated)
{
    BaseScrollController::viewWillDisappear(animated);
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    if (helper->shareDelegate() == m_shareOperation.get())
        helper->setShareDelegate(nullptr);
}

// ---- Figures ----

void QZVShareSpecViewController::localDataInitialize()
{
    m_userName = QZVUserInfo::sharedUserInfo()->username().toString();
    // The branch must fill m_calorieNumber before the food text is built. The decoration comes
    // last because it reads the place and the step count.
    if (m_isRankingPageShare)
        rankingFiguresInitialize();
    else
        dayFiguresInitialize();
    m_foodString = getFoodStringWithCalorieNumber(m_calorieNumber);
    decorationInitialize();
}

void QZVShareSpecViewController::dayFiguresInitialize()
{
    m_leftTopDateString = BOTimeStampAssistor::getDateStringWithTimeStamp(double(m_dateBeginningTimeStamp));
    const QVariantList totals = QZVDataCenter::defaultCenter()->dailyStepStatisticsInfoWithTimeStamp(double(m_dateBeginningTimeStamp));
    // Entry 0 of the totals is steps, entry 1 metres and entry 2 kilocalories. A missing entry
    // reads as 0.
    m_stepNumber = CheckedNumber::toInteger(totals.value(0), "day card steps").value_or(0);
    // The store's distance and kilocalories are shown as single-precision values.
    m_calorieNumber = float(totals.value(2).toDouble());
    // Metres are divided by 1000 to give kilometres.
    m_kilometerNumber = double(float(totals.value(1).toDouble())) / 1000;
}

void QZVShareSpecViewController::rankingFiguresInitialize()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // An entry without a place (or at place 0) has none; one without steps counts 0.
    m_rankingNumber = QZVShareCardHeader::placeOf(m_accountRankingInfo);
    // Without an entry, m_stepNumber keeps whatever value it already held.
    if (m_accountRankingInfo)
        m_stepNumber = profileInteger(m_accountRankingInfo->stepCount(), "ranking steps", 0);
    m_rankingDateImage = QZVShareCardHeader::rankingDateImageForIndex(m_tableViewIndex);
    // A ranking card is dated today, while a day card is dated with its own day.
    m_leftTopDateString = BOTimeStampAssistor::getDateStringWithTimeStamp(BOTimeStampAssistor::getCurrentTime());
    const double stride = getUserMeterPerStepWithUserHeight(profile->height());
    // Example: 10000 steps at a height of 170 uses 0.65 m per step, giving 6.5 km and 6500 metres.
    // At a weight of 60, 6500 × 60 / 1000 = 390, and 390 × 1.175 = 458.25 before the conversion to
    // an integer.
    m_kilometerNumber = double(m_stepNumber) * stride / 1000;
    const qint64 metres = CheckedNumber::toInteger(m_kilometerNumber * 1000, "ranking metres").value_or(0);
    m_calorieNumber = double(getCalorieNumberWithStepMeter(metres, profileInteger(profile->weight(), "profile weight", 0)));
}

void QZVShareSpecViewController::decorationInitialize()
{
    m_photoDecorateImage = QZVShareCardHeader::photoDecorateImageForPlace(m_rankingNumber);
    // The medal starts hidden; only ranking places 1 to 3 reveal it.
    m_medalHiden = true;
    if (!m_isRankingPageShare) {
        const qint64 target =
            profileInteger(QZVUserInfo::sharedUserInfo()->sportStepTarget(), "profile step target", defaultStepTarget);
        // Example: with a target of 10000, 9999 steps gives the come-on stamp and 10000 steps
        // gives the complete stamp.
        m_stampImage = localizedImage(m_stepNumber < target ? "share_stampComeOn" : "share_stampComelete");
        return;
    }
    // No place counts as 0, which gives the "go" stamp.
    const qint64 place = m_rankingNumber.value_or(0);
    if (place >= 1 && place <= 3) {
        m_stampImage = localizedImage("share_stampGood");
        m_medalHiden = false;
    } else {
        m_stampImage = localizedImage("share_stampGo");
    }
}

double QZVShareSpecViewController::getUserMeterPerStepWithUserHeight(const QVariant &height)
{
    const qint64 centimetres = profileInteger(height, "profile height", 0);
    // The bands are: below 155 cm, 0.55 m; up to 165, 0.60; up to 175, 0.65; up to 185, 0.70; up
    // to 195, 0.75; above that, 0.80. An unknown height reads as 0 and uses the shortest stride.
    if (centimetres < 155)
        return 0.55;
    if (centimetres <= 165)
        return 0.60;
    if (centimetres <= 175)
        return 0.65;
    if (centimetres <= 185)
        return 0.70;
    if (centimetres <= 195)
        return 0.75;
    return 0.80;
}

qint64 QZVShareSpecViewController::getCalorieNumberWithStepMeter(qint64 stepMeter, qint64 withUserWeight)
{
    // Integer division truncates before scaling, so 6499 m at 60 kg gives 389, not 389.94.
    const qint64 wholeThousandths = stepMeter * withUserWeight / 1000;
    return CheckedNumber::toInteger(double(wholeThousandths) * 1.175, "card kilocalories").value_or(0);
}

qint64 QZVShareSpecViewController::foodCount()
{
    return qint64(foods.size());
}

QString QZVShareSpecViewController::getFoodStringWithCalorieNumber(double calorieNumber)
{
    // The food is picked at random each time the card loads; the callee clamps the index anyway.
    return foodStringWithCalorieNumber(calorieNumber, BOAssistor::randomNumberBetweenNumber(0, foodCount() - 1));
}

QString QZVShareSpecViewController::foodStringWithCalorieNumber(double calorieNumber, qint64 foodIndex)
{
    // An out-of-range index picks the first or the last food.
    const Food &food = foods.at(size_t(std::clamp<qint64>(foodIndex, 0, foodCount() - 1)));
    const double quotient = calorieNumber / food.kilocaloriesPerUnit;
    // One decimal, as the text shows it, read back.
    const float oneDecimal = QString::asprintf("%.1f", quotient).toFloat();
    QString count = QStringLiteral("0");
    qint64 wholeCount = 0; // a fraction is never one of the food
    if (oneDecimal > 0 && oneDecimal < 1) {
        count = QString::asprintf("%.1f", double(oneDecimal));
    } else if (oneDecimal >= 1) {
        wholeCount = CheckedNumber::toInteger(double(oneDecimal), "food count").value_or(0);
        count = QString::number(wholeCount);
    }
    // The plural form follows the whole count, so fractions use the count 0.
    return QStringLiteral("≈ %1 %2").arg(count, LocalizedCountString(food.key, wholeCount));
}

// ---- Views ----

void QZVShareSpecViewController::subviewsLoad()
{
    // The title must come first, because it sets the base height that the following sections stack
    // below. The content view and close button are handed over before the bar exists, so every
    // capture uses baseView with the close button hidden.
    loadTitleView();
    m_shareOperation->setContentView(baseView());
    m_shareOperation->setCloseButton(closeButton());
    m_shareOperation->shareBarLoad(view());
    loadPersonDetailDataDecorate();
    loadBottomSubviews();
    if (m_isRankingPageShare)
        loadRankingPageShareSubviews();
    const QRectF bounds = view()->bounds();
    // The scroll area stops above the bar, so the bar never covers the content.
    scrollView()->setFrame(QRectF(bounds.x(), bounds.y(), bounds.width(), bounds.height() - QZVShareOperation::shareBarHeight()));
    scrollView()->setAutoresizingMask(ui::FlexibleHeight);
}

void QZVShareSpecViewController::loadTitleView()
{
    QZVShareCardHeader::Content content;
    content.dateText = m_leftTopDateString;
    content.showsPlace = m_isRankingPageShare;
    content.place = m_rankingNumber;
    content.userName = m_userName;
    content.photoDecorateImage = m_photoDecorateImage;
    content.closeAction = [this] { backAction(); };
    m_header = std::make_unique<QZVShareCardHeader>(view()->bounds().width(), content);
    baseView()->addSubview(m_header->titleView());
    // The stacking height starts at the bottom of the header.
    setBaseViewBaseHeight(ViewGeometry::height(m_header->titleView()));
}

void QZVShareSpecViewController::loadRankingPageShareSubviews()
{
    // The left-pointing arrow on a ranking card goes back one screen.
    m_leftArrowButton =
        m_header->addArrowButton(QRectF(arrowLeft, shareSpecArrowTop, shareSpecArrowSide, shareSpecArrowSide), true,
                                 [this] { leftArrowAction(); });
    m_rankingDateImageView = m_header->addRankingDateImage(m_rankingDateImage);
}

ui::View *QZVShareSpecViewController::titleView() const
{
    // The header getters below return null until loadTitleView has run.
    return m_header ? m_header->titleView() : nullptr;
}

ui::Button *QZVShareSpecViewController::closeButton() const
{
    return m_header ? m_header->closeButton() : nullptr;
}

ui::Label *QZVShareSpecViewController::dateLabel() const
{
    return m_header ? m_header->dateLabel() : nullptr;
}

ui::Label *QZVShareSpecViewController::placeLabel() const
{
    return m_header ? m_header->placeLabel() : nullptr;
}

ui::Label *QZVShareSpecViewController::nameLabel() const
{
    return m_header ? m_header->nameLabel() : nullptr;
}

ui::View *QZVShareSpecViewController::figurePane(double top, double width, double unit, ui::Label *firstLine,
                                                 ui::Label *secondLine)
{
    // The pane is inset 32 points from each side, and its picture stretches between 4-point caps.
    auto *pane = new ui::ImageView(QRectF(paneSideInset, top, width - 2 * paneSideInset, paneHeight * unit));
    pane->setImage(ui::Image::named(QStringLiteral("share_pane")).resizableImage({paneCap, paneCap, paneCap, paneCap},
                                                                                   ui::ImageResizingMode::Stretch));
    const double height = paneHeight * unit;
    auto *medal = new ui::ImageView(localizedImage("share_bestIcon"));
    ViewGeometry::setYCenter(medal, height / 2);
    ViewGeometry::setLeft(medal, medalLeft);
    medal->setHidden(m_medalHiden);

    // The figure keeps clear of the medal on both sides, so it stays centred; the second line
    // keeps the pane's caps. Large figures shrink to fit.
    const double paneWidth = pane->bounds().width();
    // The same inset on both sides keeps the figure centred while it clears the medal.
    const double figureInset = ViewGeometry::right(medal) + figureMedalGap;
    ui::TextFit::fitText(*firstLine, firstLine->attributedText(), firstLine->font(),
                         QRectF(figureInset, 0, paneWidth - 2 * figureInset, height / 2), figureMinimumFontSize);
    ui::TextFit::fitText(*secondLine, secondLine->text(), secondLine->font(),
                         QRectF(secondLineInset, 0, paneWidth - 2 * secondLineInset, height / 2),
                         secondLineMinimumFontSize);
    // The space left after both lines and the 5-unit spacing is split above and below. Example: a
    // 210-point pane with lines of 48 and 19 gives (210 − 48 − 19 − 10) / 2 = 66.5. Cramped panes
    // fall back to 2 points.
    double gap = (height - ViewGeometry::height(firstLine) - ViewGeometry::height(secondLine) - paneGapUnits * unit) / 2;
    if (gap <= 0)
        gap = minimumPaneGap;
    const double middle = pane->bounds().width() / 2;
    ViewGeometry::setXCenter(firstLine, middle);
    ViewGeometry::setTop(firstLine, gap);
    ViewGeometry::setXCenter(secondLine, middle);
    ViewGeometry::setBottom(secondLine, height - gap);
    pane->addSubview(firstLine);
    pane->addSubview(secondLine);

    // The medal is added last so it draws above the labels.
    pane->addSubview(medal);
    m_medalViews << medal;
    return pane;
}

void QZVShareSpecViewController::loadPersonDetailDataDecorate()
{
    const double width = view()->bounds().width();
    // The unit is the height left after the title and the bar, divided into 300 parts;
    // loadBottomSubviews computes it the same way.
    const double unit = (view()->bounds().height() - ViewGeometry::height(titleView()) - QZVShareOperation::shareBarHeight()) / unitDivisor;
    auto *container = new ui::View(QRectF(0, baseViewBaseHeight() + figuresTop * unit, width, figuresHeight * unit));
    container->setBackgroundColor(QColor());

    m_stepLabel = figureLabel(m_stepNumber, "step");
    m_distanceLabel = secondLineLabel(
        QStringLiteral("%1 %2 %3")
            // "walk" ends in a space of its own for the cells that append the figure to it.
            .arg(LocalizedString("walk").trimmed(), QString::asprintf("%.2f", m_kilometerNumber),
                 LocalizedString("km").trimmed()),
        distanceSize);
    container->addSubview(figurePane(0, width, unit, m_stepLabel, m_distanceLabel));

    // Kilocalories are converted to a whole number for display, with 0 if they do not convert.
    const qint64 calories = CheckedNumber::toInteger(m_calorieNumber, "card kilocalories").value_or(0);
    m_calorieLabel = figureLabel(calories, "kcal");
    m_foodLabel = secondLineLabel(m_foodString, foodSize);
    // The second pane ends where the container ends.
    container->addSubview(figurePane((figuresHeight - paneHeight) * unit, width, unit, m_calorieLabel, m_foodLabel));

    m_stampView = new ui::ImageView(m_stampImage);
    // The stamp is added after the panes, so it sits over them at the container's vertical middle.
    ViewGeometry::setYCenter(m_stampView, container->bounds().height() / 2);
    ViewGeometry::setRight(m_stampView, width - stampRightInset);
    container->addSubview(m_stampView);

    baseView()->addSubview(container);
    setBaseViewBaseHeight(ViewGeometry::bottom(container));
}

void QZVShareSpecViewController::loadBottomSubviews()
{
    const double width = view()->bounds().width();
    const double unit = (view()->bounds().height() - ViewGeometry::height(titleView()) - QZVShareOperation::shareBarHeight()) / unitDivisor;
    // The block's height is 75 units down to the band plus the band's fixed 52 points.
    auto *bottom = new ui::View(QRectF(0, baseViewBaseHeight(), width, bandTop * unit + bandHeight));
    bottom->setBackgroundColor(QColor());

    ui::Label *tvLabel = secondLineLabel(LocalizedString("share_tv"), QSizeF(width, tvLabelHeight * unit));
    bottom->addSubview(tvLabel);

    auto *band = new ui::View(QRectF(0, bandTop * unit, width, bandHeight));
    band->setBackgroundColor(Hex::colorWithHex(figureColour));
    auto *icon = new ui::ImageView(QRectF(0, 0, productIconSide, productIconSide));
    icon->setImage(ui::Image::named(QStringLiteral("share_kovraIcon")));
    auto *text = new ui::Label;
    text->setText(LocalizedString("share_text"));
    text->setFont(ShellFonts::textFont(productTextFontSize));
    text->setTextColor(Hex::colorWithHex(0xFFFFFF));
    text->sizeToFit();
    // The icon, the gap and the text are centred as one group. Example: at a width of 375 with a
    // 200-point text, each margin is (375 − 200 − 35 − 16) / 2 = 62.
    const double margin = (width - ViewGeometry::width(text) - productIconSide - productGap) / 2;
    ViewGeometry::setYCenter(icon, bandHeight / 2);
    ViewGeometry::setLeft(icon, margin);
    ViewGeometry::setYCenter(text, bandHeight / 2);
    ViewGeometry::setRight(text, width - margin);
    band->addSubview(icon);
    band->addSubview(text);
    bottom->addSubview(band);

    baseView()->addSubview(bottom);
    setBaseViewBaseHeight(ViewGeometry::bottom(bottom));
}

// ---- Closing ----

void QZVShareSpecViewController::backAction()
{
    ui::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // A ranking card returns to the root screen. A day card goes back one screen and shows the
    // navigation bar again, which viewWillAppear had hidden.
    if (m_isRankingPageShare) {
        navigation->popToRootViewController(true);
        return;
    }
    navigation->popViewController(true);
    navigation->setNavigationBarHidden(false, false);
}

void QZVShareSpecViewController::leftArrowAction()
{
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
