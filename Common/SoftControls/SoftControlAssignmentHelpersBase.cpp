/*
 * Translates a strip key, or a pair of sending and receiving keys, into the name of the net object
 * and the parameter number that control it. Names and parameters are asked for separately but rest
 * on the same validity tests, so a refused key or pair gives an empty name and parameter 0, which
 * linking code takes as no link. Single-channel parameters come from the table kSingle plus an
 * offset; sends are computed from block bases, with the sender and receiver as coordinates. The
 * answers depend on the configurations held at the time of the call, so they must be fetched again
 * after either changes.
 */
#include "Common/SoftControls/SoftControlAssignmentHelpersBase.h"

#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Refusals are answers; the trace is for the log, and some owners ask for silence.
#define HELPER_TRACE(...)                                                                                             \
    do                                                                                                                \
    {                                                                                                                 \
        if (!mQuiet)                                                                                                  \
        {                                                                                                             \
            DEBUG_ERR_TRACE(__VA_ARGS__);                                                                             \
        }                                                                                                             \
    } while (0)

namespace
{
constexpr int kNumberOfTypes = 15;
constexpr UBYTE kNumberOfInputs = 96;
// Marks types whose PAFL request is refused; GetPAFLParameter answers 0 for it instead of
// calculating with it.
constexpr UWORD kMonitorPAFL = 0xFFFF;

// The single-channel parameters of each strip type: base + o (mute, gain, pan)
// and base + 2o + PAFL number; 0 where the type has none.
struct sSingleParameters
{
    const char* object;
    UWORD mute;
    UWORD gain;
    UWORD pan;
    UWORD pafl;
};

// The strip type is the index, so the rows must keep the order of eChannelStripType. The bare
// numbers passed to IsOneOf further down follow the same order: 1 is an input, 8 a main, 11 an FX
// return.
constexpr sSingleParameters kSingle[kNumberOfTypes] = {
    {"", 0, 0, 0, 0},                                        // none
    {"Input Mixer", 0x2620, 0x2500, 0x2680, 0x28C0},         // input
    {"Mix Mixer", 0x1C78, 0x1C40, 0x1D20, 0x8070},           // mono group
    {"Mix Mixer", 0x1C78, 0x1C40, 0x1D20, 0x8070},           // stereo group
    {"Mix Mixer", 0x1C78, 0x1C40, 0, 0x8070},                // mono aux
    {"Mix Mixer", 0x1C78, 0x1C40, 0, 0x8070},                // stereo aux
    {"FX Send Mixer", 0x1010, 0x1000, 0, 0x1020},            // mono FX send
    {"FX Send Mixer", 0x1010, 0x1000, 0, 0x1020},            // stereo FX send
    {"Mix Mixer", 0x1C78, 0x1C40, 0, 0x8070},                // main
    {"Mix Mixer", 0x1C78, 0x1C40, 0, 0x8070},                // mono matrix
    {"Mix Mixer", 0x1C78, 0x1C40, 0, 0x8070},                // stereo matrix
    {"FX Return Mixer", 0x1760, 0x1700, 0x1780, 0x1840},     // FX return
    {"DCA Levels and Mutes", 0x1018, 0x1000, 0, 0x1030},     // DCA and mute group
    {"Monitor Mixer", 0x1001, 0x1000, 0, kMonitorPAFL},      // mono wedge
    {"Monitor Mixer", 0x1003, 0x1002, 0, kMonitorPAFL},      // stereo IEM
};

// Both ends are included and the test relies on the order of the enum: a range from
// MONO_GROUP_CHANNEL to STEREO_MATRIX_CHANNEL also takes in FX sends and mains.
bool IsType(sChannelStripKey key, eChannelStripType first, eChannelStripType last)
{
    return key.mChannelStripType >= first && key.mChannelStripType <= last;
}

bool IsKnownType(sChannelStripKey key)
{
    // Refuses NO_CHANNEL and values from 15 up, which a key built by casting a message byte could
    // hold.
    return key.mChannelStripType > NO_CHANNEL && key.mChannelStripType < kNumberOfTypes;
}

bool IsMatrix(sChannelStripKey key)
{
    return IsType(key, MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL);
}

bool IsGroup(sChannelStripKey key)
{
    return IsType(key, MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL);
}

bool IsFXSend(sChannelStripKey key)
{
    return IsType(key, MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL);
}

bool IsOneOf(eChannelStripType type, std::initializer_list<int> types)
{
    for (int allowed : types)
    {
        if (int(type) == allowed)
        {
            return true;
        }
    }
    return false;
}
} // namespace

cSoftControlAssignmentHelpersBase::cSoftControlAssignmentHelpersBase(const sMixerConfigurationSettings& mixer,
                                                                     const sInputConfigurationSettings& input,
                                                                     const char* ownerPrefix,
                                                                     const char* enginePrefix, bool quiet)
    : mMixerConfiguration(mixer), mInputConfiguration(input), mQuiet(quiet)
{
    // Both prefixes are copied, so the caller's strings need not outlive this call; null becomes
    // an empty prefix and a long one is cut to the buffer.
    snprintf(mOwnerPrefix, sizeof(mOwnerPrefix), "%s", ownerPrefix != nullptr ? ownerPrefix : "");
    snprintf(mEnginePrefix, sizeof(mEnginePrefix), "%s", enginePrefix != nullptr ? enginePrefix : "");
    AssignDefaultMixChannel();
}

void cSoftControlAssignmentHelpersBase::MixerConfigurationChanged(const sMixerConfigurationSettings& mixer)
{
    mMixerConfiguration = mixer;
    // The default mix follows from the main mix mode, so it must be worked out again whenever the
    // configuration is replaced.
    AssignDefaultMixChannel();
}

void cSoftControlAssignmentHelpersBase::InputConfigurationChanged(const sInputConfigurationSettings& input)
{
    mInputConfiguration = input;
}

void cSoftControlAssignmentHelpersBase::AssignDefaultMixChannel()
{
    const UBYTE mode = UBYTE(mMixerConfiguration.mMainMixMode);
    // Cleared first, so an unknown mode leaves no default rather than the one of the previous
    // configuration.
    mDefaultMixChannel = sChannelStripKey{NO_CHANNEL, 0};
    // LCR_PLUS is taken as the highest mode; a mode added above it would be refused until this
    // bound moves.
    if (mode > nMixerConfig::LCR_PLUS)
    {
        HELPER_TRACE("Unknown Main Mix Mode %d", int(mode));
        return;
    }
    if (mode != nMixerConfig::NONE)
    {
        mDefaultMixChannel = sChannelStripKey{MAIN_CHANNEL, 0};
    }
}

// ---- keys

bool cSoftControlAssignmentHelpersBase::ChannelExists(sChannelStripKey key) const
{
    const UBYTE n = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        // With pair 2 stereo, input 4 exists and stands for both, while input 5 does not exist.
        // The bound is tested first because n / 2 indexes the pair flags.
        return n < kNumberOfInputs && (n % 2 == 0 || !mInputConfiguration.mIsStereo[n / 2]);
    case MAIN_CHANNEL:
        return mMixerConfiguration.IsMainChannelStripNumberValid(n);
    case FX_RETURN_CHANNEL:
        return n < kNumberOfFXReturns;
    case DCA_CHANNEL:
        return n < 24;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return n < 2;
    default:
        // The range test keeps NO_CHANNEL and unknown types from reaching the mixer configuration;
        // they simply do not exist.
        return IsType(key, MONO_GROUP_CHANNEL, STEREO_MATRIX_CHANNEL) && mMixerConfiguration.DoesMixChannelExist(key);
    }
}

sChannelStripKey cSoftControlAssignmentHelpersBase::AdjustChannelStripKey(sChannelStripKey key) const
{
    // This adjusts without checking: a key that does not exist comes back without complaint, so
    // existence has to be asked separately.
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        key.mChannelStripTypeNumber = AdjustInputNumber(key.mChannelStripTypeNumber);
    }
    return key;
}

UBYTE cSoftControlAssignmentHelpersBase::AdjustInputNumber(UBYTE input) const
{
    const bool odd = input % 2 == 1;
    // An input beyond the last pair reads no flag and comes back unchanged. With pair 3 stereo,
    // input 7 becomes 6 and input 6 stays 6.
    const bool pairStereo = input / 2 < sIPStereoConfigurationData::kNumberOfInputPairs &&
                            mInputConfiguration.mIsStereo[input / 2];
    return odd && pairStereo ? UBYTE(input - 1) : input;
}

UBYTE cSoftControlAssignmentHelpersBase::GetFXNumber(sChannelStripKey key) const
{
    const UBYTE n = key.mChannelStripTypeNumber;
    // Mono and stereo FX sends share one numbering with the mono ones first: with 3 mono sends,
    // stereo send 0 is number 3.
    return key.mChannelStripType == STEREO_FX_SEND_CHANNEL ? UBYTE(n + mMixerConfiguration.mNumberOfMonoFXSends) : n;
}

// Gives the o of the formulas at kSingle. 0 is the refusal but also the offset of a first strip,
// so the parameter functions below ask ChannelExists before they use the result.
UWORD cSoftControlAssignmentHelpersBase::GetChannelParameterOffset(sChannelStripKey key) const
{
    const UBYTE n = key.mChannelStripTypeNumber;
    if (!IsKnownType(key))
    {
        HELPER_TRACE("Unsupported channel type");
        return 0;
    }
    if (IsType(key, MONO_GROUP_CHANNEL, STEREO_MATRIX_CHANNEL) && !ChannelExists(key))
    {
        HELPER_TRACE("Channel is not in current mixer config");
        return 0;
    }
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        return AdjustInputNumber(n);
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return GetFXNumber(key);
    case FX_RETURN_CHANNEL:
        // An FX return strip takes two places in its block: return 1 has offset 2, which makes its
        // mute parameter 0x1762.
        return UWORD(2 * n);
    case DCA_CHANNEL:
        return n;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        // The strip number plays no part for the monitor types; their mute and gain bases in
        // kSingle already tell wedge from IEM.
        return 0;
    default:
        return mMixerConfiguration.GetNumberOfMixChannel(key);
    }
}

UBYTE cSoftControlAssignmentHelpersBase::GetMixChannelNumber(sChannelStripKey key) const
{
    // Groups, auxes, FX sends and mains answer with their bus number, matrices with their mix
    // number. SendParameter makes the same distinction for a receiver when an input or FX return
    // is sending.
    if (IsType(key, MONO_GROUP_CHANNEL, MAIN_CHANNEL))
    {
        return mMixerConfiguration.GetBusNumberForMix(key);
    }
    if (IsMatrix(key))
    {
        return mMixerConfiguration.GetNumberOfMixChannel(key);
    }
    return key.mChannelStripType == FX_RETURN_CHANNEL ? UBYTE(2 * key.mChannelStripTypeNumber)
                                                      : key.mChannelStripTypeNumber;
}

bool cSoftControlAssignmentHelpersBase::IsMixChannel(sChannelStripKey key) const
{
    // Two ranges are needed because FX returns and DCAs, which are not mixes, lie between the
    // matrices and the monitor types.
    return IsType(key, MONO_GROUP_CHANNEL, STEREO_MATRIX_CHANNEL) ||
           IsType(key, MONO_WEDGE_CHANNEL, STEREO_IEM_CHANNEL);
}

bool cSoftControlAssignmentHelpersBase::MixChannelExists(sChannelStripKey key) const
{
    return IsMixChannel(key) && ChannelExists(key);
}

// ---- names

void cSoftControlAssignmentHelpersBase::WriteEngineName(char* name, const char* object) const
{
    // The limit is kNameLength whatever the caller passes, so a name buffer handed to these
    // functions must hold at least that many bytes.
    snprintf(name, kNameLength, "%s%s", mEnginePrefix, object);
}

void cSoftControlAssignmentHelpersBase::GetNetObjectName(char* name, sChannelStripKey key, bool matrixProxy) const
{
    // Emptied before the test, so a refused key leaves an empty name and not the buffer's old
    // contents.
    name[0] = '\0';
    if (!ChannelExists(key))
    {
        return;
    }
    // The proxy object applies to inputs alone; for other senders the flag changes nothing.
    const bool proxy = matrixProxy && key.mChannelStripType == INPUT_CHANNEL;
    // ChannelExists has already excluded NO_CHANNEL and unknown types, so the index stays inside
    // kSingle.
    WriteEngineName(name, proxy ? "Input to Matrix Proxy" : kSingle[key.mChannelStripType].object);
}

void cSoftControlAssignmentHelpersBase::GetSendGainNetObjectName(char* name, sChannelStripKey sending,
                                                                 sChannelStripKey receiving) const
{
    name[0] = '\0';
    if (IsSendGainConfigurationValid(sending, receiving))
    {
        GetNetObjectName(name, sending, sending.mChannelStripType == INPUT_CHANNEL && IsMatrix(receiving));
    }
}

void cSoftControlAssignmentHelpersBase::GetSendPanNetObjectName(char* name, sChannelStripKey sending,
                                                                sChannelStripKey receiving) const
{
    // Gain and pan share one object. A mono receiver therefore still gets a name here, and it is
    // GetSendPanParameter that answers 0 for it.
    GetSendGainNetObjectName(name, sending, receiving);
}

void cSoftControlAssignmentHelpersBase::GetSendOnNetObjectName(char* name, sChannelStripKey sending,
                                                               sChannelStripKey receiving) const
{
    name[0] = '\0';
    // Assigns have wider rules than gains: an input can be assigned to a group or a main, for
    // which the gain test refuses it.
    if (IsSendAssignConfigurationValid(sending, receiving))
    {
        GetNetObjectName(name, sending, sending.mChannelStripType == INPUT_CHANNEL && IsMatrix(receiving));
    }
}

void cSoftControlAssignmentHelpersBase::GetTalkbackAssignNetObjectName(char* name, sChannelStripKey key) const
{
    name[0] = '\0';
    if (IsValidTalkbackAssignChannel(key))
    {
        GetTalkbackGroupNetObjectName(name);
    }
}

void cSoftControlAssignmentHelpersBase::GetTalkbackGroupNetObjectName(char* name) const
{
    WriteEngineName(name, "Channel Mapper");
}

void cSoftControlAssignmentHelpersBase::GetFXUnitNetObjectName(char* name, UBYTE unit) const
{
    name[0] = '\0';
    if (unit >= kNumberOfFXUnits)
    {
        HELPER_TRACE("FXUnit %d is not valid", int(unit));
        return;
    }
    char object[32];
    // Units count from 0 and names from 1: unit 0 is "FX Manager 01".
    snprintf(object, sizeof(object), "FX Manager %02d", unit + 1);
    WriteEngineName(name, object);
}

void cSoftControlAssignmentHelpersBase::GetZerodBNetObjectName(char* name) const
{
    WriteEngineName(name, "Zero dB Mic-Pre");
}

// ---- single-channel parameters

UWORD cSoftControlAssignmentHelpersBase::GetMuteParameter(sChannelStripKey key) const
{
    // Without the existence test a refused key would get offset 0 and so address the first strip
    // of its block. Input 5, not part of a stereo pair, gives 0x2625.
    return ChannelExists(key) ? UWORD(kSingle[key.mChannelStripType].mute + GetChannelParameterOffset(key)) : 0;
}

UWORD cSoftControlAssignmentHelpersBase::GetGainParameter(sChannelStripKey key) const
{
    return ChannelExists(key) ? UWORD(kSingle[key.mChannelStripType].gain + GetChannelParameterOffset(key)) : 0;
}

UWORD cSoftControlAssignmentHelpersBase::GetPanParameter(sChannelStripKey key) const
{
    // A base of 0 means the type has no pan; adding an offset to it would produce a small number
    // that looks like a parameter.
    if (!ChannelExists(key) || kSingle[key.mChannelStripType].pan == 0)
    {
        return 0;
    }
    return UWORD(kSingle[key.mChannelStripType].pan + GetChannelParameterOffset(key));
}

UWORD cSoftControlAssignmentHelpersBase::GetPAFLParameter(sChannelStripKey key, UBYTE paflNumber) const
{
    if (!ChannelExists(key))
    {
        return 0;
    }
    const UWORD base = kSingle[key.mChannelStripType].pafl;
    if (base == kMonitorPAFL)
    {
        HELPER_TRACE("Cannot PAFL a monitor channel");
        return 0;
    }
    // PAFL numbers 0 and 1 alternate within the block, hence the factor 2: FX send 3 with PAFL
    // number 1 gives 0x1020 + 6 + 1 = 0x1027. A larger number would run into another strip's place
    // and is not checked here.
    return UWORD(base + 2 * GetChannelParameterOffset(key) + paflNumber);
}

bool cSoftControlAssignmentHelpersBase::IsValidTalkbackAssignChannel(sChannelStripKey key) const
{
    // Groups, auxes, mains, matrices and the monitor types qualify; inputs, FX sends, FX returns
    // and DCAs do not.
    return ChannelExists(key) && IsOneOf(key.mChannelStripType, {2, 3, 4, 5, 8, 9, 10, 13, 14});
}

UWORD cSoftControlAssignmentHelpersBase::GetTalkbackAssignParameter(sChannelStripKey key) const
{
    return IsValidTalkbackAssignChannel(key) ? UWORD(0x107F + mMixerConfiguration.GetNumberOfMixChannel(key)) : 0;
}

// ---- sends

bool cSoftControlAssignmentHelpersBase::IsSendGainConfigurationValid(sChannelStripKey sending,
                                                                     sChannelStripKey receiving) const
{
    // A missing strip is refused without a trace from here, whereas two existing strips of
    // unsuitable types are traced below.
    if (!ChannelExists(sending) || !ChannelExists(receiving))
    {
        return false;
    }
    const eChannelStripType from = sending.mChannelStripType;
    if (IsType(receiving, MONO_AUX_CHANNEL, STEREO_FX_SEND_CHANNEL))
    {
        if (IsOneOf(from, {1, 2, 3, 11}))
        {
            return true;
        }
        HELPER_TRACE("Cannot send channel type %d to Aux/FX Send channel", int(from));
        return false;
    }
    if (IsMatrix(receiving))
    {
        // A matrix accepts the senders an aux does, and auxes and mains as well.
        if (IsOneOf(from, {1, 2, 3, 4, 5, 8, 11}))
        {
            return true;
        }
        HELPER_TRACE("Cannot send channel type %d to Matrix channel", int(from));
        return false;
    }
    HELPER_TRACE("Cannot send to channel type %d", int(receiving.mChannelStripType));
    return false;
}

bool cSoftControlAssignmentHelpersBase::IsSendAssignConfigurationValid(sChannelStripKey sending,
                                                                       sChannelStripKey receiving) const
{
    if (!ChannelExists(sending) || !ChannelExists(receiving))
    {
        return false;
    }
    const eChannelStripType from = sending.mChannelStripType;
    // Stays null for an allowed pair. Otherwise it becomes the format string of the trace, so each
    // text must keep exactly one %d for the sender's type.
    const char* refusal = nullptr;
    if (IsGroup(receiving))
    {
        // Groups do not feed other groups; inputs and FX returns are the senders accepted here.
        refusal = IsOneOf(from, {1, 11}) ? nullptr : "Cannot send channel type %d to Group Send channel";
    }
    else if (IsType(receiving, MONO_AUX_CHANNEL, MAIN_CHANNEL))
    {
        refusal = IsOneOf(from, {1, 2, 3, 11}) ? nullptr : "Cannot send channel type %d to Aux/FX/Main Send channel";
    }
    else if (IsMatrix(receiving))
    {
        refusal = IsOneOf(from, {1, 2, 3, 4, 5, 8, 11}) ? nullptr : "Cannot send channel type %d to Matrix channel";
    }
    else if (IsType(receiving, DCA_CHANNEL, STEREO_IEM_CHANNEL))
    {
        // The range covers the existing sender types except DCAs and the monitor types themselves.
        refusal = IsType(sending, INPUT_CHANNEL, FX_RETURN_CHANNEL)
                      ? nullptr
                      : "Cannot send channel type %d to Wedge/IEM/DCA channel";
    }
    else
    {
        HELPER_TRACE("Cannot send to channel type %d", int(receiving.mChannelStripType));
        return false;
    }
    if (refusal != nullptr)
    {
        HELPER_TRACE(refusal, int(from));
        return false;
    }
    return true;
}

UWORD cSoftControlAssignmentHelpersBase::GetSendGainParameter(sChannelStripKey sending,
                                                              sChannelStripKey receiving) const
{
    if (!IsSendGainConfigurationValid(sending, receiving))
    {
        return 0;
    }
    // Gain and pan share the layout in SendParameter and differ in the six block bases passed to
    // it.
    return SendParameter(sending, receiving, {0x3A00, 0x6940, 0x4DC8, 0x2DC0, 0x67F0, 0x36F0});
}

UWORD cSoftControlAssignmentHelpersBase::GetSendPanParameter(sChannelStripKey sending,
                                                             sChannelStripKey receiving) const
{
    // Only stereo receiving mixes have a send pan.
    if (IsOneOf(receiving.mChannelStripType, {4, 6, 9}) || !IsSendGainConfigurationValid(sending, receiving))
    {
        return 0;
    }
    return SendParameter(sending, receiving, {0x4F00, 0x7E40, 0x54C8, 0x34C0, 0x7430, 0x4330});
}

// A block has one row per sender and one place per receiver. Rows are 56 long, so input 3 to bus
// 10 lies 56 * 3 + 10 = 178 past its base. The pair must have passed the validity test, as nothing
// is refused here.
UWORD cSoftControlAssignmentHelpersBase::SendParameter(sChannelStripKey sending, sChannelStripKey receiving,
                                                       const sSendBlocks& blocks) const
{
    const UWORD n = sending.mChannelStripTypeNumber;
    const UWORD d = mMixerConfiguration.GetNumberOfMixChannel(receiving);
    const bool toMatrix = IsMatrix(receiving);
    // A valid sending input is not the odd half of a stereo pair, because ChannelExists refuses
    // that one, so n and its adjusted number agree here.
    if (sending.mChannelStripType == INPUT_CHANNEL)
    {
        const UWORD b = mMixerConfiguration.GetBusNumberForMix(receiving);
        return toMatrix ? UWORD(blocks.mInputToMatrix + 56 * n + d)
                        : UWORD(blocks.mInputToMix + 56 * AdjustInputNumber(UBYTE(n)) + b);
    }
    if (sending.mChannelStripType == FX_RETURN_CHANNEL)
    {
        const UWORD b = mMixerConfiguration.GetBusNumberForMix(receiving);
        // An FX return takes two rows of 56: return 1 starts 112 past the base.
        return toMatrix ? UWORD(blocks.mReturnToMatrix + 112 * n + d) : UWORD(blocks.mReturnToMix + 112 * n + b);
    }
    // Groups to an aux or FX send; groups, auxes and mains to a matrix.
    const UWORD s = mMixerConfiguration.GetNumberOfMixChannel(sending);
    return toMatrix ? UWORD(blocks.mMixToMatrix + 56 * s + d) : UWORD(blocks.mMixToMix + 56 * s + d);
}

UWORD cSoftControlAssignmentHelpersBase::GetSendOnParameter(sChannelStripKey sending,
                                                            sChannelStripKey receiving) const
{
    if (!IsSendAssignConfigurationValid(sending, receiving))
    {
        return 0;
    }
    // Mains, DCAs and monitors have layouts of their own; groups, auxes, FX sends and matrices
    // share the one by mix.
    switch (receiving.mChannelStripType)
    {
    case MAIN_CHANNEL:
        return SendOnToMain(sending, receiving);
    case DCA_CHANNEL:
        return SendOnToDCA(sending, receiving);
    case MONO_WEDGE_CHANNEL:
        // The four bases belong to inputs, mixes, FX sends and FX returns, in that order. Wedge
        // and IEM differ in these alone.
        return SendOnToMonitor(sending, receiving, 0x9CA0, 0x86E2, 0x11F0, 0x3EE0);
    case STEREO_IEM_CHANNEL:
        return SendOnToMonitor(sending, receiving, 0x9D00, 0x871A, 0x1200, 0x3F00);
    default:
        return SendOnToMix(sending, receiving);
    }
}

// Groups, auxes, FX sends and matrices as receivers.
UWORD cSoftControlAssignmentHelpersBase::SendOnToMix(sChannelStripKey sending, sChannelStripKey receiving) const
{
    const UWORD n = sending.mChannelStripTypeNumber;
    const UWORD a = AdjustInputNumber(UBYTE(n));
    const UWORD b = mMixerConfiguration.GetBusNumberForMix(receiving);
    const UWORD d = mMixerConfiguration.GetNumberOfMixChannel(receiving);
    const bool fromInput = sending.mChannelStripType == INPUT_CHANNEL;
    const bool fromReturn = sending.mChannelStripType == FX_RETURN_CHANNEL;
    if (IsGroup(receiving))
    {
        // The validity test lets only inputs and FX returns through to a group, so two formulas
        // are enough. Input 2 to a group on bus 5 gives 0x2A40 + 112 + 5 = 0x2AB5.
        return fromInput ? UWORD(0x2A40 + 56 * a + b) : UWORD(0x18C0 + 112 * n + b);
    }
    if (IsMatrix(receiving))
    {
        if (fromInput)
        {
            return UWORD(0x1000 + 56 * n + d);
        }
        // A sending mix has its row by mix number: mix 2 to a matrix with mix number 30 gives
        // 0x4F70 + 112 + 30 = 0x4FFE.
        return fromReturn ? UWORD(0x3FC8 + 112 * n + d)
                          : UWORD(0x4F70 + 56 * mMixerConfiguration.GetNumberOfMixChannel(sending) + d);
    }
    // An aux or FX send.
    if (fromInput)
    {
        return UWORD(0x3F40 + 56 * a + b);
    }
    // The remaining senders are groups. Their rows are indexed by the receiver's mix number d,
    // whereas inputs and FX returns use its bus number b.
    return fromReturn ? UWORD(0x1FC0 + 112 * n + b)
                      : UWORD(0x1E70 + 56 * mMixerConfiguration.GetNumberOfMixChannel(sending) + d);
}

UWORD cSoftControlAssignmentHelpersBase::SendOnToMain(sChannelStripKey sending, sChannelStripKey receiving) const
{
    // In LRM the mono main has assigns of its own.
    const bool mono = mMixerConfiguration.mMainMixMode == nMixerConfig::LRM && receiving.mChannelStripTypeNumber == 2;
    const UWORD n = sending.mChannelStripTypeNumber;
    switch (sending.mChannelStripType)
    {
    case INPUT_CHANNEL:
        // Only the mono main in LRM changes the base; other main numbers share one assign. Input 4
        // gives 0x25C4 for the mono main and 0x2564 otherwise.
        return UWORD((mono ? 0x25C0 : 0x2560) + AdjustInputNumber(UBYTE(n)));
    case FX_RETURN_CHANNEL:
        return UWORD((mono ? 0x1740 : 0x1720) + 2 * n);
    default:
        // Groups are the only senders left here, since the validity test refuses the rest for a
        // main.
        return UWORD((mono ? 0x1CE8 : 0x1CB0) + mMixerConfiguration.GetNumberOfMixChannel(sending));
    }
}

UWORD cSoftControlAssignmentHelpersBase::SendOnToDCA(sChannelStripKey sending, sChannelStripKey receiving) const
{
    const UWORD g = receiving.mChannelStripTypeNumber;
    const UWORD n = sending.mChannelStripTypeNumber;
    if (sending.mChannelStripType == INPUT_CHANNEL)
    {
        // Inputs and FX returns have a row per sender with the DCA as the place in it: input 2 to
        // DCA 5 gives 0x9340 + 48 + 5 = 0x9375.
        return UWORD(0x9340 + 24 * AdjustInputNumber(UBYTE(n)) + g);
    }
    if (sending.mChannelStripType == FX_RETURN_CHANNEL)
    {
        return UWORD(0x3BC0 + 48 * n + g);
    }
    if (IsFXSend(sending))
    {
        // FX sends and mixes are laid out the other way round, with a row per DCA: FX send 3 to
        // DCA 5 gives 0x1060 + 80 + 3 = 0x10B3.
        return UWORD(0x1060 + 16 * g + GetFXNumber(sending));
    }
    return UWORD(0x8150 + 56 * g + mMixerConfiguration.GetNumberOfMixChannel(sending));
}

UWORD cSoftControlAssignmentHelpersBase::SendOnToMonitor(sChannelStripKey sending, sChannelStripKey receiving,
                                                         UWORD input, UWORD mix, UWORD fx, UWORD fxReturn) const
{
    const UWORD n = sending.mChannelStripTypeNumber;
    if (sending.mChannelStripType == INPUT_CHANNEL)
    {
        return UWORD(input + AdjustInputNumber(UBYTE(n)));
    }
    if (sending.mChannelStripType == FX_RETURN_CHANNEL)
    {
        // A return's places are two apart, as in its other blocks: return 1 to a wedge gives
        // 0x3EE2.
        return UWORD(fxReturn + 2 * n);
    }
    // FX sends must be caught before the last line, which would place them by mix number in the
    // block of the mixes.
    if (IsFXSend(sending))
    {
        return UWORD(fx + GetFXNumber(sending));
    }
    return UWORD(mix + mMixerConfiguration.GetNumberOfMixChannel(sending));
}
