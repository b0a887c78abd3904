#pragma once

// Driver of one input's gate: the processor and the channel's fifteen gate
// coefficient addresses; owns the gate. Created and deleted by the input
// channel under the message-poll lock; its calls come on the syscall thread.
// The address list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cGate;
class cNonVolatileStorageManager;
struct sGateParamAddressList;

class cGateDriver : public cAudioDriver
{
public:
    cGateDriver(UBYTE index, const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                const sGateParamAddressList* addresses);
    ~cGateDriver() override;

    // As cGate::Reset: nothing for the follower of a stereo pair.
    void Reset();
    void SetRecallFilter(bool filtered);

    cGate* GetGate() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sGateParamAddressList* GetAddressList() const { return mAddresses; }

private:
    cFPGAAudioProc* mProcessor;
    const sGateParamAddressList* mAddresses;
};
