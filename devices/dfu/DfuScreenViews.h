#pragma once

#include "platform/ui/View.h"

#include <QString>

class BOCircleGaugeView;
class QZVSpinIconView;
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}

// The firmware update screens' look, built into a screen's view: on the accent background
// an exit button at the top right, a title and a note, the large round button with its ring,
// the state text under it, inside the button the state icon or one of the two arrow
// animations, and the flip from the tick to the up arrow laid over the button.
class DfuScreenViews
{
public:
    enum class Arrows { None, Download, Upgrade };

    static constexpr double roundButtonSide = 166;
    static constexpr double spinDuration = 1.0;

    struct Texts {
        QString exitTitle;
        QString title;
        QString note;
        QString firstInfo;
    };

    // Builds the views into `view` (the screen's view, laid out at its present bounds).
    DfuScreenViews(ui::View *view, const Texts &texts);

    // Shows a state: its icon (none for an empty name), its arrows and its text.
    void show(const QString &iconName, Arrows arrows, const QString &infoText);

    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::View *baseView() const { return m_baseView; }
    ui::Button *exitButton() const { return m_exitButton; }
    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Label *noteLabel() const { return m_noteLabel; }
    ui::Button *roundButton() const { return m_roundButton; }
    BOCircleGaugeView *percentCircleView() const { return m_percentCircleView; }
    ui::Label *infoLabel() const { return m_infoLabel; }
    ui::ImageView *normalIcon() const { return m_normalIcon; }
    ui::ImageView *downloadAnimateIcon() const { return m_downloadAnimateIcon; }
    ui::ImageView *upgradeAnimateIcon() const { return m_upgradeAnimateIcon; }
    QZVSpinIconView *spinView() const { return m_spinView; }

private:
    void baseViewLoad(ui::View *view, const QString &exitTitle);
    void detailViewLoad(ui::View *view, const Texts &texts);
    void iconsLoad();
    void spinViewLoad();

    ui::ScrollView *m_scrollView = nullptr;
    ui::View *m_baseView = nullptr;
    ui::Button *m_exitButton = nullptr;
    ui::Label *m_titleLabel = nullptr;
    ui::Label *m_noteLabel = nullptr;
    ui::Button *m_roundButton = nullptr;
    BOCircleGaugeView *m_percentCircleView = nullptr;
    ui::Label *m_infoLabel = nullptr;
    ui::ImageView *m_normalIcon = nullptr;
    ui::ImageView *m_downloadAnimateIcon = nullptr;
    ui::ImageView *m_upgradeAnimateIcon = nullptr;
    QZVSpinIconView *m_spinView = nullptr;
};
