#pragma once

// The processing screen's tab ids, as the processing page, the strip sections and the overview
// strips pass them. Plain constants; any thread.
#include <QObject>

class cProcessingTabs
{
    Q_GADGET
public:
    // The processing page's tab ids, as the strip sections and the overview strips pass them.
    enum eTab
    {
        PREAMP_AND_EXT_IN = 0,
        FILTERS = 1,
        INSERT_A = 2,
        GATE = 3,
        PEQ = 4,
        GEQ = 5,
        COMP = 6,
        INSERT_B = 7,
        DELAY = 8,
        MIDI_STRIP = 9,
        FX = 10,
    };
    Q_ENUM(eTab)
};
