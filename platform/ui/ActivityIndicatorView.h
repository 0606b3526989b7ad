/*
 * Declares the spinner view: the style chosen at construction sets size and default colour, and
 * start and stop drive a timer that moves a phase through twelve steps for drawRect.
 */
#pragma once

#include "platform/Timer.h"
#include "platform/ui/View.h"

namespace ui {

// The phone's spinning wait indicator: twelve spokes, one step each twelfth of a second.
class ActivityIndicatorView : public View
{
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = Style::White);

    Style style() const { return m_style; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    Style m_style;
    QColor m_color;
    // True by default, so a new indicator stays hidden until started.
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    // Index, 0 to 11, of the brightest spoke.
    int m_phase = 0;
    Timer m_timer;
};

} // namespace ui
