/*
 * Builds a paging introduction. A scroll view holds one view-sized page per picture name, and a
 * page control of dots sits 20 points above the bottom. Page 0 is built on load and the remaining
 * pages after the first frame, in index order. Each pageLoad appends to m_pages, m_titleLabels and
 * m_detailLabels, so position i in those lists is page i. Every page but the last stacks a
 * picture, a title and wrapped text; the last stacks a picture, text and the button. The dots
 * follow the page only when a scroll finishes decelerating.
 */
#include "QZVAppProfileViewController.h"

#include "platform/Localization.h"
#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOAssistor.h"

#include <cmath>

namespace {

constexpr qint64 backgroundColour = 0xF3F3F4;
const QColor currentDotColour(244, 116, 39);
const QColor dotColour(Qt::gray);
constexpr double pageControlBottomInset = 20;
constexpr double titleFontSize = 20;
constexpr qint64 titleColour = 0x313131;
constexpr double textFontSize = 15;
constexpr qint64 textColour = 0x666666;
constexpr double pictureTop = 30;
constexpr double textMargin = 20;
constexpr double titleTextGap = 8;
// The share of the leftover vertical space placed between the picture and the title; the rest
// falls below the text.
constexpr double titleShare = 0.4;
constexpr double appProfileButtonGap = 16;
constexpr QSizeF buttonSize{200, 45};
constexpr double buttonCap = 5;
constexpr double buttonFontSize = 22;

// The label is transparent and one line by default; each caller sizes and places it.
ui::Label *pageLabel(const QString &text, double fontSize, qint64 colour)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    label->setText(text);
    return label;
}

// The height of one line in that font, measured from a single digit; it is used to reserve room
// for a title line and two text lines.
double lineHeight(double fontSize)
{
    return BOAssistor::string(QStringLiteral("0"), ShellFonts::textFont(fontSize)).height();
}

} // namespace

void QZVAppProfileViewController::viewDidLoad()
{
    // The base page of the slot builds its own stand-in content; this screen builds the pages.
    BaseViewController::viewDidLoad();
    // The lists must be filled before subviewsLoad, which takes the page count from m_imageNames.
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVAppProfileViewController::localDataInitialize()
{
    // The number of names sets the number of pages and dots.
    m_imageNames = {QStringLiteral("assistor_appProfile1"), QStringLiteral("assistor_appProfile2"),
                    QStringLiteral("assistor_appProfile3"), QStringLiteral("assistor_appProfile4")};
    auto text = [](const char *key) { return LocalizedString(QString::fromLatin1(key)); };
    // The last title is empty because the last page shows no title label.
    m_infoTitles = {text("introduce_tv1"), text("introduce_tv3"), text("introduce_tv5"), QString()};
    m_infoDetails = {text("introduce_tv2"), text("introduce_tv4"), text("introduce_tv6"), text("introduce_tv7")};
}

void QZVAppProfileViewController::navigationBarItemsLoad()
{
    // With a delegate the bar is hidden once at load, without animation. Without one it is hidden
    // with animation in viewWillAppear instead.
    if (delegate() && navigationController())
        navigationController()->setNavigationBarHidden(true, false);
}

void QZVAppProfileViewController::viewWillAppear(bool animated)
{
    QZVAppProfileScreen::viewWillAppear(animated);
    if (!delegate() && navigationController())
        navigationController()->setNavigationBarHidden(true, true);
}

void QZVAppProfileViewController::subviewsLoad()
{
    const QRectF bounds = view()->bounds();
    const qsizetype count = m_imageNames.size();
    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBounces(false);
    m_scrollView->setAutoresizingMask(ui::FlexibleHeight);
    m_scrollView->setDelegate(this);
    // Content width is the page count times the view width, for example 4 x 375 = 1500, so paging
    // stops on each page.
    m_scrollView->setContentSize(QSizeF(bounds.width() * double(count), bounds.height()));
    view()->addSubview(m_scrollView);

    m_pageControl = new ui::PageControl;
    m_pageControl->setNumberOfPages(count);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setCurrentPage(0);
    // Touches do not reach the dots, so they only show the page and never change it.
    m_pageControl->setUserInteractionEnabled(false);
    m_pageControl->setPageIndicatorTintColor(dotColour);
    m_pageControl->setCurrentPageIndicatorTintColor(currentDotColour);
    // Sized for the number of dots, centred, and kept at the bottom by the flexible top margin
    // when the height changes.
    m_pageControl->setFrame(QRectF(QPointF(), m_pageControl->sizeForNumberOfPages(count)));
    ViewGeometry::setXCenter(m_pageControl, bounds.width() / 2);
    ViewGeometry::setBottom(m_pageControl, bounds.height() - pageControlBottomInset);
    m_pageControl->setAutoresizingMask(ui::FlexibleTopMargin);

    // The first page is on screen; the others, with their pictures to draw, follow its first frame.
    const double pageIndicatorTop = ViewGeometry::top(m_pageControl);
    pageLoad(0, pageIndicatorTop);
    // Captures the indicator top measured now, so the deferred pages lay out against the same
    // position as page 0.
    ui::AfterFirstFrame::run(this, [this, count, pageIndicatorTop] {
        for (qsizetype i = 1; i < count; ++i)
            pageLoad(i, pageIndicatorTop);
    });
    // Added after the scroll view so the dots draw above the pages.
    view()->addSubview(m_pageControl);
}

void QZVAppProfileViewController::pageLoad(qsizetype index, double pageIndicatorTop)
{
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    // Page i starts at x = i x width inside the scroll content.
    auto *page = new ui::View(QRectF(width * double(index), 0, width, bounds.height()));
    page->setBackgroundColor(Qt::transparent);
    m_scrollView->addSubview(page);
    m_pages.append(page);

    auto *picture = new ui::ImageView(ui::Image::named(m_imageNames.at(index)));
    ViewGeometry::setXCenter(picture, width / 2);
    ViewGeometry::setTop(picture, pictureTop);
    page->addSubview(picture);
    // The height left between the picture and the dots, shared out by the layouts below. If it is
    // too small, the offsets go negative and the labels move up into the picture.
    const double free = pageIndicatorTop - ViewGeometry::bottom(picture);

    if (index < m_imageNames.size() - 1) {
        ui::Label *title = pageLabel(m_infoTitles.value(index), titleFontSize, titleColour);
        title->sizeToFit();
        ViewGeometry::setXCenter(title, width / 2);
        // The title sits below the picture by 0.4 of what remains after one title line, two text
        // lines and the 8-point gap. For example, with free 200, a title line of 24 and text lines
        // of 18: 0.4 x (200 - 24 - 36 - 8) = 52.8.
        ViewGeometry::setTop(title, ViewGeometry::bottom(picture) +
                                        titleShare * (free - lineHeight(titleFontSize) -
                                                      2 * lineHeight(textFontSize) - titleTextGap));
        page->addSubview(title);

        const QString detail = m_infoDetails.value(index);
        ui::Label *text = pageLabel(detail, textFontSize, textColour);
        text->setNumberOfLines(0);
        text->setLineBreakMode(ui::LineBreakMode::WordWrapping);
        text->setTextAlignment(ui::TextAlignment::Center);
        // The frame takes the measured size of the text wrapped to the width minus 20 on each
        // side, and is then centred.
        text->setFrame(QRectF(QPointF(), BOAssistor::string(detail, ShellFonts::textFont(textFontSize),
                                                            width - 2 * textMargin, Size::LineBreakMode::ByWordWrapping)));
        ViewGeometry::setXCenter(text, width / 2);
        ViewGeometry::setTop(text, ViewGeometry::bottom(title) + titleTextGap);
        page->addSubview(text);
        m_titleLabels.append(title);
        m_detailLabels.append(text);
        return;
    }

    ui::Label *text = pageLabel(m_infoDetails.value(index), textFontSize, textColour);
    text->sizeToFit();
    ViewGeometry::setXCenter(text, width / 2);
    // The text and the button, with their 16-point gap, are centred as one block in the free
    // height. For example, with free 300 and text 20: 0.5 x (300 - 20 - 45 - 16) = 109.5 below the
    // picture.
    ViewGeometry::setTop(text,
                         ViewGeometry::bottom(picture)
                             + 0.5 * (free - ViewGeometry::height(text) - buttonSize.height() - appProfileButtonGap));
    page->addSubview(text);
    // The button images stretch except for a 5-point cap on each edge, drawn at 200 x 45 in white
    // text.
    m_experienceButton = ImageCreation::initWithImageName(
        QStringLiteral("button_login"), QStringLiteral("button_login_push"),
        ui::EdgeInsets{buttonCap, buttonCap, buttonCap, buttonCap}, buttonSize,
        LocalizedString(QStringLiteral("introduce_tv8")), ShellFonts::textFont(buttonFontSize), Qt::white);
    ViewGeometry::setXCenter(m_experienceButton, width / 2);
    ViewGeometry::setTop(m_experienceButton, ViewGeometry::bottom(text) + appProfileButtonGap);
    // The context object is this screen, so the connection is tied to its lifetime.
    m_experienceButton->addTarget(ui::TouchUpInside, [this] { experienceButtonTap(); }, this);
    page->addSubview(m_experienceButton);
    // The null title keeps the label lists aligned with the page indices.
    m_titleLabels.append(nullptr);
    m_detailLabels.append(text);
}

void QZVAppProfileViewController::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    const double width = scrollView->bounds().width();
    // Page = whole pages scrolled, for example offset 750 / width 375 = 2. A zero width is skipped
    // to avoid dividing by it.
    if (width > 0)
        m_pageControl->setCurrentPage(qint64(std::trunc(scrollView->contentOffset().x() / width)));
}
