#pragma once

// Driver of one input's gate: the processor and the channel's fifteen gate
// coefficient addresses, with the gate's coefficient writes as operations
// (each word's low four bits cleared by the processor layer); owns the gate.
// Without a processor or an address list it writes nothing. Created and
// deleted by the input channel under the message-poll lock; its calls come
// on the syscall thread. The address list stays the processor's.
#include "Common/GateTypes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cGate;
class cNonVolatileStorageManager;
struct sGateParamAddressList;

class cGateDriver : public cAudioDriver
{
public:
    // Where each word lies in the address list.
    enum eWord : UBYTE
    {
        WORD_SECOND_THRESHOLD = 0,
        WORD_FIRST_THRESHOLD = 1,
        WORD_SLOPE = 2,
        WORD_HOLD = 3,
        WORD_CURVE = 4, // four words
        WORD_FIRST_K = 8,
        WORD_SECOND_K = 9,
        WORD_FIRST_ONE_MINUS_K = 10,
        WORD_SECOND_ONE_MINUS_K = 11,
        WORD_DEPTH_ABOVE = 12,
        WORD_DEPTH_BELOW = 13,
        WORD_IN = 14,
        NUMBER_OF_WORDS = 15,
    };
    // The lowest first threshold the processor is given (-72 dB).
    static constexpr SWORD kLowestFirstThreshold = -18432;
    // Word 2 when the slope between the thresholds would not fit a word (the thresholds equal, crossed or
    // closer than the processor can express): the steepest slope.
    static constexpr SLONG kSteepestSlope = 0x7FFFFFFF;
    // The longest hold whose shifted word still fits (about 2796 s).
    static constexpr ULONG kLongestHoldSamples = 0x0FFFFFFF;

    cGateDriver(UBYTE index, const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                const sGateParamAddressList* addresses);
    ~cGateDriver() override;

    // As cGate::Reset: nothing for the follower of a stereo pair.
    void Reset();
    void SetRecallFilter(bool filtered);

    void ChangeThresholds(SWORD first, SWORD second, bool slopeOn);
    void ChangePSECurve(nGate::ePSECurve curve);
    void ChangeDepth(SWORD below, SWORD above);
    void ChangeHold(ULONG samples);
    void ChangeAttack(ULONG oneMinusK, ULONG k);
    void ChangeRelease(ULONG oneMinusK, ULONG k);
    void ChangeBypass(bool in);

    // A threshold as the processor takes it: ln of the linear level of x - 7690 steps, over 16.
    static double ThresholdLog(SWORD threshold);
    // The depth word of an attenuation in 1/256 dB.
    static SLONG DepthWord(SWORD depth);
    // trunc(x * 2^28) as a word, saturated at the word's ends.
    static SLONG FractionWord(double x);

    cGate* GetGate() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sGateParamAddressList* GetAddressList() const { return mAddresses; }

private:
    void Write(eWord word, ULONG value);

    cFPGAAudioProc* mProcessor;
    const sGateParamAddressList* mAddresses;
};
