/*
 * Builds the scrolling page of one fitness plan. viewDidLoad reads the plan file and maps each
 * plan's localised title to its card picture. It then takes the weeks stored under the page title,
 * which must be set before the view loads. imageViewLoad stacks one card per week.
 * sectionImageWithContent builds each card from rows made by sportLabelWithContent or
 * restLabelSection, and their heights decide the card's height and so the scroll height.
 */
#include "QZVBodyBuildingDetailViewController.h"

#include "QZVBodybulidingPlanViewController.h"
#include "QZVRestBubbleView.h"

#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 bodyBuildingDetailBackgroundColour = 0xF1F0F0;
constexpr ui::EdgeInsets planInsets{14, 10, 14, 10};
constexpr ui::EdgeInsets cardCapInsets{40, 20, 20, 20};
constexpr double headingFontSize = 16;
constexpr double headingCentreY = 22;
constexpr ui::EdgeInsets timeLineCapInsets{2, 0.1, 2, 0.1};
constexpr double timeLineLeft = 15;
constexpr double timeLineTop = 36.5;
constexpr double timeLineWidth = 1;
constexpr double timeLineShorter = 42; // the line ends this far above the card's height
constexpr double firstEntryTop = 47.5;
constexpr double lastEntryMargin = 2.5;
constexpr double entryFontSize = 13;
constexpr double entryTextLeft = 32;
constexpr double entryTextIndent = 64; // beyond the plan's side insets
constexpr qint64 entryColour = 0x363636;
constexpr double markerLeft = 9;
constexpr double markerSize = 13;
constexpr double markerCapInset = 5;
constexpr double bubbleLeft = 26;
constexpr double bubbleMargin = 2.5;

// Places the round marker of a row at markerLeft, centred in a row of the given height; in a
// 40-high row its top is 40/2 - 13/2 = 13.5. Text rows ask for the stretchable picture.
ui::ImageView *marker(double containerHeight, bool stretchable)
{
    ui::Image circle = ui::Image::named(QStringLiteral("bodyBuildingPlan_circle"));
    if (stretchable)
        circle = circle.resizableImage(
            ui::EdgeInsets{markerCapInset, markerCapInset, markerCapInset, markerCapInset}, ui::ImageResizingMode::Stretch);
    auto *view = new ui::ImageView(QRectF(markerLeft, containerHeight / 2 - markerSize / 2, markerSize, markerSize));
    view->setImage(circle);
    return view;
}

} // namespace

QZVBodyBuildingDetailViewController::QZVBodyBuildingDetailViewController(const QString &planFilePath)
    : m_planFilePath(planFilePath)
{
}

void QZVBodyBuildingDetailViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    localDataInitialize();
    view()->setBackgroundColor(Hex::colorWithHex(bodyBuildingDetailBackgroundColour));
    setTitleText(m_titleString);
    imageViewLoad();
}

void QZVBodyBuildingDetailViewController::localDataInitialize()
{
    // An empty path, the default, reads the running language's file; any other path reads that
    // file instead.
    m_sportSchemeDic = FitnessPlanText::read(m_planFilePath.isEmpty() ? FitnessPlanText::resourcePath() : m_planFilePath);
    for (const auto &plan : QZVBodybulidingPlanViewController::plans())
        m_backGroundPictrueDic.insert(LocalizedString(QLatin1String(plan.titleKey)), QLatin1String(plan.cardImage));
    // m_titleString is read here, so setTitleString must come before the view loads; a title the
    // file lacks gives no weeks and an empty page.
    m_weekplans = FitnessPlanText::weeksOfPlan(m_sportSchemeDic, m_titleString);
    m_edgeInsets = planInsets;
}

double QZVBodyBuildingDetailViewController::screenWidth()
{
    return view()->bounds().width();
}

void QZVBodyBuildingDetailViewController::imageViewLoad()
{
    // Every card of the page uses this one picture, chosen by the page title.
    const QString imageName = m_backGroundPictrueDic.value(m_titleString);
    double top = m_edgeInsets.top;
    for (const FitnessPlanText::Week &week : std::as_const(m_weekplans)) {
        ui::ImageView *card = sectionImageWithContent(week, imageName);
        // Cards are built at the origin and moved here, each cardGap below the one before. With a
        // top inset of 14 and cards 200 and 150 high, they sit at 14 and 228. The base height
        // becomes 392, trailing gap included.
        card->setFrame(QRectF(QPointF(m_edgeInsets.left, top), card->frame().size()));
        baseView()->addSubview(card);
        m_weekCards.append(card);
        top += card->frame().height() + cardGap;
    }
    setBaseViewBaseHeight(top);
}

ui::ImageView *QZVBodyBuildingDetailViewController::sectionImageWithContent(const FitnessPlanText::Week &week,
                                                                            const QString &imageName)
{
    // A card is as wide as the view less the side insets of 10 each, so 300 on a 320-wide view.
    const double width = screenWidth() - m_edgeInsets.left - m_edgeInsets.right;
    auto *card = new ui::ImageView(QRectF(0, 0, width, 0));
    card->setImage(ui::Image::named(imageName).resizableImage(cardCapInsets, ui::ImageResizingMode::Stretch));

    auto *heading = new ui::Label;
    heading->setBackgroundColor(Qt::transparent);
    heading->setFont(ShellFonts::textFont(headingFontSize));
    heading->setTextColor(Qt::white);
    heading->setText(week.heading);
    heading->sizeToFit();
    // The heading is centred horizontally at a fixed height, whatever the length of its text.
    heading->setCenter(QPointF(width / 2, headingCentreY));
    card->addSubview(heading);

    // The time line starts with no height; its length is only known once every row has been
    // placed.
    auto *timeLine = new ui::ImageView(QRectF(timeLineLeft, timeLineTop, timeLineWidth, 0));
    timeLine->setImage(ui::Image::named(QStringLiteral("discover_axisLine"))
                           .resizableImage(timeLineCapInsets, ui::ImageResizingMode::Stretch));
    card->addSubview(timeLine);

    const QString rest = LocalizedString(QStringLiteral("day_of_rest"));
    double top = firstEntryTop;
    for (const QString &entry : week.entries) {
        // Only a day whose text equals the localised "day_of_rest" exactly becomes a bubble; any
        // other text becomes a wrapped row.
        ui::View *row = entry == rest ? restLabelSection() : sportLabelWithContent(entry);
        row->setFrame(QRectF(QPointF(0, top), row->frame().size()));
        card->addSubview(row);
        top += row->frame().height() + entryGap;
    }
    // After the loop, top holds one entryGap beyond the last row. Two rows 20 high give 47.5 + 20
    // + 15 + 20 + 15 + 2.5 = 120 as card height. The line then runs 120 - 42 = 78 down from 36.5.
    top += lastEntryMargin;
    card->setFrame(QRectF(0, 0, width, top));
    timeLine->setFrame(QRectF(timeLineLeft, timeLineTop, timeLineWidth, top - timeLineShorter));
    return card;
}

ui::View *QZVBodyBuildingDetailViewController::sportLabelWithContent(const QString &text)
{
    // The text column is entryTextIndent narrower than the row, which leaves room at the left for
    // the marker and the time line.
    const double textWidth = screenWidth() - m_edgeInsets.left - m_edgeInsets.right - entryTextIndent;
    const QFont font = ui::Font::systemFont(entryFontSize);
    // Lines break between words, and the row is measured the same way, so that it holds
    // every line the label draws.
    const double height = BOAssistor::string(text, font, textWidth, Size::LineBreakMode::ByWordWrapping).height();
    // The row spans the card and is exactly as tall as the wrapped text, so a long day takes
    // several lines.
    auto *row = new ui::View(QRectF(0, 0, screenWidth() - m_edgeInsets.left - m_edgeInsets.right, height));
    row->setBackgroundColor(Qt::transparent);

    auto *label = new ui::Label(QRectF(entryTextLeft, 0, textWidth, height));
    label->setFont(font);
    label->setTextColor(Hex::colorWithHex(entryColour));
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    label->setText(text);
    row->addSubview(label);
    row->addSubview(marker(height, true));
    return row;
}

ui::View *QZVBodyBuildingDetailViewController::restLabelSection()
{
    auto *bubble = new QZVRestBubbleView;
    // The rest row puts bubbleMargin above and below the bubble, whose height comes from its
    // picture.
    const double height = bubble->frame().height() + 2 * bubbleMargin;
    auto *row = new ui::View(QRectF(0, 0, screenWidth() - m_edgeInsets.left - m_edgeInsets.right, height));
    row->setBackgroundColor(Qt::transparent);
    // The rest marker keeps the picture unstretched.
    row->addSubview(marker(height, false));
    bubble->setFrame(QRectF(QPointF(bubbleLeft, bubbleMargin), bubble->frame().size()));
    row->addSubview(bubble);
    return row;
}
