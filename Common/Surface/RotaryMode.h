#pragma once

// The function a strip rotary row takes: the surface's bank switcher manager keeps six of them
// and its strips act on them, and the touch screen's custom rotary manager mirrors and edits
// them, so both layers share this one definition (known to QML as "RotaryModes"). 32 bits in
// memory; a rotary definition message carries it in one byte, cast where it is written.
// Plain values; any thread.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nRotaryMode
{
Q_NAMESPACE

enum eRotaryMode : SLONG
{
    NONE = 0,
    GAIN_TRIM = 1,
    PAN_BALANCE = 2,
    SEND_ON_ROTARIES = 3,
    HPF = 4,
    DIRECT_OUT = 5,
    SEND_LEVEL = 6,
    COMPRESSOR_THRESHOLD = 7,
    CHANNEL_LEVEL = 8,
    AMM_PRIORITY = 9,
    PEQ_CONTROLS = 10,
    GATE_COMP_CONTROLS = 11,
    DIVERGENCE = 12,
};
Q_ENUM_NS(eRotaryMode)
} // namespace nRotaryMode
