#pragma once

// What the strip LCDs show: the view enumeration and the rotary types (the
// same values the surface's display drivers send). Plain values; any thread.
#include <QObject>

class cChannelLCD
{
    Q_GADGET
public:
    enum eLCDView : int
    {
        VIEW_NAME = 0,
        VIEW_FADER_LEVEL = 1,
        VIEW_SOCKET = 2,
    };
    Q_ENUM(eLCDView)
};

Q_DECLARE_METATYPE(cChannelLCD::eLCDView)

// The pages name it ChannelRotaries. 32 bits wide, as the surface keeps it; a message carries one byte.
namespace nChannelLCD
{
Q_NAMESPACE
enum eChannelRotaryType : qint32
{
    ROTARY_TYPE_NONE = 0,
    ROTARY_TYPE_GAIN = 1,
    ROTARY_TYPE_TRIM = 2,
    ROTARY_TYPE_BALANCE = 3,
    ROTARY_TYPE_PAN = 4,
    ROTARY_TYPE_THRESHOLD = 5,
    ROTARY_TYPE_FREQUENCY = 6,
    ROTARY_TYPE_DIRECT_OUT = 7,
    ROTARY_TYPE_SEND = 8,
    ROTARY_TYPE_LEVEL = 9,
    ROTARY_TYPE_AMM_PRIORITY_LEVEL = 10,
    ROTARY_TYPE_MIDI = 11,
    ROTARY_TYPE_PEQ_BAND_GAIN = 12,
    ROTARY_TYPE_PEQ_BAND_WIDTH = 13,
    ROTARY_TYPE_PEQ_BAND_FREQUENCY = 14,
    // One type per gate or compressor control, first to last.
    ROTARY_TYPE_GATE_COMP_FIRST = 15,
    ROTARY_TYPE_GATE_COMP_LAST = 50,
    ROTARY_TYPE_DIVERGENCE = 51,
    FADER_TYPE_MIDI = 52,
};
Q_ENUM_NS(eChannelRotaryType)
} // namespace nChannelLCD
