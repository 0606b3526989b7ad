/*
 * Builds the firmware update screen's views into a given screen view and switches what the round
 * button shows. The constructor runs four loaders in order. The scroll and base views with the
 * exit button come first, because every later view is added to the base view and measured by its
 * width. Then come the texts, the round button and the ring, then the icons inside the button,
 * then the spin view over it; those last two take the button's bounds and centre. After that, show
 * only swaps the info text, the arrows and the state icon.
 */
#include "DfuScreenViews.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/views/QZVSpinIconView.h"
#include "store/helpers/BOAssistor.h"

#include <QtMath>

namespace {

constexpr double dfuScreenViewsExitFontSize = 15;
// The exit title's colour while pressed, read as a hex RGB value by Hex::colorWithHex.
constexpr qint64 exitPressedColour = 0xD3D3D3;
constexpr double exitRightInset = 16;
constexpr double exitTop = 34;
constexpr double titleFontSize = 23;
constexpr double titleTop = 76;
constexpr double noteFontSize = 12;
// Alphas are shares of 255: int(0.5 * 255) gives 127, for both the note text and the ring's track.
constexpr double noteAlpha = 0.5;
constexpr double noteSideMargins = 40;
constexpr double noteGap = 12;
// The round button's centre sits at this share of the view's height: 4/7 of 568 points is about
// 324.6.
constexpr double roundButtonHeightShare = 4.0 / 7.0;
// The ring's radius is half the button plus this, 166 / 2 + 7 = 90 points, so it shows 7 points
// outside the button's edge.
constexpr double ringOutset = 7;
constexpr double ringWidth = 2;
constexpr double trackAlpha = 0.5;
constexpr double infoFontSize = 15;
constexpr double infoSideMargins = 20;
constexpr double infoGap = 20;
constexpr int arrowFrames = 8;
constexpr double arrowCycle = 1.5;

ui::Label *whiteLabel(const QString &text, double fontSize)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Qt::white);
    label->setText(text);
    return label;
}

// Builds an arrow animation filling `frame`, hidden and not running until showArrows turns it on.
ui::ImageView *arrowAnimation(const QRectF &frame)
{
    QList<ui::Image> frames;
    for (int i = 1; i <= arrowFrames; ++i)
        frames << ui::Image::named(QStringLiteral("me_dfuUpArrow%1").arg(i));
    auto *icon = new ui::ImageView(frame);
    icon->setAnimationImages(frames);
    icon->setAnimationDuration(arrowCycle);
    icon->setAnimationRepeatCount(0);
    icon->setHidden(true);
    return icon;
}

// Showing starts the animation and hiding stops it, so a hidden arrow icon is also a stopped one.
void showArrows(ui::ImageView *icon, bool shown)
{
    icon->setHidden(!shown);
    if (shown)
        icon->startAnimating();
    else
        icon->stopAnimating();
}

} // namespace

DfuScreenViews::DfuScreenViews(ui::View *view, const Texts &texts)
{
    baseViewLoad(view, texts.exitTitle);
    detailViewLoad(view, texts);
    iconsLoad();
    spinViewLoad();
}

void DfuScreenViews::baseViewLoad(ui::View *view, const QString &exitTitle)
{
    const QRectF bounds = view->bounds();
    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setBackgroundColor(Qt::transparent);
    // The content size equals the bounds, so nothing scrolls; with vertical bounce always on, the
    // content only springs back when dragged.
    m_scrollView->setContentSize(bounds.size());
    m_scrollView->setPagingEnabled(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setBounces(true);
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setAutoresizingMask(ui::FlexibleHeight);
    view->addSubview(m_scrollView);
    m_baseView = new ui::View(bounds);
    m_baseView->setBackgroundColor(Qt::transparent);
    m_baseView->setAutoresizingMask(ui::FlexibleHeight);
    m_scrollView->addSubview(m_baseView);

    m_exitButton = new ui::Button;
    m_exitButton->setTitle(exitTitle);
    m_exitButton->setTitleColor(Qt::white);
    m_exitButton->setTitleColor(Hex::colorWithHex(exitPressedColour), ui::ControlStateHighlighted);
    m_exitButton->titleLabel()->setFont(ShellFonts::textFont(dfuScreenViewsExitFontSize));
    m_exitButton->sizeToFit();
    // Pins the fitted button's right edge 16 points inside the view's right edge.
    ViewGeometry::setRight(m_exitButton, bounds.width() - exitRightInset);
    ViewGeometry::setTop(m_exitButton, exitTop);
    m_baseView->addSubview(m_exitButton);
}

void DfuScreenViews::detailViewLoad(ui::View *view, const Texts &texts)
{
    const double width = ViewGeometry::width(m_baseView);
    m_titleLabel = whiteLabel(texts.title, titleFontSize);
    m_titleLabel->sizeToFit();
    ViewGeometry::setXCenter(m_titleLabel, width / 2);
    ViewGeometry::setTop(m_titleLabel, titleTop);
    m_baseView->addSubview(m_titleLabel);

    m_noteLabel = whiteLabel(texts.note, noteFontSize);
    m_noteLabel->setTextColor(QColor(255, 255, 255, int(noteAlpha * 255)));
    m_noteLabel->setNumberOfLines(0);
    m_noteLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    // The note's size comes from BOAssistor::string for the note text in the note font, wrapped to
    // the width less 40 points, with any number of lines allowed.
    ViewGeometry::setSize(m_noteLabel, BOAssistor::string(texts.note, ShellFonts::textFont(noteFontSize), width - noteSideMargins,
                                                          Size::LineBreakMode::ByWordWrapping));
    ViewGeometry::setXCenter(m_noteLabel, ViewGeometry::xCenter(m_titleLabel));
    ViewGeometry::setTop(m_noteLabel, ViewGeometry::bottom(m_titleLabel) + noteGap);
    m_baseView->addSubview(m_noteLabel);

    m_roundButton = new ui::Button(QRectF(0, 0, roundButtonSide, roundButtonSide));
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtn")));
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtn")), ui::ControlStateDisabled);
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtnH")), ui::ControlStateHighlighted);
    // Centred on the screen view's own width and height rather than the base view's; both start
    // from the same bounds.
    m_roundButton->setCenter(QPointF(ViewGeometry::width(view) / 2, ViewGeometry::height(view) * roundButtonHeightShare));
    m_baseView->addSubview(m_roundButton);

    m_percentCircleView = new BOCircleGaugeView(roundButtonSide / 2 + ringOutset);
    m_percentCircleView->setTrackTintColor(QColor(255, 255, 255, int(trackAlpha * 255)));
    m_percentCircleView->setGaugeTintColor(Qt::white);
    m_percentCircleView->setCircleWidth(ringWidth);
    m_percentCircleView->setTextColor(Qt::transparent);
    m_percentCircleView->setCenter(m_roundButton->center());
    // Inserted below the button, so the button covers the ring's middle and only the outer band
    // shows.
    m_baseView->insertSubviewBelowSubview(m_percentCircleView, m_roundButton);

    m_infoLabel = whiteLabel(texts.firstInfo, infoFontSize);
    m_infoLabel->setTextAlignment(ui::TextAlignment::Center);
    // sizeToFit sets the height for the first text; the width is then widened to the view less 20
    // points so the centred text has room across the screen.
    m_infoLabel->sizeToFit();
    ViewGeometry::setWidth(m_infoLabel, width - infoSideMargins);
    ViewGeometry::setXCenter(m_infoLabel, ViewGeometry::xCenter(m_percentCircleView));
    ViewGeometry::setTop(m_infoLabel, ViewGeometry::bottom(m_percentCircleView) + infoGap);
    m_baseView->addSubview(m_infoLabel);
}

void DfuScreenViews::iconsLoad()
{
    // The icons take the button's own bounds, so they fill it and move with it.
    const QRectF inside = m_roundButton->bounds();
    m_normalIcon = new ui::ImageView(inside);
    m_roundButton->addSubview(m_normalIcon);
    m_downloadAnimateIcon = arrowAnimation(inside);
    // The same arrows turned round point down.
    m_downloadAnimateIcon->setTransform(ui::Transform::makeRotation(M_PI));
    m_roundButton->addSubview(m_downloadAnimateIcon);
    m_upgradeAnimateIcon = arrowAnimation(inside);
    m_roundButton->addSubview(m_upgradeAnimateIcon);
    // The icons only show; touches go to the button.
    for (ui::View *icon : {static_cast<ui::View *>(m_normalIcon), static_cast<ui::View *>(m_downloadAnimateIcon),
                           static_cast<ui::View *>(m_upgradeAnimateIcon)})
        icon->setUserInteractionEnabled(false);
}

void DfuScreenViews::spinViewLoad()
{
    const QRectF inside = m_roundButton->bounds();
    // The spin view flips between the tick and the first up-arrow frame, each laid over the
    // button's bounds, with a radius of half the button and spinDuration as its timing.
    auto *check = new ui::ImageView(ui::Image::named(QStringLiteral("me_dfuCheck")));
    check->setFrame(inside);
    auto *upArrow = new ui::ImageView(ui::Image::named(QStringLiteral("me_dfuUpArrow1")));
    upArrow->setFrame(inside);
    m_spinView = new QZVSpinIconView(Qt::white, roundButtonSide / 2, check, upArrow, spinDuration);
    m_spinView->setCenter(m_roundButton->center());
    // Starts hidden; with touches off, taps fall through to the round button beneath.
    m_spinView->setHidden(true);
    m_spinView->setUserInteractionEnabled(false);
    m_baseView->addSubview(m_spinView);
}

// At most one arrow animation runs: the download one for Download, the upgrade one for Upgrade,
// neither for None. An empty icon name hides the icon and clears its image.
void DfuScreenViews::show(const QString &iconName, Arrows arrows, const QString &infoText)
{
    m_infoLabel->setText(infoText);
    showArrows(m_downloadAnimateIcon, arrows == Arrows::Download);
    showArrows(m_upgradeAnimateIcon, arrows == Arrows::Upgrade);
    m_normalIcon->setHidden(iconName.isEmpty());
    m_normalIcon->setImage(iconName.isEmpty() ? ui::Image() : ui::Image::named(iconName));
}
