#pragma once

// The patch bay as the rest of the engine asks about it: which source feeds an
// input channel, an insert or a mix's external input, whether the virtual
// sound check owns an input or an output, and the mix-number helpers over the
// mapper's copy of the mixer configuration. The patch lists themselves belong
// to the derived cChannelMapper, which points the base at them once they are
// in storage. Syscall thread only; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioSource.h"

class cChannelSelectorManager;

class cChannelMapperBase : public cNetObject
{
public:
    static constexpr UBYTE kNumberOfInputChannels = 96;
    static constexpr UBYTE kNumberOfVirtualOutputs = 128;
    enum eVirtualSoundCheckMode : UBYTE
    {
        VSC_OFF = 0,
        VSC_OUTPUTS = 1,
        VSC_INPUTS = 2,
    };

    cChannelMapperBase(const char* name, UWORD parameters, bool ticks);
    ~cChannelMapperBase() override;

    virtual void SetChannelSelectorManager(cChannelSelectorManager* manager) = 0;

    // Source type 17 and a trace beyond channel 95.
    sAudioSource GetInputChannelSource(UBYTE channel) const;
    sAudioSource GetChannelInsertASource(UBYTE channel) const;
    sAudioSource GetChannelInsertBSource(UBYTE channel) const;
    // Both buses of a stereo mix give the same source; type 17 for none.
    sAudioSource GetExternalAudioSourceFromMixNumber(UBYTE mix) const;
    bool VirtualInputActive(UBYTE channel) const;
    bool VirtualOutputActive(UBYTE output) const;
    sAudioSource VirtualOutputSource(UBYTE output) const;

    // Mix number of a mix-type or FX-send source (stereo sources by leg).
    UBYTE GetNumberOfMixChannel(const sAudioSource& source) const;
    bool ValidateMixTypeAndNumber(const sAudioSource& source) const;
    static UBYTE TranslateChannelStripTypeToAudioSourceType(eChannelStripType type);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

protected:
    // The lists the queries read, set by the derived mapper.
    struct sQueryLists
    {
        const sAudioSource* mInputChannels = nullptr;
        const sAudioSource* mVirtualInputs = nullptr;
        const sAudioSource* mVirtualOutputs = nullptr;
        const bool* mVirtualInputActive = nullptr;
        const sAudioSource* mInsertReturn1 = nullptr;
        const sAudioSource* mInsertReturn2 = nullptr;
        // Mix external inputs by strip kind: mono group, stereo group, mono aux,
        // stereo aux, main, mono matrix, stereo matrix.
        const sAudioSource* mExternalInputs[7] = {};
    };
    virtual UBYTE GetVirtualSoundCheckMode() const = 0;
    virtual UBYTE GetVirtualSoundCheckRangeStart() const = 0;
    virtual UBYTE GetVirtualSoundCheckRangeEnd() const = 0;

    // The strip kind and leg of a mix-type source type; false for other types.
    static bool MixKindOf(UBYTE sourceType, eChannelStripType& strip, bool& stereo);

    sMixerConfigurationSettings mMixerConfiguration;
    sQueryLists mLists;
};
