// Configuration changes, from the identification on the syscall thread once it
// has stored the new configuration: the mix layout or the input intermediates
// are built again and every dependent object is told, in a fixed order. Also
// the expander status changes, which the application passes on.
#include "StageBox/Core/AudioCoreDM.h"

#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/PortBPlusKessrinDriver.h"

#include "StageBox/Core/ChannelSelectorManager.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/SourceSelectorController.h"

#include <algorithm>
#include <utility>

namespace
{
// Loop bound for attaching the FX PAFL channels to the FPGA mixer: channels 0 to 3.
constexpr UBYTE kNumberOfFXPAFLChannels = 4;

// The kinds compared for the first changed mix, in mix order, with the mixes each strip takes. The FX
// sends and the PAFL buses are neither compared nor counted.
struct sComparedKind
{
    // A captureless lambda converts to a plain function pointer, which lets the table be
    // constexpr. A pointer to a field would not do for every row, because the main mixes are
    // counted by a method.
    UBYTE (*mCount)(const sMixerConfigurationSettings&);
    UBYTE mMixesPerStrip;
};

// The row order is part of the result. FirstChangedMix adds up the mixes of the rows ahead of the
// changed one, so a row out of mix order, or a wrong number of mixes per strip, would shift every
// mix number worked out behind it.
constexpr sComparedKind kComparedKinds[] = {
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfMonoGroups; }, 1},
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfStereoGroups; }, 2},
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfMonoAuxes; }, 1},
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfStereoAuxes; }, 2},
    {[](const sMixerConfigurationSettings& c) { return c.GetNumberOfMainMixChannels(); }, 1},
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfMonoMatrices; }, 1},
    {[](const sMixerConfigurationSettings& c) { return c.mNumberOfStereoMatrices; }, 2},
};

bool HasSendBus(eChannelStripType type)
{
    // Relies on the enumerators from MONO_GROUP_CHANNEL to MAIN_CHANNEL being contiguous. A type
    // added between them counts as having a send bus, and one added outside does not.
    return type >= MONO_GROUP_CHANNEL && type <= MAIN_CHANNEL;
}
} // namespace

// ---------------------------------------------------------------- the mixer configuration

UBYTE cAudioCoreDM::FirstChangedMix(const sMixerConfigurationSettings& previous,
                                    const sMixerConfigurationSettings& current)
{
    // Mixes taken by the kinds already found equal, which is also the number of the first mix of
    // the kind being looked at.
    unsigned before = 0;
    for (const sComparedKind& kind : kComparedKinds)
    {
        const UBYTE was = kind.mCount(previous);
        const UBYTE now = kind.mCount(current);
        if (was != now)
        {
            // Strips up to the smaller count exist in both configurations, so the first difference
            // lies just behind them. With 4 mono groups in both and the stereo groups going from 2
            // to 3, before is 4 and the result is 4 + 2 * 2 = 8; going from 3 to 2 gives 8 as
            // well.
            const unsigned first = before + unsigned(std::min(was, now)) * kind.mMixesPerStrip;
            // The result can equal kNumberOfMixes, one past the last mix, so callers have to check
            // it before using it as an index.
            return UBYTE(std::min<unsigned>(first, kNumberOfMixes));
        }
        before += unsigned(now) * kind.mMixesPerStrip;
    }
    // Equal counts give 0, the same answer as a change at the very first mix, so the caller then
    // starts again from mix 0. A configuration that differs only in its FX sends ends up here too.
    return 0;
}

// MixerConfiguration() already returns the new settings here, and the old ones survive only in
// previous. The mixers come first, then the layout is rebuilt, and the channels and controllers
// are told once the new mix objects exist. The selector manager is optional and brackets the whole
// sequence with its two parts.
void cAudioCoreDM::NewMixerConfiguration(const sMixerConfigurationSettings& previous)
{
    // The selectors drop their external-input links while the mapper still answers for the old mixes.
    if (mChannelSelectorManager)
    {
        mChannelSelectorManager->NewMixerConfigurationPart1(MixerConfiguration());
    }
    TellMixersOfNewMixerConfiguration();
    RebuildMixLayout(previous);
    TellChannelsOfNewMixerConfiguration();
    TellControllersOfNewMixerConfiguration(previous);
    if (mChannelSelectorManager)
    {
        // The second half waits until the layout is rebuilt and the mapper has been told of the
        // new mixes.
        mChannelSelectorManager->NewMixerConfigurationPart2();
    }
}

// None of the objects used here is tested for null, so all of them, including the monitor manager
// behind its driver, must exist before a configuration change can arrive.
void cAudioCoreDM::TellMixersOfNewMixerConfiguration()
{
    // The bus counts go in before the mix configuration is built, and the four mixer drivers are
    // told only after both steps.
    mFPGAMixer->SetBusCounts(BusCountsOf(MixerConfiguration()));
    mFPGAMixer->BuildFPGAMixConfig();
    mInputMixerDriver->NewMixerConfiguration();
    mMixMixerDriver->NewMixerConfiguration();
    mFXMixerDriver->NewMixerConfiguration();
    mFXSendMixerDriver->NewMixerConfiguration();
    for (UBYTE channel = 0; channel < kNumberOfFXPAFLChannels; ++channel)
    {
        mFPGAMixer->AttachFXPAFLChannel(channel);
    }
    mDCALevelsAndMutes->SetPAFLActiveLEDS();
    mMonitorManagerDriver->GetMonitorManager()->ClearAllMonitorSource();
}

void cAudioCoreDM::RebuildMixLayout(const sMixerConfigurationSettings& previous)
{
    // Taken while the old objects still exist. The set starts with every old name and is cut down
    // below to those that were not made again.
    std::unordered_set<std::string> gone = MixLayoutObjectNames();
    DestroyMixIntermediates();
    DestroyMixChannels();
    // The mix channels and send source selects take back the blocks the first ones had; the layout
    // already holds their spans.
    UBYTE* const nextFree = mStorage.GetNextFreeAddress();
    // From here until the layout is put back, mLayout is null, so nothing called while the mix
    // channels are created may depend on it. There must be no early return in between either, or
    // the layout pointer and the next free address would stay wrong.
    cVXBoxStorageLayout* const layout = std::exchange(mLayout, nullptr);
    mStorage.SetNextFreeAddress(mMixChannelStorageAddress);
    CreateAndResetMixChannels(previous);
    // The saved address comes back however much the rebuild took, so the rebuilt channels must not
    // need more storage than the first ones did. Otherwise they would run into the blocks that
    // follow.
    mStorage.SetNextFreeAddress(nextFree);
    mLayout = layout;
    // Runs with the layout and the storage address restored, and after the mix channels have been
    // made.
    CreateMixIntermediates();
    // Links still queued for objects the new layout no longer makes would be sought in vain; those of
    // objects made again find the new ones by name.
    for (const std::string& name : MixLayoutObjectNames())
    {
        // If the old layout had A and B and the new one has B and C, B is erased, C was never in
        // the set, and only links naming A are dropped.
        gone.erase(name);
    }
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->DropLinksNaming(gone);
    }
}

void cAudioCoreDM::CreateAndResetMixChannels(const sMixerConfigurationSettings& previous)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    // Compares old and new settings, but everything below reads the new ones: when a count
    // shrinks, the mix at this number now belongs to a later kind, and it is that kind's bus that
    // counts.
    const UBYTE first = FirstChangedMix(previous, configuration);
    CreateMixChannels(first);
    const eChannelStripType type = configuration.GetChannelStripTypeFromMixNumber(first);
    // A first changed mix of a type without a send bus leaves all send source selects as they are.
    if (!HasSendBus(type))
    {
        return;
    }
    // The first changed mix can lie past the end of the cache, so the index is checked and 0
    // stands in.
    const UBYTE typeNumber =
        first < sMixerConfigurationSettings::kMixNumberCacheSize ? configuration.mMixNumberCache[first] : 0;
    // A changed count moves the mixes behind it, so every select from this bus to the last is
    // reset. Those on lower buses keep their settings.
    for (UBYTE bus = configuration.GetBusNumberForMix(type, typeNumber); bus < kNumberOfMixes; ++bus)
    {
        mSendSourceSelectDrivers[bus]->Reset();
    }
}

// Runs after RebuildMixLayout, because the channel mapper tells the channels of their inserts and
// needs the new mix channels in place. Only the auto mic mixer is optional here.
void cAudioCoreDM::TellChannelsOfNewMixerConfiguration()
{
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel->NewMixerConfiguration();
    }
    mSceneSafeManager->NewMixerConfiguration();
    mRoleManager->NewMixerConfiguration();
    mChannelGanging->NewMixerConfiguration();
    mFollowPanSettings->NewMixerConfiguration(MixerConfiguration());
    if (mAutoMicMixer)
    {
        // The auto mic mixer is told through its input stereo call on a mixer change too, and its
        // PAFL assignments are then made again.
        mAutoMicMixer->NewInputStereoConfiguration();
        mAutoMicMixer->CreatePAFLAssignments();
    }
    PassMixerConfigurationToChannelMapper();
    mDynamicsManager->NewMixerConfiguration();
}

// The custom controller also gets the previous settings, since by now the core itself holds only
// the new ones.
void cAudioCoreDM::TellControllersOfNewMixerConfiguration(const sMixerConfigurationSettings& previous)
{
    mRTAControlDriver->NewMixerConfiguration();
    for (std::unique_ptr<cSourceSelectorController>& controller : mSourceSelectorControllers)
    {
        controller->NewMixerConfiguration();
    }
    if (mCustomController != nullptr)
    {
        mCustomController->NewMixerConfiguration(previous);
    }
}

void cAudioCoreDM::PassMixerConfigurationToChannelMapper()
{
    // The mapper re-routes every mix-numbered section and tells the channels of their inserts.
    mChannelMapperDriver->NewMixerConfiguration();
}

// ---------------------------------------------------------------- the input stereo configuration

void cAudioCoreDM::NewInputStereoConfiguration(const sInputConfigurationSettings& previous)
{
    // Comes first, so that everything told below finds the input channels in their new stereo
    // modes and the new intermediates in place.
    RebuildInputIntermediates(previous);
    mInputMixerDriver->NewInputStereoConfiguration();
    mChannelGanging->NewInputStereoConfiguration();
    if (mAutoMicMixer)
    {
        mAutoMicMixer->NewInputStereoConfiguration();
    }
    mChannelMapperDriver->NewInputStereoConfiguration();
    mDynamicsManager->NewInputStereoConfiguration();
    mRTAControlDriver->NewInputStereoConfiguration();
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel->NewInputStereoConfiguration();
    }
    for (std::unique_ptr<cMixChannel>& channel : mMixChannels)
    {
        // Mix channel slots may be empty, unlike the input channel slots, which are used without a
        // test.
        if (channel)
        {
            channel->NewInputStereoConfiguration();
        }
    }
    // Waits until the input and mix channels have been told, because it may reset the inputs of
    // new pairs.
    UpdatePairsAfterInputStereoConfiguration(previous);
    for (std::unique_ptr<cSourceSelectorController>& controller : mSourceSelectorControllers)
    {
        controller->NewInputStereoConfiguration();
    }
    if (mCustomController != nullptr)
    {
        mCustomController->NewInputStereoConfiguration(previous);
    }
    // After the input intermediates are built again, so that the selectors link to the new ones.
    if (mChannelSelectorManager)
    {
        mChannelSelectorManager->NewInputStereoConfiguration(InputConfiguration());
    }
}

void cAudioCoreDM::RebuildInputIntermediates(const sInputConfigurationSettings& previous)
{
    // The old intermediates go before the pairing changes, since their number and the blocks they
    // reach depend on it.
    DestroyInputIntermediates();
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        // Goes by the previous settings, because those say which links exist. A pair that stays
        // stereo is unlinked too: CreateInputIntermediates links every stereo pair again and would
        // otherwise queue its links on top of the old ones. Pair 3 covers inputs 6 and 7, counted
        // from 0.
        if (previous.mIsStereo[pair])
        {
            LinkInputDattens(UBYTE(2 * pair), kRemoveLinks);
            LinkProcessingOrderingSelects(UBYTE(2 * pair), kRemoveLinks);
        }
    }
    SetInputStereoPairings(true);
    // Makes the links of the pairs that are stereo now.
    CreateInputIntermediates();
}

void cAudioCoreDM::SetInputStereoPairings(bool flag)
{
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        // Both sides get the same mode, so a pair is never half stereo once its turn is over. The
        // flag is handed on unchanged.
        mInputChannels[2 * pair]->SetStereoMode(IsStereoPair(pair), flag);
        mInputChannels[2 * pair + 1]->SetStereoMode(IsStereoPair(pair), flag);
    }
}

void cAudioCoreDM::UpdatePairsAfterInputStereoConfiguration(const sInputConfigurationSettings& previous)
{
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        cInputChannel& left = *mInputChannels[2 * pair];
        cInputChannel& right = *mInputChannels[2 * pair + 1];
        // The stored setting is turned into a bool first, so that any nonzero value compares equal
        // to true.
        const bool changed = bool(previous.mIsStereo[pair]) != IsStereoPair(pair);
        if (changed)
        {
            // While the pair is stereo, the right input's audio objects may not inform others;
            // once it parts they may again. The left input's setting is not touched.
            right.SetAudioObjectsAllowInformOtherObjects(!IsStereoPair(pair));
        }
        left.UpdateSidecChainSources(changed);
        right.UpdateSidecChainSources(changed);
    }
    // A new pair starts from its defaults; a pair that parts keeps its settings.
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        // Only a change from mono to stereo gets past this test; pairs that stay as they were or
        // part are skipped.
        if (previous.mIsStereo[pair] || !IsStereoPair(pair))
        {
            continue;
        }
        mInputChannels[2 * pair]->Reset();
        mInputChannels[2 * pair + 1]->Reset();
        if (mPreAmpOptionManager != nullptr)
        {
            mPreAmpOptionManager->ResetStereoPair(UBYTE(2 * pair));
        }
    }
}

// ---------------------------------------------------------------- expander status

void cAudioCoreDM::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                               cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    (void)status;
    // Only the selectors hear of a change before it happens, and they get the location without the
    // status.
    if (mChannelSelectorManager)
    {
        mChannelSelectorManager->KessrinDeviceStatusChanging(location);
    }
}

void cAudioCoreDM::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                              cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    // The mapper is told before the selectors, and both hear of every location, including those
    // the switch below does not handle.
    if (cChannelMapper* mapper = GetChannelMapper())
    {
        mapper->KessrinDeviceStatusChanged(location, status);
    }
    if (mChannelSelectorManager)
    {
        mChannelSelectorManager->KessrinDeviceStatusChanged(location);
    }
    switch (location)
    {
    case cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT:
        if (mPZDriver != nullptr)
        {
            // The digital gain is updated for every port, not just for those the change affects.
            for (UWORD port = 0; port < cKessrinDriverBase::kNumberOfPorts; ++port)
            {
                mPZDriver->UpdateDigitalGain(port);
            }
        }
        break;
    case cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1:
    case cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2:
        // The subtraction gives driver index 0 or 1 and needs the two port enumerators to be
        // consecutive. The port may have no driver, hence the null test.
        if (cPortBPlusKessrinDriver* driver =
                GetPortBKessrinDriver(UBYTE(location - cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1)))
        {
            driver->DeviceStatusChanged();
        }
        break;
    default:
        // Only the trace is specific to this case; the mapper and the selectors have already been
        // told.
        DEBUG_ERR_TRACE("Unhandled Kessrin Status Changed %d", int(location));
        break;
    }
}
