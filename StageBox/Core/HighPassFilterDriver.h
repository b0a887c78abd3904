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

    void Reset();
    void SetRecallFilter(bool filtered);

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
