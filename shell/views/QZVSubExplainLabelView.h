#pragma once

#include "platform/ui/View.h"

// A block of a picture at the left with a title and an explanation at its right, laid out
// downward from `pointOfFrame` over `limitedHeight` points. The block gives itself no
// frame: its parts lie below `pointOfFrame` in its own coordinates.
class QZVSubExplainLabelView : public ui::View
{
    Q_OBJECT
public:
    QZVSubExplainLabelView(const QString &titleText, const QString &titleExplain, const QString &imageName,
                           const QPointF &originOfFrame, double limitedHeight);

    QString titleText() const { return m_titleText; }
    QString titleExplain() const { return m_titleExplain; }
    QString imageName() const { return m_imageName; }
    QPointF pointOfFrame() const { return m_pointOfFrame; }
    // The y below the last placed element.
    double viewBaseHeight() const { return m_viewBaseHeight; }
    double limitedHeight() const { return m_limitedHeight; }
    double pictureWidth() const { return m_pictureWidth; }

private:
    void textLabelLoad();
    void imageViewLoad();

    QString m_titleText;
    QString m_titleExplain;
    QString m_imageName;
    QPointF m_pointOfFrame;
    double m_viewBaseHeight = 0;
    double m_limitedHeight = 0;
    double m_pictureWidth = 50.0;
    QRectF m_currentScreenSize;
};
