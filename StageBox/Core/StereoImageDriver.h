#pragma once

// Driver of one input's stereo image: the side of its pair, the input
// processor and the addresses of the channel's own-input and stereo-
// contribution gain words; owns the model object. Created and deleted by the
// input channel under the message-poll lock; its calls come on the syscall
// thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAInputProc;
class cNonVolatileStorageManager;
class cStereoImage;

class cStereoImageDriver : public cAudioDriver
{
public:
    cStereoImageDriver(const char* name, bool firstOfPair, cNonVolatileStorageManager& storage, UBYTE input,
                       cFPGAInputProc* processor, unsigned inputCoefficientAddress,
                       unsigned stereoContributionAddress);
    ~cStereoImageDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);
    void NewInputStereoConfiguration();

    cStereoImage* GetStereoImage() const;
    bool IsFirstOfPair() const { return mFirstOfPair; }
    cFPGAInputProc* GetProcessor() const { return mProcessor; }
    unsigned GetInputCoefficientAddress() const { return mInputCoefficientAddress; }
    unsigned GetStereoContributionAddress() const { return mStereoContributionAddress; }

private:
    bool mFirstOfPair;
    cFPGAInputProc* mProcessor;
    unsigned mInputCoefficientAddress;
    unsigned mStereoContributionAddress;
};
