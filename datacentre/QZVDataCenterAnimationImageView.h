#pragma once

#include "platform/ui/ImageView.h"

// A data-centre bar: a background picture whose highlighted copy is uncovered from the left,
// 2 points every 0.005 s, until the bar reaches its width.
class QZVDataCenterAnimationImageView : public ui::ImageView
{
    Q_OBJECT
public:
    static constexpr double growthStep = 2;
    static constexpr double growthDuration = 0.005;

    QZVDataCenterAnimationImageView(const QRectF &frame, const QString &backgroundImage,
                                    const QString &animationImage);

    bool firstAppear() const { return m_firstAppear; }
    void setFirstAppear(bool value) { m_firstAppear = value; }
    ui::View *animationView() const { return m_animationView; }

    // Grows the bar to `width` points and stops exactly there; 0 shows no bar.
    void animationImageWithWidth(double width);

private:
    bool m_firstAppear = true;
    ui::View *m_animationView = nullptr;
};
