#pragma once

// Driver of one input's direct output: the input processor and the address
// of the channel's direct-output trim word; owns the direct output. Writes
// the trim word and the pick-off point (one setting of the input processor
// for all channels); without a processor nothing is written. Created and
// deleted by the input channel under the message-poll lock; its calls come
// on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDirectOutput;
class cFPGAInputProc;
class cNonVolatileStorageManager;

class cDirectOutputDriver : public cAudioDriver
{
public:
    // Gains within +-51 (about 0.2 dB) are written as 0 dB.
    static constexpr SWORD kDeadZone = 51;

    cDirectOutputDriver(const char* name, UBYTE input, cNonVolatileStorageManager& storage,
                        cFPGAInputProc* processor, unsigned trimAddress);
    ~cDirectOutputDriver() override;

    // Trim 0 dB, as method 12 does.
    void Reset();
    void SetRecallFilter(bool filtered);
    void NewInputStereoConfiguration();
    // The word of gain (dead zone applied) or of point, written; nothing is stored.
    void SetTrim(SWORD gain);
    void SetSource(UBYTE point);
    void WriteTrimWord(ULONG word);

    // The S3.24 word of a gain, unshifted, low four bits clear; off gives 0.
    static ULONG TrimWordOf(SWORD gain);

    cDirectOutput* GetDirectOutput() const;
    cFPGAInputProc* GetProcessor() const { return mProcessor; }
    unsigned GetTrimAddress() const { return mTrimAddress; }

private:
    cFPGAInputProc* mProcessor;
    unsigned mTrimAddress;
};
