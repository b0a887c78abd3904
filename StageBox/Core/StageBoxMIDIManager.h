#pragma once

// The engine's MIDI manager ("MIDI Manager") turns mixer changes into MIDI and
// received MIDI into mixer changes. This stand-in holds what the input mixer
// uses of it: it records itself with the input mixer when built and takes the
// input senders, which send nothing until the MIDI side of the engine exists.
// Created by the engine after the mixers; syscall thread only; no lock.
#include "JVNet/Core/Types.h"

class cInputMixer;

class cStageBoxMIDIManager
{
public:
    explicit cStageBoxMIDIManager(cInputMixer* inputMixer);
    // Takes itself off the input mixer again.
    virtual ~cStageBoxMIDIManager();

    cStageBoxMIDIManager(const cStageBoxMIDIManager&) = delete;
    cStageBoxMIDIManager& operator=(const cStageBoxMIDIManager&) = delete;

    virtual void SendInputMainGain(UBYTE input, UWORD level);
    virtual void SendInputMute(UBYTE input, bool mute);
    virtual void SendInputMainOn(UBYTE input, bool on);
    virtual void SendInputSendGain(UBYTE input, UBYTE bus, UWORD level);
    virtual void SendInputDCAGroupAssign(UBYTE input, UBYTE dca, bool assigned);

private:
    cInputMixer* mInputMixer;
};
