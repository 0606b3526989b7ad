#pragma once

#include "shell/base/BaseViewController.h"

namespace ui {
class Button;
class Label;
class ScrollView;
}

// The discover tab's root: a page with the fitness-plan row and the circle row (which only
// carries its hint). The entry actions for the record editors and the product pages push
// their screens on the tab's stack; no control of the page calls them.
class QZVDiscoverViewController : public BaseViewController
{
    Q_OBJECT
public:
    QZVDiscoverViewController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::Button *fitnessButton() const { return m_fitnessButton; }
    ui::Label *fitnessLabel() const { return m_fitnessLabel; }
    ui::Button *circleButton() const { return m_circleButton; }
    ui::Label *circleLabel() const { return m_circleLabel; }
    ui::Label *circleHintLabel() const { return m_circleHintLabel; }

    void bodybuidlingPlanButtonClick();
    void circleButtonClick();
    void weightButtonClick();
    void heartFeelingButtonClick();
    void sportButtonClick();
    void brelButtonClick();
    void haldoButtonClick();
    void RX05ButtonClick();

private:
    void subviewsLoad();
    void push(ui::ViewController *screen);
    ui::Button *rowButton(double top, double rowHeight);
    static ui::Label *rowLabel(const QString &text, double fontSize, const QColor &colour, const QRectF &frame);

    ui::ScrollView *m_scrollView = nullptr;
    ui::Button *m_fitnessButton = nullptr;
    ui::Label *m_fitnessLabel = nullptr;
    ui::Button *m_circleButton = nullptr;
    ui::Label *m_circleLabel = nullptr;
    ui::Label *m_circleHintLabel = nullptr;
};
