// The channel mapper's messages: the patch parameters, the virtual sound-check
// and talkback state it keeps, and what it answers a new subscriber. Every
// payload is checked against its layout before anything is read.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapper.h"

#include "StageBox/Core/ChannelSelectorManager.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"

#include "Common/Misc/ZerodBInput.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

using namespace nChannelMapperTables;

enum cChannelMapper::eHandler : UBYTE
{
    H_INPUT_CHANNELS,
    H_VIRTUAL_SOUND_CHECK,
    H_ROUTER_OUTPUT,
    H_INSERT_RETURN_1,
    H_INSERT_RETURN_2,
    H_IO_MODULE_1,
    H_IO_MODULE_2,
    H_PZ_OUTPUTS,
    H_ZY_OUTPUTS,
    H_MIX_EXTERNAL_INPUT,
    H_MIX_INSERT_RETURN,
    H_RACK,
    H_TALKBACK,
    H_EXTERNAL_TALK,
};

// One patch parameter: its method, the list it patches, how many entries a
// message carries, the handler and whether the FX unit flags are checked after.
struct cChannelMapper::sParameter
{
    UWORD mMethod;
    eSection mSection;
    UWORD mEntries;
    eHandler mHandler;
    bool mLongReturnCheck;
    UBYTE mPort;        // router output patches: the destination port
    UWORD mFirstElement; // and the first element there
};

namespace
{
constexpr UWORD kRangeStart = 0x1002;
constexpr UWORD kRangeEnd = 0x1003;
constexpr UWORD kRangeStartLimits = 0x1004;
constexpr UWORD kRangeEndLimits = 0x1005;
constexpr UWORD kActiveStateFirst = 0x1006;
constexpr UWORD kMode = 0x1066;
constexpr UWORD kPort = 0x1067;
constexpr UWORD kTalkbackAssignFirst = 0x107F;
constexpr UWORD kClearTalkbackAssigns = 0x10B7;
constexpr UWORD kTalkFlagA = 0x10B8;
constexpr UWORD kTalkFlagB = 0x10B9;
constexpr UWORD kTalkbackActive = 0x10BA;
constexpr UWORD kClearTalkbackAssignsInforming = 0x10BB;
constexpr UWORD kSignalGeneratorAssignFirst = 0x10BC;
constexpr UWORD kHeadphonePAFL = 0x1115;
constexpr UWORD kUSBSources = 0x1117;
constexpr UBYTE kMixes = 56;
constexpr UBYTE kNumberOfZerodBLinks = 3;
// "Zero dB Mic-Pre" parameter to preamp parameter: gain, phantom power, pad.
constexpr UWORD kZerodBLinks[kNumberOfZerodBLinks][2] = {{0x1000, 0x1001}, {0x1001, 0x1003}, {0x1002, 0x1004}};
} // namespace

const cChannelMapper::sParameter* cChannelMapper::Parameters(size_t& count)
{
    static const sParameter kPatches[] = {
        {0x1000, SEC_INPUT_CHANNELS, 96, H_INPUT_CHANNELS, true, 0, 0},
        {0x1001, SEC_VIRTUAL_INPUTS, 224, H_VIRTUAL_SOUND_CHECK, false, 0, 0},
        {0x1068, SEC_LOCAL_OUTPUTS, 16, H_ROUTER_OUTPUT, true, PORT_LOCAL_IO, 0},
        {0x1069, SEC_INSERT_RETURN_1, 96, H_INSERT_RETURN_1, true, PORT_INPUT_PROCESSOR, 512},
        {0x106A, SEC_INSERT_RETURN_2, 96, H_INSERT_RETURN_2, true, PORT_INPUT_PROCESSOR, 896},
        {0x106B, SEC_IO_MODULE_1, 128, H_IO_MODULE_1, true, 0, 0},
        {0x106C, SEC_IO_MODULE_2, 128, H_IO_MODULE_2, true, 0, 0},
        {0x106D, SEC_PZ_OUTPUTS, 128, H_PZ_OUTPUTS, true, 0, 0},
        {0x106E, SEC_ZY_OUTPUTS, 40, H_ZY_OUTPUTS, false, 0, 0},
        {0x106F, SEC_EXT_MONO_GROUP, 56, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1070, SEC_EXT_STEREO_GROUP, 28, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1071, SEC_EXT_MONO_AUX, 56, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1072, SEC_EXT_STEREO_AUX, 28, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1073, SEC_EXT_MAIN, 6, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1074, SEC_EXT_MONO_MATRIX, 56, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1075, SEC_EXT_STEREO_MATRIX, 28, H_MIX_EXTERNAL_INPUT, true, 0, 0},
        {0x1076, SEC_INS_MONO_GROUP, 56, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x1077, SEC_INS_STEREO_GROUP, 28, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x1078, SEC_INS_MONO_AUX, 56, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x1079, SEC_INS_STEREO_AUX, 28, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x107A, SEC_INS_MAIN, 6, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x107B, SEC_INS_MONO_MATRIX, 56, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x107C, SEC_INS_STEREO_MATRIX, 28, H_MIX_INSERT_RETURN, true, 0, 0},
        {0x107D, SEC_RACK, 32, H_RACK, true, 0, 0},
        {0x107E, SEC_TALKBACK, 1, H_TALKBACK, false, 0, 0},
        {0x1114, SEC_EXTERNAL_TALK, 4, H_EXTERNAL_TALK, false, 0, 0},
        {0x1116, SEC_DYNAMICS, 32, H_ROUTER_OUTPUT, false, PORT_DYNAMICS_PROCESSOR, 0},
        {kUSBSources, SEC_USB, 2, H_ROUTER_OUTPUT, false, PORT_SERIAL_IO, 2},
        {0x1118, SEC_MOD_MINI, 256, H_ROUTER_OUTPUT, false, PORT_MOD_MINI_IO_PORT, 0},
    };
    count = sizeof(kPatches) / sizeof(kPatches[0]);
    return kPatches;
}

const cChannelMapper::sParameter* cChannelMapper::FindParameter(UWORD method)
{
    size_t count = 0;
    const sParameter* parameters = Parameters(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (parameters[i].mMethod == method)
        {
            return &parameters[i];
        }
    }
    return nullptr;
}

UWORD cChannelMapper::MethodOf(const sParameter& parameter)
{
    return parameter.mMethod;
}

const cChannelMapper::sParameter* cChannelMapper::FindParameterOfSection(eSection section)
{
    size_t count = 0;
    const sParameter* parameters = Parameters(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (parameters[i].mSection == section)
        {
            return &parameters[i];
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- reading

bool cChannelMapper::HasPayload(const cJVNetMessage& message, UWORD needed) const
{
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%X carries %d bytes, %d needed, from handle %d on connection %d: ignored",
                    GetName(), int(message.mMethod), int(message.GetLength()), int(needed), int(message.mSource),
                    int(message.mConnectionId));
    return false;
}

sAudioSource cChannelMapper::ReadSource(const cJVNetMessage& message, int& position)
{
    const UBYTE type = message.GetDataBufferUBYTE(position);
    const UWORD number = UWORD(message.GetDataBufferUBYTE(position + 1) << 8 | message.GetDataBufferUBYTE(position + 2));
    position += sAudioSource::kWireLength;
    return MakeAudioSource(type, number);
}

bool cChannelMapper::CanUpdateEvenIfInsertSend(const sAudioSource& oldSource, const sAudioSource& newSource) const
{
    return !(mRecallInProgress && !mRecallOverride && mRecallFilter.mInsertPatchbay &&
             (oldSource.IsInsertSend() || newSource.IsInsertSend()));
}

bool cChannelMapper::StoreEntry(eSection section, UWORD entry, const sAudioSource& source, bool protectInsertSends)
{
    sAudioSource& held = mSections[section].mList[entry];
    if (held == source)
    {
        return false;
    }
    if (protectInsertSends && !CanUpdateEvenIfInsertSend(held, source))
    {
        return false;
    }
    // The channel selectors follow the preamp of the new source: their links go before, come after.
    TellSelectorsOfSourceChange(section, entry, 1);
    held = source;
    mSections[section].mDirty[entry] = true;
    TellSelectorsOfSourceChange(section, entry, 0);
    return true;
}

void cChannelMapper::TellSelectorsOfSourceChange(eSection section, UWORD entry, UBYTE remove)
{
    if (mChannelSelectorManager == nullptr)
    {
        return;
    }
    if (section == SEC_INPUT_CHANNELS)
    {
        mChannelSelectorManager->LinkInputMicPre(UBYTE(entry), remove);
        return;
    }
    if (section < SEC_EXT_MONO_GROUP || section > SEC_EXT_STEREO_MATRIX || entry >= MixStripCount(section))
    {
        return;
    }
    const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(MixListKind(section), UBYTE(entry));
    if (mix >= kMixes)
    {
        return;
    }
    mChannelSelectorManager->LinkExternalInput(mix, remove);
    if (IsStereoMixList(section) && mix + 1 < kMixes)
    {
        mChannelSelectorManager->LinkExternalInput(UBYTE(mix + 1), remove);
    }
}

// ---------------------------------------------------------------- dispatch

void cChannelMapper::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, true);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter.AreAllFiltersSet())
        {
            SetStatus(message, false);
        }
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        break;
    }
    const sParameter* parameter = FindParameter(message.mMethod);
    if (parameter != nullptr)
    {
        if (!HasPayload(message, UWORD(parameter->mEntries * sAudioSource::kWireLength)))
        {
            return;
        }
        int position = 0;
        HandlePatchAt(*parameter, message, position);
        if (parameter->mLongReturnCheck)
        {
            CheckForLongReturnsSendsAndInsertedFX();
        }
        InformOtherObjects(message);
        return;
    }
    HandleOtherParameter(message);
}

bool cChannelMapper::HandlePatchAt(const sParameter& parameter, cJVNetMessage& message, int& position)
{
    switch (parameter.mHandler)
    {
    case H_INPUT_CHANNELS:
        return InputChannelPatch(message, position);
    case H_VIRTUAL_SOUND_CHECK:
        return VirtualSoundCheckPatch(message, position);
    case H_ROUTER_OUTPUT:
        return RouterOutputPatch(message, position, parameter.mSection, parameter.mEntries,
                                 UWORD(GetChannelMapIndex(parameter.mPort) + parameter.mFirstElement),
                                 parameter.mSection == SEC_LOCAL_OUTPUTS ? mLocalPolarity.data() : nullptr);
    case H_INSERT_RETURN_1:
    case H_INSERT_RETURN_2:
        return InsertReturnPatch(message, position, parameter.mHandler == H_INSERT_RETURN_2);
    case H_IO_MODULE_1:
    case H_IO_MODULE_2:
        return IOPortOutputPatch(message, position, parameter.mHandler == H_IO_MODULE_1 ? 0 : 1);
    case H_PZ_OUTPUTS:
    case H_ZY_OUTPUTS:
    case H_RACK:
        if (!StoreWholeSection(message, position, parameter.mSection, true))
        {
            return false;
        }
        if (parameter.mHandler == H_RACK)
        {
            ConfigureRackInputPatchBay();
            return true;
        }
        ConfigurePZOutputPatchBay();
        if (parameter.mHandler == H_ZY_OUTPUTS)
        {
            ConfigureIOModule1OutputPatchBay();
            ConfigureIOModule2OutputPatchBay();
        }
        return true;
    case H_MIX_EXTERNAL_INPUT:
        return MixExternalInputPatch(message, position, parameter.mSection);
    case H_MIX_INSERT_RETURN:
        return MixInsertReturnPatch(message, position, parameter.mSection);
    case H_TALKBACK:
        return TalkbackPatch(message, position);
    case H_EXTERNAL_TALK:
        return ExternalTalkToPAFLPatch(message, position);
    }
    return false;
}

// ---------------------------------------------------------------- the patch handlers

bool cChannelMapper::StoreWholeSection(cJVNetMessage& message, int& position, eSection section, bool protect)
{
    bool changed = false;
    for (UWORD i = 0; i < GetSectionSize(section); ++i)
    {
        changed = StoreEntry(section, i, ReadSource(message, position), protect) || changed;
    }
    return changed;
}

bool cChannelMapper::RouterOutputPatch(cJVNetMessage& message, int& position, eSection section, UWORD count,
                                       UWORD firstMapIndex, const bool* invertFlags)
{
    bool changed = false;
    for (UWORD i = 0; i < count; ++i)
    {
        if (StoreEntry(section, i, ReadSource(message, position), true))
        {
            ConfigurePatchBay(mSections[section].mList[i], UWORD(firstMapIndex + i), 0,
                              invertFlags != nullptr && invertFlags[i]);
            changed = true;
        }
    }
    return changed;
}

bool cChannelMapper::InputChannelPatch(cJVNetMessage& message, int& position)
{
    const UWORD first = UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 128);
    bool changed = false;
    for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
    {
        const sAudioSource source = ReadSource(message, position);
        // Only channels 0..63 can be patched in this system.
        if (i >= 64 || !StoreEntry(SEC_INPUT_CHANNELS, i, source, false))
        {
            continue;
        }
        changed = true;
        if (!VirtualInputActive(i))
        {
            ConfigurePatchBay(source, UWORD(first + i), 0, false);
        }
    }
    if (changed && GetVirtualSoundCheckMode() == VSC_OUTPUTS)
    {
        // Virtual outputs carry input channel sources.
        ConfigureIOModule1OutputPatchBay();
        ConfigureIOModule2OutputPatchBay();
        ConfigurePZOutputPatchBay();
    }
    return changed;
}

bool cChannelMapper::InsertReturnPatch(cJVNetMessage& message, int& position, bool second)
{
    const eSection section = second ? SEC_INSERT_RETURN_2 : SEC_INSERT_RETURN_1;
    const UWORD first = UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + (second ? 896 : 512));
    if (!RouterOutputPatch(message, position, section, kNumberOfInputChannels, first, nullptr))
    {
        return false;
    }
    for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
    {
        const sAudioSource& source = mSections[section].mList[i];
        const bool patched = source.mSourceType != SOURCE_MUTED_CHANNEL;
        const bool fx = source.mSourceType == SOURCE_FX_RETURN || source.mSourceType == SOURCE_DYNAMICS_UNIT;
        cInputChannel* channel = mAudioCore != nullptr ? mAudioCore->GetInputChannel(i) : nullptr;
        if (channel != nullptr)
        {
            second ? channel->AssignInsert2(patched, fx) : channel->AssignInsert1(patched, fx);
        }
        if (patched)
        {
            PushZerodB(source);
        }
    }
    return true;
}

bool cChannelMapper::IOPortOutputPatch(cJVNetMessage& message, int& position, UBYTE slot)
{
    const eSection section = slot == 0 ? SEC_IO_MODULE_1 : SEC_IO_MODULE_2;
    const UWORD first = GetChannelMapIndex(slot == 0 ? PORT_IO_MODULE_1 : PORT_IO_MODULE_2);
    const bool pzPresent = IsPZPresent(PortBStatus(slot));
    const bool* polarity = mIOModulePolarity[slot].data();
    bool changed = false;
    for (UBYTE i = 0; i < 128; ++i)
    {
        if (!StoreEntry(section, i, ReadSource(message, position), true))
        {
            continue;
        }
        changed = true;
        if (GetVirtualSoundCheckPort() == slot && VirtualOutputActive(i))
        {
            ConfigurePatchBay(VirtualOutputSource(i), UWORD(first + i), 0, false);
        }
        else if (!(pzPresent && i >= 20 && i <= 59))
        {
            ConfigurePatchBay(mSections[section].mList[i], UWORD(first + i), 0, polarity[i]);
        }
    }
    return changed;
}

bool cChannelMapper::MixExternalInputPatch(cJVNetMessage& message, int& position, eSection section)
{
    const eChannelStripType kind = MixListKind(section);
    const bool stereo = IsStereoMixList(section);
    const UBYTE active = MixStripCount(section);
    const UWORD base = UWORD(GetChannelMapIndex(PORT_MIX_PROCESSOR) + 64);
    const bool talk = mTalkFlagA || mTalkFlagB;
    bool changed = false;
    for (UBYTE i = 0; i < GetSectionSize(section); ++i)
    {
        const sAudioSource source = ReadSource(message, position);
        if (!StoreEntry(section, i, source, false))
        {
            continue;
        }
        changed = true;
        const UBYTE mix = i < active ? mMixerConfiguration.GetNumberOfMixChannel(kind, i) : UBYTE(0xFF);
        if (mix >= kMixes)
        {
            continue;
        }
        // While talkback or the signal generator owns the mix's input, it keeps it.
        if ((talk && mStore.Get<kPieceTalkbackAssigns>()[mix]) || mStore.Get<kPieceSignalGeneratorAssigns>()[mix])
        {
            continue;
        }
        ConfigurePatchBay(source, UWORD(base + mix), 0, false);
        if (stereo && mix + 1 < kMixes)
        {
            const bool mono = source.mSourceType == SOURCE_MONO_GROUP || source.mSourceType == SOURCE_MONO_AUX ||
                              source.mSourceType == SOURCE_MONO_MATRIX;
            ConfigurePatchBay(source, UWORD(base + mix + 1), mono ? UBYTE(0) : UBYTE(1), false);
        }
    }
    return changed;
}

bool cChannelMapper::MixInsertReturnPatch(cJVNetMessage& message, int& position, eSection section)
{
    const eChannelStripType kind = MixListKind(section);
    const bool stereo = IsStereoMixList(section);
    const UBYTE active = MixStripCount(section);
    const UWORD base = UWORD(GetChannelMapIndex(PORT_MIX_PROCESSOR) + 192);
    bool changed = false;
    for (UBYTE i = 0; i < GetSectionSize(section); ++i)
    {
        const sAudioSource source = ReadSource(message, position);
        if (!StoreEntry(section, i, source, false))
        {
            continue;
        }
        changed = true;
        const UBYTE mix = i < active ? mMixerConfiguration.GetNumberOfMixChannel(kind, i) : UBYTE(0xFF);
        if (mix >= kMixes)
        {
            continue;
        }
        const bool patched = source.mSourceType != SOURCE_MUTED_CHANNEL;
        const bool fx = source.mSourceType == SOURCE_FX_RETURN || source.mSourceType == SOURCE_DYNAMICS_UNIT;
        for (UBYTE leg = 0; leg < (stereo ? 2 : 1) && mix + leg < kMixes; ++leg)
        {
            cMixChannel* channel = mAudioCore != nullptr ? mAudioCore->GetMixChannel(UBYTE(mix + leg)) : nullptr;
            if (channel != nullptr)
            {
                channel->AssignInsert(patched, fx);
            }
        }
        if (patched)
        {
            PushZerodB(source);
            if (stereo)
            {
                PushZerodB(MakeAudioSource(source.mSourceType, UWORD(source.mSourceNumber + 1)));
            }
        }
        ConfigurePatchBay(source, UWORD(base + mix), 0, false);
        if (stereo && mix + 1 < kMixes)
        {
            ConfigurePatchBay(source, UWORD(base + mix + 1), 1, false);
        }
    }
    return changed;
}

bool cChannelMapper::TalkbackPatch(cJVNetMessage& message, int& position)
{
    const bool changed = StoreEntry(SEC_TALKBACK, 0, ReadSource(message, position), false);
    ConfigurePatchBay(mSections[SEC_TALKBACK].mList[0], UWORD(GetChannelMapIndex(PORT_MONITOR_PROCESSOR) + 16), 0,
                      false);
    return changed;
}

bool cChannelMapper::ExternalTalkToPAFLPatch(cJVNetMessage& message, int& position)
{
    const bool changed = StoreWholeSection(message, position, SEC_EXTERNAL_TALK, false);
    ConfigureExternalTalkToPAFLPatchBay();
    return changed;
}

// ---------------------------------------------------------------- zero-dB preamp pushes

void cChannelMapper::LinkMicPreToZerodB(const sAudioSource& source, bool remove)
{
    char name[sParameterLinkingCommand::kPathLength];
    const int number = int(source.mSourceNumber) + 1;
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        if (source.mSourceNumber > 11)
        {
            return;
        }
        snprintf(name, sizeof(name), "StageBox Analogue Input, Number %02d", number);
        break;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    case SOURCE_PZ_INPUT:
        if (source.mSourceNumber > 127)
        {
            return;
        }
        snprintf(name, sizeof(name),
                 source.mSourceType == SOURCE_IO_MODULE_1_INPUT   ? "StageBox Port B Analogue Input, Slot 1, Number %02d"
                 : source.mSourceType == SOURCE_IO_MODULE_2_INPUT ? "StageBox Port B Analogue Input, Slot 2 Number %02d"
                                                                  : "StageBox PZ Analogue Input, Number %02d",
                 number);
        break;
    default:
        return;
    }
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    for (const UWORD(&link)[2] : kZerodBLinks)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = link[0];
        command.mDestinationParameter = link[1];
        strlcpy(command.mSourcePath, cZerodBInput::kEngineName, sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, name, sizeof(command.mDestinationPath));
        command.mSync = true;
        command.mRemove = remove;
        // A preamp this engine does not have is given up at once rather than sought for the
        // builder's whole retry time, holding up the links queued after it.
        command.mFailureCallback = [](sParameterLinkingCommand*) {};
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

void cChannelMapper::PushZerodB(const sAudioSource& source)
{
    LinkMicPreToZerodB(source, false);
    LinkMicPreToZerodB(source, true);
}

// ---------------------------------------------------------------- the other parameters

void cChannelMapper::InformBool(UWORD method, bool value)
{
    InformParameterUBYTE(method, UBYTE(value ? 1 : 0));
}

bool cChannelMapper::IsByteParameter(UWORD method)
{
    return (method >= kActiveStateFirst && method < kActiveStateFirst + kNumberOfInputChannels) ||
           (method >= kTalkbackAssignFirst && method < kTalkbackAssignFirst + kMixes) ||
           (method >= kSignalGeneratorAssignFirst && method < kSignalGeneratorAssignFirst + kMixes) ||
           method == kMode || method == kPort || method == kTalkFlagA || method == kTalkFlagB;
}

void cChannelMapper::HandleByteParameter(UWORD method, UBYTE value)
{
    const bool on = value != 0;
    if (method >= kActiveStateFirst && method < kActiveStateFirst + kNumberOfInputChannels)
    {
        SetVirtualInputActiveState(UBYTE(method - kActiveStateFirst), on);
    }
    else if (method >= kTalkbackAssignFirst && method < kTalkbackAssignFirst + kMixes)
    {
        SetTalkbackAssignState(UBYTE(method - kTalkbackAssignFirst), on);
    }
    else if (method >= kSignalGeneratorAssignFirst && method < kSignalGeneratorAssignFirst + kMixes)
    {
        SetSignalGeneratorAssignState(UBYTE(method - kSignalGeneratorAssignFirst), on);
    }
    else if (method == kMode)
    {
        SetVirtualSoundCheckMode(value);
    }
    else if (method == kPort)
    {
        SetVirtualSoundCheckPort(value);
    }
    else if (method == kTalkFlagA || method == kTalkFlagB)
    {
        (method == kTalkFlagA ? mTalkFlagA : mTalkFlagB) = on;
        TalkbackTalkChanged();
    }
}

void cChannelMapper::HandleOtherParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case kRangeStartLimits:
    case kRangeEndLimits:
        return;
    case kClearTalkbackAssigns:
        TalkbackAssignClear();
        return;
    case kClearTalkbackAssignsInforming:
        TalkbackReset();
        return;
    case kRangeStart:
    case kRangeEnd:
        if (HasPayload(message, sizeof(UWORD)))
        {
            SetVirtualSoundCheckRange(method, message.GetDataBufferUWORD(0));
            InformOtherObjects(message);
        }
        return;
    case kHeadphonePAFL:
        if (HasPayload(message, sizeof(UBYTE)))
        {
            mHeadphonePAFL = message.GetDataBufferUBYTE(0);
            ConfigureHeadphoneOutput(mHeadphonePAFL);
        }
        return;
    default:
        break;
    }
    if (!IsByteParameter(method))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (HasPayload(message, sizeof(UBYTE)))
    {
        HandleByteParameter(method, message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
    }
}

// ---------------------------------------------------------------- answers to new subscribers

void cChannelMapper::AppendSection(cJVNetMessage& message, eSection section, UWORD count) const
{
    for (UWORD i = 0; i < count; ++i)
    {
        const sAudioSource& source = mSections[section].mList[i];
        message.AppendDataBufferUBYTE(source.mSourceType);
        message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber >> 8));
        message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber & 0xFF));
    }
}

bool cChannelMapper::AnswerInto(cJVNetMessage& message, UWORD sourceMethod) const
{
    const sParameter* parameter = FindParameter(sourceMethod);
    if (parameter != nullptr)
    {
        if (parameter->mHandler == H_VIRTUAL_SOUND_CHECK)
        {
            AppendSection(message, SEC_VIRTUAL_INPUTS, kNumberOfInputChannels);
            AppendSection(message, SEC_VIRTUAL_OUTPUTS, kNumberOfVirtualOutputs);
        }
        else
        {
            AppendSection(message, parameter->mSection, GetSectionSize(parameter->mSection));
        }
        return true;
    }
    const UBYTE start = GetVirtualSoundCheckRangeStart();
    const UBYTE end = GetVirtualSoundCheckRangeEnd();
    const auto boolAt = [&](const bool* flags, UWORD first, UWORD count) {
        if (sourceMethod >= first && sourceMethod < first + count)
        {
            message.AppendDataBufferUBYTE(UBYTE(flags[sourceMethod - first] ? 1 : 0));
            return true;
        }
        return false;
    };
    switch (sourceMethod)
    {
    case kRangeStart:
        return message.AppendDataBufferUWORD(UWORD(start + 1));
    case kRangeEnd:
        return message.AppendDataBufferUWORD(end);
    case kRangeStartLimits:
        return message.AppendDataBufferUWORD(1) && message.AppendDataBufferUWORD(end) &&
               message.AppendDataBufferUBYTE(0);
    case kRangeEndLimits:
        return message.AppendDataBufferUWORD(UWORD(start + 1)) && message.AppendDataBufferUWORD(128) &&
               message.AppendDataBufferUBYTE(0);
    case kMode:
        return message.AppendDataBufferUBYTE(GetVirtualSoundCheckMode());
    case kPort:
        return message.AppendDataBufferUBYTE(GetVirtualSoundCheckPort());
    case kTalkFlagA:
        return message.AppendDataBufferUBYTE(mTalkFlagA ? 1 : 0);
    case kTalkFlagB:
        return message.AppendDataBufferUBYTE(mTalkFlagB ? 1 : 0);
    case kTalkbackActive:
        return message.AppendDataBufferUBYTE(GetTalkbackActive() ? 1 : 0);
    default:
        break;
    }
    return boolAt(mStore.Get<kPieceVirtualInputActive>().data(), kActiveStateFirst, kNumberOfInputChannels) ||
           boolAt(mStore.Get<kPieceTalkbackAssigns>().data(), kTalkbackAssignFirst, kMixes) ||
           boolAt(mStore.Get<kPieceSignalGeneratorAssigns>().data(), kSignalGeneratorAssignFirst, kMixes) ||
           boolAt(mLongReturn.data(), 0x10F4, kNumberOfFXUnits) || boolAt(mLongSend.data(), 0x1104, kNumberOfFXUnits);
}

void cChannelMapper::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    if (sourceMethod == kUSBSources)
    {
        // All four stored entries, though patches carry two.
        AppendSection(answer, SEC_USB, GetSectionSize(SEC_USB));
    }
    else if (!AnswerInto(answer, sourceMethod))
    {
        return;
    }
    SyscallSendMessage(answer);
}
