#pragma once

#include "shell/base/BaseScrollController.h"

namespace ui {
class Label;
class Switch;
class View;
}

// The find-phone setting: one switch that is the reconnection manager's own value, written
// at once on every move. Nothing is sent to the band.
class QZVFindPhoneController : public BaseScrollController
{
    Q_OBJECT
public:
    QZVFindPhoneController() = default;

    bool isAllowConnectBackState() const { return m_isAllowConnectBackState; }
    ui::Switch *connectSwitchButton() const { return m_connectSwitchButton; }
    ui::View *rowView() const { return m_rowView; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *explainLabel() const { return m_explainLabel; }

    void viewDidLoad() override;
    void connectSwitchButtonTap();

private:
    void localDataInitialize();
    void subviewsLoad();

    bool m_isAllowConnectBackState = false;
    ui::Switch *m_connectSwitchButton = nullptr;
    ui::View *m_rowView = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::Label *m_explainLabel = nullptr;
};
