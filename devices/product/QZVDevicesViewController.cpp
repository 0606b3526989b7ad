/*
 * Lays out a band model's product page from top to bottom inside the scroll view. viewDidLoad
 * loads the model for the name that was set, then runs three load steps in order: picture, texts,
 * items. Each step starts at the base height left by the step before it and raises that base
 * height past what it added, so the calls must keep this order. Label heights are measured in
 * advance with word wrapping at the label width. Each feature item sits above a grey strip.
 */
#include "QZVDevicesViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

#include <algorithm>

namespace {

// Colours are kept as hex integers and turned into colours through Hex::colorWithHex.
constexpr qint64 devicesBackgroundColour = 0xF4F3F3;
constexpr double headerPictureSide = 220;
constexpr double headerPictureTop = 4;
constexpr double textMargin = 12.5;
constexpr double guideGap = 5;
constexpr double guideFontSize = 21;
constexpr qint64 guideColour = 0xF47427;
constexpr double descriptGap = 12;
constexpr double descriptFontSize = 12;
constexpr qint64 descriptColour = 0x737373;
constexpr double devicesHairlineHeight = 0.5;
constexpr double itemsTopGap = 2;
constexpr qint64 stripColour = 0xF1F1F1;
constexpr double itemPictureSide = 60;
constexpr double itemPictureLeft = 3.5;
constexpr double itemRightMargin = 12;
constexpr double itemTitleFontSize = 15;
constexpr qint64 itemTitleColour = 0x242424;
constexpr double itemTextGap = 5;
constexpr double itemBottomGap = 10;
constexpr double itemTextFontSize = 12;
constexpr qint64 itemTextColour = 0x515151;

// An empty text measures 0, so an empty headline or description takes no height and only its gap
// remains.
double textHeight(const QString &text, double fontSize, double width)
{
    if (text.isEmpty())
        return 0;
    return BOAssistor::string(text, ShellFonts::textFont(fontSize), width, Size::LineBreakMode::ByWordWrapping).height();
}

} // namespace

// Only stores the folder; the product list is read later, in viewDidLoad.
QZVDevicesViewController::QZVDevicesViewController(const QString &productListFolder)
    : m_productListFolder(productListFolder)
{
}

void QZVDevicesViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(devicesBackgroundColour));
    // The model name must already be set: an empty or unknown name gives an empty model and a page
    // with no texts.
    m_model = ProductPageModel::modelNamed(ProductPageModel::productList(m_productListFolder), m_deviceName);
    setTitle(m_deviceName);
    productPictureViewLoad();
    guideLabelViewLoad();
    subTitleViewLoad();
}

ui::Label *QZVDevicesViewController::textLabel(const QString &text, double fontSize, qint64 colour,
                                               const QRectF &frame)
{
    auto *label = new ui::Label(frame);
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    label->setBackgroundColor(Qt::transparent);
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

void QZVDevicesViewController::productPictureViewLoad()
{
    const double width = scrollView()->bounds().width();
    // Centred across the scroll view's width: a width of 320 puts the 220-wide picture at x = 50.
    m_productPictureView = new ui::ImageView(
        QRectF((width - headerPictureSide) / 2, headerPictureTop, headerPictureSide, headerPictureSide));
    // An empty picture name leaves the image view blank rather than asking for an image with no
    // name.
    if (!m_model.titlePictureName.isEmpty())
        m_productPictureView->setImage(ui::Image::named(m_model.titlePictureName));
    scrollView()->addSubview(m_productPictureView);
    // Adds the top offset plus the picture side, so the next step starts just under the picture.
    setBaseViewBaseHeight(baseViewBaseHeight() + headerPictureTop + headerPictureSide);
}

void QZVDevicesViewController::guideLabelViewLoad()
{
    const double width = scrollView()->bounds().width();
    // Both labels are inset 12.5 on each side: a width of 320 leaves 295 for the text.
    const double textWidth = width - 2 * textMargin;
    double cursor = baseViewBaseHeight();
    const double guideHeight = textHeight(m_model.guideTitleText, guideFontSize, textWidth);
    m_guideLabel = textLabel(m_model.guideTitleText, guideFontSize, guideColour,
                             QRectF(textMargin, cursor + guideGap, textWidth, guideHeight));
    scrollView()->addSubview(m_guideLabel);
    cursor += guideGap + guideHeight;

    const double descriptHeight = textHeight(m_model.descriptLabelText, descriptFontSize, textWidth);
    m_descriptLabel = textLabel(m_model.descriptLabelText, descriptFontSize, descriptColour,
                                QRectF(textMargin, cursor + descriptGap, textWidth, descriptHeight));
    scrollView()->addSubview(m_descriptLabel);
    // The description's gap is counted both above and below it, before the hairline.
    cursor += descriptGap + descriptHeight + descriptGap;

    auto *hairline = new ui::View(QRectF(0, cursor, width, devicesHairlineHeight));
    hairline->setBackgroundColor(Qt::transparent);
    scrollView()->addSubview(hairline);
    // The items that follow start under the hairline.
    setBaseViewBaseHeight(cursor + devicesHairlineHeight);
}

void QZVDevicesViewController::subTitleViewLoad()
{
    const double width = scrollView()->bounds().width();
    // Items start 2 below the base height.
    double cursor = baseViewBaseHeight() + itemsTopGap;
    // One item per title; a missing picture or text stays empty rather than being read
    // past the end of its list.
    for (qsizetype i = 0; i < m_model.subTitleText.size(); ++i) {
        ui::View *item = deviceIntroductionItemCreateWithImage(m_model.pictures.value(i), m_model.subTitleText.at(i),
                                                               m_model.subTitleDetail.value(i));
        // Moves the item to the cursor but keeps the size that
        // deviceIntroductionItemCreateWithImage worked out.
        item->setFrame(QRectF(QPointF(0, cursor), item->frame().size()));
        scrollView()->addSubview(item);
        m_items.append(item);
        cursor += item->frame().height();
        // Each item is followed by a 10-high strip, so the cursor advances by the item's height
        // plus 10.
        auto *strip = new ui::View(QRectF(0, cursor, width, itemStripHeight));
        strip->setBackgroundColor(Hex::colorWithHex(stripColour));
        scrollView()->addSubview(strip);
        m_strips.append(strip);
        cursor += itemStripHeight;
    }
    // Leaves the base height at the bottom of the last strip, or just past the top gap when there
    // are no titles.
    setBaseViewBaseHeight(cursor);
}

ui::View *QZVDevicesViewController::deviceIntroductionItemCreateWithImage(const QString &imageName,
                                                                         const QString &itemTitle,
                                                                         const QString &detailText)
{
    // Width is taken from the controller's view, so the item spans the screen.
    const double width = view()->bounds().width();
    // Text width is what is left after the picture, its left offset and the right margin: 320 − 60
    // − 12 − 3.5 = 244.5.
    const double textWidth = width - itemPictureSide - itemRightMargin - itemPictureLeft;
    const double titleHeight = textHeight(itemTitle, itemTitleFontSize, textWidth);
    const double detailHeight = textHeight(detailText, itemTextFontSize, textWidth);
    const double blockHeight = titleHeight + itemTextGap + detailHeight;
    // Example: a title 18 high and a detail 30 high give a block of 18 + 5 + 30 = 53. Adding the
    // 10 bottom gap gives 63, which is raised to the 70 minimum.
    const double height = std::max(itemMinimumHeight, blockHeight + itemBottomGap);

    auto *item = new ui::View(QRectF(0, 0, width, height));
    item->setBackgroundColor(Qt::white);
    auto *picture = new ui::ImageView(
        QRectF(itemPictureLeft, (height - itemPictureSide) / 2, itemPictureSide, itemPictureSide));
    if (!imageName.isEmpty())
        picture->setImage(ui::Image::named(imageName));
    item->addSubview(picture);
    auto *block = new ui::View(
        QRectF(itemPictureLeft + itemPictureSide, (height - blockHeight) / 2, textWidth, blockHeight));
    block->setBackgroundColor(Qt::transparent);
    block->addSubview(textLabel(itemTitle, itemTitleFontSize, itemTitleColour, QRectF(0, 0, textWidth, titleHeight)));
    block->addSubview(textLabel(detailText, itemTextFontSize, itemTextColour,
                                QRectF(0, titleHeight + itemTextGap, textWidth, detailHeight)));
    item->addSubview(block);
    return item;
}
