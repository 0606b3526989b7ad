/*
 * Builds the discover screen: a vertically bouncing scroll view holding full-width white row
 * buttons, each with a label, separated by a thin rule. The fitness row pushes a screen created
 * through the screen registry, while the circle row is drawn faded with a small hint beside its
 * title. Each click handler hands a newly created screen to push, which either puts it on the
 * navigation stack or deletes it.
 */
#include "QZVDiscoverViewController.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

#include <QDebug>

namespace {

// Measurements are in points and laid out against a 320-point-wide reference; only the row height
// scales with the real width.
constexpr qint64 backgroundColour = 0xF4F4F3;
const QColor navigationTint(244, 116, 39);
constexpr double contentHeightInset = 80;
constexpr double referenceWidth = 320;
constexpr double referenceRowHeight = 50;
constexpr double firstRowTop = 25;
constexpr double labelLeft = 12;
constexpr double labelWidth = 80;
constexpr double labelHeight = 20;
constexpr double rowFontSize = 14;
constexpr qint64 fitnessColour = 0x4B4D50;
constexpr double arrowSide = 25;
constexpr double arrowRightInset = 35;
constexpr double arrowTop = 12;
constexpr double separatorHeight = 0.5;
constexpr double separatorGapWidth = 12;
constexpr qint64 separatorColour = 0xE1E1E1;
constexpr qint64 circleColour = 0xC7C7C6;
constexpr double fadedAlpha = 0.6;
constexpr double hintFontSize = 10;
constexpr qint64 hintColour = 0xF9B79B;
constexpr double hintGap = 8;
constexpr double hintWidth = 150;

// Takes the colour from its hex value and lowers its alpha to 0.6, which makes the circle row look
// inactive.
QColor faded(qint64 hex)
{
    QColor colour = Hex::colorWithHex(hex);
    colour.setAlphaF(fadedAlpha);
    return colour;
}

} // namespace

// subviewsLoad reads view()->bounds(), so it runs only after the base class has finished loading
// the view.
void QZVDiscoverViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    setTitleText(LocalizedString(QStringLiteral("finder")));
    subviewsLoad();
}

// The tint and a visible navigation bar are set again on every appearance, not once at load.
void QZVDiscoverViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setNavigationBarTintColor(navigationTint);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

// Returns a new label with a transparent background; the caller adds it to a row.
ui::Label *QZVDiscoverViewController::rowLabel(const QString &text, double fontSize, const QColor &colour,
                                               const QRectF &frame)
{
    auto *label = new ui::Label(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(colour);
    label->setText(text);
    return label;
}

// Adds the button to m_scrollView before returning it, so it may only be called after subviewsLoad
// has created the scroll view.
ui::Button *QZVDiscoverViewController::rowButton(double top, double rowHeight)
{
    auto *button = new ui::Button(QRectF(0, top, view()->bounds().width(), rowHeight));
    button->setBackgroundColor(Qt::white);
    m_scrollView->addSubview(button);
    return button;
}

void QZVDiscoverViewController::subviewsLoad()
{
    const QRectF bounds = view()->bounds();
    const double w = bounds.width();
    // For example, at a width of 375 the row is 375 × 50 / 320 = 58.59 high, and the 20-high label
    // is centred at (58.59 − 20) / 2 = 19.30 from the top.
    const double rowHeight = w * referenceRowHeight / referenceWidth;
    const double labelTop = (rowHeight - labelHeight) / 2;

    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setBackgroundColor(QColor());
    // The content is 80 points shorter than the view, so any vertical movement comes from the
    // always-on vertical bounce.
    m_scrollView->setContentSize(QSizeF(w, bounds.height() - contentHeightInset));
    m_scrollView->setPagingEnabled(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setBounces(true);
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);

    // The first row sits 25 points below the top of the scroll content; its arrow keeps a fixed
    // 35-point inset from the right edge at any width.
    m_fitnessButton = rowButton(firstRowTop, rowHeight);
    m_fitnessButton->addTarget(ui::TouchUpInside, [this] { bodybuidlingPlanButtonClick(); }, this);
    m_fitnessLabel = rowLabel(LocalizedString(QStringLiteral("discover_fitness")), rowFontSize,
                              Hex::colorWithHex(fitnessColour), QRectF(labelLeft, labelTop, labelWidth, labelHeight));
    m_fitnessButton->addSubview(m_fitnessLabel);
    auto *arrow = new ui::ImageView(QRectF(w - arrowRightInset, arrowTop, arrowSide, arrowSide));
    arrow->setImage(ui::Image::named(QStringLiteral("discover_arrow")));
    m_fitnessButton->addSubview(arrow);

    // The separator: a white piece under the labels' margin, then the grey line.
    const double separatorTop = ViewGeometry::bottom(m_fitnessButton);
    auto *gap = new ui::View(QRectF(0, separatorTop, separatorGapWidth, separatorHeight));
    gap->setBackgroundColor(Qt::white);
    m_scrollView->addSubview(gap);
    auto *line = new ui::View(QRectF(separatorGapWidth, separatorTop, w, separatorHeight));
    line->setBackgroundColor(Hex::colorWithHex(separatorColour));
    m_scrollView->addSubview(line);

    // The circle row starts directly under the rule, so row spacing depends on the separator's
    // 0.5-point height.
    m_circleButton = rowButton(ViewGeometry::bottom(line), rowHeight);
    m_circleButton->addTarget(ui::TouchUpInside, [this] { circleButtonClick(); }, this);
    m_circleLabel = rowLabel(LocalizedString(QStringLiteral("discover_circle")), rowFontSize, faded(circleColour),
                             QRectF(labelLeft, labelTop, labelWidth, labelHeight));
    // Sizing the label to its text lets the hint start 8 points after the title's actual end,
    // whatever its localized length.
    m_circleLabel->sizeToFit();
    m_circleButton->addSubview(m_circleLabel);
    m_circleHintLabel = rowLabel(LocalizedString(QStringLiteral("discover_hint")), hintFontSize, faded(hintColour),
                                 QRectF(ViewGeometry::right(m_circleLabel) + hintGap,
                                        ViewGeometry::top(m_circleLabel), hintWidth, labelHeight));
    m_circleButton->addSubview(m_circleHintLabel);
}

// The screen passed in belongs to this method: it goes to the navigation controller, or is deleted
// when there is none, so it is not left behind.
void QZVDiscoverViewController::push(ui::ViewController *screen)
{
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

// The fitness plans screen is looked up by its registry key, not created from a class.
void QZVDiscoverViewController::bodybuidlingPlanButtonClick()
{
    qDebug("bodybuidlingPlanButtonClick");
    push(ScreenRegistry::sharedRegistry()->create(QStringLiteral("fitness-plans")));
}

// Only logs the tap; no screen is opened.
void QZVDiscoverViewController::circleButtonClick()
{
    qDebug("circleButtonClick");
}

// The weight, feeling and sport handlers each open the shell's record editor for their own slot,
// passing nullptr as the second argument.
void QZVDiscoverViewController::weightButtonClick()
{
    push(ShellScreens::createRecordEditor(ShellScreens::Slot::WeightEditor, nullptr));
}

void QZVDiscoverViewController::heartFeelingButtonClick()
{
    push(ShellScreens::createRecordEditor(ShellScreens::Slot::FeelingEditor, nullptr));
}

void QZVDiscoverViewController::sportButtonClick()
{
    push(ShellScreens::createRecordEditor(ShellScreens::Slot::SportEditor, nullptr));
}

// The three product handlers open the same registry screen and differ only in the model name they
// pass.
void QZVDiscoverViewController::brelButtonClick()
{
    push(ScreenRegistry::sharedRegistry()->create(QStringLiteral("product"), QStringLiteral("HALDO V3")));
}

void QZVDiscoverViewController::haldoButtonClick()
{
    push(ScreenRegistry::sharedRegistry()->create(QStringLiteral("product"), QStringLiteral("HALDO V1")));
}

void QZVDiscoverViewController::RX05ButtonClick()
{
    push(ScreenRegistry::sharedRegistry()->create(QStringLiteral("product"), QStringLiteral("RX05")));
}
