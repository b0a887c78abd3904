#pragma once

// The read side of the patch bay: which source feeds an input channel, an
// insert return or a mix's external input, whether the virtual sound check
// owns an input or an output, and the bus number of a mix source under the
// mapper's copy of the mixer configuration. It owns no patch list: the
// engine's cChannelMapper and the surface's mirror of it point the base at
// theirs, so every query answers alike on both sides. Syscall thread only
// (the lists change there too); no lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <cstddef>

class cChannelSelectorManager;

class cChannelMapperBase : public cNetObject
{
public:
    static constexpr UBYTE kNumberOfInputChannels = 96;
    static constexpr UBYTE kNumberOfVirtualOutputs = 128;
    // The mix lists (external inputs, insert returns) in this order, with their sizes.
    static constexpr size_t kNumberOfMixLists = 7;
    static constexpr eChannelStripType kMixListKinds[kNumberOfMixLists] = {
        MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,     STEREO_AUX_CHANNEL,
        MAIN_CHANNEL,       MONO_MATRIX_CHANNEL,  STEREO_MATRIX_CHANNEL};
    static constexpr UBYTE kMixListSizes[kNumberOfMixLists] = {56, 28, 56, 28, 6, 56, 28};
    enum eVirtualSoundCheckMode : UBYTE
    {
        VSC_OFF = 0,
        VSC_OUTPUTS = 1,
        VSC_INPUTS = 2,
    };

    // An empty configuration (cache built), every input pair mono and no lists until the derived class points at them.
    cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tickScan);
    ~cChannelMapperBase() override;

    virtual void SetChannelSelectorManager(cChannelSelectorManager* manager) = 0;

    // Each answers type 17 (no source), with a trace, for a number or kind without a source.
    sAudioSource GetInputChannelSource(UBYTE channel) const;
    sAudioSource GetChannelInsertASource(sChannelStripKey key) const;
    sAudioSource GetChannelInsertBSource(sChannelStripKey key) const;
    // Both buses of a stereo mix give the strip's source; FX sends and PAFLs have none.
    sAudioSource GetExternalAudioSourceFromMixNumber(UBYTE mixNumber) const;
    bool VirtualInputActive(UBYTE channel) const;
    bool VirtualOutputActive(UBYTE output) const;
    sAudioSource VirtualOutputSource(UBYTE output) const;

    // The bus of a mix-type or FX-send source (stereo sources counted by side), modulo 256; 0 with a
    // trace for other types. Callers validate first: the number is not checked.
    UBYTE GetNumberOfMixChannel(const sAudioSource& source) const;
    bool ValidateMixTypeAndNumber(const sAudioSource& source) const;
    static UBYTE TranslateChannelStripTypeToAudioSourceType(eChannelStripType type);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputStereoConfiguration() const { return mInputStereoConfiguration; }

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
        // In kMixListKinds order.
        const sAudioSource* mExternalInputs[kNumberOfMixLists] = {};
        const sAudioSource* mMixInsertReturns[kNumberOfMixLists] = {};
    };
    virtual UBYTE GetVirtualSoundCheckMode() const = 0;
    virtual UBYTE GetVirtualSoundCheckRangeStart() const = 0;
    virtual UBYTE GetVirtualSoundCheckRangeEnd() const = 0;

    sMixerConfigurationSettings mMixerConfiguration;
    // Every pair mono until the derived class copies the engine's.
    sInputConfigurationSettings mInputStereoConfiguration;
    sQueryLists mLists;

private:
    // The index of a mix strip kind in kMixListKinds, or kNumberOfMixLists.
    static size_t MixListOf(eChannelStripType kind);
    // The first bus of each part of the bus layout.
    UBYTE FirstMonoAuxBus() const;
    UBYTE FirstStereoAuxBus() const;
    UBYTE FirstMainBus() const;
    UBYTE FirstPAFLBus() const;
    UBYTE FirstMonoMatrixBus() const;
};
