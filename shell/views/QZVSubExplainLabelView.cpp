/*
 * Lays out a picture at the left and a title above an explanation at the right, inside a band
 * `limitedHeight` tall starting at the origin's y. The constructor places the texts first,
 * advancing m_viewBaseHeight from the origin's y down past the explanation, then centres the
 * picture in the same band.
 */
#include "QZVSubExplainLabelView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "store/helpers/BOAssistor.h"

QZVSubExplainLabelView::QZVSubExplainLabelView(const QString &titleText, const QString &titleExplain,
                                               const QString &imageName, const QPointF &originOfFrame,
                                               double limitedHeight)
    : m_titleText(titleText)
    , m_titleExplain(titleExplain)
    , m_imageName(imageName)
    , m_pointOfFrame(originOfFrame)
    , m_viewBaseHeight(originOfFrame.y())
    , m_limitedHeight(limitedHeight)
    , m_currentScreenSize(ui::Window::screenBounds())
{
    textLabelLoad();
    imageViewLoad();
}

void QZVSubExplainLabelView::textLabelLoad()
{
    // The text column starts at the picture's right edge and runs to 14 points short of the
    // screen's width, so it takes the screen's width, not this view's.
    const double textWidth = m_currentScreenSize.width() - m_pictureWidth - 14;
    const QFont titleFont = ShellFonts::textFont(13);
    const QFont explainFont = ShellFonts::textFont(11);
    const double titleHeight =
        BOAssistor::string(m_titleText, titleFont, textWidth, Size::LineBreakMode::ByWordWrapping).height();
    const double explainHeight =
        BOAssistor::string(m_titleExplain, explainFont, textWidth, Size::LineBreakMode::ByWordWrapping).height();
    // The height the two texts leave over is split evenly above the title and below the
    // explanation, with 2 points between them. For limitedHeight 80, a title of 16 and an
    // explanation of 14, gap is (80-16-14-2)/2 = 24. Texts taller than the band make gap negative
    // and push the title above the origin.
    const double gap = (m_limitedHeight - titleHeight - explainHeight - 2) / 2;

    auto *title = new ui::Label(QRectF(m_pictureWidth, m_viewBaseHeight + gap, textWidth, titleHeight));
    title->setBackgroundColor(QColor());
    title->setTextColor(Qt::red);
    title->setNumberOfLines(0);
    title->setFont(titleFont);
    title->setText(m_titleText);
    addSubview(title);
    m_viewBaseHeight += gap + titleHeight + 1;

    auto *explain = new ui::Label(QRectF(m_pictureWidth, m_viewBaseHeight + 1, textWidth, explainHeight));
    explain->setBackgroundColor(QColor());
    explain->setTextColor(Qt::green);
    explain->setNumberOfLines(0);
    explain->setFont(explainFont);
    explain->setText(m_titleExplain);
    addSubview(explain);
    m_viewBaseHeight += 1 + explainHeight + gap;
}

void QZVSubExplainLabelView::imageViewLoad()
{
    // The square picture is centred in the band. With limitedHeight 80 and the 50-point side, it
    // sits 15 points below the origin's y.
    auto *picture = new ui::ImageView(QRectF(0, m_pointOfFrame.y() + (m_limitedHeight - m_pictureWidth) / 2,
                                             m_pictureWidth, m_pictureWidth));
    picture->setImage(ui::Image::named(m_imageName));
    addSubview(picture);
}
