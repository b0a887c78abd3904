#pragma once

// Base of the engine's processing model objects (compressor, gate, delay,
// filters, EQ, automatic mic mixer): a net object whose parameter changes
// reach its subscribers only while its allow-inform switch is on. The input
// channel turns the switch off on the objects of the right input of a stereo
// pair, whose changes the left input's objects already tell. Syscall thread
// only; created and deleted by the driver that owns it, which unregisters it
// first.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;

class cAudioObject : public cNetObject
{
public:
    // Never registered for tocks.
    cAudioObject(const char* name, UWORD numberOfParameters, bool tickScan);

    // What cNetObject::InformOtherObjects does (every subscriber of the
    // message's parameter but the one it came from), and nothing while the
    // switch is off.
    virtual void InformOtherObjects(const cJVNetMessage& message);

    // The allow-inform switch; on from construction. Its owners set it directly.
    bool mInformOthersEnabled;
};
