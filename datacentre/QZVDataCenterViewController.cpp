/*
 * Builds the data centre page as a column of cards in the scroll view's base view and starts each
 * card's count when it scrolls into sight. viewDidLoad derives every figure first. Each load step
 * then places its cards at the current baseViewBaseHeight and raises it, so the steps must run in
 * the order subviewsLoad calls them. numberAnimationJudge runs on appearing and on every scroll;
 * it compares the visible bottom with seven thresholds and starts each count once, guarded by the
 * faces' and bars' firstAppear marks. Taps on the header or the target push the person centre and
 * mark the profile for reloading in viewWillAppear.
 */
#include "QZVDataCenterViewController.h"

#include "datacentre/DataCenterNumbers.h"
#include "datacentre/QZVDataCenterAnimationImageView.h"
#include "datacentre/QZVDataCenterBlockView.h"
#include "datacentre/QZVDataCenterExchangeView.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/QZVNumberAnimationLabel.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/tabbar/ShellScreens.h"
#include "shell/views/AvatarRules.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 pageColour = 0xF8F8F8;
constexpr qint64 orange = 0xF47424;
constexpr qint64 darkText = 0x2E2E2E;
constexpr qint64 distanceBlue = 0x258FD9;
constexpr qint64 caloriePink = 0xF3378B;
constexpr qint64 calorieSeparator = 0xF02D84;
constexpr qint64 targetGreen = 0x3EA929;
constexpr qint64 grey = 0x7C7C7C;

constexpr double cardLeft = 7.5;
constexpr double cardGap = 5;
constexpr double headerHeight = 162;
constexpr double headerCap = 10;
constexpr double headerCornerRadius = 6;
constexpr double avatarSide = 66;
constexpr double avatarBorder = 2;
constexpr double headerTextLeft = avatarSide + 24;
constexpr double headerLineStep = 26;
constexpr double figureCardHeight = 86;
constexpr double barCardHeight = 79;
constexpr double targetCardHeight = 125;
constexpr double centredSeparator = 0.5;
constexpr double leftSeparator = 1;
constexpr double dataCenterTitleTextSize = 16;
constexpr double dataCenterTitleNumberSize = 22;
constexpr double detailTextSize = 12;

constexpr double targetTitleCentreY = 24;
constexpr double targetLineTop = 42;
constexpr double targetLineMargin = 13.5;
constexpr QPointF completeDayOrigin{13.5, 55};
constexpr double targetNumberCentreY = 70;
constexpr double targetNumberSize = 32;
constexpr double completeRateRightInset = 14;
constexpr double completeRateTop = 55;
constexpr double targetSideGap = 6;
constexpr double targetSideMinimumFontSize = 9;
constexpr double targetUnitCentreY = 106;
// Seconds between two steps of the target's count-up.
constexpr double targetCountStep = 0.004;

// nextCountUpNumber ends at once on a target that is not a finite number, so a best day the store
// does not have never counts.
const double absentNumber = std::numeric_limits<double>::quiet_NaN();

QColor colour(qint64 hex)
{
    return Hex::colorWithHex(hex);
}

QZVDataCenterBlockView::FigureFace figureFace(const QString &title, double number, const QString &detail,
                                              quint64 alignment, qint64 titleColour, qint64 numberColour,
                                              double separatorHeight, qint64 separatorColour)
{
    QZVDataCenterBlockView::FigureFace face;
    face.titleText = title;
    face.titleFont = ShellFonts::textFont(dataCenterTitleTextSize);
    face.titleColor = colour(titleColour);
    face.countNumber = number;
    face.countNumberColor = colour(numberColour);
    face.countNumberFont = ShellFonts::numberFont(dataCenterTitleNumberSize);
    face.detailString = detail;
    face.detailStringFont = ShellFonts::textFont(detailTextSize);
    face.alignmentStyle = alignment;
    face.separatorLineHeight = separatorHeight;
    face.separatorLineColor = colour(separatorColour);
    return face;
}

// An orange, centred face of the small cards.
QZVDataCenterBlockView *smallFace(const QRectF &frame, const QString &title, double number, const QString &detail)
{
    // A centred layout with a half-point orange separator and an orange title and number.
    return new QZVDataCenterBlockView(frame, figureFace(title, number, detail, QZVDataCenterBlockView::Centred, orange,
                                                        orange, centredSeparator, orange));
}

QZVDataCenterBlockView *explanationFace(const QRectF &frame, const char *key)
{
    // The face's content is the localised text of the key in the grey 12-point font. It has no
    // title, so it never counts.
    return new QZVDataCenterBlockView(frame, LocalizedString(key), ShellFonts::textFont(detailTextSize), colour(grey));
}

ui::Label *plainLabel(const QString &content, qint64 textColour, const QFont &font)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(colour(textColour));
    label->setFont(font);
    label->setText(content);
    // Sized to its text once; callers centre or place it afterwards.
    label->sizeToFit();
    return label;
}

double numberOrAbsent(const std::optional<qint64> &number)
{
    return number ? double(*number) : absentNumber;
}

QString completeRateText(float rate)
{
    // Rate 25 gives the localised rate label, a space and "25%"; rate 12.5 gives "12.5%".
    return QStringLiteral("%1 %2%").arg(LocalizedString("completion_rate"), DataCenterNumbers::numberText(rate));
}

} // namespace

void QZVDataCenterViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(colour(pageColour));
    // The figures must exist before subviewsLoad builds cards from them.
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVDataCenterViewController::navigationBarItemsLoad()
{
    setTitle(LocalizedString("data_center"));
}

void QZVDataCenterViewController::subviewsLoad()
{
    // Each step reads baseViewBaseHeight as its top and raises it, so this order is the
    // top-to-bottom order of the page.
    headviewLoad();
    stepAndConsumeViewLoad();
    stepAndConsumeTotalViewLoad();
    sportTargetViewLoad();
    BMIAndBasicConsumeViewLoad();
}

void QZVDataCenterViewController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    // Set when the person centre was opened from this page. The profile figures and the header are
    // rebuilt, and the rebuild clears the mark.
    if (m_userInfoModify) {
        personBasicInfoLoad();
        personInfoLabelModify();
    }
}

void QZVDataCenterViewController::viewDidAppear(bool animated)
{
    BaseScrollController::viewDidAppear(animated);
    // Cards already in sight when the page appears start counting without a scroll.
    numberAnimationJudge();
}

void QZVDataCenterViewController::scrollViewDidScroll(ui::ScrollView *)
{
    numberAnimationJudge();
}

void QZVDataCenterViewController::headviewLoad()
{
    const double width = viewWidth() - 2 * cardLeft;
    auto *header = new ui::ImageView(QRectF(cardLeft, cardGap, width, headerHeight));
    header->setImage(ui::Image::named(QStringLiteral("dataCenterHeader"))
                         .resizableImage(ui::EdgeInsets{headerCap, headerCap, headerCap, headerCap},
                                         ui::ImageResizingMode::Stretch));
    header->setCornerRadius(headerCornerRadius);
    header->setClipsToBounds(true);
    baseView()->addSubview(header);

    auto *holder = new ui::View;
    holder->setBackgroundColor(Qt::transparent);
    m_avatarImageView = new ui::ImageView(QRectF(0, 0, avatarSide, avatarSide));
    avatarInfoLoad(m_avatarImageView);
    m_avatarImageView->setCornerRadius(avatarSide / 2);
    m_avatarImageView->setClipsToBounds(true);
    m_avatarImageView->setBorderColor(Qt::white);
    m_avatarImageView->setBorderWidth(avatarBorder);
    holder->addSubview(m_avatarImageView);
    double widest = 0;
    m_userInfoArrayLabel.clear();
    for (qsizetype i = 0; i < m_personBasicInfo.size(); ++i) {
        // Lines stack 26 points apart from y 0, starting at x 90: the avatar's 66 points plus 24.
        ui::Label *line = personBasicInfoLabelWithInfo(m_personBasicInfo.at(i), QPointF(headerTextLeft, headerLineStep * double(i)));
        holder->addSubview(line);
        m_userInfoArrayLabel.append(line);
        widest = std::max(widest, ViewGeometry::width(line));
    }
    // Views here clip their subviews, so the holder is at least as high as its lines.
    const double linesBottom = m_userInfoArrayLabel.isEmpty() ? 0 : ViewGeometry::bottom(m_userInfoArrayLabel.constLast());
    // The width reaches from the avatar to the widest line, so centring the holder centres the
    // avatar and the text together.
    holder->setFrame(QRectF(0, 0, headerTextLeft + widest, std::max(avatarSide, linesBottom)));
    holder->setCenter(ViewGeometry::innerCenter(header));
    header->addSubview(holder);

    // A transparent control over the whole header, added after it so it receives the taps that
    // open the person centre.
    m_headerControl = new ui::Control(header->frame());
    m_headerControl->setBackgroundColor(Qt::transparent);
    m_headerControl->addTarget(ui::TouchUpInside, [this] { personInfoModify(); }, this);
    baseView()->addSubview(m_headerControl);
    // Raises the page height by 5 + 162 + 5 = 172 points; the header itself sits at y 5, not at
    // the previous height.
    setBaseViewBaseHeight(baseViewBaseHeight() + cardGap + headerHeight + cardGap);
}

QZVDataCenterExchangeView *QZVDataCenterViewController::cardWithFaces(const QRectF &frame,
                                                                      QZVDataCenterBlockView *first,
                                                                      QZVDataCenterBlockView *second)
{
    auto *card = new QZVDataCenterExchangeView(frame);
    card->setFirstContentView(first);
    card->setExchageContentView(second);
    // The first face is shown. The second stays off the card until a flip, and may be null for a
    // card that never flips.
    card->setCurrentContentView(first);
    baseView()->addSubview(card);
    return card;
}

void QZVDataCenterViewController::stepAndConsumeViewLoad()
{
    const double y = baseViewBaseHeight();
    // Two cards and one 5-point gap share the width inside 7.5-point margins: a 375-point view
    // gives (375 − 15 − 5) / 2 = 177.5 for each card.
    const double cardWidth = (viewWidth() - 2 * cardLeft - cardGap) / 2;
    const QRectF stepFrame(cardLeft, y, cardWidth, figureCardHeight);
    const QRectF consumeFrame(cardLeft + cardWidth + cardGap, y, cardWidth, figureCardHeight);
    const QString steps = LocalizedString("gps_step");
    const QString kcal = LocalizedString("kcal");
    const QString averageStepText = DataCenterNumbers::numberText(double(m_averageStep));
    const QString averageConsumeText = DataCenterNumbers::numberText(m_averageDayConsume);
    // The best-day faces start at "0 …" and count up later. The average faces are built with their
    // final numbers and never count, because numberAnimationJudge counts only best-day faces.
    m_stepView = cardWithFaces(
        stepFrame, smallFace(stepFrame, QStringLiteral("0 %1").arg(steps), 0, LocalizedString("one_day_most_step")),
        smallFace(stepFrame, QStringLiteral("%1 %2").arg(averageStepText, steps), double(m_averageStep),
                  LocalizedString("one_day_avg_step")));
    m_consumeView = cardWithFaces(
        consumeFrame, smallFace(consumeFrame, QStringLiteral("0 %1").arg(kcal), 0, LocalizedString("one_day_most_cal")),
        smallFace(consumeFrame, QStringLiteral("%1 %2").arg(averageConsumeText, kcal), m_averageDayConsume,
                  LocalizedString("one_day_avg_cal")));
    m_stepView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { stepViewTapRecognizer(); }));
    m_consumeView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { consumeViewTapRecognizer(); }));
    // The next row starts a gap below this one.
    setBaseViewBaseHeight(stepFrame.bottom() + cardGap);
}

void QZVDataCenterViewController::stepAndConsumeTotalViewLoad()
{
    const double width = viewWidth() - 2 * cardLeft;
    struct Row {
        QZVDataCenterExchangeView **card;
        QZVDataCenterAnimationImageView **bar;
        QString title;
        QString detail;
        qint64 numberColour;
        qint64 separatorColour;
        const char *barImage;
        const char *barHighlight;
    };
    // Computing the two descriptions here also fixes the bar widths that numberAnimationJudge
    // reads later.
    const QList<Row> rows{
        {&m_stepTotalView, &m_stepTotalImageView,
         QStringLiteral("%1 0 %2").arg(LocalizedString("total_walk"), LocalizedString("kilometre")),
         stepTotalDescription(), distanceBlue, distanceBlue, "dataCenterTotalMile", "dataCentertTotalMileH"},
        {&m_consumeTotalView, &m_consumeTotalImageView,
         QStringLiteral("%1 0 %2").arg(LocalizedString("total_cal"), LocalizedString("kcal")), calorieDescription(),
         caloriePink, calorieSeparator, "dataCenterTotalCalorie", "dataCenterTotalCalorieH"},
    };
    for (const Row &row : rows) {
        // The total cards have one left-aligned face, starting at 0 km or 0 kcal, and no second
        // face.
        const QRectF cardFrame(cardLeft, baseViewBaseHeight(), width, figureCardHeight);
        *row.card = cardWithFaces(cardFrame,
                                  new QZVDataCenterBlockView(
                                      cardFrame, figureFace(row.title, 0, row.detail, QZVDataCenterBlockView::LeftAligned,
                                                            darkText, row.numberColour, leftSeparator,
                                                            row.separatorColour)),
                                  nullptr);
        // The bar card sits directly under its figure card; the gap comes only after the bar.
        setBaseViewBaseHeight(baseViewBaseHeight() + figureCardHeight);
        *row.bar = new QZVDataCenterAnimationImageView(QRectF(cardLeft, baseViewBaseHeight(), width, barCardHeight),
                                                       QString::fromLatin1(row.barImage),
                                                       QString::fromLatin1(row.barHighlight));
        baseView()->addSubview(*row.bar);
        setBaseViewBaseHeight(baseViewBaseHeight() + barCardHeight + cardGap);
    }
}

void QZVDataCenterViewController::sportTargetViewLoad()
{
    const double w = viewWidth() - 2 * cardLeft;
    // A control rather than a plain view, so the whole card can take the tap that opens the target
    // setting.
    m_sportTargetView = new ui::Control(QRectF(cardLeft, baseViewBaseHeight(), w, targetCardHeight));
    m_sportTargetView->setBackgroundColor(Qt::white);

    ui::Label *title =
        plainLabel(LocalizedString("motion_goal"), darkText, ShellFonts::textFont(dataCenterTitleTextSize));
    title->setCenter(QPointF(w / 2, targetTitleCentreY));
    m_sportTargetView->addSubview(title);
    auto *line = new ui::View(QRectF(targetLineMargin, targetLineTop, w - 2 * targetLineMargin, 1));
    line->setBackgroundColor(colour(targetGreen));
    m_sportTargetView->addSubview(line);

    m_completeDayLabel = plainLabel(QString(), grey, ShellFonts::textFont(detailTextSize));
    m_sportTargetView->addSubview(m_completeDayLabel);

    // Shows 0 until the target's count starts; showTargetSideFigures measures the full target
    // instead.
    m_sportTargetStepNumberLabel = plainLabel(QStringLiteral("0"), targetGreen, ShellFonts::numberFont(targetNumberSize));
    m_sportTargetStepNumberLabel->setCenter(QPointF(w / 2, targetNumberCentreY));
    m_sportTargetView->addSubview(m_sportTargetStepNumberLabel);

    m_completeRateLabel = plainLabel(QString(), grey, ShellFonts::textFont(detailTextSize));
    m_completeRateLabel->setTextAlignment(ui::TextAlignment::Right);
    // Right-aligned so the completion text ends at the card's right inset.
    m_sportTargetView->addSubview(m_completeRateLabel);
    // The first text right before the count: English keeps a space there, Chinese none.
    showTargetSideFigures(QStringLiteral("%1%2%3 %4")
                              .arg(LocalizedString("achieve_goal1"), LocalizedString("join_word_figure"))
                              .arg(m_completeTargetDay)
                              .arg(LocalizedCountString("day", m_completeTargetDay)));

    ui::Label *unit = plainLabel(LocalizedString("gps_step"), grey, ShellFonts::textFont(detailTextSize));
    unit->setCenter(QPointF(w / 2, targetUnitCentreY));
    m_sportTargetView->addSubview(unit);

    m_sportTargetView->addTarget(ui::TouchUpInside, [this] { sportTargetModify(); }, this);
    baseView()->addSubview(m_sportTargetView);
    setBaseViewBaseHeight(baseViewBaseHeight() + targetCardHeight + cardGap);
}

void QZVDataCenterViewController::showTargetSideFigures(const QString &daysMet)
{
    // The days met and the completion sit either side of the target, which counts up to its
    // full width in the middle: each side keeps clear of that width and shrinks to fit.
    const double w = viewWidth() - 2 * cardLeft;
    // Half the width the full target takes in the 32-point number font. The sides thus leave room
    // for the count's last and widest number from the start.
    const double targetHalf =
        QFontMetricsF(ShellFonts::numberFont(targetNumberSize)).horizontalAdvance(QString::number(m_sportTargetWalkStep)) / 2;
    const QFont font = ShellFonts::textFont(detailTextSize);
    // Two lines where a side needs them: the card has the height beside the target.
    const double height = 2 * QFontMetricsF(font).height();
    // The days-met box ends 6 points left of that half-width. The completion box begins 6 points
    // right of it and stops 14 points before the card's edge.
    const double leftEnd = w / 2 - targetHalf - targetSideGap;
    ui::TextFit::fitText(*m_completeDayLabel, daysMet, font,
                         QRectF(completeDayOrigin.x(), completeDayOrigin.y(), leftEnd - completeDayOrigin.x(), height),
                         targetSideMinimumFontSize, 2);
    const double rightStart = w / 2 + targetHalf + targetSideGap;
    ui::TextFit::fitText(*m_completeRateLabel, completeRateText(m_completeTargetRate), font,
                         QRectF(rightStart, completeRateTop, w - completeRateRightInset - rightStart, height),
                         targetSideMinimumFontSize, 2);
    // Both hang from their line's top, whatever size they took.
    ViewGeometry::setTop(m_completeDayLabel, completeDayOrigin.y());
    ViewGeometry::setTop(m_completeRateLabel, completeRateTop);
}

void QZVDataCenterViewController::BMIAndBasicConsumeViewLoad()
{
    const double y = baseViewBaseHeight();
    const double cardWidth = (viewWidth() - 2 * cardLeft - cardGap) / 2;
    const QRectF bmiFrame(cardLeft, y, cardWidth, figureCardHeight);
    const QRectF basalFrame(cardLeft + cardWidth + cardGap, y, cardWidth, figureCardHeight);
    // The BMI face counts up from "BMI 0"; its detail is empty when no height is known.
    m_BMIView = cardWithFaces(bmiFrame, smallFace(bmiFrame, QStringLiteral("BMI 0"), 0, BMIDescription()),
                              explanationFace(bmiFrame, "bmi_intro"));
    // The basal face counts up from "0 kCal". Each of these cards has its explanation text as its
    // second face.
    m_basicConsumeView =
        cardWithFaces(basalFrame, smallFace(basalFrame, QStringLiteral("0 kCal"), 0, LocalizedString("bmr_describe")),
                      explanationFace(basalFrame, "bmr_intro"));
    m_BMIView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { BMIViewTap(); }));
    m_basicConsumeView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { basicConsumeViewTap(); }));
    setBaseViewBaseHeight(basalFrame.bottom() + cardGap);
}

void QZVDataCenterViewController::avatarInfoLoad(ui::ImageView *imageView)
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // The avatar shown depends on the profile's avatar id, its stored path and whether the account
    // is enabled.
    AvatarRules::show(AvatarRules::profileAvatar(profile->avatarID(), profile->avatarPath().toString(),
                                                 profile->isUserAccountEnable()),
                      imageView);
}

ui::Label *QZVDataCenterViewController::personBasicInfoLabelWithInfo(const ui::AttributedString &info,
                                                                     const QPointF &point)
{
    // Placed at its point with no size; sizeToFit then gives it the size of its text.
    auto *label = new ui::Label(QRectF(point, QSizeF()));
    label->setBackgroundColor(Qt::transparent);
    label->setAttributedText(info);
    label->sizeToFit();
    return label;
}

void QZVDataCenterViewController::numberAnimationJudge()
{
    // Nothing counts before the last card of the page is built.
    if (!m_basicConsumeView || m_animationHeightArray.size() != qsizetype(animationThresholds.size()))
        return;
    // The page's y at the bottom edge of the screen; a threshold counts as passed once this is
    // strictly beyond it.
    const double visibleBottom = scrollView()->contentOffset().y() + view()->bounds().height();
    auto passed = [&](int step) { return visibleBottom > m_animationHeightArray.at(step); };

    // The best days; the calorie card's best-day face counts with its row partner, whichever
    // face the calorie card shows.
    QZVDataCenterBlockView *stepFace = m_stepView->currentContentView();
    // Only a face whose mark is still set counts. The step card's average face has its mark
    // cleared on every tap, so this fires for the best-day face alone.
    if (passed(0) && stepFace && stepFace->firstAppear()) {
        QZVDataCenterBlockView *calorieFace = m_consumeView->firstContentView();
        stepFace->setFirstAppear(false);
        // Both marks clear together, so the calorie best day counts exactly once, alongside the
        // step best day.
        calorieFace->setFirstAppear(false);
        stepFace->animationFromNumber(0, numberOrAbsent(m_singleDayMaxStep));
        calorieFace->animationFromNumber(0, numberOrAbsent(m_singleDayMaxCalorie));
    }
    QZVDataCenterBlockView *distanceFace = m_stepTotalView->currentContentView();
    // The total cards have one face, so their current face is always the one built with them.
    if (passed(1) && distanceFace->firstAppear()) {
        distanceFace->setFirstAppear(false);
        distanceFace->animationFromNumber(0, m_walkStepTotal);
    }
    if (passed(2) && m_stepTotalImageView->firstAppear()) {
        m_stepTotalImageView->setFirstAppear(false);
        // The width came from stepTotalDescription while the page was built.
        m_stepTotalImageView->animationImageWithWidth(m_stepImageViewWidth);
    }
    QZVDataCenterBlockView *calorieTotalFace = m_consumeTotalView->currentContentView();
    if (passed(3) && calorieTotalFace->firstAppear()) {
        calorieTotalFace->setFirstAppear(false);
        calorieTotalFace->animationFromNumber(0, m_calorieTotal);
    }
    if (passed(4) && m_consumeTotalImageView->firstAppear()) {
        m_consumeTotalImageView->setFirstAppear(false);
        m_consumeTotalImageView->animationImageWithWidth(m_calorieImageViewWidth);
    }
    // The target label has no mark of its own, so this flag makes its count start only once.
    if (passed(5) && !m_sportTargetWalkStepAppear) {
        m_sportTargetWalkStepAppear = true;
        QZVNumberAnimationLabel::changeFromNumber(m_sportTargetStepNumberLabel, 0, float(m_sportTargetWalkStep),
                                                  targetCountStep);
    }
    // The body figures; the basal card's figure face counts with its row partner.
    QZVDataCenterBlockView *bodyMassFace = m_BMIView->currentContentView();
    // Null-checked like the step card. The shown face may be the BMI explanation, whose mark is
    // never set; then nothing counts until the figure face is shown again.
    if (passed(6) && bodyMassFace && bodyMassFace->firstAppear()) {
        QZVDataCenterBlockView *basalFace = m_basicConsumeView->firstContentView();
        bodyMassFace->setFirstAppear(false);
        basalFace->setFirstAppear(false);
        // Both counts read the figures as they are now, so profile changes made before this point
        // appear in the count.
        bodyMassFace->animationFromNumber(0, m_BMI);
        basalFace->animationFromNumber(0, m_singleDayBasicConsume);
    }
}

void QZVDataCenterViewController::openPersonCentre(bool sportTargetClick)
{
    // The push happens only inside a navigation controller, but the reload mark is set either way.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(ShellScreens::createPersonCentre(sportTargetClick), true);
    m_userInfoModify = true;
}

void QZVDataCenterViewController::personInfoModify()
{
    qDebug("personInfoModify");
    openPersonCentre(false);
}

void QZVDataCenterViewController::sportTargetModify()
{
    qDebug("sportTargetModify");
    // The mark is set before the person centre builds its table, so it opens at the target.
    openPersonCentre(true);
}

void QZVDataCenterViewController::stepViewTapRecognizer()
{
    // Clears the average face's mark before flipping to it, so numberAnimationJudge never counts
    // that face.
    m_stepView->exchageContentView()->setFirstAppear(false);
    m_stepView->transFormContentView();
}

void QZVDataCenterViewController::consumeViewTapRecognizer()
{
    m_stepView->exchageContentView()->setFirstAppear(false);
    m_consumeView->transFormContentView();
}

void QZVDataCenterViewController::BMIViewTap()
{
    m_BMIView->transFormContentView();
}

void QZVDataCenterViewController::basicConsumeViewTap()
{
    m_basicConsumeView->transFormContentView();
}

void QZVDataCenterViewController::personInfoLabelModify()
{
    avatarInfoLoad(m_avatarImageView);
    // Bounded by both lists; if one list is longer, its extra entries are left as they are.
    for (qsizetype i = 0; i < m_userInfoArrayLabel.size() && i < m_personBasicInfo.size(); ++i) {
        m_userInfoArrayLabel.at(i)->setAttributedText(m_personBasicInfo.at(i));
        m_userInfoArrayLabel.at(i)->sizeToFit();
    }
    // Rebuilt because the target may have a new width and the days met a new count.
    showTargetSideFigures(QStringLiteral("%1 %2 %3")
                              .arg(LocalizedString("achieve_goal1"))
                              .arg(m_completeTargetDay)
                              .arg(LocalizedCountString("day", m_completeTargetDay)));

    QZVDataCenterBlockView *basalShown = m_basicConsumeView->currentContentView();
    // True once the basal figure face has started counting. Also true whenever the explanation
    // face is shown, since that face is built without a mark. Before the count starts, the pending
    // count will read the new figures itself.
    if (basalShown && !basalShown->firstAppear()) {
        QZVDataCenterBlockView *bodyMassFace = m_BMIView->firstContentView();
        // changeTitleValueWithText centres the title, which matches these centred faces.
        bodyMassFace->changeTitleValueWithText(QStringLiteral("BMI %1").arg(DataCenterNumbers::numberText(m_BMI)),
                                               colour(orange), m_BMI, colour(orange));
        bodyMassFace->changeDetailLabelString(BMIDescription(), QZVDataCenterBlockView::Centred);
        m_basicConsumeView->firstContentView()->changeTitleValueWithText(
            QStringLiteral("%1 kCal").arg(DataCenterNumbers::numberText(m_singleDayBasicConsume)), colour(orange),
            m_singleDayBasicConsume, colour(orange));
    }
    if (m_sportTargetWalkStepAppear) {
        // After its count has begun, the label is set straight to the new target. Before that, the
        // count will start from the new value.
        m_sportTargetStepNumberLabel->setText(QString::number(m_sportTargetWalkStep));
        m_sportTargetStepNumberLabel->sizeToFit();
        // Re-centred in its card after sizeToFit changed its width.
        m_sportTargetStepNumberLabel->setCenter(
            QPointF(ViewGeometry::width(m_sportTargetStepNumberLabel->superview()) / 2, targetNumberCentreY));
    }
    m_userInfoModify = false;
}
