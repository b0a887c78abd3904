/*
 * Publishes two enumerations to Qt's meta-object system through classes that hold no data. Q_ENUM
 * makes the enumerators' names available at run time, which a plain C++ enum does not offer.
 */
#pragma once

// What the strip LCDs show: the view enumeration and the rotary types. Plain
// values; any thread.
#include "Common/Surface/ChannelRotaryType.h"

#include <QObject>

class cChannelLCD
{
    Q_GADGET
public:
    enum eLCDView : int
    {
        // The numbers are written out, so adding a view does not shift the existing ones.
        VIEW_NAME = 0,
        VIEW_FADER_LEVEL = 1,
        VIEW_SOCKET = 2,
    };
    Q_ENUM(eLCDView)
};

// Lets the view be stored in a QVariant.
Q_DECLARE_METATYPE(cChannelLCD::eLCDView)

// The rotary types for the pages, which name them ChannelRotaries: the shared values.
class cChannelRotaries
{
    Q_GADGET
public:
    // Each enumerator takes its number from nChannelLCD, so renumbering there carries over when
    // this is compiled again. A type added there reaches the pages only once it is listed here as
    // well.
    enum eChannelRotaryType : qint32
    {
        ROTARY_TYPE_NONE = nChannelLCD::ROTARY_TYPE_NONE,
        ROTARY_TYPE_GAIN = nChannelLCD::ROTARY_TYPE_GAIN,
        ROTARY_TYPE_TRIM = nChannelLCD::ROTARY_TYPE_TRIM,
        ROTARY_TYPE_BALANCE = nChannelLCD::ROTARY_TYPE_BALANCE,
        ROTARY_TYPE_PAN = nChannelLCD::ROTARY_TYPE_PAN,
        ROTARY_TYPE_THRESHOLD = nChannelLCD::ROTARY_TYPE_THRESHOLD,
        ROTARY_TYPE_FREQUENCY = nChannelLCD::ROTARY_TYPE_FREQUENCY,
        ROTARY_TYPE_DIRECT_OUT = nChannelLCD::ROTARY_TYPE_DIRECT_OUT,
        ROTARY_TYPE_SEND = nChannelLCD::ROTARY_TYPE_SEND,
        ROTARY_TYPE_LEVEL = nChannelLCD::ROTARY_TYPE_LEVEL,
        ROTARY_TYPE_AMM_PRIORITY_LEVEL = nChannelLCD::ROTARY_TYPE_AMM_PRIORITY_LEVEL,
        ROTARY_TYPE_MIDI = nChannelLCD::ROTARY_TYPE_MIDI,
        ROTARY_TYPE_PEQ_BAND_GAIN = nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN,
        ROTARY_TYPE_PEQ_BAND_WIDTH = nChannelLCD::ROTARY_TYPE_PEQ_BAND_WIDTH,
        ROTARY_TYPE_PEQ_BAND_FREQUENCY = nChannelLCD::ROTARY_TYPE_PEQ_BAND_FREQUENCY,
        ROTARY_TYPE_GATE_COMP_FIRST = nChannelLCD::ROTARY_TYPE_GATE_COMP_FIRST,
        ROTARY_TYPE_GATE_COMP_LAST = nChannelLCD::ROTARY_TYPE_GATE_COMP_LAST,
        ROTARY_TYPE_DIVERGENCE = nChannelLCD::ROTARY_TYPE_DIVERGENCE,
        FADER_TYPE_MIDI = nChannelLCD::FADER_TYPE_MIDI,
    };
    Q_ENUM(eChannelRotaryType)
};
