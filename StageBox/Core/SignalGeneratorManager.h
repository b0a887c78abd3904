#pragma once

// The engine's test-signal source, net object "Signal Generator Manager": a
// sine or one of three noises at a set frequency and level, played by the
// monitor processor through its driver. A change of signal mutes the output
// at once, sets the new signal up on the tenth action tick and brings the
// level back on the nineteenth, so that the switch-over is never heard.
// Owned by its driver; created and deleted under the message-poll lock and
// otherwise run on the syscall thread only, with no lock of its own. Its
// settings live in a guarded block of non-volatile storage.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/SignalGeneratorDriver.h"

enum eSignalGeneratorType : UBYTE
{
    SIGNAL_GENERATOR_SINE = 0,            // "Sine"
    SIGNAL_GENERATOR_WHITE_NOISE = 1,     // "White Noise"
    SIGNAL_GENERATOR_PINK_NOISE = 2,      // "Pink Noise"
    SIGNAL_GENERATOR_BAND_PASS_NOISE = 3, // "Band Pass Noise"
    SIGNAL_GENERATOR_NUMBER_OF_TYPES = 4,
};

// The generator's settings as its status carries them: 7 bytes, words
// big-endian: version, signal type, frequency code, stored level, mute.
struct sSignalGeneratorStatus
{
    static constexpr UBYTE kVersion = 1;
    static constexpr UWORD kLength = 7;

    UBYTE mSignalType = SIGNAL_GENERATOR_SINE;
    UWORD mFrequency = 0;
    SWORD mStoredLevel = 0;
    bool mMute = false;
};

// Appends the status, version first.
void WriteSignalGeneratorStatus(const sSignalGeneratorStatus& status, cJVNetMessage& message);
// Reads a status from the start of the message's data. A short status or one
// of another version is traced and gives false; status is then untouched.
bool ReadSignalGeneratorStatus(const cJVNetMessage& message, sSignalGeneratorStatus& status);

class cSignalGeneratorManager : public cNetObject
{
public:
    static constexpr const char* kName = "Signal Generator Manager";
    static constexpr UWORD kNumberOfParameters = 4;

    // Parameters: type (UBYTE), frequency code (UWORD), level (UWORD gain of
    // the stored level + kLevelOffset), mute (message boolean).
    static constexpr UWORD kSignalTypeMethod = PARAMETER_BASE + 0;
    static constexpr UWORD kFrequencyMethod = PARAMETER_BASE + 1;
    static constexpr UWORD kLevelMethod = PARAMETER_BASE + 2;
    static constexpr UWORD kMuteMethod = PARAMETER_BASE + 3;

    static constexpr UWORD kBeginGuard = 0xE7EF;
    static constexpr UWORD kEndGuard = 0xAA6A;
    // The level is kept this far below the level the messages carry: a level
    // of 0 dB is stored as -7690.
    static constexpr SWORD kLevelOffset = 7690;
    static constexpr UWORD kDefaultFrequency = 31249; // 440 Hz
    static constexpr SWORD kDefaultStoredLevel = -kLevelOffset;

    // Ticks of the change sequence at which the signal is set up and the level restored.
    static constexpr SWORD kSignalChangeTick = 9;
    static constexpr SWORD kGainChangeTick = 18;

    // Takes its storage blocks in this order: begin guard, signal type
    // (32 bits), frequency, stored level, mute, end guard; writes the
    // defaults when the guards are not both intact. Then starts muted.
    cSignalGeneratorManager(cSignalGeneratorDriver* driver, cNonVolatileStorageManager& storage);
    ~cSignalGeneratorManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    // Sends the present value of a parameter to a newly linked subscriber.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Both levels and all filter words to 0, and the change sequence started.
    void UpdateWhileMuted();
    // Writes the set-up of the present signal type and frequency.
    void OnSignalChange();
    // Writes the level of the present type and mute, unless the change sequence runs.
    void OnGainChange();

    // Answers the sender with M_REPLY_OK and the status.
    void GetStatus(const cJVNetMessage& message);
    // Applies a status and informs every parameter, then starts the change
    // sequence. A status that is short, of another version, of an unknown
    // type or of a level that no message could carry is traced and changes
    // nothing (false).
    bool SetStatus(const cJVNetMessage& message);

    // The store-and-apply steps of the four parameters, without passing the
    // message on. A payload too short for its parameter, or an unknown type,
    // is traced and changes nothing (false).
    bool ProcessSignalType(const cJVNetMessage& message);
    bool ProcessFrequencyControl(const cJVNetMessage& message);
    bool ProcessGainControl(const cJVNetMessage& message);
    bool ProcessMuteControl(const cJVNetMessage& message);

    // The oscillator words of the present frequency: 2 cos(w) and sin(w) in fixed point, 2^30 = 1.0.
    ULONG OscCoef() const;
    ULONG OscTapInit() const;
    void FillCoeffsWhiteNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const;
    void FillCoeffsPinkNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const;
    void FillCoeffsBandPassNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const;

    ULONG GetSignalType() const;
    UWORD GetFrequency() const;
    SWORD GetStoredLevel() const;
    bool GetMute() const;
    bool IsChangeSequenceRunning() const { return mSequenceRunning; }
    SWORD GetChangeSequenceCount() const { return mSequenceCount; }

    // The stored form of a level as messages carry it (an engine gain), and back.
    // Levels too low to be stored are stored as off; the wire form is held to the
    // highest gain a message carries.
    static SWORD StoredLevelFromGain(SWORD gain);
    static SWORD GainFromStoredLevel(SWORD storedLevel);

private:
    bool HasPayload(const cJVNetMessage& message, UWORD bytes) const;
    void SetSignalType(ULONG type);
    void SetFrequency(UWORD frequency);
    void SetStoredLevel(SWORD level);
    void SetMute(bool mute);
    void WriteDefaults();
    // Sends one parameter's present value to every subscriber.
    void InformParameter(UWORD method);
    void AppendParameterValue(UWORD method, cJVNetMessage& message) const;

    cSignalGeneratorDriver* mDriver;
    bool mSequenceRunning = false;
    SWORD mSequenceCount = 0;
    cJVNetMessage mMessage;

    // In non-volatile storage; read and written bytewise, since blocks need not be aligned.
    enum eStoredPiece : size_t
    {
        STORED_SIGNAL_TYPE = 0,
        STORED_FREQUENCY = 1,
        STORED_LEVEL = 2,
        STORED_MUTE = 3,
    };
    cGuardedStorageBlock<sUnalignedValue<ULONG>, sUnalignedValue<UWORD>, sUnalignedValue<SWORD>, UBYTE> mStored;
};
