#pragma once

// Driver of one input's processing-order switch: the processor, the
// processor's flag-address list and the channel's flag word; owns the
// switch. Created and deleted by the input channel under the message-poll
// lock; its calls come on the syscall thread. The flag-address list stays
// the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cProcessingOrderingSelect;
struct sInputFlagAddressList;

class cProcessingOrderingSelectDriver : public cAudioDriver
{
public:
    cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager& storage,
                                    cFPGAAudioProc* processor, const sInputFlagAddressList* flagAddresses,
                                    UWORD input);
    ~cProcessingOrderingSelectDriver() override;

    // The switch's defaults (recorded for the tests' processing-call recorder).
    void Reset();
    void SetRecallFilter(bool filtered);
    // The order bit: the third entry of the flag-address list in the channel's flag word.
    void SetPEQComp(bool peqFirst);

    cProcessingOrderingSelect* GetProcessingOrderingSelect() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sInputFlagAddressList* GetFlagAddressList() const { return mFlagAddresses; }
    UWORD GetFlagWordIndex() const { return mFlagWordIndex; }

private:
    cFPGAAudioProc* mProcessor;
    const sInputFlagAddressList* mFlagAddresses;
    UWORD mFlagWordIndex;
};
