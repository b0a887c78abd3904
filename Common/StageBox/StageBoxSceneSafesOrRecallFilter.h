#pragma once

// One set of engine scene safes or recall filters: a record for every family
// of engine parameters, one byte per flag, laid out one after another in the
// order of kSections (76962 bytes in all), with the mixer configuration whose
// mix numbers the per-bus flags name among them.
// A plain value with no lock: its owner (the scene side of the engine) changes
// it on the syscall thread, and the engine objects read the record of their
// own channel by reference there, never changing it.
#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "Common/StageBox/InputSceneSafeRecallFilter.h"
#include "Common/StageBox/MixSceneSafeRecallFilter.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <cstddef>

class cJVNetMessage;
class QIODevice;
struct sInputConfigurationSettings;

class cStageBoxSceneSafesOrRecallFilter
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfFXUnits = 16;
    static constexpr UBYTE kNumberOfFXSends = 16;
    // Two records, left and right, for each of the 16 stereo FX returns.
    static constexpr UBYTE kNumberOfFXReturnRecords = 32;
    static constexpr UBYTE kNumberOfDCAs = 24;
    static constexpr UBYTE kNumberOfLocalInputs = 12;
    static constexpr UWORD kNumberOfExpanderSockets = 128;
    static constexpr UBYTE kNumberOfPortBSlots = 2;

    // Where each family's records lie, counted in bytes from the start of the set.
    struct sSection
    {
        const char* mName;
        size_t mStart;
        size_t mRecordSize;
        size_t mCount;
    };
    static constexpr sSection kSections[] = {
        {"input", 0, sizeof(sInputSceneSafeRecallFilter), kNumberOfInputs},
        {"mixer configuration", 41472, sizeof(sMixerConfigurationSettings), 1},
        {"mix", 41539, sizeof(sMixSceneSafeRecallFilter), kNumberOfMixes},
        {"FX", 62427, sizeof(sFXSceneSafeRecallFilter), kNumberOfFXUnits},
        {"FX send", 62459, sizeof(sFXSendSceneSafeRecallFilter), kNumberOfFXSends},
        {"FX return", 62923, sizeof(sFXReturnSceneSafeRecallFilter), kNumberOfFXReturnRecords},
        {"DCA", 76427, sizeof(sDCASceneSafeRecallFilter), kNumberOfDCAs},
        {"other", 76499, sizeof(sStageBoxOtherSceneSafeRecallFilter), 1},
        {"local analogue inputs", 76534, sizeof(sIOSceneSafeRecallFilter), kNumberOfLocalInputs},
        {"PZ port", 76546, sizeof(sIOSceneSafeRecallFilter), kNumberOfExpanderSockets},
        {"port-B slot 0", 76674, sizeof(sIOSceneSafeRecallFilter), kNumberOfExpanderSockets},
        {"port-B slot 1", 76802, sizeof(sIOSceneSafeRecallFilter), kNumberOfExpanderSockets},
        {"dynamics processors", 76930, sizeof(sDynamicsProcessorsSceneSafeRecallFilter), 1},
    };
    static constexpr size_t kSize = 76962;
    static constexpr size_t kMixerConfigurationSection = 1;

    // The forms between units and in scene files.
    static constexpr UBYTE kStreamVersion = 2;
    static constexpr UBYTE kStreamEnd = 0x86;
    static constexpr int kNumberOfStreamFlags = 76895; // version 2; version 1 lacks the RTA flag
    static constexpr int kNumberOfMessageParts = 8;
    static constexpr UWORD kInputMessageLength = 41472;
    static constexpr UWORD kMixMessageLength = 20888;
    static constexpr UWORD kFXMessageLength = 32;
    static constexpr UWORD kFXSendMessageLength = 464;
    static constexpr UWORD kFXReturnMessageLength = 13504;
    static constexpr UWORD kDCAMessageLength = 72;
    static constexpr UWORD kOtherMessageLength = 591; // the last 128 bytes are reserved, sent as 0
    // Inputs and mixes that the whole-set tests look at.
    static constexpr UBYTE kNumberOfTestedInputs = 64;
    static constexpr UBYTE kNumberOfTestedMixes = 42;

    // Every flag clear; the configuration has no buses.
    cStageBoxSceneSafesOrRecallFilter() = default;

    // Clears every flag; the configuration is kept.
    void Reset();
    // Sets every flag that is set in other; the configuration is kept.
    void Or(const cStageBoxSceneSafesOrRecallFilter& other);
    // Every flag and the configuration.
    bool operator==(const cStageBoxSceneSafesOrRecallFilter& other) const;
    bool operator!=(const cStageBoxSceneSafesOrRecallFilter& other) const { return !(*this == other); }

    // Whether the set protects anything under the current configuration: the
    // scene header's has-filters flag. Right inputs of stereo pairs, mixes
    // from 42 on and FX sends past the current count do not count.
    bool AreAnyFiltersSet(const sMixerConfigurationSettings& current, const sInputConfigurationSettings& inputs) const;
    // Whether a whole channel is protected, its sends from other channels included.
    bool GetInputSceneSafeAreAllFiltersSet(UBYTE input, const sMixerConfigurationSettings& current,
                                           const sInputConfigurationSettings& inputs) const;
    bool GetMixSceneSafeAreAllFiltersSet(UBYTE mixNumber, const sMixerConfigurationSettings& current,
                                         const sInputConfigurationSettings& inputs) const;
    bool GetFXSendSceneSafeAreAllFiltersSet(UBYTE fxNumber, const sMixerConfigurationSettings& current,
                                            const sInputConfigurationSettings& inputs) const;
    bool GetFXReturnSceneSafeAreAllFiltersSet(UBYTE record, const sMixerConfigurationSettings& current) const;
    // DCAs 0..15 and mute groups 16..23, with every member's membership flag.
    bool GetDCASceneSafeAreAllFiltersSet(UBYTE index, const sMixerConfigurationSettings& current,
                                         const sInputConfigurationSettings& inputs) const;

    // Moves the per-bus flags to the mix numbers of a new configuration, which
    // the set then takes; nothing happens when it equals the set's own.
    void FitFilterToMixerConfig(const sMixerConfigurationSettings& configuration);

    // The eight message parts. A writer sets the message's length and fills it
    // from 0; a reader takes the part from start and refuses, with a trace and
    // nothing changed, a message too short to hold it.
    void AddInputSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddMixSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddFXSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddFXSendSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddFXReturnSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddDCASceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddOtherSceneSafesOrRecallFilterToJVNetMessage(cJVNetMessage& message) const;
    void AddSceneSafesOrRecallFilterMixerConfigurationSettingsToJVNetMessage(cJVNetMessage& message) const;
    bool GetInputSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetMixSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetFXSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetFXSendSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetFXReturnSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetDCASceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetOtherSceneSafesOrRecallFilterFromJVNetMessage(const cJVNetMessage& message, int start);
    bool GetSceneSafesOrRecallFilterMixerConfigurationSettingsFromJVNetMessage(const cJVNetMessage& message, int start);
    static UWORD GetInputMessageLength() { return kInputMessageLength; }
    static UWORD GetMixMessageLength() { return kMixMessageLength; }
    static UWORD GetFXMessageLength() { return kFXMessageLength; }
    static UWORD GetFXSendMessageLength() { return kFXSendMessageLength; }
    static UWORD GetFXReturnMessageLength() { return kFXReturnMessageLength; }
    static UWORD GetDCAMessageLength() { return kDCAMessageLength; }
    static UWORD GetOtherMessageLength() { return kOtherMessageLength; }
    static UWORD GetMixerConfigurationMessageLength() { return sMixerConfigurationSettings::GetJVNetMessageLength(); }
    // Part 1..8 by number, for senders and receivers that walk the sequence;
    // a number outside gives false (or nothing written) and a trace.
    void AddPartToJVNetMessage(int part, cJVNetMessage& message) const;
    bool GetPartFromJVNetMessage(int part, const cJVNetMessage& message, int start);

    // The flag at a byte position of part 1..7's message form (the order the
    // parts are written in); null for another part or a position beyond it.
    bool* GetPackedFlag(int part, ULONG position);
    const bool* GetPackedFlag(int part, ULONG position) const;

    // The record of a family by number; a number beyond gives record 0 and a trace.
    const sInputSceneSafeRecallFilter& GetInputSceneSafeRecallFilter(UBYTE input) const;
    sInputSceneSafeRecallFilter& GetInputSceneSafeRecallFilter(UBYTE input);
    const sMixSceneSafeRecallFilter& GetMixSceneSafeRecallFilter(UBYTE mix) const;
    sMixSceneSafeRecallFilter& GetMixSceneSafeRecallFilter(UBYTE mix);
    const sFXSceneSafeRecallFilter& GetFXSceneSafeRecallFilter(UBYTE fx) const;
    sFXSceneSafeRecallFilter& GetFXSceneSafeRecallFilter(UBYTE fx);
    const sFXSendSceneSafeRecallFilter& GetFXSendSceneSafeRecallFilter(UBYTE fxSend) const;
    sFXSendSceneSafeRecallFilter& GetFXSendSceneSafeRecallFilter(UBYTE fxSend);
    const sFXReturnSceneSafeRecallFilter& GetFXReturnSceneSafeRecallFilter(UBYTE record) const;
    sFXReturnSceneSafeRecallFilter& GetFXReturnSceneSafeRecallFilter(UBYTE record);
    const sDCASceneSafeRecallFilter& GetDCASceneSafeRecallFilter(UBYTE dca) const;
    sDCASceneSafeRecallFilter& GetDCASceneSafeRecallFilter(UBYTE dca);
    const sStageBoxOtherSceneSafeRecallFilter& GetOtherSceneSafeRecallFilter() const { return mOther; }
    sStageBoxOtherSceneSafeRecallFilter& GetOtherSceneSafeRecallFilter() { return mOther; }
    const sIOSceneSafeRecallFilter& GetLocalInputSceneSafeRecallFilter(UBYTE socket) const;
    sIOSceneSafeRecallFilter& GetLocalInputSceneSafeRecallFilter(UBYTE socket);
    const sIOSceneSafeRecallFilter& GetPZPortSceneSafeRecallFilter(UBYTE socket) const;
    sIOSceneSafeRecallFilter& GetPZPortSceneSafeRecallFilter(UBYTE socket);
    // A slot beyond 1 gives slot 0 and a trace.
    const sIOSceneSafeRecallFilter& GetPortBSceneSafeRecallFilter(UBYTE slot, UBYTE socket) const;
    sIOSceneSafeRecallFilter& GetPortBSceneSafeRecallFilter(UBYTE slot, UBYTE socket);
    const sDynamicsProcessorsSceneSafeRecallFilter& GetDynamicsProcessorsSceneSafeRecallFilter() const
    {
        return mDynamicsProcessors;
    }
    sDynamicsProcessorsSceneSafeRecallFilter& GetDynamicsProcessorsSceneSafeRecallFilter()
    {
        return mDynamicsProcessors;
    }

    // The set as its bytes, kSize of them.
    const UBYTE* GetBytes() const { return reinterpret_cast<const UBYTE*>(this); }

    // The configuration whose mix numbers the per-bus flags name.
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        mMixerConfiguration = configuration;
    }

private:
    UBYTE* Bytes() { return reinterpret_cast<UBYTE*>(this); }

    // In kSections order; every member is byte aligned, so none is padded.
    sInputSceneSafeRecallFilter mInputSceneSafeRecallFilters[kNumberOfInputs];
    sMixerConfigurationSettings mMixerConfiguration;
    sMixSceneSafeRecallFilter mMixSceneSafeRecallFilters[kNumberOfMixes];
    sFXSceneSafeRecallFilter mFX[kNumberOfFXUnits];
    sFXSendSceneSafeRecallFilter mFXSends[kNumberOfFXSends];
    sFXReturnSceneSafeRecallFilter mFXReturns[kNumberOfFXReturnRecords];
    sDCASceneSafeRecallFilter mDCAs[kNumberOfDCAs];
    sStageBoxOtherSceneSafeRecallFilter mOther;
    sIOSceneSafeRecallFilter mLocalInputs[kNumberOfLocalInputs];
    sIOSceneSafeRecallFilter mPZPort[kNumberOfExpanderSockets];
    sIOSceneSafeRecallFilter mPortB[kNumberOfPortBSlots][kNumberOfExpanderSockets];
    sDynamicsProcessorsSceneSafeRecallFilter mDynamicsProcessors;
};

// The scene-file form: version 2, the configuration, every flag and the end byte.
QIODevice& operator<<(QIODevice& device, const cStageBoxSceneSafesOrRecallFilter& filter);
// Versions 1 and 2. A wrong version or a stream that ends early is traced and
// changes nothing; a wrong end byte is traced and keeps what was read.
QIODevice& operator>>(QIODevice& device, cStageBoxSceneSafesOrRecallFilter& filter);
