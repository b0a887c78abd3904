#pragma once

// Driver of a gate's side-chain filter: the processor and the address of
// the filter's first biquad, to which the filter unit's words go five per
// band; owns the model object, to which it passes the other construction
// arguments. Created and deleted by the input channel
// under the message-poll lock; its calls come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/SideChainPEQUnit.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cSideChainPEQNetObject;

class cSideChainPEQDriver : public cAudioDriver, public cSideChainDriverInterface
{
public:
    cSideChainPEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage, double divisor,
                        double samplePeriod, double sampleRate, unsigned coefficientScale, unsigned address,
                        cFPGAAudioProc* processor, bool forceDefaults);
    ~cSideChainPEQDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);
    // Band b's biquad at the base address + 5 b; nothing without a processor.
    void UpdateCoefficients(UBYTE band, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4) override;

    cSideChainPEQNetObject* GetSideChainPEQ() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    unsigned GetAddress() const { return mAddress; }

private:
    cFPGAAudioProc* mProcessor;
    unsigned mAddress;
};
