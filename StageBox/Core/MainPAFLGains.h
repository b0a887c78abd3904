#pragma once

// "Main PAFL Gains": for each of the two PAFL buses, the strip that feeds it
// when nothing is listened to, and the left and right gains with which each
// of that strip's buses (up to six) reaches the PAFL bus. The settings are
// kept in non-volatile storage across restarts; the mix mixer links to all 26
// parameters and applies them. The audio core creates the one instance under
// the message-poll lock and owns it; messages reach it on the syscall thread.
// No lock. Unregisters itself when deleted; the storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cJVNetMessage;

class cMainPAFLGains : public cNetObject
{
public:
    static constexpr const char* kName = "Main PAFL Gains";
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UBYTE kNumberOfTargetBuses = 6;

    // Parameters (method = PARAMETER_BASE + parameter): the target of PAFL bus b at
    // TARGET_PAFL_MIX + b (strip type byte, strip number byte); the gain of target bus k into the
    // left bus of PAFL b at LEFT_GAIN + 2k + b, into its right bus at RIGHT_GAIN + 2k + b (a gain
    // UWORD in wire form: 0 off, 0x8000 0 dB).
    static constexpr UWORD TARGET_PAFL_MIX = 0;
    static constexpr UWORD LEFT_GAIN = 2;
    static constexpr UWORD RIGHT_GAIN = 14;
    static constexpr UWORD kNumberOfParameters = 26;

    static constexpr UBYTE MAIN_PAFL_GAINS_VERSION = 1;
    // Version, the two targets (type, number), then per PAFL bus the left and right gain of each target bus.
    static constexpr UWORD kStatusLength = 53;

    static constexpr UWORD SENTINEL_BEGINNING = 51147;
    static constexpr UWORD SENTINEL_END = 48830;

    explicit cMainPAFLGains(cNonVolatileStorageManager& storage);
    ~cMainPAFLGains() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // A new subscriber of a parameter is sent its present value.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Each stores the parameter that message's method names, telling no one. A method of another
    // parameter or a payload too short for the value is traced and stores nothing (false).
    bool SetTargetPAFLMixChannel(const cJVNetMessage& message);
    bool SetMainPAFLLeftGain(const cJVNetMessage& message);
    bool SetMainPAFLRightGain(const cJVNetMessage& message);

    // Answers the request's sender with M_REPLY_OK and the status.
    void GetStatus(const cJVNetMessage& request);
    // A newer version or a status shorter than its layout is traced and changes nothing (false);
    // otherwise every setting is taken and told to every subscriber.
    bool SetStatus(const cJVNetMessage& message);
    // Every parameter to every subscriber: the targets, then PAFL bus 0's gains, then PAFL bus 1's.
    void InformObjectsOfNewSettings();

    sChannelStripKey GetTargetPAFLMix(UBYTE paflBus) const;
    // In wire form; 0 for a bus number out of range.
    UWORD GetLeftGain(UBYTE targetBus, UBYTE paflBus) const;
    UWORD GetRightGain(UBYTE targetBus, UBYTE paflBus) const;

private:
    enum eSide : UBYTE
    {
        SIDE_LEFT = 0,
        SIDE_RIGHT = 1,
    };

    void LoadDefaults();
    bool StoreGain(const cJVNetMessage& message, UWORD firstParameter, eSide side);
    // false, traced, when message's method is not one of count parameters from first.
    bool IsParameterOf(const cJVNetMessage& message, UWORD first, UWORD count) const;

    void SetTarget(UBYTE paflBus, SLONG type, UBYTE number);
    // Where a gain lies among the stored gains.
    static int GainIndex(UBYTE targetBus, eSide side, UBYTE paflBus);
    UWORD GetGain(UBYTE targetBus, eSide side, UBYTE paflBus) const;
    void SetGain(UBYTE targetBus, eSide side, UBYTE paflBus, UWORD gain);

    // The status layout, written and read in one place.
    void AppendStatus(cJVNetMessage& message) const;
    void ReadStatus(const cJVNetMessage& message);

    // The present value of a parameter as its message carries it.
    void AppendParameterValue(cJVNetMessage& message, UWORD parameter) const;
    void InformParameter(UWORD parameter);

    // One stored target: the strip type as 32 bits, then the strip number.
    struct sStoredTarget
    {
        sUnalignedValue<SLONG> mType;
        UBYTE mNumber;
    };
    static_assert(sizeof(sStoredTarget) == 5 && alignof(sStoredTarget) == 1, "five bytes that may lie on any byte");
    // Per PAFL bus.
    using tStoredTargets = std::array<sStoredTarget, kNumberOfPAFLBuses>;
    // Per target bus: left pair, right pair; each pair PAFL bus 0, then 1.
    using tStoredGains = std::array<sUnalignedValue<UWORD>, 2 * kNumberOfPAFLBuses * kNumberOfTargetBuses>;
    static_assert(sizeof(tStoredTargets) == 10 && sizeof(tStoredGains) == 48, "the stored blocks' sizes");
    enum eStoredPiece : size_t
    {
        STORED_TARGETS = 0,
        STORED_GAINS = 1,
    };

    // Read and written bytewise, since blocks need not be aligned.
    cGuardedStorageBlock<tStoredTargets, tStoredGains> mStored;
};
