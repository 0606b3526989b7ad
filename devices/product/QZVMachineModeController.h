#pragma once

#include "shell/base/BaseScrollController.h"

#include <QString>

namespace ui {
class Label;
class View;
}

// The supported-phone page: the required system version and the phones that can link to a
// band, in a rounded white box.
class QZVMachineModeController : public BaseScrollController
{
    Q_OBJECT
public:
    // The phone list: the phone names are not translated; the names of a line are separated
    // as the language separates the items of a list.
    static QString iphoneMode();

    QZVMachineModeController() = default;

    ui::Label *platformLabel() const { return m_platformLabel; }
    ui::View *listBox() const { return m_listBox; }
    ui::Label *listLabel() const { return m_listLabel; }

    void viewDidLoad() override;

private:
    void platformLabelLoad();
    void iphoneModelListLabelLoad();

    QString m_platformStr;
    ui::Label *m_platformLabel = nullptr;
    ui::View *m_listBox = nullptr;
    ui::Label *m_listLabel = nullptr;
};
