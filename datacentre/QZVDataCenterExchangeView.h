#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class ImageView;
}
class QZVDataCenterBlockView;

// A framed data-centre card that shows one face at a time and, on a tap, fades from its
// first face to its other one (0.5 s out, 0.5 s in) and back.
class QZVDataCenterExchangeView : public ui::View
{
    Q_OBJECT
public:
    static constexpr double fadeDuration = 0.5;

    explicit QZVDataCenterExchangeView(const QRectF &frame);
    ~QZVDataCenterExchangeView() override;

    ui::ImageView *imageView() const { return m_imageView; }
    QZVDataCenterBlockView *currentContentView() const { return m_currentContentView; }
    // Takes the shown face off the card and shows this one.
    void setCurrentContentView(QZVDataCenterBlockView *face);
    QZVDataCenterBlockView *firstContentView() const { return m_firstContentView; }
    void setFirstContentView(QZVDataCenterBlockView *face) { m_firstContentView = face; }
    QZVDataCenterBlockView *exchageContentView() const { return m_exchageContentView; }
    void setExchageContentView(QZVDataCenterBlockView *face) { m_exchageContentView = face; }

    void transFormContentView();
    void exchangeFromOldView(QZVDataCenterBlockView *oldView, QZVDataCenterBlockView *toView);

private:
    ui::ImageView *m_imageView = nullptr;
    QPointer<QZVDataCenterBlockView> m_currentContentView;
    QPointer<QZVDataCenterBlockView> m_firstContentView;
    QPointer<QZVDataCenterBlockView> m_exchageContentView;
};
