#pragma once

#include "shell/base/BaseScrollController.h"

namespace ui {
class Button;
class Label;
}

// The Health prompt: pictures of the application and the health store with a prompt and a
// button that asks for permission to read the step count; once that has been asked, now or
// earlier, a reminder takes the button's place.
class QZVConnectHealthController : public BaseScrollController
{
    Q_OBJECT
public:
    QZVConnectHealthController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Yes while the permission has not been asked for: the button is offered.
    bool isAlreadyToHealth() const { return m_isAlreadyToHealth; }
    void setIsAlreadyToHealth(bool offered);
    ui::Button *promptButton() const { return m_promptButton; }
    ui::Label *promptLabel() const { return m_promptLabel; }
    ui::Label *remindLabel() const { return m_remindLabel; }
    void promptButtonTap();

private:
    void subviewsLoad();
    ui::Label *textLabel(const char *key, double top);

    bool m_isAlreadyToHealth = false;
    ui::Button *m_promptButton = nullptr;
    ui::Label *m_promptLabel = nullptr;
    ui::Label *m_remindLabel = nullptr;
};
