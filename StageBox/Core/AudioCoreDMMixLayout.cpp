// The audio core's mix layout: the 56 mix channels, the 56 send source
// selects and the intermediates of every used mix, laid out from the
// identification's mixer configuration in the order of kinds below.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/IntermediateFactory.h"

#include "Common/StageBox/NameColourManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "StageBox/Core/GraphicEqIntermediate.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace
{
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
constexpr const char* kMono = "";
constexpr const char* kUnused = cSendSourceSelectDriver::kUnusedTypeName;
// The band count is fixed for every mix; MakeMixParametricEQ passes it on, since the shared
// factory signature has no place for it.
constexpr UBYTE kMixParametricEQBands = 4;
// The four parameters by which a stereo mix's right attenuator follows its left one.
constexpr UWORD kAttenuatorFirstParameter = 0x1000;
// Together with the first parameter this gives the range 0x1000 to 0x1003, which LinkMixDattens
// walks one by one.
constexpr UWORD kAttenuatorParameters = 4;

// One intermediate of a mix: its name (the mix number from 1) and the block of the mix channel it reaches.
struct sMixIntermediateRow
{
    // Picks the first index of mMixIntermediates, so two rows with the same kind would overwrite
    // each other's object.
    cAudioCoreDM::eMixIntermediate mKind;
    // Must hold exactly one integer conversion, because CreateMixIntermediatesForMixType passes
    // the mix number and nothing else.
    const char* mNameFormat;
    cMixChannel::eBlock mObject;
    // Called with the intermediate's name, the object's name and the second object's name, which
    // is null for a mono strip.
    tIntermediateFactory mCreate;
};

// Adapts the parametric EQ to the factory signature: its constructor takes a band count between
// the name and the objects, so the plain MakeIntermediate template does not fit.
std::unique_ptr<cNetObject> MakeMixParametricEQ(const char* name, const char* object, const char* secondObject)
{
    return std::make_unique<cParametricEQIntermediate>(name, kMixParametricEQBands, object, secondObject);
}

// In creation order.
constexpr sMixIntermediateRow kMixIntermediates[] = {
    {cAudioCoreDM::MIX_PARAMETRIC_EQ, "Parametric EQ, Mix Channel %02d - Intermediate",
     cMixChannel::BLOCK_PARAMETRIC_EQ, &MakeMixParametricEQ},
    {cAudioCoreDM::MIX_GRAPHIC_EQ, "Graphic EQ, Mix Channel %02d - Intermediate", cMixChannel::BLOCK_GRAPHIC_EQ,
     &MakeIntermediate<cGraphicEqIntermediate>},
    {cAudioCoreDM::MIX_COMPRESSOR, "Compressor, Mix Channel %02d - Intermediate", cMixChannel::BLOCK_COMPRESSOR,
     &MakeIntermediate<cCompressorIntermediate>},
    {cAudioCoreDM::MIX_COMPRESSOR_SIDE_CHAIN_SELECT, "SC Select Compressor, Mix Channel %02d - Intermediate",
     cMixChannel::BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE, &MakeIntermediate<cSideChainSelectIntermediate>},
    {cAudioCoreDM::MIX_INSERT, "Insert, Mix Channel %02d - Intermediate", cMixChannel::BLOCK_INSERT,
     &MakeIntermediate<cInsertIntermediate>},
    {cAudioCoreDM::MIX_DELAY, "Delay, Mix Channel %02d - Intermediate", cMixChannel::BLOCK_DELAY,
     &MakeIntermediate<cDelayIntermediate>},
};
// Checks the number of rows only. That each kind appears once has to be kept by hand when a row is
// added.
static_assert(std::size(kMixIntermediates) == cAudioCoreDM::NUMBER_OF_MIX_INTERMEDIATES, "one row per kind");

// A mix channel's block name, formed as the mix channel forms it.
std::string MixObjectName(cMixChannel::eBlock block, const char* typeName, UBYTE typeNumber, const char* side)
{
    // snprintf cuts a longer name at 127 characters and still terminates it. Type numbers count
    // from 0 in the code and from 1 in the name, so type number 2 appears as 3.
    char name[128];
    snprintf(name, sizeof(name), cMixChannel::kBlockNames[block], typeName, int(typeNumber) + 1, side);
    return name;
}

// Counts on, but never past the 56 mixes, so that a configuration that asks for more cannot wrap round.
void Advance(UBYTE& number)
{
    // 56 is the resting value and means that no mix is left. The create methods refuse it as an
    // index, so a counter at 55 moves to 56 and then stays there however many strips follow.
    if (number < cAudioCoreDM::kNumberOfMixes)
    {
        ++number;
    }
}

// Relies on the order of the enumeration, with every mode that has mains lying between LR and
// LCR_PLUS. The 5.1 branches of the main mix methods are reached only if their mode lies in this
// range too.
bool HasMains(nMixerConfig::eMainMixMode mode)
{
    return mode >= nMixerConfig::LR && mode <= nMixerConfig::LCR_PLUS;
}

// True for the modes that take two more main mixes after left and right. SURR_5P1 is left out
// because the callers test it separately and add its surround pair afterwards.
bool HasFourMains(nMixerConfig::eMainMixMode mode)
{
    return mode == nMixerConfig::LRM_SUM || mode == nMixerConfig::LRM || mode == nMixerConfig::LCR ||
           mode == nMixerConfig::LCR_PLUS;
}
} // namespace

// ---------------------------------------------------------------- mix channels and send source selects

void cAudioCoreDM::CreateMixChannel(UBYTE mixNumber, cNameColourManager* names, UBYTE typeNumber,
                                    const char* typeName, const char* side, UBYTE firstResetMix)
{
    (void)firstResetMix;
    // A full layout arrives here as 56, one past the last slot of mMixPlan. The strip is traced
    // and dropped, and the layout goes on.
    if (mixNumber >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("The mixer configuration needs more than %d mixes: %s %d is not built", kNumberOfMixes,
                        typeName, int(typeNumber) + 1);
        return;
    }
    // Nothing is built yet, only noted for BuildPlannedMixChannels. The plan keeps the type name
    // and side as pointers, so callers must pass texts that outlive it, as the literals and
    // constants here do.
    mMixPlan[mixNumber] = sMixPlan{names, typeNumber, typeName, side};
}

void cAudioCoreDM::CreateSendSourceSelect(UBYTE sendNumber, const char* typeName, UBYTE number, const char* side,
                                          bool spare)
{
    // The number is already counted from 1 here, unlike the type number of a mix channel, so the
    // trace prints it as it is.
    if (sendNumber >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("The mixer configuration needs more than %d send buses: %s %d has no send source select",
                        kNumberOfMixes, typeName, int(number));
        return;
    }
    // The spare flag is set just for the buses that no strip of the configuration uses, and is
    // passed on to the driver when it is built.
    mSendPlan[sendNumber] = sSendPlan{typeName, number, side, spare};
}

// Reads all 56 entries of both plans without testing them, so PlanMixChannels must have filled
// every slot first, the unused ones included.
void cAudioCoreDM::BuildPlannedMixChannels(UBYTE firstResetMix)
{
    // Mix m and send bus m take their blocks one after the other, whatever their kinds, so that every
    // mix finds its own stored settings again under any configuration.
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        const sMixPlan& plan = mMixPlan[mix];
        // Assigning to an occupied slot would construct the new channel before the old one is
        // destroyed, and both would exist for a moment. Empty the slots with DestroyMixChannels
        // before building again.
        mMixChannels[mix] =
            std::make_unique<cMixChannel>(mix, plan.mNames, mStorage, plan.mTypeNumber, plan.mTypeName,
                                          mMixProcessor.get(), mDelayUnit.get(), nullptr, firstResetMix, plan.mSide);
        char label[32];
        snprintf(label, sizeof(label), "Mix Channel %02d", int(mix) + 1);
        Mark(label);
        const sSendPlan& send = mSendPlan[mix];
        char name[128];
        // MixLayoutObjectNames forms the name by the same call from the same plan entry; the two
        // must stay alike or the reported names would no longer match the drivers.
        cSendSourceSelectDriver::FormatName(name, sizeof(name), send.mTypeName, send.mNumber, send.mSide);
        mSendSourceSelectDrivers[mix] =
            std::make_unique<cSendSourceSelectDriver>(name, mix, mStorage, mInputMixerDriver.get(), send.mSpare);
        Mark(name);
    }
}

// Gathers the names of the objects that exist now. Those of channels and selects are formed again
// from the plan, so call it before PlanMixChannels writes a new plan, or old objects would be
// reported under new names.
std::unordered_set<std::string> cAudioCoreDM::MixLayoutObjectNames() const
{
    std::unordered_set<std::string> names;
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        const sMixPlan& plan = mMixPlan[mix];
        // Empty slots and channels without blocks add nothing to the set.
        if (mMixChannels[mix] != nullptr && mMixChannels[mix]->HasBlocks())
        {
            for (UBYTE block = 0; block < cMixChannel::NUMBER_OF_BLOCKS; ++block)
            {
                names.insert(MixObjectName(cMixChannel::eBlock(block), plan.mTypeName, plan.mTypeNumber, plan.mSide));
            }
        }
        if (mSendSourceSelectDrivers[mix] != nullptr)
        {
            const sSendPlan& send = mSendPlan[mix];
            char name[128];
            cSendSourceSelectDriver::FormatName(name, sizeof(name), send.mTypeName, send.mNumber, send.mSide);
            names.insert(name);
        }
        // The outer array runs over the kinds and the inner one over the mixes. A stereo strip has
        // its intermediates in the left mix's slot, so the right one is normally empty.
        for (const auto& kind : mMixIntermediates)
        {
            if (kind[mix] != nullptr)
            {
                names.insert(kind[mix]->GetName());
            }
        }
    }
    return names;
}

// Plans a run of strips of one kind and moves the caller's counters past them. Two stereo strips
// starting at mix 4 take 4 and 5 for the first, 6 and 7 for the second. Without send selects the
// send counter stays where it is.
void cAudioCoreDM::CreateMixChannels(UBYTE count, cNameColourManager* names, const char* typeName, UBYTE& mixNumber,
                                     UBYTE& sendNumber, bool stereo, bool withSendSelect, UBYTE firstResetMix)
{
    for (UBYTE strip = 0; strip < count; ++strip)
    {
        const char* side = stereo ? kLeft : kMono;
        CreateMixChannel(mixNumber, names, strip, typeName, side, firstResetMix);
        Advance(mixNumber);
        if (withSendSelect)
        {
            // The select is numbered from 1, so strip 0 becomes number 1, the same number the mix
            // channel's own name shows.
            CreateSendSourceSelect(sendNumber, typeName, UBYTE(strip + 1), side, false);
            Advance(sendNumber);
        }
        if (!stereo)
        {
            continue;
        }
        // The right side keeps the strip number of the left and differs by its side text. It gets
        // no name manager, so the left channel alone is tied to the strip's name and colour.
        CreateMixChannel(mixNumber, nullptr, strip, typeName, kRight, firstResetMix);
        Advance(mixNumber);
        if (withSendSelect)
        {
            CreateSendSourceSelect(sendNumber, typeName, UBYTE(strip + 1), kRight, false);
            Advance(sendNumber);
        }
    }
}

void cAudioCoreDM::CreateMixChannels(UBYTE firstResetMix)
{
    // The whole plan comes first because building goes by slot and not by kind: mix m and send m
    // are created together, though the plan may have filled them for different strips.
    PlanMixChannels(firstResetMix);
    BuildPlannedMixChannels(firstResetMix);
}

// Sets the order of kinds that gives each strip its mix number. CreateMixIntermediates walks the
// same order on its own, so a change here must be made there too, or intermediates would take the
// number of another mix.
void cAudioCoreDM::PlanMixChannels(UBYTE firstResetMix)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    UBYTE mix = 0;
    UBYTE send = 0;
    CreateMixChannels(configuration.mNumberOfMonoGroups, mNameColourManagers[NAMES_MONO_GROUP].get(), "Mono Group",
                      mix, send, false, true, firstResetMix);
    CreateMixChannels(configuration.mNumberOfStereoGroups, mNameColourManagers[NAMES_STEREO_GROUP].get(),
                      "Stereo Group", mix, send, true, true, firstResetMix);
    // An FX send's mix has no processing of its own: its channel stands unused, numbered by its mix.
    for (UBYTE fx = 1; fx <= configuration.mNumberOfMonoFXSends; ++fx)
    {
        CreateSendSourceSelect(send, "Mono FX", fx, kMono, false);
        Advance(send);
        // The mix number doubles as type number, which keeps the unused names apart: an FX send on
        // mix 8 leaves an unused channel numbered 9.
        CreateMixChannel(mix, nullptr, mix, kUnused, kMono, firstResetMix);
        Advance(mix);
    }
    CreateMixChannels(configuration.mNumberOfMonoAuxes, mNameColourManagers[NAMES_MONO_AUX].get(), "Mono Aux", mix,
                      send, false, true, firstResetMix);
    for (UBYTE fx = 1; fx <= configuration.mNumberOfStereoFXSends; ++fx)
    {
        // Each side takes a send bus and a mix of its own, so one stereo FX send moves both
        // counters by two.
        for (const char* side : {kLeft, kRight})
        {
            CreateSendSourceSelect(send, "Stereo FX", fx, side, false);
            Advance(send);
            CreateMixChannel(mix, nullptr, mix, kUnused, kMono, firstResetMix);
            Advance(mix);
        }
    }
    CreateMixChannels(configuration.mNumberOfStereoAuxes, mNameColourManagers[NAMES_STEREO_AUX].get(), "Stereo Aux",
                      mix, send, true, true, firstResetMix);
    CreateMainMixChannels(mix, send, firstResetMix);
    CreateMixChannels(configuration.mNumberOfPAFLs, nullptr, "PAFL", mix, send, true, true, firstResetMix);
    // Matrices have no send source select. Up to here both counters move in step; from here on
    // only the mix counter advances.
    for (UBYTE matrix = 0; matrix < configuration.mNumberOfMonoMatrices; ++matrix)
    {
        CreateMixChannel(mix, mNameColourManagers[NAMES_MONO_MATRIX].get(), matrix, "Mono Matrix", kMono,
                         firstResetMix);
        Advance(mix);
    }
    CreateMixChannels(configuration.mNumberOfStereoMatrices, mNameColourManagers[NAMES_STEREO_MATRIX].get(),
                      "Stereo Matrix", mix, send, true, false, firstResetMix);
    // Fills the rest so that every slot has a channel. If 40 mixes are used, slots 40 to 55 become
    // unused channels numbered 41 to 56.
    for (; mix < kNumberOfMixes; ++mix)
    {
        CreateMixChannel(mix, nullptr, mix, kUnused, kMono, firstResetMix);
    }
    // The send counter lags by the number of matrix mixes, so more selects than channels can be
    // spare. With 40 mixes used, 4 of them matrices, sends 36 to 55 are filled here.
    for (; send < kNumberOfMixes; ++send)
    {
        CreateSendSourceSelect(send, kUnused, UBYTE(send + 1), kMono, true);
    }
}

void cAudioCoreDM::CreateMainMixChannels(UBYTE& mixNumber, UBYTE& sendNumber, UBYTE firstResetMix)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    const nMixerConfig::eMainMixMode mode = configuration.mMainMixMode;
    // Without mains both counters stay as they are, and the PAFL strips follow directly after the
    // stereo auxes.
    if (!HasMains(mode))
    {
        return;
    }
    cNameColourManager* names = mNameColourManagers[NAMES_MAIN].get();
    const bool stereo = configuration.mStereoLRChannels;
    // Left and right: one stereo strip, or two mono ones.
    CreateMixChannels(stereo ? 1 : 2, names, "Main", mixNumber, sendNumber, stereo, true, firstResetMix);
    // Takes one mix and one send together, which keeps the counters in step. They are captured by
    // reference, so the caller's values move as well.
    const auto createMain = [&](UBYTE typeNumber, const char* side) {
        CreateMixChannel(mixNumber, names, typeNumber, "Main", side, firstResetMix);
        Advance(mixNumber);
        CreateSendSourceSelect(sendNumber, "Main", UBYTE(typeNumber + 1), side, false);
        Advance(sendNumber);
    };
    if (HasFourMains(mode) || mode == nMixerConfig::SURR_5P1)
    {
        // These type numbers stay 2 and 3 whether left and right are one stereo strip or two mono
        // ones. In the stereo case type number 1 is therefore not used.
        createMain(2, kMono);
        createMain(3, kMono);
    }
    if (mode != nMixerConfig::SURR_5P1)
    {
        return;
    }
    // The surround pair: unlike left and right, both of its sides have the main names and colours.
    if (stereo)
    {
        createMain(4, kLeft);
        createMain(4, kRight);
    }
    else
    {
        createMain(4, kMono);
        createMain(5, kMono);
    }
}

// Leaves every slot null, which MixLayoutObjectNames takes as absent. The plans themselves are not
// cleared.
void cAudioCoreDM::DestroyMixChannels()
{
    for (std::unique_ptr<cMixChannel>& channel : mMixChannels)
    {
        channel.reset();
    }
    for (std::unique_ptr<cSendSourceSelectDriver>& select : mSendSourceSelectDrivers)
    {
        select.reset();
    }
}

// ---------------------------------------------------------------- mix intermediates

void cAudioCoreDM::CreateMixIntermediatesForMixType(UBYTE mixNumber, bool stereo, UBYTE typeNumber,
                                                    const char* typeName)
{
    // The mix number is that of the strip's left or only side. A stereo strip gets one set of
    // intermediates that reaches both sides, not one set for each.
    if (mixNumber >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d beyond the %d mixes: %s %d has no intermediates", int(mixNumber) + 1, kNumberOfMixes,
                        typeName, int(typeNumber) + 1);
        return;
    }
    for (const sMixIntermediateRow& row : kMixIntermediates)
    {
        char name[128];
        snprintf(name, sizeof(name), row.mNameFormat, int(mixNumber) + 1);
        const std::string object = MixObjectName(row.mObject, typeName, typeNumber, stereo ? kLeft : kMono);
        const std::string second = stereo ? MixObjectName(row.mObject, typeName, typeNumber, kRight) : std::string();
        // The name buffer and both strings end with this pass of the loop, so a factory must not
        // keep the pointers it is given.
        mMixIntermediates[row.mKind][mixNumber] = row.mCreate(name, object.c_str(), stereo ? second.c_str() : nullptr);
    }
}

void cAudioCoreDM::LinkMixDattens(UBYTE typeNumber, const char* typeName)
{
    const std::string left = MixObjectName(cMixChannel::BLOCK_DIGITAL_ATTENUATOR, typeName, typeNumber, kLeft);
    const std::string right = MixObjectName(cMixChannel::BLOCK_DIGITAL_ATTENUATOR, typeName, typeNumber, kRight);
    // Queues four links, each from a parameter of the left attenuator to the same parameter of the
    // right one. The objects are given by name, so the names must be those the mix channels
    // formed.
    for (UWORD parameter = kAttenuatorFirstParameter; parameter < kAttenuatorFirstParameter + kAttenuatorParameters;
         ++parameter)
    {
        cAudioDriver::QueueLinkCommand(left.c_str(), parameter, right.c_str(), parameter, false, true, false);
    }
}

void cAudioCoreDM::CreateMixIntermediatesForStrip(UBYTE& mixNumber, bool stereo, UBYTE typeNumber,
                                                  const char* typeName)
{
    // Both sides of a stereo strip must exist to be linked.
    const bool bothSidesBuilt = mixNumber + 1 < kNumberOfMixes;
    CreateMixIntermediatesForMixType(mixNumber, stereo, typeNumber, typeName);
    Advance(mixNumber);
    if (!stereo)
    {
        return;
    }
    if (bothSidesBuilt)
    {
        LinkMixDattens(typeNumber, typeName);
    }
    // The right side's mix is counted even when no link was made, so that the next strip starts
    // where the plan put it.
    Advance(mixNumber);
}

void cAudioCoreDM::CreateMixIntermediatesForKind(UBYTE count, bool stereo, const char* typeName, UBYTE& mixNumber)
{
    for (UBYTE strip = 0; strip < count; ++strip)
    {
        // The strip index serves as type number from 0, just as in CreateMixChannels, so the
        // object names formed here match the blocks of the planned channels.
        CreateMixIntermediatesForStrip(mixNumber, stereo, strip, typeName);
    }
}

// Follows CreateMainMixChannels branch by branch, with the same type numbers. A mode added to one
// must be added to the other, or all the later mixes would shift.
void cAudioCoreDM::CreateMainMixIntermediates(UBYTE& mixNumber)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    const nMixerConfig::eMainMixMode mode = configuration.mMainMixMode;
    if (!HasMains(mode))
    {
        return;
    }
    const bool stereo = configuration.mStereoLRChannels;
    if (stereo)
    {
        CreateMixIntermediatesForStrip(mixNumber, true, 0, "Main");
    }
    else
    {
        CreateMixIntermediatesForStrip(mixNumber, false, 0, "Main");
        CreateMixIntermediatesForStrip(mixNumber, false, 1, "Main");
    }
    if (HasFourMains(mode) || mode == nMixerConfig::SURR_5P1)
    {
        CreateMixIntermediatesForStrip(mixNumber, false, 2, "Main");
        CreateMixIntermediatesForStrip(mixNumber, false, 3, "Main");
    }
    if (mode != nMixerConfig::SURR_5P1)
    {
        return;
    }
    if (stereo)
    {
        // One stereo call covers both surround mixes and links their attenuators, where the mono
        // case makes two separate sets with type numbers 4 and 5.
        CreateMixIntermediatesForStrip(mixNumber, true, 4, "Main");
    }
    else
    {
        CreateMixIntermediatesForStrip(mixNumber, false, 4, "Main");
        CreateMixIntermediatesForStrip(mixNumber, false, 5, "Main");
    }
}

// Counts mixes only, as sends have no part here. Unused mixes after the stereo matrices need no
// step of their own, because they get no intermediates.
void cAudioCoreDM::CreateMixIntermediates()
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    UBYTE mix = 0;
    CreateMixIntermediatesForKind(configuration.mNumberOfMonoGroups, false, "Mono Group", mix);
    CreateMixIntermediatesForKind(configuration.mNumberOfStereoGroups, true, "Stereo Group", mix);
    // FX sends have no processing here.
    for (UBYTE fx = 0; fx < configuration.mNumberOfMonoFXSends; ++fx)
    {
        Advance(mix);
    }
    CreateMixIntermediatesForKind(configuration.mNumberOfMonoAuxes, false, "Mono Aux", mix);
    // Doubled because each side was planned on a mix of its own: two stereo FX sends pass over
    // four mixes.
    for (UBYTE fx = 0; fx < 2 * configuration.mNumberOfStereoFXSends; ++fx)
    {
        Advance(mix);
    }
    CreateMixIntermediatesForKind(configuration.mNumberOfStereoAuxes, true, "Stereo Aux", mix);
    CreateMainMixIntermediates(mix);
    CreateMixIntermediatesForKind(configuration.mNumberOfPAFLs, true, "PAFL", mix);
    CreateMixIntermediatesForKind(configuration.mNumberOfMonoMatrices, false, "Mono Matrix", mix);
    CreateMixIntermediatesForKind(configuration.mNumberOfStereoMatrices, true, "Stereo Matrix", mix);
}

// Leaves the slots null, so that MixLayoutObjectNames no longer reports these names.
void cAudioCoreDM::DestroyMixIntermediates()
{
    for (auto& kind : mMixIntermediates)
    {
        for (std::unique_ptr<cNetObject>& intermediate : kind)
        {
            intermediate.reset();
        }
    }
}
