#pragma once

#include "shell/base/BaseViewController.h"

#include "platform/ui/View.h"

#include <functional>

// A base screen for pictures: a title and whatever views the scene puts on it, built in
// the usual order (the base screen first, then the screen's own views).
class SampleScreen : public BaseViewController
{
public:
    using Builder = std::function<void(SampleScreen *screen, ui::View *view)>;

    SampleScreen(const QString &title, Builder builder)
        : m_title(title)
        , m_builder(std::move(builder))
    {
    }

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitleText(m_title);
        if (m_builder)
            m_builder(this, view());
    }

private:
    QString m_title;
    Builder m_builder;
};
