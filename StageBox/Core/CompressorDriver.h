#pragma once

// Driver of a channel's compressor: the processor, the channel's compressor
// coefficient addresses, the address of its side-chain filter's first
// biquad and the channel's flag word; owns the compressor. One small
// operation per group of the compressor core's words turns the models'
// values into fixed point; every one writes nothing without a processor.
// Created and deleted by its channel under the message-poll lock; its calls
// come on the syscall thread. The address list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/SideChainPEQUnit.h"

class cCompressor;
class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sCompressorParamAddressList;

// The roles of the compressor core's 24 address-list entries.
enum eCompressorWord : UBYTE
{
    COMP_WORD_DETECTOR_A = 0,
    COMP_WORD_DETECTOR_B = 1,
    COMP_WORD_THRESHOLD = 2,
    COMP_WORD_HOLD = 3,
    COMP_WORD_DEPTH = 4,
    COMP_WORD_KNEE_B = 5,
    COMP_WORD_KNEE_C = 6,
    COMP_WORD_KNEE_A = 7,
    COMP_WORD_RATIO = 8,
    COMP_WORD_GR_LIMIT = 9,
    COMP_WORD_RELEASE = 10,
    COMP_WORD_TRANSIENT_RELEASE = 11,
    COMP_WORD_ATTACK = 12,
    COMP_WORD_LINEAR_RELEASE = 13,
    COMP_WORD_MAKEUP = 14,
    COMP_WORD_OUTPUT = 15,
    COMP_WORD_DRY = 16,
    COMP_WORD_WET = 17,
    COMP_WORD_INPUT = 18,
    COMP_WORD_FEEDBACK_FACTOR = 19,
    COMP_WORD_FEEDBACK_BIT = 20,
    COMP_WORD_FEEDBACK_THRESHOLD = 21,
    COMP_WORD_ATTACK_2 = 22,
    COMP_WORD_RELEASE_2 = 23,
};

class cCompressorDriver : public cAudioDriver, public cSideChainDriverInterface
{
public:
    // The sample period, 1/96000 s as a single-precision value, widened.
    static const double DSP_SIDECHAIN_SAMPLE_INTERVAL;
    // A 10 dB change per second, per sample at 96 kHz, in the DSP's log domain (ln of the amplitude
    // over 16): the single-precision value nearest ln(10^(10/20)) / 16 / 96000, bits 0x354933F5.
    static constexpr float TEN_dB_STEP_IN_FS = 7.4953942e-07f;
    static constexpr ULONG kDefaultGRLimit = 0xF5A36C05; // -90 dB in the log domain
    static constexpr double kScale = 268435456.0;         // 2^28

    cCompressorDriver(const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                      const sCompressorParamAddressList* addresses, ULONG sideChainBase, UWORD channelIndex,
                      bool forceDefaults);
    ~cCompressorDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);

    cCompressor* GetCompressor() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sCompressorParamAddressList* GetAddressList() const { return mAddresses; }
    ULONG GetSideChainBase() const { return mSideChainBase; }
    UWORD GetChannelIndex() const { return mChannelIndex; }

    // The word conventions, pure arithmetic.
    static SLONG LogWord(double level); // level in 1/256 dB
    static SLONG ScaledWord(double x) { return Truncated(x * kScale); }
    // Toward zero, saturated at the ends of a signed 32-bit word.
    static SLONG Truncated(double x);
    static double ExponentialCoefficient(double seconds);
    static SLONG GainWord(SWORD gain);

    void ChangeThreshold(SWORD threshold);
    void ChangeKnee(ULONG a, ULONG b, ULONG c);
    void ChangeDuckHold(double seconds);
    void ChangeDuckDepth(SWORD depth);
    void ChangeRMSPk(ULONG a, ULONG b);
    void ChangeRatioAndGRLimit(double x, ULONG limit);
    void ChangeExponentialAttack(double seconds, double m1, double m2);
    void UseExponentialRelease(double seconds, double m1, double m2);
    void SetReleaseCoeffs(ULONG a, ULONG b, ULONG c);
    void UseLinearRelease(double seconds);
    void ChangeTransientRelease(ULONG value);
    void ChangeMakeupGain(SWORD g1, SWORD g2);
    void ChangeInGain(SWORD gain);
    void ChangeCompUsesFeedback(bool on);
    void SetFeedbackCoeffs(ULONG a, ULONG b);
    void ChangeFeedbackFactor(double factor, double threshold);
    void ChangeWetDry(SWORD dry, SWORD wet);
    // One word by role, for the models' fixed words.
    void WriteWord(eCompressorWord word, ULONG value);

    // The side-chain filter's band b at the base + 5 b.
    void UpdateCoefficients(UBYTE band, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4) override;

private:
    cFPGAAudioProc* mProcessor;
    ULONG mSideChainBase;
    const sCompressorParamAddressList* mAddresses;
    UWORD mChannelIndex;
};
