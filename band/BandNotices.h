#pragma once

#include <QString>

#include <functional>

// How the band link shows the user a short notice ("BT_anti_lost_open", "the band cannot
// open the camera"): the shell installs its notice bar here at launch. Until then a notice
// is logged and dropped, so the band link never depends on a screen.
namespace BandNotices {

using Shower = std::function<void(const QString &text)>;

// Installs the notice bar; an empty shower goes back to logging.
void install(Shower shower);
// Shows an already localised text.
void show(const QString &text);

} // namespace BandNotices
