#pragma once

namespace ui {
class TextField;
}

// Checks, from the field's rendered pixels, which part of a text longer than the field shows.
namespace TextFieldStart {

// Whether the field, as it paints now, shows the opening of its text: its first characters
// look exactly as they do in a field of the same size and look that holds them alone.
bool shown(ui::TextField &field);

} // namespace TextFieldStart
