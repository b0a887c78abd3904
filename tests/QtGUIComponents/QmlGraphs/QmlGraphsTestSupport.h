#pragma once

// What the QML graph tests share: the process's trace recorder and a frame of data.
#include "tests/Support/RecordingEventLogger.h"

#include "Common/RTAProcessedMeterData.h"

// Installed as the event logger by the test main; fixtures that swap the logger put it back.
cRecordingEventLogger& QmlGraphsTestErrors();

// A sonogram frame with every band at level, or the bands from `first` up at `upper`.
inline sRTASonogramCombinedMeterData SonogramFrame(GAIN level, int first = 61, GAIN upper = 0)
{
    sRTASonogramCombinedMeterData frame;
    for (int band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        frame.mBandGain[band] = band >= first ? upper : level;
    }
    return frame;
}
