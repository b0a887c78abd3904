/*
 * Keeps the input records in step with the stereo pairing, has stored gains written again through
 * the mixer driver, and tells subscribers about new values. A new pairing runs in a fixed order:
 * the pair flags of all inputs, then each channel's gains, then the informs. Raw and total gains
 * are told from here, while changes to matrix sends are handed to the proxy. The ganging and DCA
 * objects, where present, hold a pointer back to this mixer from its construction to its
 * destruction.
 */
#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"

namespace
{
constexpr UWORD kAutoMicMixerAssignment = 0x1001;
} // namespace

cInputMixer::cInputMixer(cInputMixerDriver* driver, cNonVolatileStorageManager& storage,
                         const sMixerConfigurationSettings& configuration,
                         const sInputConfigurationSettings& inputConfiguration, cDCALevelsAndMutes* dca,
                         cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                         const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cMixer("Input Mixer", kNumberOfParameters, storage, kNumberOfInputs, driver, configuration, dca, sceneSafes,
             updateFilter, followPanSettings),
      mMIDIManager(nullptr), mGanging(ganging), mInputConfiguration(inputConfiguration),
      mMatrixProxy(new cInputToMatrixProxy("Input to Matrix Proxy", this)), mInputMixerDriver(driver)
{
    if (mGanging != nullptr)
    {
        mGanging->mInputMixer = this;
    }
    if (mDCA != nullptr)
    {
        mDCA->mInputMixer = this;
    }
    if (mFollowPanSettings != nullptr)
    {
        mFollowPanSettings->RegisterListener(this);
    }
    // Sets only the pair flags and resets new pairs; the driver asks for the start-up gains once
    // this constructor has returned.
    ConfigureInputStereoStatus();
}

void cInputMixer::CreateAutoMicMixerAssignments()
{
    for (UWORD input = 0; input < kNumberOfInputs; ++input)
    {
        // Parameter numbers run in step on both sides: input 5 links 0x1006 of the automatic mic
        // mixer to 0x9E6D here.
        cAudioDriver::QueueLinkCommand("AutoMicMixer", UWORD(kAutoMicMixerAssignment + input), "Input Mixer",
                                       UWORD(AMM_ASSIGN + input), false, true, false);
    }
}

cInputMixer::~cInputMixer()
{
    // The proxy was given a pointer to this mixer, so it goes first, while the mixer's own members
    // still exist.
    mMatrixProxy.reset();
    // The pointer is cleared only if it still names this mixer; one that another mixer has put
    // there since is left alone.
    if (mGanging != nullptr && mGanging->mInputMixer == this)
    {
        mGanging->mInputMixer = nullptr;
    }
    if (mDCA != nullptr && mDCA->mInputMixer == this)
    {
        mDCA->mInputMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- pairs and configuration

void cInputMixer::SyncFollowPans(UWORD frames)
{
    cMixer::SyncFollowPans(frames, kNumberOfInputs);
}

void cInputMixer::ConfigureInputStereoStatus()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        sInputAttributes& r = mAttributes[input];
        // One flag serves two inputs: 6 and 7 both read entry 3.
        const bool pairFlag = mInputConfiguration.mIsStereo[input / 2];
        if (pairFlag)
        {
            // Only a change of state resets a record, so a repeated call with the same
            // configuration keeps the settings of existing pairs. For a left input the mask yields
            // the input itself, so it keeps its own safe flag; input 7 reads that of input 6.
            if (!r.mStereo)
            {
                // A new right side takes its left side's solo-in-place safe flag.
                ResetAsPairSide(r, mAttributes[input & ~1].mSIPSafe);
            }
            r.mStereo = true;
            r.mLeft = input % 2 == 0;
        }
        else
        {
            // Splitting a pair resets both inputs for the current main mix mode. The safe flag and
            // the side are saved around the reset, so each input keeps the ones it had as part of
            // the pair.
            if (r.mStereo)
            {
                const bool sipSafe = r.mSIPSafe;
                const bool left = r.mLeft;
                r.Reset(mMixerConfiguration.mMainMixMode);
                r.mSIPSafe = sipSafe;
                r.mLeft = left;
            }
            r.mStereo = false;
        }
    }
}

void cInputMixer::NewInputStereoConfiguration()
{
    // Runs over all inputs before the first recompute, so that both sides of a pair already have
    // their new status when either one's gains are worked out.
    ConfigureInputStereoStatus();
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // These two modes have a calculation of their own that must precede the recompute; in
        // other modes the channel is recomputed directly.
        if (mMixerConfiguration.mMainMixMode == nMixerConfig::LCR_PLUS)
        {
            CalculateLCRPlus(mAttributes, input);
        }
        else if (mMixerConfiguration.mMainMixMode == nMixerConfig::SURR_5P1)
        {
            Calculate5P1Surround(mAttributes, input);
        }
        RecomputeChannel(input);
    }
    InformObjectsOfNewSettings();
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS();
    }
}

const sInputSceneSafeRecallFilterBase&
cInputMixer::GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters, UBYTE channel) const
{
    return filters.GetInputSceneSafeRecallFilter(channel);
}

// ---------------------------------------------------------------- gains written again

void cInputMixer::SetRawGain(cJVNetMessage& message)
{
    // Expects a method inside the raw-gain block, 56 numbers per input: 0x1073 gives index 115,
    // which is input 2, bus 3.
    const UWORD index = UWORD(message.mMethod - RAW_GAIN);
    cMixer::SetRawGain(UBYTE(index / kNumberOfMixes), UBYTE(index % kNumberOfMixes),
                       UWORDToGain(message.GetDataBufferUWORD(0)));
}

void cInputMixer::RefreshGainsForNewSourcePoint(UBYTE bus)
{
    if (!IsBusInRange(bus, "source point"))
    {
        return;
    }
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // The gain itself is unchanged. Writing it again makes the driver look up the bus's source
        // point, which travels in the same word as the coefficient.
        mMixerDriver->SetMatrixGain(input, bus, GetRawGain(input, bus), 0);
    }
}

void cInputMixer::RefreshGainsForSpecificInput(UBYTE channel, UBYTE bus)
{
    if (!IsChannelInRange(channel, "source point") || !IsBusInRange(bus, "source point"))
    {
        return;
    }
    mMixerDriver->SetMatrixGain(channel, bus, GetRawGain(channel, bus), 0);
}

// ---------------------------------------------------------------- informs

void cInputMixer::InformObjectsOfNewRawGains(UBYTE channel, const UBYTE* changed)
{
    const UWORD first = UWORD(RAW_GAIN + kNumberOfMixes * channel);
    // One test over the channel's 56 numbers, 0x1070 to 0x10A7 for channel 2, spares the loop when
    // nobody listens.
    if (!HasSubscribersInRange(first, kNumberOfMixes))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const UWORD method = UWORD(first + bus);
        // The changed array needs an entry for each of the 56 buses, not a list of bus numbers.
        if (changed[bus] != 0 && HasSubscribers(method))
        {
            InformParameterUWORD(method, GainToUWORD(GetRawGain(channel, bus)));
        }
    }
}

void cInputMixer::InformObjectsOfNewTotalGain(UBYTE channel)
{
    InformParameterUWORD(UWORD(TOTAL_GAIN + channel), GainToUWORD(GetAttributes(channel).mTotalGain));
}

void cInputMixer::InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    mMatrixProxy->InformObjectsOfNewMatrixOnSetting(channel, mix, on);
}

void cInputMixer::InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre)
{
    mMatrixProxy->InformObjectsOfNewMatrixPreSetting(channel, mix, pre);
}

void cInputMixer::InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain)
{
    mMatrixProxy->InformObjectsOfNewMatrixGainSetting(channel, mix, gain);
}

void cInputMixer::InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames)
{
    mMatrixProxy->InformObjectsOfNewMatrixPanSetting(channel, mix, pan, frames);
}

void cInputMixer::InformObjectsOfNewSettings()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // A stereo pair is told once, through its left input.
        if (!IsRightOfPair(input))
        {
            InformChannelSettings(input, true);
        }
    }
}
