#pragma once

// Driver of one input's stereo image: the side of its pair, the input
// processor and the addresses of the channel's own-input and partner-input
// gain words; owns the model object and turns width and mode into the two
// words. Without a processor it writes nothing. Created and deleted by the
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
    void SetIsStereo(bool stereo);

    // The own and partner gain words of width and mode for this side of the pair. A width above 100 is
    // written as 100; an unknown mode silences both.
    void SetStereoImage(UWORD width, UBYTE mode);
    static double GainToDouble(SWORD gain) { return gain * 0.00390625; }

    // The gains in 1/256 dB by width, 0 to 100.
    static SWORD DirectGain(UWORD width);
    static SWORD CrossGain(UWORD width);
    static SWORD SideGain(UWORD width);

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
