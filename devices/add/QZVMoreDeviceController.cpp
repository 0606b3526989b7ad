/*
 * Builds a help page with a picture above and advice plus a button below, laid out in one pass by
 * loadTitleImageView on the scroll base view. The upper area takes 60% of the view's height and
 * the lower area 36%. The gaps inside the lower area are shares of its height, and the page's
 * scrollable height is set from where that area ends. The button pops this page off its navigation
 * stack.
 */
#include "QZVMoreDeviceController.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOAssistor.h"

#include <algorithm>

namespace {

constexpr qint64 moreDeviceBackgroundColour = 0xF4F3F3;
constexpr double upperShare = 0.6;
constexpr double lowerShare = 0.36;
constexpr double pictureWidth = 215;
constexpr double pictureHeight = 270;
constexpr double pictureTop = 34;
constexpr double adviceFontSize = 16;
constexpr double stepFontSize = 13;
constexpr qint64 adviceColour = 0x777777;
constexpr double buttonWidth = 290;
constexpr double buttonHeight = 45;
constexpr double buttonCapInset = 5;
constexpr double buttonFontSize = 18;
constexpr double adviceTopShare = 0.17;
constexpr double stepOneGapShare = 0.1;
constexpr double stepTwoGapShare = 0.05;
constexpr double buttonGapShare = 0.2;
constexpr double contentBottomMargin = 40;

// Returns a label with the advice font, grey colour and the localized text for key; the caller
// sizes and places it, either by wrapping or by fitting the text.
ui::Label *adviceLabel(const char *key, double fontSize)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(adviceColour));
    label->setText(LocalizedString(key));
    return label;
}

} // namespace

void QZVMoreDeviceController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(moreDeviceBackgroundColour));
    setTitle(LocalizedString("more equipment"));
    loadTitleImageView();
}

void QZVMoreDeviceController::loadTitleImageView()
{
    // The bounds must already hold the final view size, since every height below is a share of it:
    // a 600-high view gives a 360-high upper area and a 216-high lower area starting at 360.
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    auto *upper = new ui::View(QRectF(0, 0, width, height * upperShare));
    upper->setBackgroundColor(Qt::transparent);
    m_titleImageView = new ui::ImageView(QRectF((width - pictureWidth) / 2, pictureTop, pictureWidth, pictureHeight));
    m_titleImageView->setImage(ui::Image::named(QStringLiteral("me_addDeviceMore")));
    upper->addSubview(m_titleImageView);
    baseView()->addSubview(upper);

    const double lowerHeight = height * lowerShare;
    auto *lower = new ui::View(QRectF(0, upper->frame().bottom(), width, lowerHeight));
    lower->setBackgroundColor(Qt::transparent);
    m_knowButton = ImageCreation::initWithImageName(
        QStringLiteral("button_login"), QStringLiteral("button_login_push"),
        ui::EdgeInsets{buttonCapInset, buttonCapInset, buttonCapInset, buttonCapInset},
        QSizeF(buttonWidth, buttonHeight), LocalizedString("know"), ShellFonts::textFont(buttonFontSize), Qt::white);
    m_knowButton->addTarget(ui::TouchUpInside, [this] { knowButtonTap(); }, this);
    // Centring the button gives its left edge, (width − 290) / 2, where every text line starts;
    // the button's top is moved further down later.
    m_knowButton->setCenter(lower->bounds().center());
    const double left = m_knowButton->frame().left();

    m_adviceLabel = adviceLabel("set bluetooth", adviceFontSize);
    m_adviceLabel->setNumberOfLines(0);
    // The text is measured wrapped at the button's width, so it lines up with the button's edges;
    // zero lines lets the label show every wrapped line.
    const QSizeF adviceSize = BOAssistor::string(m_adviceLabel->text(), m_adviceLabel->font(), buttonWidth,
                                                 Size::LineBreakMode::ByWordWrapping);
    m_adviceLabel->setFrame(QRectF(QPointF(left, lowerHeight * adviceTopShare), adviceSize));
    m_stepOneLabel = adviceLabel("set bluetooth step1", stepFontSize);
    m_stepOneLabel->sizeToFit();
    ViewGeometry::setOrigin(m_stepOneLabel, QPointF(left, m_adviceLabel->frame().bottom() + lowerHeight * stepOneGapShare));
    m_stepTwoLabel = adviceLabel("set bluetooth step2", stepFontSize);
    m_stepTwoLabel->sizeToFit();
    ViewGeometry::setOrigin(m_stepTwoLabel, QPointF(left, m_stepOneLabel->frame().bottom() + lowerHeight * stepTwoGapShare));
    // Every gap scales with the lower area; with a height of 216 they are about 37, 22, 11 and 43
    // from the advice down to the button.
    ViewGeometry::setTop(m_knowButton, m_stepTwoLabel->frame().bottom() + lowerHeight * buttonGapShare);
    // The content ends a margin below the lower area as laid out. The button may reach past
    // that area (into the margin): the phone's views show what sticks out, a view here clips
    // it, so the area grows to hold the button, and the content with it should the button
    // reach past the margin too.
    const double contentHeight = lower->frame().bottom() + contentBottomMargin;
    // The button's bottom is in the lower area's own coordinates. With content ending at 616, a
    // button ending at 250 makes the area end at 610 and leaves the content height at 616; one
    // ending at 300 pushes it to 660.
    ViewGeometry::setHeight(lower, std::max(lowerHeight, m_knowButton->frame().bottom()));
    for (ui::View *child : {static_cast<ui::View *>(m_adviceLabel), static_cast<ui::View *>(m_stepOneLabel),
                            static_cast<ui::View *>(m_stepTwoLabel), static_cast<ui::View *>(m_knowButton)})
        lower->addSubview(child);
    baseView()->addSubview(lower);
    setBaseViewBaseHeight(std::max(contentHeight, lower->frame().bottom()));
}

void QZVMoreDeviceController::knowButtonTap()
{
    // With no navigation controller the tap does nothing.
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
