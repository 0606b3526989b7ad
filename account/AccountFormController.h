#pragma once

#include "shell/base/BaseScrollController.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <initializer_list>

namespace ui {
class Button;
class Control;
class TextField;
class View;
}
struct NetworkRequestError;

// What the sign-up, password reset and recovery screens share: a form of rows on a touch
// area, text fields with the account screens' traits, input checks that stop at the first
// failing notice, and requests to the account server whose replies reach the screen only
// while it lives.
class AccountFormController : public BaseScrollController
{
    Q_OBJECT
public:
    // One input check: whether it passes, and the localisation key of its notice.
    struct Check {
        bool passes;
        const char *noticeKey;
    };

    // The base's building, then the screen's own: its data, its bar, its form.
    void viewDidLoad() override;
    virtual void localDataInitialize() {}
    virtual void navigationBarItemsLoad() {}
    virtual void subviewsLoad() {}

    // The text of the form's field at that index ("" when there is none).
    QString fieldText(qsizetype index) const;
    ui::TextField *field(qsizetype index) const;
    ui::Control *touchArea() const { return m_touchArea; }
    ui::Button *mainButton() const { return m_mainButton; }

    // A request that failed on the way: the HUD goes, "network_error" shows, and the path,
    // the error and the failing address are logged.
    virtual void amPostHttpRequestFailed(const QString &path, const NetworkRequestError &result);
    // The return key of a field: the next field gets the keyboard; after the last, editing ends.
    void textFiledEditEndOnExit(ui::TextField *field);

protected:
    // The touch area at (24, 10) across the screen, one 55-point row per field, each row
    // with a separator of that colour at its bottom edge.
    void addTouchArea(int rows, const QColor &separatorColor);
    // A labelled field in the row: the label at x 4, the field from 4 after it to the right
    // edge, 30 high with its bottom 4 above the row's bottom.
    ui::TextField *addLabelledField(int row, const QString &labelKey, const QString &placeholderKey);
    // A field without label: from x 6 to the right edge, its bottom 2 above the row's bottom.
    ui::TextField *addPlainField(int row, const QString &placeholderKey);
    // The 280 x 40 main button, 40 below the touch area; the content ends `contentGap` below it.
    ui::Button *addMainButton(const QString &titleKey, double contentGap, std::function<void()> action);

    // Runs the checks in order; the first that fails shows its notice. True when all pass.
    bool passesChecks(std::initializer_list<Check> checks);
    // Shows the HUD without text and posts; the completion runs only while the screen lives.
    void sendRequest(const QString &path, const QVariantMap &params, std::function<void(const QVariant &)> completion);

    // A field with the account screens' traits on `parent` (the touch area when none),
    // appended to the form's inputs.
    ui::TextField *addField(const QRectF &frame, const QString &placeholderKey, ui::View *parent = nullptr);

private:

    ui::Control *m_touchArea = nullptr;
    ui::Button *m_mainButton = nullptr;
};
