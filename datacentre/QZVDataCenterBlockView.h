#pragma once

#include "platform/ui/View.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {
class AttributedString;
class Label;
}

// One face of a data-centre card. A figure face shows a title with a number in it (the
// number in its own colour and font), a separator and a detail text, and counts its number
// up frame by frame; an explanation face shows one wrapped text and never counts.
class QZVDataCenterBlockView : public ui::View
{
    Q_OBJECT
public:
    enum AlignmentStyle : quint64 { Centred = 0, LeftAligned = 1 };

    struct FigureFace {
        QString titleText;
        QFont titleFont;
        QColor titleColor;
        double countNumber = 0;
        QColor countNumberColor;
        QFont countNumberFont;
        QString detailString;
        QFont detailStringFont;
        quint64 alignmentStyle = Centred;
        double separatorLineHeight = 0;
        QColor separatorLineColor;
    };

    // Seconds each count-up frame shows.
    static constexpr double frameDuration = 0.05;

    QZVDataCenterBlockView(const QRectF &frame, const FigureFace &face);
    QZVDataCenterBlockView(const QRectF &frame, const QString &content, const QFont &contentFont,
                           const QColor &contentColor);

    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Label *detailLabel() const { return m_detailLabel; }
    ui::Label *contentLabel() const { return m_contentLabel; }
    bool firstAppear() const { return m_firstAppear; }
    void setFirstAppear(bool value) { m_firstAppear = value; }
    double exchangeNubmer() const { return m_exchangeNubmer; }
    double numberAnimationSpeed() const { return m_numberAnimationSpeed; }
    quint64 textAlignmentStyle() const { return m_textAlignmentStyle; }

    // Counts the title's number from `from` to `to`, one frame every 0.05 s, replacing every
    // occurrence of the shown number's text in the title; a figure face only.
    void animationFromNumber(double from, double to);
    ui::AttributedString labelTextAttributedString(const QString &text, const QColor &titleColor, double number,
                                                   const QColor &numberColor) const;
    void changeTitleValueWithText(const QString &text, const QColor &titleColor, double newNumber,
                                  const QColor &numberColor);
    void changeDetailLabelString(const QString &text, quint64 alignmentStyle);

private:
    // Shows the title fitted above the separator, centred or from the left as the face is.
    void showTitle(const ui::AttributedString &title, const QFont &font, quint64 alignmentStyle);

    ui::Label *m_titleLabel = nullptr;
    ui::Label *m_detailLabel = nullptr;
    ui::Label *m_contentLabel = nullptr;
    QFont m_detailFont;
    bool m_firstAppear = false;
    double m_exchangeNubmer = 0;
    QColor m_titleStringColor;
    QColor m_countNumberColor;
    double m_numberAnimationSpeed = 25;
    quint64 m_textAlignmentStyle = Centred;
};
