#pragma once

#include <functional>

namespace ui {
class ViewController;
}
class QZVAppProfileScreen;

// The screens the shell opens but does not own: the four tab roots, the three record
// editors of the quick-add sheet and the introduction pages. Each comes from a factory that
// the subsystem owning the screen installs at start-up; until then a placeholder stands in.
namespace ShellScreens {

enum class Slot { MainPage, Ranking, Discover, Me, WeightEditor, FeelingEditor, SportEditor };

using Factory = std::function<ui::ViewController *()>;
void setFactory(Slot slot, Factory factory);
ui::ViewController *create(Slot slot);

void setAppProfileFactory(std::function<QZVAppProfileScreen *()> factory);
QZVAppProfileScreen *createAppProfile();

} // namespace ShellScreens
