/*
 * Shows a placeholder's title twice: in the navigation bar, set by the constructor, and as a
 * centred grey label built when the view loads.
 */
#include "PlaceholderScreen.h"

#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

PlaceholderScreen::PlaceholderScreen(const QString &title)
{
    setTitleText(title);
}

void PlaceholderScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The label sits at y 200, and MainPagePlaceholder puts its day label just below it at y 240.
    auto *label = new ui::Label(QRectF(20, 200, 280, 30));
    label->setText(titleText());
    label->setFont(ShellFonts::textFont(17));
    label->setTextColor(Hex::colorWithHex(0x999999));
    label->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(label);
}
