#pragma once

// The socket-kind texts the RF rows and the preamp RF panels show for an audio source's type.
// Constant; any thread.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cExternalDeviceTouchScreenDefs
{
public:
    // The position of the type in the socket-location names: local 1, I/O port 1 3, I/O port 2 4,
    // expansion port 2, any other (no source too) 0.
    static int SourcePosition(int sourceType);
    // The name at that position; "???" outside the names.
    static QString GetSourceDescriptionText(int sourceType);
    // "%1: %2" of the type's name and the number + 1.
    static QString SourceDescription(const sAudioSource& source);
    // A whole-dB meter level in 1/256 dB, clamped to -128..127 dB first: a shift of anything
    // beyond would wrap round and show a full bar for a level far below the scale.
    static GAIN MeterGain(SLONG wholeDecibels);
};
