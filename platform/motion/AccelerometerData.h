#pragma once

// One accelerometer sample: the acceleration along the phone's three axes in units of g
// (a phone lying still reads about 1 g straight down).
struct AccelerometerData {
    double x = 0;
    double y = 0;
    double z = 0;
};
