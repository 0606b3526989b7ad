#pragma once

#include "shell/base/BaseViewController.h"

#include <QPointer>

class QZVAppProfileViewControllerDelegate;

// The introduction pages shown over the tabs at the first launch. This is their slot: a
// single page with the last page's button; the paged introduction derives from it.
class QZVAppProfileScreen : public BaseViewController
{
    Q_OBJECT
public:
    QZVAppProfileScreen() = default;

    void setDelegate(QZVAppProfileViewControllerDelegate *delegate) { m_delegate = delegate; }
    QZVAppProfileViewControllerDelegate *delegate() const { return m_delegate; }
    // YES: fades out over 0.25 s, then leaves; NO: leaves at once.
    void destroyAnimated(bool animated);
    // The last page's button: tells the delegate, or without one pops to the root.
    void experienceButtonTap();

protected:
    void viewDidLoad() override;

private:
    void destroy();

    QZVAppProfileViewControllerDelegate *m_delegate = nullptr;
};
