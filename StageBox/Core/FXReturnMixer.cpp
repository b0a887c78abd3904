// The FX return mixer: construction, pairs, informs and MIDI.
#include "StageBox/Core/FXReturnMixer.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FollowPanSettings.h"

cFXMixer::cFXMixer(cFXMixerDriver* driver, cNonVolatileStorageManager& storage,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
                   const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                   const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cMixer("FX Return Mixer", kNumberOfParameters, storage, kNumberOfChannels, driver, configuration, dca,
             sceneSafes, updateFilter, followPanSettings),
      mMIDIManager(nullptr)
{
    // The DCA object is optional. When there is one, it gets a plain back pointer to this mixer,
    // which the destructor must take out again.
    if (mDCA != nullptr)
    {
        mDCA->mFXMixer = this;
    }
    if (mFollowPanSettings != nullptr)
    {
        mFollowPanSettings->RegisterListener(this);
    }
    // The call is made here because the base constructor cannot dispatch to this class's override.
    // Here it resolves to cFXMixer's own version.
    ConfigureInputStereoStatus();
}

cFXMixer::~cFXMixer()
{
    // The back pointer is cleared only if it still names this mixer, so that another mixer
    // registered since then keeps its link.
    if (mDCA != nullptr && mDCA->mFXMixer == this)
    {
        mDCA->mFXMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- pairs and configuration

void cFXMixer::SyncFollowPans(UWORD frames)
{
    cMixer::SyncFollowPans(frames, kNumberOfChannels);
}

// Can be called again: a side already marked stereo is skipped and keeps its settings.
void cFXMixer::ConfigureInputStereoStatus()
{
    // Every FX return is a pair; a side not yet marked so starts from the defaults.
    for (UBYTE channel = 0; channel < kNumberOfChannels; ++channel)
    {
        sInputAttributes& r = mAttributes[channel];
        if (r.mStereo)
        {
            continue;
        }
        // The reset comes before the pair marks are set, and is handed the side's present SIP-safe
        // value.
        ResetAsPairSide(r, r.mSIPSafe);
        r.mStereo = true;
        // Even channels are left sides: channels 6 and 7 are the left and right of FX return 3.
        r.mLeft = channel % 2 == 0;
    }
}

const sInputSceneSafeRecallFilterBase&
cFXMixer::GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters, UBYTE channel) const
{
    return filters.GetFXReturnSceneSafeRecallFilter(channel);
}

// ---------------------------------------------------------------- informs

void cFXMixer::InformObjectsOfNewSettings()
{
    // The right sides follow their left ones and are not reported.
    for (UBYTE channel = 0; channel < kNumberOfChannels; channel = UBYTE(channel + 2))
    {
        // Runs for channels 0, 2 and so on up to 30, one call for each FX return.
        InformChannelSettings(channel, false);
    }
}

// ---------------------------------------------------------------- MIDI

void cFXMixer::MIDISetMainGain(UBYTE channel, UWORD level)
{
    ApplyMIDIMainGain(channel, level, "MIDI main gain");
}

void cFXMixer::MIDISetAuxGain(UBYTE channel, UBYTE bus, UWORD level)
{
    ApplyMIDIAuxGain(channel, bus, level, "MIDI send gain");
}

void cFXMixer::MIDISetMainMute(UBYTE channel, bool mute)
{
    // The setter and the inform are passed as a matching pair. Both must concern the same switch,
    // or listeners would be told about a different setting from the one changed.
    ApplyMIDIChannelSwitch(channel, mute, "MIDI mute", &cMixer::SetMainMute, &cMixer::InformObjectsOfNewMuteSetting);
}

void cFXMixer::MIDISetMainOnSwitch(UBYTE channel, bool on)
{
    ApplyMIDIChannelSwitch(channel, on, "MIDI main on", &cMixer::SetMainOnSwitch,
                           &cMixer::InformObjectsOfNewMainOnSetting);
}

void cFXMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned)
{
    ApplyMIDIDCAGroupAssign(dca, channel, assigned, "MIDI DCA assignment");
}
