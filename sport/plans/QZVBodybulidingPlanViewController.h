#pragma once

#include "shell/base/BaseScrollController.h"

#include <QList>

namespace ui {
class Button;
}

// The five fitness plans as a column of buttons; a tap opens the plan.
class QZVBodybulidingPlanViewController : public BaseScrollController
{
    Q_OBJECT
public:
    struct Plan
    {
        const char *titleKey;
        const char *buttonImage;
        const char *cardImage;
    };
    // The plans in list order, with their list-button and week-card pictures.
    static const QList<Plan> &plans();

    QZVBodybulidingPlanViewController() = default;

    const QList<ui::Button *> &planButtons() const { return m_planButtons; }

    void viewDidLoad() override;
    void detailButtonClick(ui::Button *button);

private:
    void subviewsLoad();

    QList<ui::Button *> m_planButtons;
};
