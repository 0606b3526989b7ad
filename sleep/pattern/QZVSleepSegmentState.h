#pragma once

// The state of one segment of a segment night, as the band writes it.
enum QZVSleepSegmentState {
    QZVSleepSegmentStateAwake = 0,
    QZVSleepSegmentStateLight = 1,
    QZVSleepSegmentStateDeep = 2,
    QZVSleepSegmentStateStatic = 3,
};
