#pragma once

// The engine's channel gangs ("Channel Ganging"): up to 16 gangs of channels
// of one strip type whose chosen attributes move together. Processing follows
// through two-way parameter links, queued with the system builder, between
// the leader's processing objects and each other member's; fader, mute, pans
// and routing follow through the input and mix mixers, which bring each
// member to the leader once when a gang is linked and ask the gang queries on
// every change. Gangs are set by parameter 0x1000 + g and stored and recalled
// by the status. Created by the engine before the mixers, which record
// themselves here; messages, queries and the engine's calls run on the
// syscall thread (or under the message-poll lock while the engine is built);
// no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cInputMixer;
class cMixMixer;
class cNonVolatileStorageManager;
struct sInputConfigurationSettings;

struct sChannelGang
{
    static constexpr UBYTE kNumberOfMembers = 16;
    static constexpr UBYTE kNumberOfAttributes = 13;
    static constexpr UBYTE kEmptySlot = 255;

    struct sAttributes
    {
        bool gangedGainTrim;
        bool gangedPolarity;
        bool gangedFilter;
        bool gangedGate;
        bool gangedPEQ;
        bool gangedCompressor;
        bool gangedGEQ;
        bool gangedDeessLimiter;
        bool gangedDelay;
        bool gangedMainGain;
        bool gangedMainMute;
        bool gangedPans;
        bool gangedRouting;
    };
    static_assert(sizeof(sAttributes) == kNumberOfAttributes, "one byte per attribute");

    // An empty gang: no type, every slot empty, fader and mute ganged.
    sChannelGang();

    bool operator==(const sChannelGang& other) const;
    bool operator!=(const sChannelGang& other) const { return !(*this == other); }

    eChannelStripType mChannelStripType;
    // For an input gang the input is the member's number modulo 96.
    UBYTE mMembers[kNumberOfMembers];
    sAttributes mAttributes;
};

// One gang as it is kept in non-volatile storage: 36 bytes.
struct sStoredChannelGang
{
    ULONG mChannelStripType; // machine byte order
    UBYTE mMembers[sChannelGang::kNumberOfMembers];
    UBYTE mAttributes[sChannelGang::kNumberOfAttributes];
    UBYTE mReserved[3];
};
static_assert(sizeof(sStoredChannelGang) == 36, "the stored gang record is 36 bytes");

class cChannelGangingBase : public cNetObject
{
public:
    static constexpr const char* kName = "Channel Ganging";
    static constexpr UBYTE kNumberOfGangs = 16;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UWORD kNumberOfParameters = kNumberOfGangs;
    static constexpr UWORD kFirstGangParameter = 0x1000;
    static constexpr UBYTE CHANNEL_GANGING_VERSION = 1;
    // One gang in a message: type, members, attributes.
    static constexpr UWORD kGangRecordLength = 1 + sChannelGang::kNumberOfMembers + sChannelGang::kNumberOfAttributes;
    static constexpr UWORD kStatusLength = 1 + kNumberOfGangs * kGangRecordLength;

    using tStoredGangs = std::array<sStoredChannelGang, kNumberOfGangs>;

    // The configurations are the engine's own, read whenever a gang is set or
    // the mixer configuration changes; both outlive this object.
    cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration,
                        const sInputConfigurationSettings& inputConfiguration);
    ~cChannelGangingBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Whether a gang of inputs lists the number among its members; false while linking is prevented.
    bool IsInputInGang(UBYTE input) const;
    // The first gang of inputs that lists it; 0 with a trace when none does.
    UBYTE GetInputGangNumber(UBYTE input) const;
    // Whether a gang of the mix's strip type lists the mix's strip; false while linking is prevented.
    bool IsMixInGang(UBYTE mix) const;
    // That gang; 0 with a trace when there is none.
    UBYTE GetMixGangNumber(UBYTE mix) const;
    // Gang 0..15; null with a trace beyond.
    const sChannelGang* GetGang(UBYTE gang) const;

    // Unlinks gang 0..15, stores the record (the right input of a stereo pair
    // dropped from an input gang: a pair is ganged through its left input) and
    // links it again. Returns false, with a trace, for a gang number beyond 15
    // and for a record that would put a channel into two gangs (or list it
    // twice): two-way links round such a ring would pass a change on for
    // ever. A refused record changes nothing.
    bool NewChannelGang(UBYTE gang, const sChannelGang& record);

    // Every gang's links made, or removed.
    void LinkGangs();
    void UnlinkGangs();
    void SetPreventGangLinking(bool prevent);
    bool GetPreventGangLinking() const { return mPreventGangLinking; }

    // After the engine has rebuilt its mix channels: the configuration is
    // copied again and every gang of mixes linked over it.
    void NewMixerConfiguration();
    // Input gangs lose the members that are now right inputs of stereo pairs.
    void NewInputStereoConfiguration();

    bool GetChanged() const { return mChanged; }
    bool GetTrackingChanges() const { return mTrackingChanges; }

    // Recorded by the mixers' constructors.
    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    // Written by the engine from its scene-safe filter: method 14 is refused while set.
    bool mRecallFilter = false;

protected:
    // The master hands over the stored table once it has taken it.
    void UseStoredGangs(tStoredGangs& stored);

private:
    void SetGangParameter(const cJVNetMessage& message, UBYTE gang);
    void SetStatus(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request, UWORD method) const;
    void UpdateCurrentStore(const cJVNetMessage& request);
    void SetTrackingChanges(const cJVNetMessage& message);
    void InformOtherObjectsOfNewGangSettings(UBYTE gang);
    // Drops right inputs of stereo pairs from an input gang; true if any went.
    bool DropStereoRightInputs(sChannelGang& gang) const;
    void StoreGang(UBYTE gang, const sChannelGang& record);
    // Drops, with a trace, every member that repeats a channel listed before it: stored tables
    // written before a channel was held to one gang may hold such rings.
    void DropRepeatedMembers();

    void LinkGang(UBYTE gang, bool remove);
    void LinkInputGang(const sChannelGang& gang, bool remove);
    void LinkMixGang(const sChannelGang& gang, bool remove);
    void LinkProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member);
    void LinkInputProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member);
    void LinkMixProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member, const char* typeName,
                           const char* leaderSuffix, const char* memberSuffix);
    void SyncInputMembers(const sChannelGang& gang, UBYTE leader, UBYTE member);
    void SyncMixMembers(const sChannelGang& gang, UBYTE leader, UBYTE member);
    // The first gang that lists the mix's strip, or kNumberOfGangs.
    UBYTE FindMixGang(UBYTE mix) const;

    const sMixerConfigurationSettings& mEngineMixerConfiguration;
    const sInputConfigurationSettings& mInputConfiguration;
    sMixerConfigurationSettings mMixerConfiguration;
    sChannelGang mGangs[kNumberOfGangs];
    tStoredGangs* mStored = nullptr;
    bool mPreventGangLinking = false;
    bool mTrackingChanges = false;
    bool mChanged = true;
};

// The engine's ganging object: the base over its own stored block.
class cChannelGangingMaster : public cChannelGangingBase
{
public:
    static constexpr UWORD SENTINEL_BEGINNING = 43818;
    static constexpr UWORD SENTINEL_END = 12750;

    cChannelGangingMaster(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& mixerConfiguration,
                          const sInputConfigurationSettings& inputConfiguration);
    ~cChannelGangingMaster() override;

private:
    cGuardedStorageBlock<tStoredGangs> mBlock;
};
