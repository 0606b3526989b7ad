#pragma once

#include "platform/ui/Image.h"

// How the map draws the user's own location: the ring of the fix's accuracy, a picture in
// place of the blue dot, and a wedge pointing along the course.
struct UserLocationRepresentation
{
    bool showsAccuracyRing = true;
    ui::Image image;
    bool showsHeadingIndicator = false;
};
