#pragma once

// Driver of one input's high-pass filter: the input processor, the filter's
// coefficient base, the processor's flag-address list and the channel's flag
// word; owns the filter. Created and deleted by the input channel under the
// message-poll lock; its calls come on the syscall thread. The flag-address
// list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAInputProc;
class cHighPassFilter;
class cNonVolatileStorageManager;
struct sInputFlagAddressList;

class cHighPassFilterDriver : public cAudioDriver
{
public:
    cHighPassFilterDriver(const char* name, cNonVolatileStorageManager& storage, cFPGAInputProc* processor,
                          UWORD coefficientBase, const sInputFlagAddressList* flagAddresses, UBYTE flagWordIndex);
    ~cHighPassFilterDriver() override;

    // The filter's defaults (recorded for the tests' processing-call recorder).
    void Reset();
    void SetRecallFilter(bool filtered);
    // The bypass bit: the first entry of the flag-address list in the channel's flag word.
    void SetBypassState(bool bypassed);
    // Biquad k's words b0, b1, b2, -a1, -a2 to the processor at base + 5k.
    void UpdateCoefficients(UBYTE biquad, const SLONG (&words)[5]);

    cHighPassFilter* GetHighPassFilter() const;
    cFPGAInputProc* GetProcessor() const { return mProcessor; }
    UWORD GetCoefficientBase() const { return mCoefficientBase; }
    const sInputFlagAddressList* GetFlagAddressList() const { return mFlagAddresses; }
    UBYTE GetFlagWordIndex() const { return mFlagWordIndex; }

private:
    cFPGAInputProc* mProcessor;
    UWORD mCoefficientBase;
    const sInputFlagAddressList* mFlagAddresses;
    UBYTE mFlagWordIndex;
};
