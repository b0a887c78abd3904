#pragma once

// Driver of a gate's side-chain filter: the processor and the address of
// the filter's first biquad; owns the model object, to which it passes the
// other construction arguments. Created and deleted by the input channel
// under the message-poll lock; its calls come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cSideChainPEQNetObject;

class cSideChainPEQDriver : public cAudioDriver
{
public:
    cSideChainPEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage, double divisor,
                        double samplePeriod, double sampleRate, unsigned coefficientScale, unsigned address,
                        cFPGAAudioProc* processor, bool forceDefaults);
    ~cSideChainPEQDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);

    cSideChainPEQNetObject* GetSideChainPEQ() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    unsigned GetAddress() const { return mAddress; }

private:
    cFPGAAudioProc* mProcessor;
    unsigned mAddress;
};
