#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"

#include "Common/Discovery.h"
#include "Common/KessrinStatusManager.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <iterator>

using namespace nCopyPasteReset;

namespace
{
// Which channels a data type's object exists for, and how its name is formed.
enum eNameForm : UBYTE
{
    INPUT_ONLY,       // inputs: the input format
    INPUT_OR_MIX,     // inputs: the input format; mixes 2 to 10: the mix form
    MIX_ONLY,         // mixes 2 to 10: the mix form
    PEQ_INTERMEDIATE, // inputs: the input format; mixes: the mix-number format
    MIX_NUMBER_ONLY,  // mixes: the mix-number format
    FX_RETURN_ONLY,   // FX returns: the input format with the return's number
    MIDI_STRIP_ONLY,  // MIDI strips: a surface strip, no prefix
    FIXED_NAME,       // any channel: the name as it stands
    PREFIXED_NAME,    // any channel: the prefix and the name
    PREAMP_NAME,      // by the channel's audio source
    INSERT_A_NAME,    // by the dynamics unit in insert A
    INSERT_B_NAME,    // and in insert B
};

constexpr UBYTE kDynamicsUnitSourceType = SOURCE_DYNAMICS_UNIT;
constexpr const char* kDynamicsUnitFormat = "%sDynamics Unit %02d";
constexpr const char* kDynamicsRefusal = "No Wistro for channel type %d, Num: %d";
constexpr UBYTE kLocalAnalogueSockets = 12;
constexpr UBYTE kHighestLocalAnalogueNumber = 11;
constexpr UBYTE kFirstInputPairStereo = 2;
} // namespace

namespace
{
using sRow = cCopyPasteResetHelpers::sNameRow;

constexpr const char* kPEQIntermediateInput = "%sParametric EQ, Input Channel %02d - Intermediate";
constexpr const char* kPEQIntermediateMix = "%sParametric EQ, Mix Channel %02d - Intermediate";
constexpr const char* kPEQIntermediateRefusal = "No PEQ Intermediate for channel type %d";
constexpr const char* kFXPEQIntermediate = "%sParametric EQ, FX Return %02d - Intermediate";
constexpr const char* kGEQIntermediate = "%sGraphic EQ, Mix Channel %02d - Intermediate";
constexpr const char* kGEQIntermediateRefusal = "No GEQ PEQ Intermediate for channel type %d";

#define CPR_GEQ_BAND(n) {UBYTE(NEQ12_BAND_1_GAIN_DATA_TYPE + (n)), MIX_NUMBER_ONLY, kGEQIntermediate, nullptr, \
                         kGEQIntermediateRefusal}

constexpr sRow kNameTable[] = {
    {PREAMP_DATA_TYPE, PREAMP_NAME, nullptr, nullptr, nullptr},
    {DIGITAL_ATTENUATOR_DATA_TYPE, INPUT_OR_MIX, "%sDigital Attenuator Input Channel %02d",
     "%sDigital Attenuator, %s Channel %02d %s", "No Digital Attenuator for channel type %d"},
    {STEREO_IMAGE_DATA_TYPE, INPUT_ONLY, "%sStereo Image Input Channel %02d", nullptr,
     "No Stereo Image for channel type %d"},
    {PREAMP_MODEL_DATA_TYPE, INPUT_ONLY, "%sPreamp Model Input Channel %02d", nullptr,
     "No Preamp Model for channel type %d"},
    {HPF_DATA_TYPE, INPUT_ONLY, "%sHighpass Filter Input Channel %02d", nullptr, "No HPF for channel type %d"},
    {LPF_DATA_TYPE, INPUT_ONLY, "%sLowpass Filter Input Channel %02d", nullptr, "No LPF for channel type %d"},
    {GATE_DATA_TYPE, INPUT_ONLY, "%sGate, Input Channel %02d", nullptr, "No Gate for channel type %d"},
    {GATE_SC_DATA_TYPE, INPUT_ONLY, "%sSCF Gate, Input Channel %02d", nullptr, "No Gate SC for channel type %d"},
    {GATE_SC_SOURCE_DATA_TYPE, INPUT_ONLY, "%sGate side chain source, Input Channel %02d", nullptr,
     "No Gate SC Source for channel type %d"},
    {CHANNEL_PEQ_DATA_TYPE, INPUT_OR_MIX, "%sParametric EQ, Input Channel %02d", "%sParametric EQ, %s Channel %02d %s",
     "No PEQ for channel type %d"},
    {CHANNEL_PEQ_LF_GAIN_DATA_TYPE, PEQ_INTERMEDIATE, kPEQIntermediateInput, kPEQIntermediateMix,
     kPEQIntermediateRefusal},
    {CHANNEL_PEQ_LM_GAIN_DATA_TYPE, PEQ_INTERMEDIATE, kPEQIntermediateInput, kPEQIntermediateMix,
     kPEQIntermediateRefusal},
    {CHANNEL_PEQ_HM_GAIN_DATA_TYPE, PEQ_INTERMEDIATE, kPEQIntermediateInput, kPEQIntermediateMix,
     kPEQIntermediateRefusal},
    {CHANNEL_PEQ_HF_GAIN_DATA_TYPE, PEQ_INTERMEDIATE, kPEQIntermediateInput, kPEQIntermediateMix,
     kPEQIntermediateRefusal},
    {GEQ_DATA_TYPE, MIX_ONLY, nullptr, "%sGraphic EQ, %s Channel %02d %s", "No GEQ for channel type %d"},
    {COMPRESSOR_DATA_TYPE, INPUT_OR_MIX, "%sCompressor, Input Channel %02d", "%sCompressor, %s Channel %02d %s",
     "No Compressor for channel type %d"},
    {COMPRESSOR_SC_SOURCE_DATA_TYPE, INPUT_OR_MIX, "%sCompressor side chain source, Input Channel %02d",
     "%sCompressor side chain source, %s Channel %02d %s", "No Compressor SC Source for channel type %d"},
    {DELAY_DATA_TYPE, INPUT_OR_MIX, "%sDelay, Input Channel %02d", "%sMix Delay, %s Channel %02d %s",
     "No Delay for channel type %d"},
    {DIRECT_OUT_DATA_TYPE, INPUT_ONLY, "%sDirect Output, Input Channel %02d", nullptr,
     "No Direct Out for channel type %d"},
    {MIX_ASSIGNMENTS_DATA_TYPE, FIXED_NAME, cCopyPasteResetHelpers::kMixAssignmentsName, nullptr, nullptr},
    {MIDI_STRIP_DATA_TYPE, MIDI_STRIP_ONLY, "Surface Strip, MIDI %02d", nullptr, "No MIDI strip for channel type %d"},
    {FX_UNIT_PEQ_DATA_TYPE, FX_RETURN_ONLY, "%sParametric EQ, FX Channel %02d", nullptr, "No PEQ for channel type %d"},
    {FX_UNIT_PEQ_LF_GAIN_DATA_TYPE, FX_RETURN_ONLY, kFXPEQIntermediate, nullptr, kPEQIntermediateRefusal},
    {FX_UNIT_PEQ_LM_GAIN_DATA_TYPE, FX_RETURN_ONLY, kFXPEQIntermediate, nullptr, kPEQIntermediateRefusal},
    {FX_UNIT_PEQ_HM_GAIN_DATA_TYPE, FX_RETURN_ONLY, kFXPEQIntermediate, nullptr, kPEQIntermediateRefusal},
    {FX_UNIT_PEQ_HF_GAIN_DATA_TYPE, FX_RETURN_ONLY, kFXPEQIntermediate, nullptr, kPEQIntermediateRefusal},
    {METERING_BALLISTICS_DATA_TYPE, PREFIXED_NAME, "%sMetering Repeater", nullptr, nullptr},
    {DYNAMICS_INSERT_A_DATA_TYPE, INSERT_A_NAME, kDynamicsUnitFormat, nullptr, kDynamicsRefusal},
    {DYNAMICS_INSERT_B_DATA_TYPE, INSERT_B_NAME, kDynamicsUnitFormat, nullptr, kDynamicsRefusal},
    {AMM_PRIORITY_DATA_TYPE, PREFIXED_NAME, "%sAutoMicMixer", nullptr, nullptr},
    CPR_GEQ_BAND(0), CPR_GEQ_BAND(1), CPR_GEQ_BAND(2), CPR_GEQ_BAND(3), CPR_GEQ_BAND(4),  CPR_GEQ_BAND(5),
    CPR_GEQ_BAND(6), CPR_GEQ_BAND(7), CPR_GEQ_BAND(8), CPR_GEQ_BAND(9), CPR_GEQ_BAND(10), CPR_GEQ_BAND(11),
};
#undef CPR_GEQ_BAND

static_assert(std::size(kNameTable) == NUMBER_OF_DATA_TYPES - 1, "one name row per data type");

constexpr bool RowsInOrder()
{
    for (size_t i = 0; i < std::size(kNameTable); ++i)
    {
        if (kNameTable[i].mDataType != i + 1)
        {
            return false;
        }
    }
    return true;
}
static_assert(RowsInOrder(), "the name table is indexed by data type");

constexpr bool IsInput(sChannelStripKey key)
{
    return key.mChannelStripType == INPUT_CHANNEL;
}

constexpr bool IsMixType(eChannelStripType type)
{
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}

constexpr bool IsStereoMixType(eChannelStripType type)
{
    return type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_FX_SEND_CHANNEL ||
           type == STEREO_MATRIX_CHANNEL;
}

void Empty(char* name)
{
    if (name != nullptr)
    {
        name[0] = '\0';
    }
}
} // namespace

std::atomic<cCopyPasteResetHelpers*> cCopyPasteResetHelpers::sInstance{nullptr};
std::mutex cCopyPasteResetHelpers::sInstanceLock;

// ---------------------------------------------------------------- the one instance

cCopyPasteResetHelpers* cCopyPasteResetHelpers::Instance()
{
    cCopyPasteResetHelpers* helpers = sInstance.load();
    if (helpers != nullptr)
    {
        return helpers;
    }
    std::lock_guard<std::mutex> lock(sInstanceLock);
    if (sInstance.load() == nullptr)
    {
        sInstance.store(new cCopyPasteResetHelpers());
    }
    return sInstance.load();
}

void cCopyPasteResetHelpers::DeleteInstance()
{
    cCopyPasteResetHelpers* helpers = nullptr;
    {
        std::lock_guard<std::mutex> lock(sInstanceLock);
        helpers = sInstance.exchange(nullptr);
    }
    delete helpers;
}

cCopyPasteResetHelpers::~cCopyPasteResetHelpers() = default;

void cCopyPasteResetHelpers::SetHelpers(const cChannelMapperBase* mapper, const cKessrinStatusManager* stageBoxExpanders,
                                        const cKessrinStatusManager* const* portB)
{
    mMapper = mapper;
    mStageBoxExpanders = stageBoxExpanders;
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        mPortBExpanders[slot] = portB != nullptr ? portB[slot] : nullptr;
    }
}

// ---------------------------------------------------------------- the engine's state

cStageBoxDiscoveryObjectBase* cCopyPasteResetHelpers::StageBox() const
{
    if (mStageBox != nullptr)
    {
        return mStageBox;
    }
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr ? dynamic_cast<cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
                                : nullptr;
}

const char* cCopyPasteResetHelpers::GetPrefix() const
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    return stageBox != nullptr ? stageBox->GetHostPrefix() : "";
}

sMixerConfigurationSettings cCopyPasteResetHelpers::GetMixerConfiguration() const
{
    if (const cStageBoxDiscoveryObjectBase* const stageBox = StageBox())
    {
        return stageBox->GetMixerConfiguration();
    }
    return mMapper != nullptr ? mMapper->GetMixerConfiguration() : sMixerConfigurationSettings();
}

sInputConfigurationSettings cCopyPasteResetHelpers::GetInputConfiguration() const
{
    if (const cStageBoxDiscoveryObjectBase* const stageBox = StageBox())
    {
        return stageBox->GetInputConfiguration();
    }
    return mMapper != nullptr ? mMapper->GetInputStereoConfiguration() : sInputConfigurationSettings();
}

UBYTE cCopyPasteResetHelpers::GetNumberOfAnalogueInputSockets() const
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    return stageBox != nullptr ? stageBox->GetNumberOfAnalogueInputSockets() : kLocalAnalogueSockets;
}

// ---------------------------------------------------------------- names

bool cCopyPasteResetHelpers::GetDataNetObjectName(UBYTE dataType, sChannelStripKey key, bool right, char* name) const
{
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("No buffer for the name of data type %d", int(dataType));
        return false;
    }
    if (dataType == NO_DATA_TYPE || dataType >= NUMBER_OF_DATA_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown target data type %d", int(dataType));
        return false;
    }
    if (!NameFromRow(kNameTable[dataType - 1], key, right, name))
    {
        Empty(name);
        return false;
    }
    return true;
}

bool cCopyPasteResetHelpers::NameFromRow(const sNameRow& row, sChannelStripKey key, bool right, char* name) const
{
    const eChannelStripType type = key.mChannelStripType;
    const int number = key.mChannelStripTypeNumber + 1;
    switch (eNameForm(row.mForm))
    {
    case PREAMP_NAME:
        return GetPreampNetObjectName(key, right, name);
    case INSERT_A_NAME:
        return DynamicsUnitName(GetChannelInsertASource(key), key, name);
    case INSERT_B_NAME:
        return DynamicsUnitName(GetChannelInsertBSource(key), key, name);
    case FIXED_NAME:
        snprintf(name, kNameLength, "%s", row.mFormat);
        return true;
    case PREFIXED_NAME:
        snprintf(name, kNameLength, row.mFormat, GetPrefix());
        return true;
    case MIDI_STRIP_ONLY:
        if (type != MIDI_CHANNEL)
        {
            break;
        }
        snprintf(name, kNameLength, row.mFormat, number);
        return true;
    case FX_RETURN_ONLY:
        if (type != FX_RETURN_CHANNEL)
        {
            break;
        }
        snprintf(name, kNameLength, row.mFormat, GetPrefix(), number);
        return true;
    case INPUT_ONLY:
    case INPUT_OR_MIX:
    case PEQ_INTERMEDIATE:
        if (IsInput(key))
        {
            // The right side of a stereo pair is its own attenuator; every other block is the pair's.
            const int side = (right && row.mDataType == DIGITAL_ATTENUATOR_DATA_TYPE) ? 1 : 0;
            snprintf(name, kNameLength, row.mFormat, GetPrefix(), number + side);
            return true;
        }
        if (row.mForm == INPUT_OR_MIX && IsMixType(type))
        {
            return MixFormName(row.mMixFormat, key, right, name);
        }
        if (row.mForm == PEQ_INTERMEDIATE && IsMixType(type))
        {
            return MixNumberName(row.mMixFormat, key, name);
        }
        break;
    case MIX_ONLY:
        if (IsMixType(type))
        {
            return MixFormName(row.mMixFormat, key, right, name);
        }
        break;
    case MIX_NUMBER_ONLY:
        if (IsMixType(type))
        {
            return MixNumberName(row.mFormat, key, name);
        }
        break;
    }
    DEBUG_ERR_TRACE(row.mRefusal, int(type));
    return false;
}

bool cCopyPasteResetHelpers::MixFormName(const char* format, sChannelStripKey key, bool right, char* name) const
{
    const eChannelStripType type = key.mChannelStripType;
    const char* side = "";
    if (IsStereoMixType(type))
    {
        side = GetLeftRightString(right);
    }
    else if (type == MAIN_CHANNEL)
    {
        const sMixerConfigurationSettings configuration = GetMixerConfiguration();
        const UBYTE mix = configuration.GetNumberOfMixChannel(key);
        if (mix != sMixerConfigurationSettings::kNoMixNumber && configuration.IsMixChannelStereo(mix))
        {
            side = GetLeftRightString(right);
        }
    }
    snprintf(name, kNameLength, format, GetPrefix(), GetMixTypeName(type), key.mChannelStripTypeNumber + 1, side);
    return true;
}

bool cCopyPasteResetHelpers::MixNumberName(const char* format, sChannelStripKey key, char* name) const
{
    const UBYTE mix = GetMixerConfiguration().GetNumberOfMixChannel(key);
    if (mix == sMixerConfigurationSettings::kNoMixNumber)
    {
        DEBUG_ERR_TRACE("Channel type %d number %d has no mix", int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return false;
    }
    snprintf(name, kNameLength, format, GetPrefix(), mix + 1);
    return true;
}

bool cCopyPasteResetHelpers::DynamicsUnitName(const sAudioSource& source, sChannelStripKey key, char* name) const
{
    if (source.mSourceType != kDynamicsUnitSourceType)
    {
        DEBUG_ERR_TRACE(kDynamicsRefusal, int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
        return false;
    }
    snprintf(name, kNameLength, kDynamicsUnitFormat, GetPrefix(), source.mSourceNumber + 1);
    return true;
}

bool cCopyPasteResetHelpers::GetPreampNetObjectName(sChannelStripKey key, bool right, char* name) const
{
    if (!ChannelCanHaveAudioSource(key))
    {
        DEBUG_ERR_TRACE("Channel type %d cannot have an audio source", int(key.mChannelStripType));
        Empty(name);
        return false;
    }
    sAudioSource source = GetChannelAudioSource(key);
    if (right)
    {
        source.mSourceNumber = UWORD(source.mSourceNumber + 1);
    }
    if (!AudioSourceHasPreamp(source))
    {
        DEBUG_ERR_TRACE("Channel type %d number %d does not have a preamp", int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        Empty(name);
        return false;
    }
    return GetPreampNetObjectNameFromAudioSource(source, name);
}

bool cCopyPasteResetHelpers::GetPreampNetObjectNameFromAudioSource(const sAudioSource& source, char* name) const
{
    if (name == nullptr)
    {
        return false;
    }
    const int number = source.mSourceNumber + 1;
    const char* format = nullptr;
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        format = source.mSourceNumber <= kHighestLocalAnalogueNumber ? "%sStageBox Analogue Input, Number %02d" : nullptr;
        break;
    case SOURCE_IO_MODULE_1_INPUT:
        format = mPortBExpanders[0] != nullptr && mPortBExpanders[0]->IsAnalogueInputCard(source)
                     ? "%sStageBox Port B Analogue Input, Slot 1, Number %02d"
                     : nullptr;
        break;
    case SOURCE_IO_MODULE_2_INPUT:
        // No comma after "Slot 2": the engine names it so.
        format = mPortBExpanders[1] != nullptr && mPortBExpanders[1]->IsAnalogueInputCard(source)
                     ? "%sStageBox Port B Analogue Input, Slot 2 Number %02d"
                     : nullptr;
        break;
    case SOURCE_PZ_INPUT:
        format = mStageBoxExpanders != nullptr && mStageBoxExpanders->IsAnalogueInputCard(source)
                     ? "%sStageBox PZ Analogue Input, Number %02d"
                     : nullptr;
        break;
    default:
        break;
    }
    if (format == nullptr)
    {
        Empty(name);
        return false;
    }
    snprintf(name, kNameLength, format, GetPrefix(), number);
    return true;
}

const char* cCopyPasteResetHelpers::GetMixTypeName(eChannelStripType type)
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL: return "Mono Group";
    case STEREO_GROUP_CHANNEL: return "Stereo Group";
    case MONO_AUX_CHANNEL: return "Mono Aux";
    case STEREO_AUX_CHANNEL: return "Stereo Aux";
    case MONO_FX_SEND_CHANNEL: return "Mono FX";
    case STEREO_FX_SEND_CHANNEL: return "Stereo FX";
    case MAIN_CHANNEL: return "Main";
    case MONO_MATRIX_CHANNEL: return "Mono Matrix";
    case STEREO_MATRIX_CHANNEL: return "Stereo Matrix";
    case MONO_WEDGE_CHANNEL: return "Mono Wedge";
    case STEREO_IEM_CHANNEL: return "Stereo IEM";
    default: break;
    }
    DEBUG_ERR_TRACE("Fool, this ain't no mix channel type %d", int(type));
    return "";
}

// ---------------------------------------------------------------- channel questions

bool cCopyPasteResetHelpers::ChannelExists(sChannelStripKey key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL: return number < kNumberOfInputs;
    case FX_RETURN_CHANNEL:
    case MIDI_CHANNEL: return number < 32;
    case DCA_CHANNEL: return number < 24;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL: return number == 0;
    default: break;
    }
    if (IsMixType(key.mChannelStripType))
    {
        return GetMixerConfiguration().DoesMixChannelExist(key);
    }
    DEBUG_ERR_TRACE("Unhandled ChannelStripType:%d", int(key.mChannelStripType));
    return false;
}

bool cCopyPasteResetHelpers::ChannelIsStereo(sChannelStripKey key) const
{
    if (IsInput(key))
    {
        const int pair = key.mChannelStripTypeNumber / kFirstInputPairStereo;
        return pair < sIPStereoConfigurationData::kNumberOfInputPairs && GetInputConfiguration().mIsStereo[pair];
    }
    if (IsMixType(key.mChannelStripType))
    {
        const sMixerConfigurationSettings configuration = GetMixerConfiguration();
        const UBYTE mix = configuration.GetNumberOfMixChannel(key);
        return mix != sMixerConfigurationSettings::kNoMixNumber && configuration.IsMixChannelStereo(mix);
    }
    return key.mChannelStripType == FX_RETURN_CHANNEL;
}

bool cCopyPasteResetHelpers::IsMixChannel(sChannelStripKey key)
{
    return IsMixType(key.mChannelStripType);
}

bool cCopyPasteResetHelpers::ChannelCanHaveAudioSource(sChannelStripKey key)
{
    const eChannelStripType type = key.mChannelStripType;
    return (type >= INPUT_CHANNEL && type <= STEREO_AUX_CHANNEL) || (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL);
}

bool cCopyPasteResetHelpers::ChannelHasPreamp(sChannelStripKey key) const
{
    return ChannelCanHaveAudioSource(key) && AudioSourceHasPreamp(GetChannelAudioSource(key));
}

sAudioSource cCopyPasteResetHelpers::GetChannelAudioSource(sChannelStripKey key) const
{
    sAudioSource none;
    none.mSourceType = SOURCE_MUTED_CHANNEL;
    if (!ChannelCanHaveAudioSource(key))
    {
        DEBUG_ERR_TRACE("Channel type %d cannot have an audio source", int(key.mChannelStripType));
        return none;
    }
    if (mMapper == nullptr)
    {
        DEBUG_ERR_TRACE("No channel mapper for the source of channel type %d", int(key.mChannelStripType));
        return none;
    }
    if (IsInput(key))
    {
        return key.mChannelStripTypeNumber < kNumberOfInputs ? mMapper->GetInputChannelSource(key.mChannelStripTypeNumber)
                                                             : none;
    }
    const UBYTE mix = GetMixerConfiguration().GetNumberOfMixChannel(key);
    return mix != sMixerConfigurationSettings::kNoMixNumber ? mMapper->GetExternalAudioSourceFromMixNumber(mix) : none;
}

bool cCopyPasteResetHelpers::AudioSourceHasPreamp(const sAudioSource& source) const
{
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT: return source.mSourceNumber < GetNumberOfAnalogueInputSockets();
    case SOURCE_IO_MODULE_1_INPUT: return mPortBExpanders[0] != nullptr && mPortBExpanders[0]->IsAnalogueInputCard(source);
    case SOURCE_IO_MODULE_2_INPUT: return mPortBExpanders[1] != nullptr && mPortBExpanders[1]->IsAnalogueInputCard(source);
    case SOURCE_PZ_INPUT: return mStageBoxExpanders != nullptr && mStageBoxExpanders->IsAnalogueInputCard(source);
    default: return false;
    }
}

sAudioSource cCopyPasteResetHelpers::GetChannelInsertASource(sChannelStripKey key) const
{
    return mMapper != nullptr ? mMapper->GetChannelInsertASource(key) : sAudioSource();
}

sAudioSource cCopyPasteResetHelpers::GetChannelInsertBSource(sChannelStripKey key) const
{
    return mMapper != nullptr ? mMapper->GetChannelInsertBSource(key) : sAudioSource();
}

bool cCopyPasteResetHelpers::ChannelHasDynamicsInsertATarget(sChannelStripKey key) const
{
    return GetChannelInsertASource(key).mSourceType == kDynamicsUnitSourceType;
}

bool cCopyPasteResetHelpers::ChannelHasDynamicsInsertBTarget(sChannelStripKey key) const
{
    return GetChannelInsertBSource(key).mSourceType == kDynamicsUnitSourceType;
}
