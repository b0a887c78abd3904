#pragma once

// The engine's channel gangs ("Channel Ganging"): up to 16 gangs of channels
// of one strip type whose chosen attributes move together. This stand-in
// holds what the mixers use of it: the gang table with its queries, and
// setting a gang, which brings the other members of an input or mix gang to
// the leader's fader, mute, pans and routing through the input or mix mixer. The
// processing links between members, storage, messages and scenes come with
// the rest of the patching and mix-control objects. Created by the engine
// before the mixers; syscall thread only; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cInputMixer;
class cMixMixer;
struct sInputConfigurationSettings;

struct sChannelGang
{
    static constexpr UBYTE kNumberOfMembers = 16;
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

    // An empty gang: no type, every slot empty, fader and mute ganged.
    sChannelGang();

    bool operator==(const sChannelGang& other) const;

    eChannelStripType mChannelStripType;
    // For an input gang the input is the member's number modulo 96.
    UBYTE mMembers[kNumberOfMembers];
    sAttributes mAttributes;
};

class cChannelGangingBase
{
public:
    static constexpr UBYTE kNumberOfGangs = 16;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;

    explicit cChannelGangingBase(const sInputConfigurationSettings& inputConfiguration);
    virtual ~cChannelGangingBase() = default;

    cChannelGangingBase(const cChannelGangingBase&) = delete;
    cChannelGangingBase& operator=(const cChannelGangingBase&) = delete;

    // Whether a gang of inputs lists the number among its members.
    bool IsInputInGang(UBYTE input) const;
    // The first gang of inputs that lists it; 0 with a trace when none does.
    UBYTE GetInputGangNumber(UBYTE input) const;
    // Whether a gang of the mix's strip type lists the mix's strip; false before the mix mixer exists.
    bool IsMixInGang(UBYTE mix) const;
    // That gang; 0 with a trace when there is none.
    UBYTE GetMixGangNumber(UBYTE mix) const;
    // Gang 0..15; null with a trace beyond.
    const sChannelGang* GetGang(UBYTE gang) const;

    // Stores gang 0..15: the right input of a stereo pair is dropped from an
    // input gang (a pair is ganged through its left input), and every later
    // member is brought once to the first member's ganged mixer attributes.
    // Returns false, with a trace, for a gang number beyond 15.
    bool NewChannelGang(UBYTE gang, const sChannelGang& record);

    // Every gang of mixes is linked again over the mix mixer's new configuration.
    void NewMixerConfiguration();

    // Recorded by the mixers' constructors.
    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;

private:
    void LinkGang(UBYTE gang);
    void LinkMixGang(const sChannelGang& gang);
    // The first gang that lists the mix's strip, or kNumberOfGangs.
    UBYTE FindMixGang(UBYTE mix) const;

    const sInputConfigurationSettings& mInputConfiguration;
    sChannelGang mGangs[kNumberOfGangs];
};
