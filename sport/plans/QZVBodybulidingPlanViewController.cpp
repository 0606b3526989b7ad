/*
 * Shows the fitness plans as a column of buttons with stretched pictures on a scroll page. plans()
 * is the single table of plans. The detail page also uses it, finding each plan's card picture by
 * the same localised title. A tap pushes a detail page titled with the tapped button's text.
 */
#include "QZVBodybulidingPlanViewController.h"

#include "QZVBodyBuildingDetailViewController.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/categories/Hex.h"

namespace {

constexpr qint64 bodybulidingPlanBackgroundColour = 0xF4F3F3;
constexpr double buttonLeft = 32;
constexpr double firstButtonTop = 35;
constexpr double bodybulidingPlanButtonHeight = 54;
constexpr double buttonGap = 22;
constexpr ui::EdgeInsets buttonCapInsets{12, 12, 12, 30};

} // namespace

const QList<QZVBodybulidingPlanViewController::Plan> &QZVBodybulidingPlanViewController::plans()
{
    // Each entry holds the localisation key of the title, the list button's picture and the
    // picture of the detail page's week cards. The order here is the button order from the top.
    static const QList<Plan> list{
        {"walk_primary_plan", "walk_primary", "walkBackground_primary"},
        {"run_primary_plan", "run_primary", "runBackground_primary"},
        {"run_advance_plan", "run_middle", "runBackground_middle"},
        {"first_five_km", "first5", "first5Background"},
        {"beyond_marathon", "marathon", "marathonBackground"},
    };
    return list;
}

void QZVBodybulidingPlanViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(bodybulidingPlanBackgroundColour));
    setTitleText(LocalizedString(QStringLiteral("fitness_plan")));
    subviewsLoad();
}

void QZVBodybulidingPlanViewController::subviewsLoad()
{
    // Buttons are inset by buttonLeft on both sides.
    const double width = baseView()->bounds().width() - 2 * buttonLeft;
    double top = firstButtonTop;
    for (const Plan &plan : plans()) {
        auto *button = new ui::Button(QRectF(buttonLeft, top, width, bodybulidingPlanButtonHeight));
        button->setBackgroundImage(ui::Image::named(QLatin1String(plan.buttonImage))
                                       .resizableImage(buttonCapInsets, ui::ImageResizingMode::Stretch));
        button->setTitle(LocalizedString(QLatin1String(plan.titleKey)));
        button->setTitleColor(Hex::colorWithHex(0xFFFFFF));
        // The button is captured so the tap handler knows which plan was chosen.
        button->addTarget(ui::TouchUpInside, [this, button] { detailButtonClick(button); }, this);
        baseView()->addSubview(button);
        m_planButtons.append(button);
        top += bodybulidingPlanButtonHeight + buttonGap;
    }
    // The last gap is taken back, so five buttons give a base height of 35 + 5 × (54 + 22) - 22 =
    // 393.
    setBaseViewBaseHeight(top - buttonGap);
}

void QZVBodybulidingPlanViewController::detailButtonClick(ui::Button *button)
{
    auto *detail = new QZVBodyBuildingDetailViewController;
    // The detail page looks its plan up by this title, so the button text must match the localised
    // title exactly.
    detail->setTitleString(button->title());
    navigationController()->pushViewController(detail, true);
}
