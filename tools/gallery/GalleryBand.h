#pragma once

class GalleryStage;

namespace GalleryBand {

// A simulated K-Loop band paired and linked, as after the application found it.
void linkSimulatedBand(GalleryStage &stage);

} // namespace GalleryBand
