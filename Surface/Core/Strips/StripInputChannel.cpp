/*
 * Mirrors one input channel between the engine's objects and the surface's rotaries and faders.
 * The constructor queues the links for sends, processing and meters, and the preamp or trim links
 * are made separately because they depend on the channel's patching. Engine messages enter at
 * EntrypointMessage, which keeps the input's own values here and hands the others to the base
 * class; surface turns enter at SurfaceRotaryValue and reach the engine through the setters. Links
 * are taken away by running the same code with remove set, so the state that chose them must still
 * be unchanged at that moment.
 */
#include "Surface/Core/Strips/StripInputChannel.h"

#include "Common/KessrinStatusManager.h"
#include "Common/PortBSocketType.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
constexpr const char* kInputMixer = "Input Mixer";
constexpr const char* kMatrixProxy = "Input to Matrix Proxy";
constexpr const char* kSceneSafeManager = "Scene safe manager";
constexpr const char* kMeteringRepeater = "Metering Repeater";
// A stereo strip also drives the next socket's preamp up to these sockets.
constexpr UWORD kLastLocalPartnerSocket = 10;
// Sockets count from 0, so a left input on the last socket has no neighbour: card socket 126 pairs
// with 127, and 127 pairs with nothing.
constexpr UWORD kLastCardPartnerSocket = 126;
constexpr UWORD kLastLocalPreAmpSocket = 11;
constexpr UWORD kCardSockets = 128;
constexpr UBYTE kFirstMeterType = 2;
constexpr UBYTE kLastMeterType = 5;
// Compressor models that have no threshold control.
constexpr UBYTE kCompressorAmplifier76 = 6;
constexpr UBYTE kCompressorDynaComp = 7;

// The input mixer's per-channel parameters, first of 96, and the strip's own.
constexpr sChannelLink kInputMixerLinks[] = {
    {0x2500, cChannelStripControl::MAIN_GAIN, true},
    {0x2560, cChannelStripControl::MAIN_ASSIGN, true},
    {0x25C0, cChannelStripControl::MAIN_MONO_ASSIGN, true},
    {0x2620, cChannelStripControl::MAIN_MUTE, true},
    {0x9C40, cChannelStripControl::MUTED_BY_DCA, false},
    {0x2680, cChannelStripControl::IMAGE_CONTROL_1, true},
    {0x26E0, cChannelStripControl::IMAGE_CONTROL_2, true},
    {0x2740, cChannelStripControl::MAIN_LCR_MODE, true},
    {0x27A0, cChannelStripControl::MAIN_DIVERGENCE, true},
    {0x2800, cChannelStripControl::MAIN_LFE_SEND, true},
    {0x2860, cChannelStripControl::MAIN_NON_LFE_LEVEL, true},
};

// The engine's first method of each send block to mixes (per channel 56 apart), by mix kind.
constexpr UWORD kGroupAssign = 0x2A40;
// The four aux blocks and the group block each span 96 channels x 56 mixes = 0x1500 ids. Channel
// 2, mix 5 has its aux level at 0x6940 + 2 * 56 + 5 = 0x69B5.
constexpr UWORD kAuxLevel = 0x6940;
constexpr UWORD kAuxOn = 0x3F40;
constexpr UWORD kAuxPre = 0x5440;
constexpr UWORD kAuxPan = 0x7E40;
constexpr UWORD kMatrixLevel = 0x3A00;
constexpr UWORD kMatrixOn = 0x1000;
constexpr UWORD kMatrixPre = 0x2500;
constexpr UWORD kMatrixPan = 0x4F00;

// Tells the sources that are valid but have only the digital trim from those that are an error.
// The two range tests rely on the order of the source enum, so a value inserted inside a range
// becomes trim-only as well.
bool IsTrimOnlySource(UBYTE type)
{
    return (type >= SOURCE_MONO_GROUP && type <= SOURCE_PAFL) || type == SOURCE_FX_RETURN ||
           (type >= SOURCE_SERIAL_IO && type <= SOURCE_TALKBACK) || type == SOURCE_PAFL_BUS;
}
} // namespace

cStripInputChannel::cStripInputChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                       const sStripEngine& engine, const cChannelMapperBase* mapper,
                                       const cKessrinStatusManager* expanders,
                                       cPortBSocketType* const* portBSocketTypes)
    : cChannelSendStrip(name, kNumberOfParameters, key, manager, engine, kSendMethods), mChannelMapper(mapper),
      mPortBSocketTypes(portBSocketTypes), mExpanders(expanders), mChannel(mKey.mChannelStripTypeNumber)
{
    // Stereo is stored per pair, so channels 6 and 7 both read entry 3. It has to be known before
    // CreateAssignments, which adds the right channel's links for a stereo strip.
    mStereo = mChannel / 2 < sInputConfigurationSettings::kNumberOfInputPairs && mEngine.mInput.mIsStereo[mChannel / 2];
    mMixNumber = mSecondMixNumber = mChannel;
    mVirtualInput = mChannelMapper != nullptr && mChannelMapper->VirtualInputActive(mChannel);
    CreateAssignments(0);
}

cStripInputChannel::~cStripInputChannel()
{
    Unregister();
}

// The format must hold exactly one int conversion. With %02d, number 3 becomes "03"; a result
// longer than 127 characters is cut instead of overrunning the buffer.
std::string cStripInputChannel::Numbered(const char* format, int number) const
{
    char text[128];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

// ---- links ----

void cStripInputChannel::CreateAssignments(UBYTE remove)
{
    // One body both makes and removes the links, so the two can't drift apart. The stereo flag and
    // the mix layout must be the same in both runs, or some links are left behind. The preamp
    // links are not part of this set.
    const bool r = remove != 0;
    const UWORD c = mChannel;
    LinkFromEngine("Global Metering Sources", 0x1000, METER_TYPE, false, true, r);
    LinkChannelParameters(kInputMixer, kInputMixerLinks, c, r);
    CreateSendAssignments(remove);
    for (UWORD d = 0; d < kNumberOfDCAs; ++d)
    {
        // Each channel owns 24 consecutive ids, one per DCA: channel 2, DCA 5 is 0x9340 + 48 + 5 =
        // 0x9375. More than 24 DCAs would run into the next channel's ids.
        LinkFromEngine(kInputMixer, UWORD(0x9340 + 24 * c + d), UWORD(FIRST_DCA_ASSIGN + d), true, true, r);
    }
    LinkFromEngine(kInputMixer, UWORD(0x9CA0 + c), WEDGE_ASSIGN, true, true, r);
    LinkFromEngine(kInputMixer, UWORD(0x9D00 + c), IEM_ASSIGN, true, true, r);
    LinkFromEngine(kSceneSafeManager, UWORD(0x1008 + c), MAIN_SCENE_SAFE, true, true, r);
    LinkFromEngine("Input Channel Name Colour Manager", UWORD(0x1060 + c), COLOUR, false, true, r);
    CreateProcessingAssignments(remove);
    CreateChannelMeterAssignments(remove);
    LinkFromEngine("PreAmp Option Manager", UWORD(0x1000 + c), TRIM_ON_SURFACE, false, true, r);
    const sMixWalk walk = WalkMixes();
    const UWORD base = UWORD(56 * c);
    for (const std::vector<UBYTE>* run : {&walk.mMonoMatrices, &walk.mStereoMatrices})
    {
        for (UBYTE m : *run)
        {
            LinkFromEngine(kMatrixProxy, UWORD(kMatrixLevel + base + m), SendMethod(MATRIX_LEVEL, m), true, true, r);
            LinkFromEngine(kMatrixProxy, UWORD(kMatrixOn + base + m), SendMethod(MATRIX_ON, m), true, true, r);
            LinkFromEngine(kMatrixProxy, UWORD(kMatrixPre + base + m), SendMethod(MATRIX_PRE, m), true, true, r);
            // The list's address tells mono from stereo here; only stereo matrices get a pan link.
            if (run == &walk.mStereoMatrices)
            {
                LinkFromEngine(kMatrixProxy, UWORD(kMatrixPan + base + m), SendMethod(MATRIX_PAN, m), true, true, r);
            }
        }
    }
}

void cStripInputChannel::CreateSendAssignments(UBYTE remove)
{
    const bool r = remove != 0;
    const sMixWalk walk = WalkMixes();
    const UWORD base = UWORD(56 * mChannel);
    // Groups have only an assign switch, with no level, pre or pan to link.
    for (UBYTE m : walk.mGroups)
    {
        LinkFromEngine(kInputMixer, UWORD(kGroupAssign + base + m), SendMethod(GROUP_ASSIGN, m), true, true, r);
    }
    for (const std::vector<UBYTE>* run : {&walk.mMonoAuxes, &walk.mStereoAuxes})
    {
        for (UBYTE m : *run)
        {
            LinkFromEngine(kInputMixer, UWORD(kAuxLevel + base + m), SendMethod(AUX_LEVEL, m), true, true, r);
            LinkFromEngine(kInputMixer, UWORD(kAuxOn + base + m), SendMethod(AUX_ON, m), true, true, r);
            LinkFromEngine(kInputMixer, UWORD(kAuxPre + base + m), SendMethod(AUX_PRE, m), true, true, r);
            if (run == &walk.mStereoAuxes)
            {
                LinkFromEngine(kInputMixer, UWORD(kAuxPan + base + m), SendMethod(AUX_PAN, m), true, true, r);
            }
        }
    }
}

void cStripInputChannel::CreateProcessingAssignments(UBYTE remove)
{
    const bool r = remove != 0;
    // Object names count channels from 1 while ids are offset from 0: channel 4 uses "Input
    // Channel 05" but AutoMicMixer id 0x1066 + 4.
    const int printed = mChannel + 1;
    const std::string compressor = Numbered("Compressor, Input Channel %02d - Intermediate", printed);
    LinkFromEngine(compressor, 0x1000, COMPRESSOR_THRESHOLD, true, true, r);
    LinkFromEngine(compressor, 0x1010, COMPRESSOR_TYPE, false, true, r);
    LinkFromEngine(Numbered("Highpass Filter Input Channel %02d - Intermediate", printed), 0x1001, HPF_FREQUENCY,
                   true, true, r);
    LinkFromEngine("AutoMicMixer", UWORD(0x1066 + mChannel), AMM_PRIORITY, true, true, r);
    // The mode is one value shared by all channels, so no channel offset is added; it sits right
    // behind the 96 priorities, 0x1066 + 96 = 0x10C6.
    LinkFromEngine("AutoMicMixer", 0x10C6, AMM_MODE, false, true, r);
    LinkFromEngine("AutoMicMixer", UWORD(0x1001 + mChannel), AMM_INPUT_ACTIVE, false, true, r);
    LinkFromEngine(Numbered("Direct Output, Input Channel %02d", printed), 0x1001, DIRECT_OUT_LEVEL, true, true, r);
    if (IsStereo())
    {
        // The right channel's direct output follows the left's level.
        LinkToEngine(DIRECT_OUT_LEVEL, Numbered("Direct Output, Input Channel %02d", printed + 1), 0x1001, false,
                     false, r);
    }
}

// A stereo strip takes its right peak from the next channel's meter: channel 6 links 0x190A on the
// left and 0x190B on the right. NewMeterType also runs this on its own to renew the links.
void cStripInputChannel::CreateChannelMeterAssignments(UBYTE remove)
{
    LinkFromEngine(kMeteringRepeater, UWORD(0x1904 + mChannel), PEAK_LEFT, false, true, remove != 0);
    if (IsStereo())
    {
        LinkFromEngine(kMeteringRepeater, UWORD(0x1905 + mChannel), PEAK_RIGHT, false, true, remove != 0);
    }
}

void cStripInputChannel::CreatePAFLAssignments(UBYTE remove, UBYTE pafl)
{
    // Two ids per channel, so pafl must be 0 or 1: channel 3 with pafl 1 is 0x28C0 + 6 + 1 =
    // 0x28C7, and a pafl of 2 would be channel 4's first id.
    LinkFromEngine(kInputMixer, UWORD(0x28C0 + 2 * mChannel + pafl), PAFL, true, true, remove != 0);
}

// ---- the preamp or trim ----

cStripInputChannel::sPreAmpChoice cStripInputChannel::ChoosePreAmp() const
{
    // Only decides and changes no link or member. There are three outcomes: a preamp name means an
    // analogue preamp, an empty name means the digital trim, and mNoLink means the gain control is
    // tied to nothing.
    sPreAmpChoice choice;
    const sAudioSource source =
        mChannelMapper != nullptr ? mChannelMapper->GetInputChannelSource(mChannel) : sAudioSource{};
    const UWORD n = source.mSourceNumber;
    // Trim on surface or an active virtual input rules out the analogue preamp, even when the
    // channel is patched to a socket that has one.
    const bool preAmpAllowed = !mTrimOnSurface && !mVirtualInput;
    choice.mSocket = UBYTE(n);
    auto preAmp = [&](const char* format, UWORD lastPartner, UWORD sceneSafeBase) {
        choice.mPreAmp = Numbered(format, n + 1);
        // Names count from 1, so the left preamp is n + 1 and its partner n + 2. A stereo strip on
        // local socket 10 gets numbers 11 and 12; on socket 11 the partner stays empty and only
        // the left preamp is linked.
        if (IsStereo() && n <= lastPartner)
        {
            choice.mPartner = Numbered(format, n + 2);
        }
        choice.mSceneSafeBase = sceneSafeBase;
        choice.mSocketFlag = true;
    };
    // Leaves the preamp name empty, so the gain goes to the digital trim while the socket still
    // gets its scene-safe link.
    auto digitalSocket = [&](UWORD sceneSafeBase) {
        choice.mSceneSafeBase = sceneSafeBase;
        choice.mSocketFlag = true;
    };
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        if (n <= kLastLocalPreAmpSocket && preAmpAllowed)
        {
            // The scene-safe bases are laid end to end: 12 local sockets from 4328, 128 PZ sockets
            // from 4340, then 128 for each card slot from 4468 and 4596.
            preAmp("StageBox Analogue Input, Number %02d", kLastLocalPartnerSocket, 4328);
        }
        break;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    {
        const bool slot1 = source.mSourceType == SOURCE_IO_MODULE_1_INPUT;
        const cPortBSocketType* types = mPortBSocketTypes != nullptr ? mPortBSocketTypes[slot1 ? 0 : 1] : nullptr;
        // A missing type table or a socket number of 128 and above counts as having no remote
        // preamp, which leads to the digital trim.
        const eInputSocketType type =
            types != nullptr && n < kCardSockets ? types->GetInputSocketType(UBYTE(n)) : INPUT_SOCKET_NO_REMOTE_PREAMP;
        if (type == INPUT_SOCKET_REMOTE_PREAMP || type == INPUT_SOCKET_DELUXE_MIC_PREAMP)
        {
            if (preAmpAllowed)
            {
                preAmp(slot1 ? "StageBox Port B Analogue Input, Slot 1, Number %02d"
                             : "StageBox Port B Analogue Input, Slot 2 Number %02d",
                       kLastCardPartnerSocket, slot1 ? 4468 : 4596);
            }
        }
        else if (type == INPUT_SOCKET_DIGITAL_INPUT)
        {
            digitalSocket(slot1 ? 4468 : 4596);
        }
        break;
    }
    case SOURCE_PZ_INPUT:
        if (preAmpAllowed && mExpanders != nullptr && mExpanders->IsAnalogueInputCard(source))
        {
            preAmp("StageBox PZ Analogue Input, Number %02d", kLastCardPartnerSocket, 4340);
        }
        else if (preAmpAllowed && mExpanders != nullptr && mExpanders->IsDigitalInputCard(source))
        {
            digitalSocket(4340);
        }
        break;
    case SOURCE_MUTED_CHANNEL:
        choice.mNoLink = true;
        break;
    default:
        // Trim-only sources leave the choice at its defaults, which select the digital trim. An
        // unknown type is traced and then treated like a muted channel.
        if (!IsTrimOnlySource(source.mSourceType))
        {
            DEBUG_ERR_TRACE("Invalid source type AudioSource.mSourceType = %d", source.mSourceType);
            choice.mNoLink = true;
        }
        break;
    }
    return choice;
}

void cStripInputChannel::CreatePreAmpAssignments(UBYTE remove)
{
    const bool r = remove != 0;
    // The choice is worked out afresh on each call, also when removing. A remove call must
    // therefore come before the source or a flag changes; afterwards it would name the new objects
    // and leave the old links in place.
    const sPreAmpChoice choice = ChoosePreAmp();
    // These flags outlive the call: GainTrimState uses them to pick between gain, trim and
    // nothing.
    mAnaloguePreAmp = !choice.mPreAmp.empty();
    mSocketSceneSafe = choice.mSocketFlag;
    mNoPreAmpSource = choice.mNoLink;
    if (choice.mSocketFlag)
    {
        LinkIOCardSceneSafe(mEngine.mPrefix.c_str(), kSceneSafeManager, choice.mSceneSafeBase, choice.mSocket, remove);
    }
    if (mNoPreAmpSource)
    {
        // The rotaries are refreshed before leaving too, so that a gain or trim still on show
        // gives way to an empty rotary.
        RefreshRotaries(nRotaryMode::GAIN_TRIM);
        return;
    }
    if (mAnaloguePreAmp)
    {
        LinkFromEngine(choice.mPreAmp, 0x1001, PREAMP_GAIN, true, true, r);
        LinkFromEngine(choice.mPreAmp, 0x1004, PREAMP_PAD, false, true, r);
        if (IsStereo() && !choice.mPartner.empty())
        {
            // The right preamp is driven from the strip's one gain value and sends nothing back,
            // so both sides of the pair get the same gain.
            LinkToEngine(PREAMP_GAIN, choice.mPartner, 0x1001, true, false, r);
        }
    }
    else
    {
        // The trim belongs to the channel and not to the socket, so its name uses the channel
        // number and patching doesn't alter it.
        LinkFromEngine(Numbered("Digital Attenuator Input Channel %02d", mChannel + 1), 0x1000, PREAMP_GAIN, true,
                       true, r);
    }
    RefreshRotaries(nRotaryMode::GAIN_TRIM);
}

// The constructor makes no preamp links; they are made through this call, or when a change of the
// trim or virtual input flag links them afresh.
void cStripInputChannel::LinkInputPreAmp(UBYTE remove)
{
    CreatePreAmpAssignments(remove);
    RefreshRotaries(nRotaryMode::GAIN_TRIM);
}

void cStripInputChannel::VirtualSoundCheckActiveChanged()
{
    const bool active = mChannelMapper != nullptr && mChannelMapper->VirtualInputActive(mChannel);
    if (active != mVirtualInput)
    {
        // The old links must go while mVirtualInput still has its old value, because ChoosePreAmp
        // reads it to find out which objects they belong to.
        CreatePreAmpAssignments(1);
        mVirtualInput = active;
        CreatePreAmpAssignments(0);
    }
}

// ---- engine messages ----

void cStripInputChannel::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The range covers the seven ids from 0x1141 to 0x1147. The send blocks lie on both sides of
    // it, ending at 0x1140 and starting again at 0x1148, and they go to the base class, as does
    // the compressor type.
    const bool own = method == PREAMP_GAIN || method == PREAMP_PAD || method == COMPRESSOR_THRESHOLD ||
                     (method >= DIRECT_OUT_LEVEL && method <= AMM_INPUT_ACTIVE);
    if (own)
    {
        ReceiveOwn(message);
        return;
    }
    cChannelSendStrip::EntrypointMessage(message);
}

void cStripInputChannel::ReceiveOwn(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Gains, levels, the threshold and the frequency are two bytes; flags and the meter type are
    // one. A new two-byte value must be added to this list or only its first byte is read.
    const bool word = method == PREAMP_GAIN || method == COMPRESSOR_THRESHOLD || method == DIRECT_OUT_LEVEL ||
                      method == HPF_FREQUENCY || method == AMM_PRIORITY;
    // A message of the wrong length is dropped before its buffer is read, and the old value stays.
    if (!HasLength(message, word ? 2 : 1))
    {
        return;
    }
    const UWORD value = word ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    switch (method)
    {
    case PREAMP_GAIN:
        NewPreAmpValue(value);
        break;
    case PREAMP_PAD:
        mPreAmpPad = value != 0;
        break;
    case COMPRESSOR_THRESHOLD:
        NewCompressorThreshold(value);
        break;
    case DIRECT_OUT_LEVEL:
        mDirectOutLevel = value;
        MoveRotaries(nRotaryMode::DIRECT_OUT, value);
        break;
    case TRIM_ON_SURFACE:
        NewTrimOnSurface(value != 0);
        break;
    case HPF_FREQUENCY:
        StageBoxNewHPFFrequency(message);
        break;
    case METER_TYPE:
        NewMeterType(UBYTE(value));
        break;
    case AMM_PRIORITY:
        mAMMPriority = value;
        MoveRotaries(nRotaryMode::AMM_PRIORITY, value);
        break;
    case AMM_MODE:
        mAMMMode = value != 0;
        // The mode decides whether the priority rotary shows anything at all, so the whole state
        // is asked for again; moving the value would not be enough.
        RequeryRotaries();
        break;
    // Only AMM_INPUT_ACTIVE is left at this point. An id added to the strip's own range without a
    // case would be taken for it.
    default:
        mAMMInputActive = value != 0;
        RequeryRotaries();
        UpdateAMMInputActive(mAMMInputActive);
        break;
    }
}

void cStripInputChannel::NewPreAmpValue(UWORD value)
{
    mPreAmp = value;
    // A preamp's gain is shown only to a user who may change it.
    if (!mAnaloguePreAmp || HasPermission(nPermissions::INPUT_PREAMP))
    {
        MoveRotaries(nRotaryMode::GAIN_TRIM, value);
    }
}

void cStripInputChannel::NewCompressorThreshold(UWORD threshold)
{
    // The value is kept even when the model has no threshold, so the right one is shown once
    // another model is chosen.
    mCompressorThreshold = threshold;
    if (!IsCompressorWithoutThreshold())
    {
        MoveRotaries(nRotaryMode::COMPRESSOR_THRESHOLD, threshold);
    }
}

void cStripInputChannel::NewTrimOnSurface(bool on)
{
    // Same order as for the virtual input. For a mono strip on local socket 3, switching to trim
    // first removes the links to "StageBox Analogue Input, Number 04" and then links the channel's
    // digital attenuator.
    CreatePreAmpAssignments(1);
    mTrimOnSurface = on;
    CreatePreAmpAssignments(0);
}

void cStripInputChannel::NewMeterType(UBYTE type)
{
    // Types 2 to 5 are accepted; anything else is traced and the current type stays.
    if (type < kFirstMeterType || type > kLastMeterType)
    {
        DEBUG_ERR_TRACE("Invalid meter type %d", type);
        return;
    }
    // The type starts at 5, so a first message with 5 changes nothing and the links stay as they
    // are.
    if (type == mMeterType)
    {
        return;
    }
    // Linking afresh sends the peak indications again.
    CreateChannelMeterAssignments(1);
    mMeterType = type;
    CreateChannelMeterAssignments(0);
}

void cStripInputChannel::RequeryRotaries()
{
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        NewRotaryMode(row);
    }
}

// ---- setters ----

void cStripInputChannel::SetDirectOut(UWORD level)
{
    // The setters store the value and pass it on but don't move the rotaries; SurfaceOwnRotary
    // does that after the call. On a stereo strip the right channel's direct output is linked to
    // this same parameter.
    mDirectOutLevel = level;
    InformWord(DIRECT_OUT_LEVEL, level);
}

void cStripInputChannel::SetCompressorThreshold(UWORD threshold)
{
    mCompressorThreshold = threshold;
    InformWord(COMPRESSOR_THRESHOLD, threshold);
}

void cStripInputChannel::SetHPFFrequency(UWORD frequency)
{
    mHPFFrequency = frequency;
    InformWord(HPF_FREQUENCY, frequency);
}

void cStripInputChannel::SetAMMPriorityGain(UWORD level)
{
    mAMMPriority = level;
    InformWord(AMM_PRIORITY, level);
}

// ---- what the controls show ----

bool cStripInputChannel::IsCompressorWithoutThreshold() const
{
    // Three places depend on this answer and must agree: incoming thresholds don't move the
    // rotary, the rotary shows nothing, and turns are ignored.
    return mCompressorType == kCompressorAmplifier76 || mCompressorType == kCompressorDynaComp;
}

tRotaryState cStripInputChannel::GainTrimState() const
{
    // The analogue preamp and the digital trim share mPreAmp but have different ranges and
    // colours, so this flag has to match the object that is linked.
    if (mAnaloguePreAmp)
    {
        return sRotaryState{0x8500, 0xBC00, mPreAmp, false, false, RGB_LED_RED, nChannelLCD::ROTARY_TYPE_GAIN};
    }
    if (mNoPreAmpSource)
    {
        return std::nullopt;
    }
    return sRotaryState{0x6800, 0x9800, mPreAmp, false, false, RGB_LED_YELLOW, nChannelLCD::ROTARY_TYPE_TRIM};
}

// Covers the modes that only an input has. An empty result means that the rotary has nothing to
// show.
tRotaryState cStripInputChannel::OwnRotaryState(nRotaryMode::eRotaryMode mode) const
{
    switch (mode)
    {
    case nRotaryMode::GAIN_TRIM:
        return GainTrimState();
    case nRotaryMode::HPF:
        return sRotaryState{0x29CB, 0xA162, mHPFFrequency, false, false, RGB_LED_GREEN,
                            nChannelLCD::ROTARY_TYPE_FREQUENCY};
    case nRotaryMode::DIRECT_OUT:
        return LevelState(mDirectOutLevel, RGB_LED_GREEN, nChannelLCD::ROTARY_TYPE_DIRECT_OUT);
    case nRotaryMode::COMPRESSOR_THRESHOLD:
        if (IsCompressorWithoutThreshold())
        {
            return std::nullopt;
        }
        return sRotaryState{0x5200, 0x9200, mCompressorThreshold, false, false, RGB_LED_YELLOW,
                            nChannelLCD::ROTARY_TYPE_THRESHOLD};
    case nRotaryMode::AMM_PRIORITY:
        // Priority can be set only while the mode flag is off and this input is active;
        // SurfaceAMMPriority applies the same condition to turns.
        if (mAMMMode || !mAMMInputActive)
        {
            return std::nullopt;
        }
        return sRotaryState{0x7100, 0x8F00, mAMMPriority, false, false, RGB_LED_CYAN,
                            nChannelLCD::ROTARY_TYPE_AMM_PRIORITY_LEVEL};
    default:
        return std::nullopt;
    }
}

tRotaryState cStripInputChannel::GetRotaryState(UBYTE row) const
{
    tRotaryState state;
    // Modes common to all send strips are answered first, and state is valid only when this
    // returns true. The rest are left to OwnRotaryState.
    if (SharedRotaryState(row, state, IsStereo()))
    {
        return state;
    }
    return OwnRotaryState(RowMode(row));
}

tFaderState cStripInputChannel::GetFaderState(eFaderType type) const
{
    // Relies on the order of the strip types: with a selected mix of a type after
    // STEREO_IEM_CHANNEL, the faders have no state to show.
    if (mSelectedMix.mChannelStripType > STEREO_IEM_CHANNEL)
    {
        return std::nullopt;
    }
    return SharedFaderState(type);
}

void cStripInputChannel::ChannelColoursChanged()
{
    RefreshRotaries(nRotaryMode::SEND_LEVEL);
    eSendBlock block = AUX_LEVEL;
    // Called for its result alone; the block it fills in is not used. The rotaries for the
    // selected mix are refreshed only when that mix has a send level.
    if (SelectedLevelBlock(block))
    {
        RefreshRotaries(nRotaryMode::SEND_ON_ROTARIES);
    }
}

// ---- surface actions ----

void cStripInputChannel::SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin)
{
    // The common handling runs for every fader type; a sends-on-fader move then also sets the send
    // itself.
    cChannelStripControl::SurfaceFader(type, value, raw, origin);
    if (type == SENDS_ON_FADER)
    {
        SurfaceSendFader(value);
    }
}

void cStripInputChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    switch (RowMode(row))
    {
    case nRotaryMode::PAN_BALANCE:
        UpdateRotaryValue(origin, row, value);
        SurfacePan(value);
        break;
    case nRotaryMode::SEND_ON_ROTARIES:
        SurfaceSendOnRotaries(value);
        break;
    case nRotaryMode::SEND_LEVEL:
        SurfaceSendLevel(row, value);
        break;
    case nRotaryMode::CHANNEL_LEVEL:
        SetMainGain(value);
        break;
    case nRotaryMode::DIVERGENCE:
        SurfaceDivergence(row, value, origin);
        break;
    default:
        // The result is ignored, so turning a rotary whose mode is unknown has no effect.
        SurfaceOwnRotary(row, value, origin);
        break;
    }
}

// True says that the mode belongs to an input, not that the value was accepted: a turn refused for
// lack of permission also returns true, and nothing is stored or shown.
bool cStripInputChannel::SurfaceOwnRotary(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    switch (RowMode(row))
    {
    case nRotaryMode::GAIN_TRIM:
        if (CheckPermission(nPermissions::INPUT_PREAMP))
        {
            UpdateRotaryValue(origin, row, value);
            SetPreAmp(value);
        }
        return true;
    case nRotaryMode::HPF:
        if (CheckPermission(nPermissions::INPUT_FILTERING))
        {
            SetHPFFrequency(value);
            UpdateRotaryValue(origin, row, value);
        }
        return true;
    case nRotaryMode::DIRECT_OUT:
        SetDirectOut(value);
        UpdateRotaryValue(origin, row, value);
        return true;
    case nRotaryMode::COMPRESSOR_THRESHOLD:
        // A model without a threshold shows nothing, so its turns are not the user's to refuse.
        if (!IsCompressorWithoutThreshold() && CheckPermission(nPermissions::INPUT_DYNAMICS))
        {
            SetCompressorThreshold(value);
            UpdateRotaryValue(origin, row, value);
        }
        return true;
    case nRotaryMode::AMM_PRIORITY:
        SurfaceAMMPriority(row, value, origin);
        return true;
    default:
        return false;
    }
}

void cStripInputChannel::SurfaceAMMPriority(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (!CheckPermission(nPermissions::AMM_CONTROLS))
    {
        return;
    }
    // A turn is taken only while the priority is on show. If 0x8000 is stored and the user turns
    // to 0x8800 with the mode flag on, nothing is sent and the rotaries are set to 0x8000 again.
    if (!mAMMMode && mAMMInputActive)
    {
        SetAMMPriorityGain(value);
        UpdateRotaryValue(origin, row, value);
        return;
    }
    // Not the user's to set now: every priority rotary, the turned one too, goes back.
    MoveRotaries(nRotaryMode::AMM_PRIORITY, mAMMPriority);
}
