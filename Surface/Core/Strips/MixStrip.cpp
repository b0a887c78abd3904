/*
 * Links a mix strip's parameters to the engine's mixer, scene safe, metering, preamp and
 * compressor objects, then keeps both sides in step. Engine values come in through
 * EntrypointMessage, which stores them and moves the controls that show them; the user's moves
 * come in through the Surface methods, which store the value, send it as a parameter and update
 * the other controls. The state getters build what a rotary, fader or icon shows from those stored
 * values and from the selected mix. The preamp flags are shared by linking, permissions and
 * display, so they must be resolved from the patching before a gain is linked or shown.
 */
#include "Surface/Core/Strips/MixStrip.h"

#include "Common/KessrinStatusManager.h"
#include "Common/PortBSocketType.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <cstdio>

namespace
{
constexpr const char* kMixMixer = "Mix Mixer";
constexpr const char* kSceneSafeManager = "Scene safe manager";
// Sockets of each source kind: a stereo strip's right preamp is the next socket, when there is one.
constexpr UWORD kLocalAnalogueSockets = 12;
constexpr UWORD kPortBSockets = 128;
constexpr UWORD kExpanderSockets = 128;
// Compressor models that have no threshold control.
constexpr UBYTE kCompressorAmplifier76 = 6;
constexpr UBYTE kCompressorDynaComp = 7;

// The format must hold exactly one int conversion. Text beyond 127 characters is cut, so a longer
// object name would no longer match its object.
std::string Numbered(const char* format, int number)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

bool IsMatrixType(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}
} // namespace

// What the external input's preamp is, once resolved from the patching.
struct cMixStrip::sPreAmpLink
{
    std::string mLeft;
    // Stays empty for a mono strip, for a left preamp on the last socket, and for a source without
    // an analogue preamp.
    std::string mRight;
};

// Makes no links itself; CreateAssignments does that. The mapper, the expander manager and the
// socket type array may each be null, as ResolvePreAmp checks them before use. The array is
// indexed 0 for slot 1 and 1 for slot 2, and the strip keeps the bare pointers, so what they point
// to must outlive its use of them.
cMixStrip::cMixStrip(const char* name, UWORD parameters, sChannelStripKey key, cBankSwitcherManager* manager,
                     const sStripEngine& engine, const cChannelMapperBase* mapper,
                     const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes)
    : cChannelStripControl(name, parameters, false, key, manager, engine), mChannelMapperDiscovery(mapper),
      mKessrinStatusManager(expanders), mPortBSocketTypes(portBSocketTypes)
{
}

cMixStrip::~cMixStrip() = default;

bool cMixStrip::IsFXSend() const
{
    return mKey.mChannelStripType == MONO_FX_SEND_CHANNEL || mKey.mChannelStripType == STEREO_FX_SEND_CHANNEL;
}

bool cMixStrip::IsGroupStrip() const
{
    return mKey.mChannelStripType == MONO_GROUP_CHANNEL || mKey.mChannelStripType == STEREO_GROUP_CHANNEL;
}

// The range check is what lets callers index the matrix arrays with mSelectedMixNumber once this
// has returned true.
bool cMixStrip::IsMatrixSelected() const
{
    return IsMatrixType(mSelectedMix.mChannelStripType) && mSelectedMixNumber < kNumberOfMatrixBuses;
}

// The number alone is not enough: the bus must also be of the selected kind, so a mono matrix
// selection never matches a bus that the configuration makes stereo.
bool cMixStrip::IsSelectedMatrix(UBYTE m) const
{
    return IsMatrixType(mSelectedMix.mChannelStripType) && mSelectedMixNumber == m &&
           GetMixType(m) == mSelectedMix.mChannelStripType;
}

bool cMixStrip::IsCompressorTypeWithoutThreshold() const
{
    return mCompressorType == kCompressorAmplifier76 || mCompressorType == kCompressorDynaComp;
}

// ---- links ----

void cMixStrip::CreateAssignments()
{
    const UWORD n = mMixNumber;
    LinkFromEngine("Global Metering Sources", 0x1001, METER_POINT, false);
    LinkFromEngine(kMixMixer, UWORD(7232 + n), MAIN_GAIN, true);
    LinkFromEngine(kMixMixer, UWORD(7288 + n), MAIN_MUTE, true);
    LinkFromEngine(kMixMixer, UWORD(34474 + n), MUTED_BY_DCA, false);
    for (UWORD dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        // One block of 56 mixes per DCA. For DCA index 2 and mix 5 the engine method is 33104 +
        // 112 + 5 = 33221, linked to FIRST_DCA_ASSIGN + 2.
        LinkFromEngine(kMixMixer, UWORD(33104 + 56 * dca + n), UWORD(FIRST_DCA_ASSIGN + dca), true);
    }
    LinkFromEngine(kMixMixer, UWORD(34530 + n), WEDGE_ASSIGN, true);
    LinkFromEngine(kMixMixer, UWORD(34586 + n), IEM_ASSIGN, true);
    CreateChannelMeterAssignments(false);
    LinkFromEngine(kSceneSafeManager, UWORD(4200 + n), MAIN_SCENE_SAFE, true);
    CreatePreAmpAssignments(false);
    // FX sends get no compressor links, which is why the threshold rotary is blank and ignored for
    // them further down.
    if (!IsFXSend())
    {
        // Object names count from 1 while mix numbers count from 0, so mix 0 uses the compressor
        // of channel 01.
        const std::string compressor = Numbered("Compressor, Mix Channel %02d - Intermediate", n + 1);
        LinkFromEngine(compressor, 0x1000, COMPRESSOR_THRESHOLD, true);
        LinkFromEngine(compressor, 0x1010, COMPRESSOR_TYPE, false);
    }
}

void cMixStrip::CreateChannelMeterAssignments(UBYTE remove)
{
    LinkFromEngine("Metering Repeater", UWORD(6500 + mMixNumber), PEAK_LEFT, false, true, remove != 0);
    if (IsStereo())
    {
        // The right meter is the method after the left one: a stereo strip on mix 4 reads 6504 and
        // 6505.
        LinkFromEngine("Metering Repeater", UWORD(6501 + mMixNumber), PEAK_RIGHT, false, true, remove != 0);
    }
}

void cMixStrip::CreatePAFLAssignments(UBYTE remove, UBYTE paflIndex)
{
    // Two PAFL methods per mix, picked by paflIndex: mix 3 with index 1 gives 32880 + 6 + 1 =
    // 32887. An index above 1 would land on the next mix's pair.
    LinkFromEngine(kMixMixer, UWORD(32880 + 2 * mMixNumber + paflIndex), PAFL, true, true, remove != 0);
}

void cMixStrip::CreateMatrixAssignments()
{
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    const UWORD n = mMixNumber;
    const eChannelStripType kinds[] = {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL};
    for (eChannelStripType kind : kinds)
    {
        const UBYTE count = mixer.GetNumberOfChannels(kind);
        for (UBYTE matrix = 0; matrix < count; ++matrix)
        {
            // Turns the matrix's place within its kind into its bus number, which indexes the
            // engine methods, the strip's parameters and the value arrays alike.
            const UWORD r = mixer.GetNumberOfMixChannel(kind, matrix);
            // A bus beyond the limit is left out, because its parameter number would run into the
            // next matrix block.
            if (r >= kNumberOfMatrixBuses)
            {
                continue;
            }
            // Each engine block is a table of 56 destinations per mix. Mix 3 to bus 40 gives a
            // gain method of 26608 + 168 + 40 = 26816. The on, pre, gain and pan bases lie 56 * 56
            // = 3136 apart.
            LinkFromEngine(kMixMixer, UWORD(26608 + 56 * n + r), UWORD(FIRST_MATRIX_GAIN + r), true);
            LinkFromEngine(kMixMixer, UWORD(20336 + 56 * n + r), UWORD(FIRST_MATRIX_ON + r), true);
            LinkFromEngine(kMixMixer, UWORD(23472 + 56 * n + r), UWORD(FIRST_MATRIX_PRE + r), true);
            // Only a stereo matrix has a left and right to pan between, so mono ones get no pan
            // link.
            if (kind == STEREO_MATRIX_CHANNEL)
            {
                LinkFromEngine(kMixMixer, UWORD(29744 + 56 * n + r), UWORD(FIRST_MATRIX_PAN + r), true);
            }
        }
    }
}

// Calls for other mixes are ignored. Removing resolves the source afresh from the mapper, so it
// undoes the right links only while the mapper still reports the source that was linked.
void cMixStrip::LinkExternalInput(UBYTE mixNumber, UBYTE remove)
{
    if (mixNumber == mMixNumber)
    {
        CreatePreAmpAssignments(remove);
    }
}

// Finds the source patched to this mix, sets the preamp flags, links the socket's scene safe and
// returns the preamp object names. It only ever sets mNoPreAmpSource to true, so the caller clears
// it first. A source that leaves all three flags false is one trimmed digitally.
cMixStrip::sPreAmpLink cMixStrip::ResolvePreAmp(UBYTE remove)
{
    sPreAmpLink link;
    sAudioSource source;
    if (mChannelMapperDiscovery != nullptr)
    {
        source = mChannelMapperDiscovery->GetExternalAudioSourceFromMixNumber(mMixNumber);
    }
    const UWORD k = source.mSourceNumber;
    const char* prefix = mEngine.mPrefix.c_str();
    mAnaloguePreAmp = false;
    mSocketSceneSafe = false;
    // A stereo strip also drives the next socket's preamp, when the card has one.
    auto analogue = [&](const char* format, UWORD sockets, UWORD safeBase) {
        // Sockets count from 0 and object names from 1. With k = 4 a stereo strip gets names 05
        // and 06; with k = 11 of the 12 local sockets it gets 12 only, as there is no next socket.
        link.mLeft = Numbered(format, k + 1);
        if (IsStereo() && k + 1 < sockets)
        {
            link.mRight = Numbered(format, k + 2);
        }
        mAnaloguePreAmp = mSocketSceneSafe = true;
        LinkIOCardSceneSafe(prefix, kSceneSafeManager, safeBase, UBYTE(k), remove);
    };
    // A digital socket has a scene safe but no preamp, so mAnaloguePreAmp stays false and the gain
    // goes to the digital attenuator.
    auto digital = [&](UWORD safeBase) {
        mSocketSceneSafe = true;
        LinkIOCardSceneSafe(prefix, kSceneSafeManager, safeBase, UBYTE(k), remove);
    };
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        if (k < kLocalAnalogueSockets)
        {
            // The scene safe bases follow the socket counts: 4328 plus 12 local sockets reaches
            // 4340, the expander base; 128 more gives 4468 for slot 1, and another 128 gives 4596
            // for slot 2. Changing a count or a base alone would make the ranges overlap or drift.
            // Local sockets from 12 up have no analogue preamp here and fall to the attenuator.
            analogue("StageBox Analogue Input, Number %02d", kLocalAnalogueSockets, 4328);
        }
        break;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    {
        const bool slot1 = source.mSourceType == SOURCE_IO_MODULE_1_INPUT;
        const cPortBSocketType* types = mPortBSocketTypes != nullptr ? mPortBSocketTypes[slot1 ? 0 : 1] : nullptr;
        // Missing type information or a socket number of 128 or more counts as no remote preamp,
        // so the socket is never looked up out of range.
        const eInputSocketType type =
            types != nullptr && k < kPortBSockets ? types->GetInputSocketType(UBYTE(k)) : INPUT_SOCKET_NO_REMOTE_PREAMP;
        if (type == INPUT_SOCKET_REMOTE_PREAMP || type == INPUT_SOCKET_DELUXE_MIC_PREAMP)
        {
            analogue(slot1 ? "StageBox Port B Analogue Input, Slot 1, Number %02d"
                           : "StageBox Port B Analogue Input, Slot 2 Number %02d",
                     kPortBSockets, slot1 ? 4468 : 4596);
        }
        else if (type == INPUT_SOCKET_DIGITAL_INPUT)
        {
            digital(slot1 ? 4468 : 4596);
        }
        break;
    }
    case SOURCE_PZ_INPUT:
        if (mKessrinStatusManager != nullptr && mKessrinStatusManager->IsAnalogueInputCard(source))
        {
            analogue("StageBox PZ Analogue Input, Number %02d", kExpanderSockets, 4340);
        }
        else if (mKessrinStatusManager != nullptr && mKessrinStatusManager->IsDigitalInputCard(source))
        {
            digital(4340);
        }
        break;
    // The desk's own buses and these other sources have neither preamp nor socket to link. The
    // flags stay false, so they still get the digital trim.
    case SOURCE_MONO_GROUP:
    case SOURCE_STEREO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_STEREO_AUX:
    case SOURCE_MAIN:
    case SOURCE_MONO_MATRIX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_PAFL:
    case SOURCE_FX_RETURN:
    case SOURCE_SERIAL_IO:
    case SOURCE_SIGNAL_GENERATOR:
    case SOURCE_TALKBACK:
    case SOURCE_PAFL_BUS:
        break;
    // Nothing feeds the mix, so no gain is linked and the gain rotary goes blank. An unknown type
    // is treated the same way after a trace.
    case SOURCE_MUTED_CHANNEL:
        mNoPreAmpSource = true;
        break;
    default:
        DEBUG_ERR_TRACE("Invalid source type AudioSource.mSourceType = %d", source.mSourceType);
        mNoPreAmpSource = true;
        break;
    }
    return link;
}

void cMixStrip::LinkPreAmpGain(const sPreAmpLink& link, UBYTE remove)
{
    const bool removing = remove != 0;
    if (mAnaloguePreAmp)
    {
        LinkFromEngine(link.mLeft, 0x1001, PREAMP_GAIN, true, true, removing);
        LinkFromEngine(link.mLeft, 0x1004, PREAMP_PAD, false, true, removing);
        if (IsStereo() && !link.mRight.empty())
        {
            // The right preamp hangs on the same PREAMP_GAIN parameter as the left, so one gain
            // drives both. It is linked without asking for a current value, leaving the left
            // socket's gain as the one requested.
            LinkToEngine(PREAMP_GAIN, link.mRight, 0x1001, true, false, removing);
        }
        return;
    }
    // A source without a preamp is trimmed by the mix's digital attenuator.
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    const char* typeName = mixer.GetChannelStripTypeNameFromMixNumber(mMixNumber);
    // The cache holds the mix's place within its type, counted from 0, hence the + 1. A mix number
    // beyond the cache is named as channel 1 instead of reading past it.
    const int number = mMixNumber < sMixerConfigurationSettings::kMixNumberCacheSize
                           ? mixer.mMixNumberCache[mMixNumber] + 1
                           : 1;
    char attenuator[160];
    // The side is empty for a mono mix, which leaves the name ending in a space.
    std::snprintf(attenuator, sizeof(attenuator), "Digital Attenuator, %s Channel %02d %s",
                  typeName != nullptr ? typeName : "", number, IsStereo() ? "Left" : "");
    LinkFromEngine(attenuator, 0x1000, PREAMP_GAIN, true, true, removing);
}

void cMixStrip::CreatePreAmpAssignments(UBYTE remove)
{
    // The order matters: ResolvePreAmp never clears this flag, LinkPreAmpGain chooses its object
    // by the flags just resolved, and the refresh comes last because GainTrimState reads them to
    // pick the range or go blank.
    mNoPreAmpSource = false;
    const sPreAmpLink link = ResolvePreAmp(remove);
    if (!mNoPreAmpSource)
    {
        LinkPreAmpGain(link, remove);
    }
    RefreshRotaries(nRotaryMode::GAIN_TRIM);
}

// ---- engine messages ----

void cMixStrip::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The preamp gain, pad and compressor threshold numbers lie inside the base class's range, so
    // they must be caught here before the message is passed on. Messages too short for their value
    // are dropped without changing anything.
    if (method == PREAMP_GAIN || method == COMPRESSOR_THRESHOLD || method == OUTPUT_BALANCE)
    {
        if (!HasLength(message, 2))
        {
            return;
        }
        const UWORD value = message.GetDataBufferUWORD(0);
        if (method == PREAMP_GAIN)
        {
            NewPreAmpTrimLevel(value);
        }
        else if (method == COMPRESSOR_THRESHOLD)
        {
            StageBoxNewCompressorThreshold(value);
        }
        else
        {
            mOutputBalance = value;
            // With a stereo matrix selected the balance is only stored, so that it does not
            // overwrite the value the pan rotaries show for that selection.
            if (mSelectedMix.mChannelStripType != STEREO_MATRIX_CHANNEL)
            {
                MoveRotaries(nRotaryMode::PAN_BALANCE, value);
            }
        }
        return;
    }
    if (method == PREAMP_PAD || method == METER_POINT)
    {
        if (!HasLength(message, 1))
        {
            return;
        }
        if (method == PREAMP_PAD)
        {
            mPreAmpPad = message.GetDataBufferUBYTE(0) != 0;
        }
        else
        {
            NewMeterSource(message.GetDataBufferUBYTE(0));
        }
        return;
    }
    if (!ReceiveMatrixMessage(message))
    {
        cChannelStripControl::EntrypointMessage(message);
    }
}

// Returns true when the parameter belongs to a matrix, even if the message was too short to use,
// so that the base class does not handle it as well.
bool cMixStrip::ReceiveMatrixMessage(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < FIRST_MATRIX_ON || method >= FIRST_MATRIX_PAN + kNumberOfMatrixBuses)
    {
        return false;
    }
    // The on and pre blocks carry one byte, the gain and pan blocks two.
    const bool word = method >= FIRST_MATRIX_GAIN;
    if (!HasLength(message, word ? 2 : 1))
    {
        return true;
    }
    // Works only while the on, pre, gain and pan blocks follow each other in that order, each
    // kNumberOfMatrixBuses long. The fourth number of any block then gives m = 3, and the
    // comparisons below tell which block it was.
    const UBYTE m = UBYTE((method - FIRST_MATRIX_ON) % kNumberOfMatrixBuses);
    if (method < FIRST_MATRIX_PRE)
    {
        mMatrixOn[m] = message.GetDataBufferUBYTE(0) != 0;
        if (IsSelectedMatrix(m))
        {
            UpdateOnIcon(mMatrixOn[m]);
        }
    }
    else if (method < FIRST_MATRIX_GAIN)
    {
        mMatrixPre[m] = message.GetDataBufferUBYTE(0) != 0;
        if (IsSelectedMatrix(m))
        {
            UpdatePreIcon(mMatrixPre[m]);
        }
    }
    else if (method < FIRST_MATRIX_PAN)
    {
        StageBoxNewMatrixGain(message.GetDataBufferUWORD(0), m);
    }
    else
    {
        mMatrixPan[m] = message.GetDataBufferUWORD(0);
        UpdatePanControls(mMatrixPan[m], m, MIX_MIX);
    }
    return true;
}

void cMixStrip::NewPreAmpTrimLevel(UWORD gain)
{
    mPreAmp = gain;
    MoveRotaries(nRotaryMode::GAIN_TRIM, gain);
}

void cMixStrip::StageBoxNewCompressorThreshold(UWORD threshold)
{
    mCompressorThreshold = threshold;
    // The threshold is stored whatever the model, but models without the control have a blank
    // rotary that must not be moved.
    if (!IsCompressorTypeWithoutThreshold())
    {
        MoveRotaries(nRotaryMode::COMPRESSOR_THRESHOLD, threshold);
    }
}

// Takes a gain from the engine, so unlike StoreMatrixGain it does not send it back. Rows that
// follow the selection move only if this bus is selected; rows with a send of their own move if
// that send is this bus.
void cMixStrip::StageBoxNewMatrixGain(UWORD gain, UBYTE m)
{
    mMatrixGain[m] = gain;
    const bool selected = IsSelectedMatrix(m);
    if (selected)
    {
        UpdateFaderValue(nullptr, SENDS_ON_FADER, gain, true);
    }
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        const nRotaryMode::eRotaryMode mode = RowMode(row);
        if ((mode == nRotaryMode::SEND_ON_ROTARIES && selected) ||
            (mode == nRotaryMode::SEND_LEVEL && IsRotarySendIsValid(row, m)))
        {
            UpdateRotaryValue(nullptr, row, gain);
        }
    }
}

// Accepts 10 and 12 to 16; any other value, 11 included, is traced. The point is not stored.
void cMixStrip::NewMeterSource(UBYTE point)
{
    if (point != 10 && (point < 12 || point > 16))
    {
        DEBUG_ERR_TRACE("Invalid meter type %d", point);
    }
}

// ---- values ----

void cMixStrip::SetMatrixAssign(bool on, UBYTE m)
{
    // An unchanged state is not sent again, and a bus out of range is ignored.
    if (m < kNumberOfMatrixBuses && on != mMatrixOn[m])
    {
        mMatrixOn[m] = on;
        InformBool(UWORD(FIRST_MATRIX_ON + m), on);
    }
}

// The common path for a matrix gain set on the surface: store, tell the engine, then move every
// control showing this send. Its range check is relied on by callers that pass a bus number
// straight from the configuration.
void cMixStrip::StoreMatrixGain(UWORD gain, UBYTE m)
{
    if (m >= kNumberOfMatrixBuses)
    {
        return;
    }
    mMatrixGain[m] = gain;
    InformWord(UWORD(FIRST_MATRIX_GAIN + m), gain);
    UpdateGainControls(gain, m, MIX_MIX);
}

void cMixStrip::SetMatrixGain(UWORD gain, UBYTE m)
{
    StoreMatrixGain(gain, m);
}

void cMixStrip::SetMatrixPan(UWORD pan, UBYTE m)
{
    if (m >= kNumberOfMatrixBuses)
    {
        return;
    }
    // Under follow pan the matrix pan follows the channel: the kept value goes out so every control springs back.
    if (!IsFollowPanOn(m))
    {
        mMatrixPan[m] = pan;
    }
    InformWord(UWORD(FIRST_MATRIX_PAN + m), mMatrixPan[m]);
    UpdatePanControls(mMatrixPan[m], m, MIX_MIX);
}

// Stores and sends only. Moving the other rotaries is left to the caller, as
// SurfaceCompressorThreshold does.
void cMixStrip::SetCompressorThreshold(UWORD threshold)
{
    mCompressorThreshold = threshold;
    InformWord(COMPRESSOR_THRESHOLD, threshold);
}

void cMixStrip::SetOutputBalance(UWORD balance)
{
    mOutputBalance = balance;
    InformWord(OUTPUT_BALANCE, balance);
}

// Checks the range of the selected number but not that a matrix is selected, so the caller must
// have settled that: a selected DCA 3 has a number in range too.
void cMixStrip::ToggleMatrixOn()
{
    const UBYTE s = mSelectedMixNumber;
    if (s < kNumberOfMatrixBuses)
    {
        mMatrixOn[s] = !mMatrixOn[s];
        InformBool(UWORD(FIRST_MATRIX_ON + s), mMatrixOn[s]);
        UpdateOnIcon(mMatrixOn[s]);
    }
}

void cMixStrip::ToggleMatrixPre()
{
    const UBYTE s = mSelectedMixNumber;
    if (s < kNumberOfMatrixBuses)
    {
        mMatrixPre[s] = !mMatrixPre[s];
        InformBool(UWORD(FIRST_MATRIX_PRE + s), mMatrixPre[s]);
        UpdatePreIcon(mMatrixPre[s]);
    }
}

bool cMixStrip::HasPreampPermission() const
{
    // Digital trim needs no permission; only a real preamp is guarded. Group strips count as
    // inputs for this, other mixes as external inputs.
    if (!mAnaloguePreAmp)
    {
        return true;
    }
    return HasPermission(IsGroupStrip() ? nPermissions::INPUT_PREAMP : nPermissions::MIX_EXT_IN);
}

// ---- states ----

sRotaryState cMixStrip::LevelState(UWORD value, eRGBLEDColours colour, nChannelLCD::eChannelRotaryType type)
{
    return sRotaryState{kLevelMinimum, kLevelMaximum, value, true, false, colour, type};
}

sRotaryState cMixStrip::PanState(UWORD value, bool balance)
{
    return sRotaryState{0, kPanMaximum, value, false, false, RGB_LED_YELLOW,
                        balance ? nChannelLCD::ROTARY_TYPE_BALANCE : nChannelLCD::ROTARY_TYPE_PAN};
}

sFaderState cMixStrip::LevelFader(UWORD value)
{
    return sFaderState{kLevelMinimum, kLevelMaximum, value, true, true};
}

tRotaryState cMixStrip::PanBalanceState() const
{
    // No pan for this pairing of strip and selection means a blank rotary, not one at zero.
    if (GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType) == nPanTypes::None)
    {
        return std::nullopt;
    }
    return PanState(GetPanValue(), IsBalance());
}

tRotaryState cMixStrip::GainTrimState() const
{
    // mPreAmp holds either a preamp gain or a digital trim, so the flags decide which range it is
    // read against: 0x8500 to 0xBC00 or 0x6800 to 0x9800.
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

tRotaryState cMixStrip::SendState(UBYTE row) const
{
    // FX sends and matrices feed no matrix, so their send rows are blank. SurfaceRotaryValue
    // applies the same rule to incoming moves.
    if (IsFXSend() || IsMatrixType(mKey.mChannelStripType))
    {
        return std::nullopt;
    }
    // In this mode each row shows the send to the selected matrix. Otherwise the row has a target
    // of its own, whatever is selected.
    if (RowMode(row) == nRotaryMode::SEND_ON_ROTARIES)
    {
        if (!IsMatrixSelected())
        {
            return std::nullopt;
        }
        return LevelState(mMatrixGain[mSelectedMixNumber], ChannelColour(mSelectedMix), nChannelLCD::ROTARY_TYPE_SEND);
    }
    const sChannelStripKey target = RowTarget(row);
    // The target may be missing from the present configuration, so it is checked before its bus
    // number is asked for and used as an index.
    if (!IsMatrixType(target.mChannelStripType) || !mEngine.mMixer.DoesMixChannelExist(target))
    {
        return std::nullopt;
    }
    const UBYTE bus = mEngine.mMixer.GetNumberOfMixChannel(target);
    if (bus >= kNumberOfMatrixBuses)
    {
        return std::nullopt;
    }
    return LevelState(mMatrixGain[bus], ChannelColour(target), nChannelLCD::ROTARY_TYPE_SEND);
}

tRotaryState cMixStrip::GetRotaryState(UBYTE row) const
{
    switch (RowMode(row))
    {
    case nRotaryMode::GAIN_TRIM:
        return GainTrimState();
    case nRotaryMode::PAN_BALANCE:
        return PanBalanceState();
    case nRotaryMode::SEND_ON_ROTARIES:
    case nRotaryMode::SEND_LEVEL:
        return SendState(row);
    case nRotaryMode::COMPRESSOR_THRESHOLD:
        if (IsCompressorTypeWithoutThreshold() || IsFXSend())
        {
            return std::nullopt;
        }
        return sRotaryState{0x5200, 0x9200, mCompressorThreshold, false, false, RGB_LED_YELLOW,
                            nChannelLCD::ROTARY_TYPE_THRESHOLD};
    case nRotaryMode::CHANNEL_LEVEL:
        return LevelState(mMainGain, RGB_LED_WHITE, nChannelLCD::ROTARY_TYPE_LEVEL);
    default:
        return std::nullopt;
    }
}

tFaderState cMixStrip::GetFaderState(eFaderType type) const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (type == SENDS_ON_FADER)
    {
        // The explicit tFaderState is needed because a plain fader state and std::nullopt have no
        // common type for the conditional.
        return IsMatrixSelected() ? tFaderState(LevelFader(mMatrixGain[mSelectedMixNumber])) : std::nullopt;
    }
    if (type == CHANNEL_FADER &&
        ((selected >= DCA_CHANNEL && selected <= STEREO_IEM_CHANNEL) || IsMatrixType(selected)))
    {
        return LevelFader(mMainGain);
    }
    return std::nullopt;
}

// The icon shows this strip's assignment to whatever is selected, so the same light reads a matrix
// send, a DCA, the wedge or the IEM.
bool cMixStrip::GetOnIcon() const
{
    switch (mSelectedMix.mChannelStripType)
    {
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return IsMatrixSelected() && mMatrixOn[mSelectedMixNumber];
    case DCA_CHANNEL:
        return GetDCAAssign(mSelectedMixNumber);
    case MONO_WEDGE_CHANNEL:
        return mWedgeAssign;
    case STEREO_IEM_CHANNEL:
        return mIEMAssign;
    default:
        return false;
    }
}

bool cMixStrip::GetPreIcon() const
{
    return IsMatrixSelected() && mMatrixPre[mSelectedMixNumber];
}

// ---- surface events ----

void cMixStrip::SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin)
{
    cChannelStripControl::SurfaceFader(type, value, raw, origin);
    // Adds the matrix send to what the base class does with the move. A matrix strip is left out
    // as it has no matrix sends.
    if (type == SENDS_ON_FADER && !IsMatrixType(mKey.mChannelStripType) && IsMatrixSelected())
    {
        StoreMatrixGain(value, mSelectedMixNumber);
    }
}

void cMixStrip::SurfaceGainTrim(UBYTE, UWORD value, cStripListenerRotary* origin)
{
    // A refused move is neither stored nor sent; the user is told instead.
    if (!HasPreampPermission())
    {
        PermissionBlocked();
        return;
    }
    MoveRotaries(nRotaryMode::GAIN_TRIM, value, origin);
    SetPreAmp(value);
    if (mAnaloguePreAmp || !mNoPreAmpSource)
    {
        MoveRotaries(nRotaryMode::GAIN_TRIM, value, origin);
    }
}

void cMixStrip::SurfaceCompressorThreshold(UBYTE, UWORD value, cStripListenerRotary* origin)
{
    // Comes before the permission check so that a strip without a threshold control stays silent
    // instead of telling the user a permission is missing.
    if (IsCompressorTypeWithoutThreshold() || IsFXSend())
    {
        return;
    }
    if (!CheckPermission(IsGroupStrip() ? nPermissions::INPUT_DYNAMICS : nPermissions::MIX_COMPRESSOR))
    {
        return;
    }
    SetCompressorThreshold(value);
    MoveRotaries(nRotaryMode::COMPRESSOR_THRESHOLD, value, origin);
}

void cMixStrip::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    const bool sendsHere = !IsFXSend() && !IsMatrixType(mKey.mChannelStripType);
    switch (RowMode(row))
    {
    case nRotaryMode::GAIN_TRIM:
        SurfaceGainTrim(row, value, origin);
        break;
    case nRotaryMode::SEND_ON_ROTARIES:
        if (sendsHere && IsMatrixSelected())
        {
            StoreMatrixGain(value, mSelectedMixNumber);
        }
        break;
    case nRotaryMode::SEND_LEVEL:
    {
        const sChannelStripKey target = RowTarget(row);
        // The same conditions as SendState, so a row that shows no send cannot change one. A bus
        // number beyond the matrices is dropped by StoreMatrixGain.
        if (sendsHere && IsMatrixType(target.mChannelStripType) && mEngine.mMixer.DoesMixChannelExist(target))
        {
            StoreMatrixGain(value, mEngine.mMixer.GetNumberOfMixChannel(target));
        }
        break;
    }
    case nRotaryMode::COMPRESSOR_THRESHOLD:
        SurfaceCompressorThreshold(row, value, origin);
        break;
    case nRotaryMode::CHANNEL_LEVEL:
        SetMainGain(value);
        break;
    default:
        break;
    }
}
