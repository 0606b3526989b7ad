/*
 * Frames a card with a stretched picture and shows one of its two faces inside that picture view.
 * setCurrentContentView takes the previous face out of the view tree and adds the new one.
 * transFormContentView picks the direction from which face is current. exchangeFromOldView fades
 * the old face out, swaps the faces in the completion, then fades the new one in. A tap does
 * nothing until both faces are set.
 */
#include "QZVDataCenterExchangeView.h"

#include "datacentre/QZVDataCenterBlockView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {
constexpr double frameCap = 10;
} // namespace

QZVDataCenterExchangeView::QZVDataCenterExchangeView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(Qt::transparent);
    m_imageView = new ui::ImageView(QRectF(QPointF(0, 0), frame.size()));
    m_imageView->setImage(ui::Image::named(QStringLiteral("dataCenterContentFrame"))
                              .resizableImage(ui::EdgeInsets{frameCap, frameCap, frameCap, frameCap},
                                              ui::ImageResizingMode::Stretch));
    m_imageView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(m_imageView);
}

QZVDataCenterExchangeView::~QZVDataCenterExchangeView()
{
    // The face not on the card has no superview to delete it.
    for (QZVDataCenterBlockView *face : {m_firstContentView.data(), m_exchageContentView.data()})
        if (face && !face->superview())
            delete face;
}

void QZVDataCenterExchangeView::setCurrentContentView(QZVDataCenterBlockView *face)
{
    // The removed face leaves the view tree but stays referenced, which is why the destructor
    // deletes whichever face has no superview.
    if (m_currentContentView && m_currentContentView != face)
        m_currentContentView->removeFromSuperview();
    if (face)
        m_imageView->addSubview(face);
    m_currentContentView = face;
}

void QZVDataCenterExchangeView::transFormContentView()
{
    if (!m_firstContentView || !m_exchageContentView)
        return;
    if (m_currentContentView == m_firstContentView)
        exchangeFromOldView(m_firstContentView, m_exchageContentView);
    else
        exchangeFromOldView(m_exchageContentView, m_firstContentView);
}

void QZVDataCenterExchangeView::exchangeFromOldView(QZVDataCenterBlockView *oldView, QZVDataCenterBlockView *toView)
{
    QPointer<QZVDataCenterExchangeView> self(this);
    QPointer<QZVDataCenterBlockView> target(toView);
    ui::Animation::animate(fadeDuration, [oldView] { oldView->setAlpha(0); }, [self, target](bool) {
        if (!self || !target)
            return;
        self->setCurrentContentView(target);
        // A face that faded out earlier still has alpha 0; setting it again makes the fade-in
        // start from nothing in every case.
        target->setAlpha(0);
        ui::Animation::animate(fadeDuration, [target] { target->setAlpha(1); });
    });
}
