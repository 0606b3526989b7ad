/*
 * Builds the application's text and number fonts at a given size from the family names in
 * AppFonts.
 */
#include "ShellFonts.h"

#include "platform/AppFonts.h"
#include "platform/ui/Font.h"

namespace ShellFonts {

QFont textFont(double size)
{
    return ui::Font::fontWithName(QString::fromLatin1(AppFonts::textFamily), size);
}

QFont numberFont(double size)
{
    return ui::Font::fontWithName(QString::fromLatin1(AppFonts::numberFamily), size);
}

} // namespace ShellFonts
