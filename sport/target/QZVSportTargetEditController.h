#pragma once

#include "shell/base/BaseScrollController.h"


#include <optional>

namespace ui {
class ImageView;
class TextField;
}
class QZVSportTargetEditControllerDelegate;

// The editor of the custom daily step target: one number field over an input bar. It can
// only be left with a valid target (5000 to 59999), which goes to the delegate first.
class QZVSportTargetEditController : public BaseScrollController
{
    Q_OBJECT
public:
    static constexpr qint64 minimumSportTarget = 5000;
    static constexpr qint64 sportTargetLimit = 60000; // the first target refused above

    QZVSportTargetEditController() = default;

    // Not owned; the delegate must outlive the editor or be cleared.
    QZVSportTargetEditControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSportTargetEditControllerDelegate *delegate) { m_delegate = delegate; }
    // The target the field shows when the editor opens; none shows an empty field.
    std::optional<qint64> originalSportTarget() const { return m_originalSportTarget; }
    void setOriginalSportTarget(std::optional<qint64> target) { m_originalSportTarget = target; }
    ui::TextField *sportTargetTextField() const { return m_sportTargetTextField; }
    ui::ImageView *editBarImageView() const { return m_editBar; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void popBackEventWillHappen() override;
    void textFiledEditEndOnExit();

    // The target a field text stands for: its leading digits; none when they do not fit
    // 64 bits.
    static std::optional<qint64> sportTargetOfText(const QString &text);
    static bool sportTargetIsValid(std::optional<qint64> target);

private:
    void subviewsLoad();
    void editBarLoad();
    void importTargetInfo();
    void sportTargetPassBack(std::optional<qint64> target);
    void sportTargetEditComplete(qint64 target);
    void showLimitAlert();

    QZVSportTargetEditControllerDelegate *m_delegate = nullptr;
    std::optional<qint64> m_originalSportTarget;
    ui::TextField *m_sportTargetTextField = nullptr;
    ui::ImageView *m_editBar = nullptr;
};
