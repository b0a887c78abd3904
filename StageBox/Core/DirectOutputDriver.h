#pragma once

// Driver of one input's direct output: the input processor and the address
// of the channel's direct-output trim word; owns the direct output. Created
// and deleted by the input channel under the message-poll lock; its calls
// come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDirectOutput;
class cFPGAInputProc;
class cNonVolatileStorageManager;

class cDirectOutputDriver : public cAudioDriver
{
public:
    cDirectOutputDriver(const char* name, UBYTE input, cNonVolatileStorageManager& storage,
                        cFPGAInputProc* processor, unsigned trimAddress);
    ~cDirectOutputDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);
    void NewInputStereoConfiguration();

    cDirectOutput* GetDirectOutput() const;
    cFPGAInputProc* GetProcessor() const { return mProcessor; }
    unsigned GetTrimAddress() const { return mTrimAddress; }

private:
    cFPGAInputProc* mProcessor;
    unsigned mTrimAddress;
};
