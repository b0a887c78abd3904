#pragma once

// The touch screen's side of the meter points: a meter type's display name in
// the user's language, and the one way a stereo-ready meter pair reaches its
// meter on the stage box's metering repeater. Static functions without state;
// the descriptions may be asked on any thread, the linking runs on the GUI
// thread and only queues link commands for the system builder.
#include "Common/MeteringUtility.h"

#include <QString>

#include <string>

class cStereoReadyMeterDriverWrapper;

class cGUIMeteringUtility
{
public:
    static constexpr const char* kTranslationContext = "Metering Source Points";

    // Links the pair's left meter to the point's repeater parameter and, when the pair is stereo and
    // the point has a partner, the right meter to the partner's. A point that names no meter only
    // removes the pair's earlier links.
    static void LinkToMeteringRepeater(cStereoReadyMeterDriverWrapper* wrapper, const sMeterPoint& point);

    // The translated display name; an empty text and a trace for a type without one.
    static QString GetMeterSourceDescription(eMeterType type);

    // "%sMetering Repeater" with the stage-box discovery object's name prefix.
    static std::string MeteringRepeaterName();
};
