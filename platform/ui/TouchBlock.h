#pragma once

#include <memory>

namespace ui {

// The phone takes no touch while something appears or goes away with an animation: a screen
// presented over another, an alert, an action sheet, a popup sliding up from the bottom. A
// second tap on a closing control so goes nowhere, instead of reaching what lies beneath.
// While a hold is alive the application swallows every press, double click, wheel turn and
// touch, and the rest of a press it swallowed, whichever window it is for; the first tap
// after the last hold has gone works at once. (A navigation stack's slide shields only the
// stack: the tab bar still answers then.)
class TouchBlock
{
public:
    ~TouchBlock();
    TouchBlock(const TouchBlock &) = delete;
    TouchBlock &operator=(const TouchBlock &) = delete;

    // Blocks touches until the last copy of the answer is gone. Kept in an animation's
    // completion, the block ends with the animation however it ends, even when it is dropped.
    using Hold = std::shared_ptr<TouchBlock>;
    static Hold hold();

    static bool isBlocking();

private:
    TouchBlock();
};

} // namespace ui
