#pragma once

#include "shell/base/BaseScrollController.h"

#include <QString>

namespace ui {
class TextField;
}
class QZVNicknameEditControllerDelegate;

// The nickname editor, pushed by the person centre: one field on a bar, the keyboard open at
// once. Leaving (the back button or the Done key) hands the text back exactly as typed when
// it is at most 7 wide (a wide character counts 1, any other 0.5), or else warns and stays.
class QZVNicknameEditController : public BaseScrollController
{
    Q_OBJECT
public:
    static constexpr qint64 maxNicknameWidth = 7;

    QZVNicknameEditController() = default;

    // Not owned.
    QZVNicknameEditControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVNicknameEditControllerDelegate *delegate) { m_delegate = delegate; }
    const QString &originalNickname() const { return m_originalNickname; }
    void setOriginalNickname(const QString &nickname) { m_originalNickname = nickname; }
    ui::TextField *nicknameTextField() const { return m_nicknameTextField; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void popBackEventWillHappen() override;

    void nicknamePassBack(const QString &nickname);
    void nicknameEditComplete(const QString &nickname);
    void textFiledEditEndOnExit();

    // The width of a text: each UTF-16 unit counts 1 when it alone is three bytes in UTF-8
    // (a Chinese character, for one), else 0.5; the sum rounded up.
    static qint64 textLength(const QString &text);

private:
    void navigationBarItemsLoad();
    void subviewsLoad();

    QZVNicknameEditControllerDelegate *m_delegate = nullptr;
    QString m_originalNickname;
    ui::TextField *m_nicknameTextField = nullptr;
};
