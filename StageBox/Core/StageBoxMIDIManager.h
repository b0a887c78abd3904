#pragma once

// The engine's MIDI manager ("MIDI Manager") turns mixer changes into MIDI and
// received MIDI into mixer changes. This stand-in holds what the mixers use of
// it: it records itself with the input and mix mixers when built and takes
// their senders, which send nothing until the MIDI side of the engine exists.
// Created by the engine after the mixers; syscall thread only; no lock.
#include "JVNet/Core/Types.h"

class cInputMixer;
class cMixMixer;

class cStageBoxMIDIManager
{
public:
    explicit cStageBoxMIDIManager(cInputMixer* inputMixer, cMixMixer* mixMixer = nullptr);
    // Takes itself off the mixers again.
    virtual ~cStageBoxMIDIManager();

    cStageBoxMIDIManager(const cStageBoxMIDIManager&) = delete;
    cStageBoxMIDIManager& operator=(const cStageBoxMIDIManager&) = delete;

    virtual void SendInputMainGain(UBYTE input, UWORD level);
    virtual void SendInputMute(UBYTE input, bool mute);
    virtual void SendInputMainOn(UBYTE input, bool on);
    virtual void SendInputSendGain(UBYTE input, UBYTE bus, UWORD level);
    virtual void SendInputDCAGroupAssign(UBYTE input, UBYTE dca, bool assigned);
    virtual void SendMixMainGain(UBYTE mix, UWORD level);
    virtual void SendMixMute(UBYTE mix, bool mute);
    virtual void SendMixMainOn(UBYTE mix, bool on);
    virtual void SendMixDCAGroupAssign(UBYTE mix, UBYTE dca, bool assigned);
    virtual void SendMixSendGain(UBYTE mix, UBYTE destination, UWORD level);

private:
    cInputMixer* mInputMixer;
    cMixMixer* mMixMixer;
};
