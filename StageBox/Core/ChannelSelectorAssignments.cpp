// The channel selector's link requests: every processing object of every
// channel to its per-channel parameters, the preamp of each channel's patched
// source, the attenuators and the PAFL clear.
#include "StageBox/Core/ChannelSelector.h"

#include "Common/PortBPlusManager.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

using namespace nChannelSelectorMap;

namespace
{
// Base of a run of parameters on the DCA object, one for each PAFL number: mPAFLNumber is added to
// it when the link is queued.
constexpr UWORD kDCAPAFLClearParameter = 0x1094;
constexpr const char* kDCAName = "DCA Levels and Mutes";
// Local sources 0 to 11 are the analogue inputs; 12 and 13 are the two sides of the single digital
// input, so both end up at the same object.
constexpr UBYTE kNumberOfLocalAnalogueInputs = 12;
constexpr UWORD kLocalDigitalInputFirst = 12;
constexpr UWORD kLocalDigitalInputLast = 13;
constexpr UWORD kPreampGainParameter = 0x1001;
constexpr UWORD kPreampPhantomParameter = 0x1003;
constexpr UWORD kPreampPadParameter = 0x1004;
constexpr UWORD kDigitalInputSRCParameter = 0x1000;
constexpr UWORD kAESCardFirstSRCParameter = 0x1001;
// These are surface control numbers and serve here only as keys: Row finds the table entry and
// PerChannelParameter turns it into the parameter of one channel, which is what the link carries.
constexpr UWORD kGainControl = 0x1008;
constexpr UWORD kPhantomControl = 0x100A;
constexpr UWORD kPadControl = 0x100B;
constexpr UWORD kSRCControl = 0x100E;

// The name of each linked object by audio channel type (input, FX return, mix); empty where the
// type has none. %s is the name prefix, %02d the channel counted from 1.
struct sObjectNames
{
    const char* mFormat[kNumberOfChannelTypes];
};
// Indexed by eObject and then by channel type, so the rows must stay in the order of the enum. The
// stereo image, preamp, digital input and attenuator links do not all come through here: source
// and attenuator names are built further down.
constexpr sObjectNames kObjectNames[NUMBER_OF_OBJECTS] = {
    {{"", "", ""}},
    {{"%sVirtual Sound Check Input Channel %02d - Intermediate", "", ""}},
    {{"%sStereo Image Input Channel %02d - Intermediate", "", ""}},
    {{"%sHighpass Filter Input Channel %02d - Intermediate", "", ""}},
    {{"%sLowpass Filter Input Channel %02d - Intermediate", "", ""}},
    {{"", "", ""}},
    {{"", "", ""}},
    {{"", "", ""}},
    {{"%sPreamp Model Input Channel %02d - Intermediate", "", ""}},
    {{"%sSCF Gate, Input Channel %02d - Intermediate", "", ""}},
    {{"%sGate, Input Channel %02d - Intermediate", "", ""}},
    {{"%sSC Select Gate, Input Channel %02d - Intermediate", "", ""}},
    {{"%sInsert 1, Input Channel %02d - Intermediate", "", ""}},
    {{"%sInsert 2, Input Channel %02d - Intermediate", "", ""}},
    {{"", "", "%sInsert, Mix Channel %02d - Intermediate"}},
    {{"%sParametric EQ, Input Channel %02d - Intermediate", "%sParametric EQ, FX Return %02d - Intermediate",
      "%sParametric EQ, Mix Channel %02d - Intermediate"}},
    {{"%sCompressor, Input Channel %02d - Intermediate", "", "%sCompressor, Mix Channel %02d - Intermediate"}},
    {{"%sSC Select Compressor, Input Channel %02d - Intermediate", "",
      "%sSC Select Compressor, Mix Channel %02d - Intermediate"}},
    {{"", "", "%sGraphic EQ, Mix Channel %02d - Intermediate"}},
};

// The preamps and digital inputs of each source kind ("" for none).
struct sSourceNames
{
    const char* mAnalogue;
    const char* mDigital;
};
// Indexed by slot, 0 or 1. The strings go into the link paths exactly as written, so their commas
// and spaces are part of the name. The analogue number counts single inputs, the digital number
// counts pairs.
constexpr sSourceNames kPortBNames[2] = {
    {"StageBox Port B Analogue Input, Slot 1, Number %02d", "StageBox Port B Digital Input, Slot 1, Number %02d"},
    {"StageBox Port B Analogue Input, Slot 2 Number %02d", "StageBox Port B Digital Input, Slot 2, Number %02d"},
};
constexpr const char* kLocalAnalogueName = "StageBox Analogue Input, Number %02d";
constexpr const char* kLocalDigitalName = "StageBox Digital Input";
constexpr const char* kPZAnalogueName = "StageBox PZ Analogue Input, Number %02d";
constexpr const char* kPZDigitalName = "StageBox PZ Digital Input, Number %02d";
constexpr const char* kAESCardName = "Port B Plus AES Option Card, %02d";

// An AES card of this ID serves source numbers up to the last.
struct sAESCard
{
    UBYTE mCardID;
    UWORD mLastSource;
};
// The card IDs must agree with the 29 to 31 test in LinkSourcePreamp, which decides whether this
// table is consulted at all; a new card needs both. The last source counts from 0, so card 30
// serves sources 0 to 3, which are two pairs.
constexpr sAESCard kAESCards[] = {{29, 1}, {30, 3}, {31, 5}};

// The format must take exactly one int. Text longer than a link path is cut off by snprintf, not
// overrun.
std::string Format(const char* format, int number)
{
    char text[sParameterLinkingCommand::kPathLength];
    snprintf(text, sizeof(text), format, number);
    return text;
}

const sControl& Row(UWORD control) { return ControlOf(control); }

bool IsInputOrMixType(UBYTE type) { return type == AUDIO_CHANNEL_TYPE_INPUT || type == AUDIO_CHANNEL_TYPE_MIX; }
} // namespace

// ---------------------------------------------------------------- queueing

void cChannelSelector::QueueCommand(sParameterLinkingCommand& command, bool bidirectional)
{
    // Without a builder the request is dropped after the trace; nothing here keeps it for a later
    // attempt.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder for %s", GetName(), command.mSourcePath);
        return;
    }
    gSystemBuilder->AddLinkCommandToList(command, bidirectional);
}

// The object is the source: it sends its value when linked and the link is two-way, unless flags say
// otherwise.
void cChannelSelector::QueueLink(const std::string& object, UWORD objectParameter, UWORD selectorParameter,
                                 UBYTE flags, UBYTE remove)
{
    sParameterLinkingCommand command;
    // The prefix is added here, so callers pass object names without it. strlcpy and strlcat cut a
    // path that is too long and keep it terminated.
    strlcpy(command.mSourcePath, mNamePrefix.c_str(), sizeof(command.mSourcePath));
    strlcat(command.mSourcePath, object.c_str(), sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, GetName(), sizeof(command.mDestinationPath));
    command.mSourceParameter = objectParameter;
    command.mDestinationParameter = selectorParameter;
    command.mSync = (flags & LINK_NO_SEND_NOW) == 0;
    // Any non-zero value means removal; the callers in this file use 255. A removal is built from
    // the same names and parameters as the link it takes away, so whatever those are derived from
    // must still have its old value.
    command.mRemove = remove != 0;
    // LINK_TO_SELECTOR makes the link one-way, from the object to the selector. Without it the
    // selector's changes travel back to the object too.
    QueueCommand(command, (flags & LINK_TO_SELECTOR) == 0);
}

std::string cChannelSelector::ObjectName(eObject object, UBYTE type, UBYTE channel) const
{
    const char* format = kObjectNames[object].mFormat[type];
    if (*format == '\0')
    {
        return std::string();
    }
    char text[sParameterLinkingCommand::kPathLength];
    // The %s is filled with an empty string because QueueLink puts the prefix in front; filling it
    // here would give the prefix twice. Channel 0 becomes number 01.
    snprintf(text, sizeof(text), format, "", int(channel) + 1);
    return text;
}

bool cChannelSelector::InputPairIsStereo(UBYTE channel) const
{
    // One flag covers two channels: 6 and 7 both read entry 3. The range test comes first so that
    // a channel past the last input reads as mono and never indexes the array.
    return channel < 96 && mInputConfiguration.mIsStereo[channel / 2];
}

// ---------------------------------------------------------------- the whole set

void cChannelSelector::CreateStageBoxAssignments()
{
    CreateInputAssignments(0);
    CreateFXReturnAssignments();
    CreateMixAssignments();
    CreateExternalInAssignments(0);
}

// Walks the inputs by pair or by single channel, following the stored stereo configuration. In a
// stereo pair only the first channel gets attenuator, processing and stereo image links; the
// second contributes just its preamp or digital input. With remove set, processing and stereo
// image links are left alone.
void cChannelSelector::CreateInputAssignments(UBYTE remove)
{
    for (UBYTE channel = 0; channel < kChannelsOfType[AUDIO_CHANNEL_TYPE_INPUT];)
    {
        const bool stereo = InputPairIsStereo(channel);
        CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, channel, stereo, false, remove);
        CreateStageBoxDAttenAssignments(channel, AUDIO_CHANNEL_TYPE_INPUT, remove);
        if (remove == 0)
        {
            CreateProcessingAssignments(AUDIO_CHANNEL_TYPE_INPUT, channel);
        }
        if (stereo)
        {
            if (remove == 0)
            {
                CreateObjectAssignments(OBJECT_SI, AUDIO_CHANNEL_TYPE_INPUT, channel);
            }
            CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, UBYTE(channel + 1), stereo, true, remove);
        }
        // Stepping by two skips the second side, which was handled just above. Pairs start on even
        // channels, so mono channels must also come in twos for the walk to stay aligned, which
        // the shared flag guarantees.
        channel = UBYTE(channel + (stereo ? 2 : 1));
    }
}

void cChannelSelector::CreateFXReturnAssignments()
{
    for (UBYTE fxReturn = 0; fxReturn < kChannelsOfType[AUDIO_CHANNEL_TYPE_FX_RETURN]; ++fxReturn)
    {
        CreateProcessingAssignments(AUDIO_CHANNEL_TYPE_FX_RETURN, fxReturn);
    }
}

void cChannelSelector::CreateMixAssignments()
{
    // The configured count is capped at the size of the mix table, so a larger configuration
    // cannot produce parameters beyond the last mix.
    const UWORD mixes = std::min<UWORD>(mMixerConfiguration.GetNumberOfMixes(), kChannelsOfType[AUDIO_CHANNEL_TYPE_MIX]);
    for (UBYTE mix = 0; mix < mixes; ++mix)
    {
        if (MixHasProcessing(mix))
        {
            CreateAssignmentsForMixType(mix);
        }
    }
}

// Mono buses and the first of each stereo pair; no FX sends or PAFLs; the mains by the main mix mode.
bool cChannelSelector::MixHasProcessing(UBYTE mix) const
{
    switch (mMixerConfiguration.GetChannelStripTypeFromMixNumber(mix))
    {
    case MONO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
        return true;
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return mMixerConfiguration.IsMixChannelStereoLHS(mix);
    case MAIN_CHANNEL:
        break;
    default:
        return false;
    }
    // Walks back to the first bus of the run of mains to get this bus's place within it. With
    // mains on mixes 20 to 22, mix 22 gives first 20 and main 2. This relies on the mains lying
    // next to each other.
    UBYTE first = mix;
    while (first > 0 && mMixerConfiguration.GetChannelStripTypeFromMixNumber(UBYTE(first - 1)) == MAIN_CHANNEL)
    {
        --first;
    }
    const UBYTE main = UBYTE(mix - first);
    // When set, the first two mains are one stereo pair and main 1 shares the links of main 0;
    // when clear, main 1 gets its own.
    const bool flag = mMixerConfiguration.mStereoLRChannels;
    // The second bus of a stereo main pair (and in 5.1 the second surround bus) has none of its own.
    switch (mMixerConfiguration.mMainMixMode)
    {
    case 1:
        return main == 0 || (main == 1 && !flag);
    case 2:
    case 3:
    case 4:
    case 6:
        return main == 0 || (main == 1 && !flag) || main == 2;
    // With the flag set, mains 0, 2, 3 and 4 have processing; with it clear, all six do. Places
    // past 5 get none.
    case 5:
        return main == 0 || main == 2 || main == 3 || main == 4 || ((main == 1 || main == 5) && !flag);
    default:
        return false;
    }
}

void cChannelSelector::CreateAssignmentsForMixType(UBYTE mix)
{
    // Reached only for buses that MixHasProcessing accepts, so the second bus of a stereo pair
    // gets no attenuator control links of its own.
    CreateStageBoxDAttenAssignments(mix, AUDIO_CHANNEL_TYPE_MIX, 0);
    CreateProcessingAssignments(AUDIO_CHANNEL_TYPE_MIX, mix);
}

void cChannelSelector::CreateExternalInAssignments(UBYTE remove)
{
    // Both the count and the stereo layout come from the stored configuration, so a removal has to
    // run before that is replaced.
    const UWORD mixes = std::min<UWORD>(mMixerConfiguration.GetNumberOfMixes(), kChannelsOfType[AUDIO_CHANNEL_TYPE_MIX]);
    for (UBYTE mix = 0; mix < mixes; ++mix)
    {
        CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_MIX, mix, mMixerConfiguration.IsMixChannelStereo(mix),
                                        MixIsSecondSide(mix), remove);
    }
}

bool cChannelSelector::MixIsSecondSide(UBYTE mix) const
{
    // Asks the configuration for the side instead of testing for an odd number, because a stereo
    // mix can have its left bus on an odd index.
    return mMixerConfiguration.IsMixChannelStereo(mix) && !mMixerConfiguration.IsMixChannelStereoLHS(mix);
}

// Every row whose object is one of the channel's processing objects (the stereo image, preamps,
// digital inputs and attenuators have their own rules).
void cChannelSelector::CreateProcessingAssignments(UBYTE type, UBYTE channel)
{
    // Many rows share an object: each name is formatted once.
    std::array<std::string, NUMBER_OF_OBJECTS> names;
    for (const sControl& control : kControls)
    {
        const eObject object = ObjectOf(control, type);
        // These objects are linked elsewhere because they depend on more than the channel: the
        // stereo image on pairing, preamps and digital inputs on the patch, attenuators on the
        // strip type.
        if (object == OBJECT_NONE || object == OBJECT_SI || object == OBJECT_PRE || object == OBJECT_SRC ||
            object == OBJECT_ATT)
        {
            continue;
        }
        const UWORD parameter = PerChannelParameter(control, type, channel);
        // kNoBase marks a control that this channel type does not have, so there is no parameter
        // to link to.
        if (parameter == kNoBase)
        {
            continue;
        }
        std::string& name = names[object];
        if (name.empty())
        {
            name = ObjectName(object, type, channel);
        }
        QueueLink(name, control.mObjectParameter, parameter, control.mLinkFlags, 0);
    }
}

// Links the rows of one named object. It is used for the stereo image, which
// CreateProcessingAssignments skips because only stereo pairs have one.
void cChannelSelector::CreateObjectAssignments(eObject object, UBYTE type, UBYTE channel)
{
    for (const sControl& control : kControls)
    {
        const UWORD parameter = PerChannelParameter(control, type, channel);
        if (ObjectOf(control, type) == object && parameter != kNoBase)
        {
            QueueLink(ObjectName(object, type, channel), control.mObjectParameter, parameter, control.mLinkFlags, 0);
        }
    }
}

// ---------------------------------------------------------------- preamps

void cChannelSelector::CreateStageBoxPreAmpAssignments(UBYTE type, UBYTE number, bool stereo, bool secondSide,
                                                       UBYTE remove)
{
    // FX returns are refused here: only inputs and mixes take a patched source.
    if (!IsInputOrMixType(type))
    {
        DEBUG_ERR_TRACE("Bad channel type in CreateStageBoxPreAmpAssignments");
        return;
    }
    // Without a patch bay no channel has a source.
    if (mNeighbours.mChannelMapper == nullptr)
    {
        return;
    }
    // Callers pass "odd number" for the second side: a mono channel has none, and its links must match
    // the ones the full assignment made, or a patch change could not take them away.
    secondSide = secondSide && stereo;
    // The source is looked up on every call and not remembered, so a removal reaches the preamp
    // that SourceOf reports at that moment. Links must be taken away before the source changes.
    const sAudioSource source = SourceOf(type, number);
    // Input pairs start on even channels; a stereo mix starts where its block places it.
    UBYTE channel = number;
    if (type == AUDIO_CHANNEL_TYPE_INPUT && stereo)
    {
        // Clearing the lowest bit gives the pair's first channel: 7 becomes 6.
        channel = UBYTE(number & ~1u);
    }
    else if (type == AUDIO_CHANNEL_TYPE_MIX && MixIsSecondSide(number))
    {
        // Rounding down to even would go wrong here: for a stereo mix on buses 5 and 6, bus 6 must
        // give 5, but rounding would leave it at 6.
        channel = UBYTE(number - 1);
    }
    // The two sides of a stereo mix share one external source pair; inputs keep their own source.
    const UWORD sourceNumber =
        UWORD(source.mSourceNumber + (type == AUDIO_CHANNEL_TYPE_MIX && stereo && secondSide ? 1 : 0));
    LinkSourcePreamp(source, sourceNumber, type, channel, secondSide, remove);
    // Set only when a link is added, and only for the selected channel itself: number is compared
    // as the caller passed it, before the move to the first side.
    if (remove == 0 && number == mSelectedNumber && type == UBYTE(mSelectedChannelType))
    {
        mPreAmpRelinkPending = true;
    }
}

// Picks the object by source kind and number. Numbers count from 0 while names count from 1, and
// digital inputs are named by pair: sources 2 and 3 both give s / 2 + 1 = 2. An unknown source
// type or an unmatched number links nothing.
void cChannelSelector::LinkSourcePreamp(const sAudioSource& source, UWORD s, UBYTE type, UBYTE channel,
                                        bool secondSide, UBYTE remove)
{
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        if (s < kNumberOfLocalAnalogueInputs)
        {
            LinkAnalogueMicPre(Format(kLocalAnalogueName, s + 1).c_str(), type, channel, secondSide, remove);
        }
        else if (s >= kLocalDigitalInputFirst && s <= kLocalDigitalInputLast)
        {
            LinkDigitalInput(kLocalDigitalName, type, channel, remove);
        }
        break;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    {
        const UBYTE slot = UBYTE(source.mSourceType - SOURCE_IO_MODULE_1_INPUT);
        // The card is read at the time of the call, so a removal only matches the earlier link
        // while the manager still reports the same card. Without a manager the ID is 0 and the
        // ordinary Port B names are used.
        const UBYTE cardID = mNeighbours.mPortBPlusManager != nullptr ? mNeighbours.mPortBPlusManager->GetCardID(slot) : 0;
        if (cardID >= 29 && cardID <= 31)
        {
            LinkIOPortDigitalInput(slot, cardID, s, type, channel, remove);
            break;
        }
        // For other cards, both the analogue and the digital name are requested, without asking
        // which of the two kinds is fitted.
        LinkAnalogueMicPre(Format(kPortBNames[slot].mAnalogue, s + 1).c_str(), type, channel, secondSide, remove);
        LinkDigitalInput(Format(kPortBNames[slot].mDigital, s / 2 + 1).c_str(), type, channel, remove);
        break;
    }
    case SOURCE_PZ_INPUT:
    {
        const cKessrinStatusManager* expanders = mNeighbours.mKessrinStatusManager;
        // An expander input is linked only when the status manager recognises its card; with no
        // manager, or with neither kind of card, nothing is queued.
        if (expanders != nullptr && expanders->IsAnalogueInputCard(source))
        {
            LinkAnalogueMicPre(Format(kPZAnalogueName, s + 1).c_str(), type, channel, secondSide, remove);
        }
        else if (expanders != nullptr && expanders->IsDigitalInputCard(source))
        {
            LinkDigitalInput(Format(kPZDigitalName, s / 2 + 1).c_str(), type, channel, remove);
        }
        break;
    }
    default:
        break;
    }
}

void cChannelSelector::LinkAnalogueMicPre(const char* preamp, UBYTE type, UBYTE channel, bool secondSide,
                                          UBYTE remove)
{
    const std::pair<UWORD, UWORD> links[] = {{kPreampGainParameter, kGainControl},
                                             {kPreampPhantomParameter, kPhantomControl},
                                             {kPreampPadParameter, kPadControl}};
    for (const auto& link : links)
    {
        // The channel is already the first side of a pair, so both preamps of the pair are tied to
        // the same selector parameter.
        const UWORD parameter = PerChannelParameter(Row(link.second), type, channel);
        if (!secondSide)
        {
            QueueLink(preamp, link.first, parameter, 0, remove);
            continue;
        }
        // The second preamp of a stereo pair follows the first side's settings.
        sParameterLinkingCommand command;
        // The direction is reversed for the second side: the selector is the source and the link
        // is one-way. A two-way link would let this preamp write its own gain, phantom or pad into
        // the settings of the first side.
        strlcpy(command.mSourcePath, GetName(), sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, (mNamePrefix + preamp).c_str(), sizeof(command.mDestinationPath));
        command.mSourceParameter = parameter;
        command.mDestinationParameter = link.first;
        command.mRemove = remove != 0;
        QueueCommand(command, false);
    }
    // Only the first side's preamp feeds the attenuator, since a stereo pair has one set of
    // attenuator links, on its first channel.
    if (!secondSide)
    {
        LinkDigitalAttenuator(remove, preamp, type, channel);
    }
}

void cChannelSelector::LinkDigitalInput(const char* input, UBYTE type, UBYTE channel, UBYTE remove)
{
    QueueLink(input, kDigitalInputSRCParameter, PerChannelParameter(Row(kSRCControl), type, channel), 0, remove);
}

void cChannelSelector::LinkIOPortDigitalInput(UBYTE slot, UBYTE cardID, UWORD s, UBYTE type, UBYTE channel,
                                              UBYTE remove)
{
    for (const sAESCard& card : kAESCards)
    {
        // Both the card and the source must fit: source 3 on card 30 gives 0x1001 + 1 = 0x1002,
        // while source 2 on card 29 is past its last and links nothing.
        if (card.mCardID == cardID && s <= card.mLastSource)
        {
            QueueLink(Format(kAESCardName, slot + 1), UWORD(kAESCardFirstSRCParameter + s / 2),
                      PerChannelParameter(Row(kSRCControl), type, channel), 0, remove);
        }
    }
}

// ---------------------------------------------------------------- attenuators

bool cChannelSelector::AttenuatorName(UBYTE type, UBYTE channel, std::string& name, const char* badTypeTrace) const
{
    if (type == AUDIO_CHANNEL_TYPE_INPUT)
    {
        name = Format("Digital Attenuator Input Channel %02d", channel + 1);
        return true;
    }
    if (type != AUDIO_CHANNEL_TYPE_MIX)
    {
        // The caller's text is used as the format, so it must contain exactly one %d.
        DEBUG_ERR_TRACE(badTypeTrace, int(type));
        return false;
    }
    const eChannelStripType strip = mMixerConfiguration.GetChannelStripTypeFromMixNumber(channel);
    switch (strip)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        break;
    // Unused buses and PAFLs have no attenuator. That is an ordinary case, so it returns without a
    // trace, unlike an unknown strip type below.
    case NO_CHANNEL:
    case MONO_PAFL_CHANNEL:
    case STEREO_PAFL_CHANNEL:
        return false;
    default:
        DEBUG_ERR_TRACE("Invalid Channel strip type: %d,  ChannelNumber: %d", int(strip), int(channel));
        return false;
    }
    // The number counts within the strip type, not over all mixes: a cached 4 becomes 05. The test
    // keeps the index inside the 56 entries.
    const int number = channel > 55 ? 1 : mMixerConfiguration.mMixNumberCache[channel] + 1;
    const char* typeName = mMixerConfiguration.GetChannelStripTypeNameFromMixNumber(channel);
    const char* side = mMixerConfiguration.GetChannelStripStereoSideNameFromMixNumber(channel);
    char text[sParameterLinkingCommand::kPathLength];
    // The space before the side name is written even when the side is empty, so such a name ends
    // in a space, which is part of the path.
    snprintf(text, sizeof(text), "Digital Attenuator, %s Channel %02d %s", typeName != nullptr ? typeName : "",
             number, side != nullptr ? side : "");
    name = text;
    return true;
}

// The preamp's gain compensation delta to the channel's attenuator; dropped, not retried, when an end
// is missing.
void cChannelSelector::LinkDigitalAttenuator(UBYTE remove, const char* preamp, UBYTE type, UBYTE channel)
{
    std::string attenuator;
    if (!AttenuatorName(type, channel, attenuator, "Invalid Channel type: %d"))
    {
        return;
    }
    // This link bypasses the selector: the preamp sends straight to the attenuator, one-way, so
    // the compensation does not depend on which channel is selected.
    sParameterLinkingCommand command;
    strlcpy(command.mSourcePath, (mNamePrefix + preamp).c_str(), sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, (mNamePrefix + attenuator).c_str(), sizeof(command.mDestinationPath));
    command.mSourceParameter = kPreampCompensationParameter;
    command.mDestinationParameter = kAttenuatorCompensationMethod;
    command.mRemove = remove != 0;
    // CallBackFunction: nothing to undo when the builder gives the link up.
    command.mFailureCallback = [](sParameterLinkingCommand*) {};
    QueueCommand(command, false);
}

void cChannelSelector::CreateStageBoxDAttenAssignments(UBYTE channel, UBYTE type, UBYTE remove)
{
    std::string attenuator;
    if (!AttenuatorName(type, channel, attenuator, "Invalid channelType: %d"))
    {
        return;
    }
    for (const sControl& control : kControls)
    {
        const UWORD parameter = PerChannelParameter(control, type, channel);
        // Only the attenuator's rows are taken, with the parameters of this channel. Unlike the
        // processing links, these can also be removed.
        if (ObjectOf(control, type) == OBJECT_ATT && parameter != kNoBase)
        {
            QueueLink(attenuator, control.mObjectParameter, parameter, control.mLinkFlags, remove);
        }
    }
}

void cChannelSelector::CreateDCALevelsAndMutesAssignments(UBYTE remove)
{
    sParameterLinkingCommand command;
    strlcpy(command.mSourcePath, GetName(), sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, (mNamePrefix + kDCAName).c_str(), sizeof(command.mDestinationPath));
    command.mSourceParameter = kPAFLClearParameter;
    // The target follows the current PAFL number: 0 gives 0x1094 and 1 gives 0x1095. To move the
    // link, remove it while mPAFLNumber still has the old value, then change the number and add it
    // again.
    command.mDestinationParameter = UWORD(kDCAPAFLClearParameter + mPAFLNumber);
    command.mRemove = remove != 0;
    QueueCommand(command, false);
}

// ---------------------------------------------------------------- configuration, patch and expander changes

void cChannelSelector::NewInputStereoConfiguration(const sInputConfigurationSettings& configuration)
{
    for (UBYTE channel = 0; channel < kChannelsOfType[AUDIO_CHANNEL_TYPE_INPUT];)
    {
        const bool stereo = InputPairIsStereo(channel);
        CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, channel, stereo, false, 255);
        CreateStageBoxDAttenAssignments(channel, AUDIO_CHANNEL_TYPE_INPUT, 255);
        if (stereo)
        {
            CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, UBYTE(channel + 1), stereo, true, 255);
        }
        channel = UBYTE(channel + (stereo ? 2 : 1));
    }
    mInputConfiguration = configuration;
    CreateInputAssignments(0);
}

void cChannelSelector::NewMixerConfigurationPart1(const sMixerConfigurationSettings& configuration)
{
    // Must come before the assignment below: the mix count, the sides and the attenuator names of
    // the old links all come from the old configuration.
    CreateExternalInAssignments(255);
    mMixerConfiguration = configuration;
}

// Runs after part 1 has stored the new configuration and builds the external input and mix links
// from it.
void cChannelSelector::NewMixerConfigurationPart2()
{
    CreateExternalInAssignments(0);
    CreateMixAssignments();
}

void cChannelSelector::LinkInputMicPre(UBYTE channel, UBYTE remove)
{
    if (channel >= kChannelsOfType[AUDIO_CHANNEL_TYPE_INPUT])
    {
        DEBUG_ERR_TRACE("%s: input channel %d is beyond the 96", GetName(), int(channel) + 1);
        return;
    }
    // Any odd channel is passed as a second side; the callee drops that for a mono pair, so
    // channel 7 then links to its own parameters.
    CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, channel, InputPairIsStereo(channel), (channel & 1) != 0,
                                    remove);
}

void cChannelSelector::LinkExternalInput(UBYTE mix, UBYTE remove)
{
    if (mix >= kChannelsOfType[AUDIO_CHANNEL_TYPE_MIX])
    {
        DEBUG_ERR_TRACE("%s: mix %d is beyond the 56", GetName(), int(mix) + 1);
        return;
    }
    CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_MIX, mix, mMixerConfiguration.IsMixChannelStereo(mix),
                                    MixIsSecondSide(mix), remove);
}

// Queues the preamp links again for just those channels whose source is at this location. Each
// side of a stereo pair is tested by its own source, so a pair fed from two places has only the
// affected side touched.
void cChannelSelector::CreateKessrinAssignments(cKessrinStatusManager::eKessrinLocation location, UBYTE remove)
{
    for (UBYTE channel = 0; channel < kChannelsOfType[AUDIO_CHANNEL_TYPE_INPUT]; ++channel)
    {
        if (cKessrinStatusManager::IsAudioSourcedFromKessrinLocation(location, SourceOf(AUDIO_CHANNEL_TYPE_INPUT, channel)))
        {
            CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_INPUT, channel, InputPairIsStereo(channel),
                                            (channel & 1) != 0, remove);
        }
    }
    // Goes over all 56 mixes, not just the configured count, and relies on the source test to pass
    // over the rest.
    for (UBYTE mix = 0; mix < kChannelsOfType[AUDIO_CHANNEL_TYPE_MIX]; ++mix)
    {
        if (cKessrinStatusManager::IsAudioSourcedFromKessrinLocation(location, SourceOf(AUDIO_CHANNEL_TYPE_MIX, mix)))
        {
            CreateStageBoxPreAmpAssignments(AUDIO_CHANNEL_TYPE_MIX, mix, mMixerConfiguration.IsMixChannelStereo(mix),
                                            MixIsSecondSide(mix), remove);
        }
    }
}

// Belongs before the change: LinkSourcePreamp asks the status manager what card is there, and the
// removal names the right object only while the old answer still holds.
void cChannelSelector::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location)
{
    CreateKessrinAssignments(location, 255);
}

// Belongs after the change, once the status manager reports the new card, so that the links are
// made to the objects that now apply.
void cChannelSelector::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location)
{
    CreateKessrinAssignments(location, 0);
}
