#pragma once

#include "shell/base/BaseScrollController.h"


namespace ui {
class Button;
class ImageView;
class Label;
}

// The help page on making a band visible to the phone: a picture, three lines of advice and
// a button that goes back to the add-band screen.
class QZVMoreDeviceController : public BaseScrollController
{
    Q_OBJECT
public:
    QZVMoreDeviceController() = default;

    ui::Button *knowButton() const { return m_knowButton; }
    ui::ImageView *titleImageView() const { return m_titleImageView; }
    QList<ui::Label *> adviceLabels() const { return {m_adviceLabel, m_stepOneLabel, m_stepTwoLabel}; }

    void viewDidLoad() override;
    void loadTitleImageView();
    void knowButtonTap();

private:
    ui::ImageView *m_titleImageView = nullptr;
    ui::Label *m_adviceLabel = nullptr;
    ui::Label *m_stepOneLabel = nullptr;
    ui::Label *m_stepTwoLabel = nullptr;
    ui::Button *m_knowButton = nullptr;
};
