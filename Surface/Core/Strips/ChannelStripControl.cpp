/*
 * Keeps one strip's copy of its base parameters and carries changes between the engine and the
 * controls. An engine message enters at EntrypointMessage, is found in a handler table, stored,
 * and shown through the Update calls; a surface event or a setter stores the value and sends it
 * out through the Inform calls. The selected mix, with the rotary modes held by the bank switcher
 * manager, decides which controls show a value, so a new selection refreshes them all. The manager
 * may be null: the strip then reports no rotary modes and no permissions.
 */
#include "Surface/Core/Strips/ChannelStripControl.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <cstdio>

namespace
{
using nPanTypes::ePanType;
// Last index of both pan tables below. GetStripPanType checks the selected type against it before
// indexing, so a table and this limit must grow together.
constexpr UBYTE kHighestPanSelection = FX_RETURN_CHANNEL;

// Pan kind of an input or FX-return strip, and of a group strip, by the selected mix type 0..11.
constexpr ePanType kChannelPans[kHighestPanSelection + 1] = {
    nPanTypes::Main, nPanTypes::Main, nPanTypes::None, nPanTypes::Main, nPanTypes::None, nPanTypes::Aux,
    nPanTypes::None, nPanTypes::Aux,  nPanTypes::Main, nPanTypes::None, nPanTypes::StereoMatrix, nPanTypes::Main};
// Differs from kChannelPans in one entry: with type 2 selected a group strip pans to the main,
// while an input or FX return strip has no pan.
constexpr ePanType kGroupPans[kHighestPanSelection + 1] = {
    nPanTypes::Main, nPanTypes::Main, nPanTypes::Main, nPanTypes::Main, nPanTypes::None, nPanTypes::Aux,
    nPanTypes::None, nPanTypes::Aux,  nPanTypes::Main, nPanTypes::None, nPanTypes::StereoMatrix, nPanTypes::Main};

// Pan kind of an aux or FX send strip. With an input, group or FX return selected, only a stereo
// strip has one. The stereo matrix case ignores the stereo flag, so a mono aux strip still gets
// StereoMatrix there, while an FX send strip gets None.
ePanType AuxPan(bool stereo, eChannelStripType selected, bool fxSend)
{
    switch (selected)
    {
    case INPUT_CHANNEL:
        return stereo ? nPanTypes::Input : nPanTypes::None;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        return stereo ? nPanTypes::Group : nPanTypes::None;
    case FX_RETURN_CHANNEL:
        return stereo ? nPanTypes::FXReturn : nPanTypes::None;
    case STEREO_MATRIX_CHANNEL:
        return fxSend ? nPanTypes::None : nPanTypes::StereoMatrix;
    default:
        return nPanTypes::None;
    }
}

// Pan kind of a main strip. The two matrix types are tested before the stereo flag, so a mono main
// has a pan towards a stereo matrix and a stereo main has none towards a mono one.
ePanType MainPan(bool stereo, eChannelStripType selected)
{
    if (selected == MONO_MATRIX_CHANNEL)
    {
        return nPanTypes::None;
    }
    if (selected == STEREO_MATRIX_CHANNEL)
    {
        return nPanTypes::StereoMatrix;
    }
    return stereo ? nPanTypes::Main : nPanTypes::None;
}

// The surface's strips of each type 0..17; 255 where the type has no count of its own.
constexpr UBYTE kNumberOfStrips[STEREO_PAFL_CHANNEL + 1] = {
    255, 96, 56, 28, 56, 28, 16, 16, 6, 56, 28, 16, 16, 255, 255, 32, 255, 255,
};
} // namespace

// Both the strip's own type and the selected mix's type decide the pan. The stereo flag counts
// only for aux, FX send and main strips; input, FX return and group strips read their answer
// straight from a table.
nPanTypes::ePanType GetStripPanType(eChannelStripType stripType, bool stereo, eChannelStripType selectedType)
{
    // Guards the table lookups below: a selected type past FX_RETURN_CHANNEL, such as a wedge, IEM
    // or DCA, gives no pan for whatever strip type asks.
    if (selectedType < NO_CHANNEL || selectedType > kHighestPanSelection)
    {
        return nPanTypes::None;
    }
    switch (stripType)
    {
    case INPUT_CHANNEL:
    case FX_RETURN_CHANNEL:
        return kChannelPans[selectedType];
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        return kGroupPans[selectedType];
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        return AuxPan(stereo, selectedType, false);
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return AuxPan(stereo, selectedType, true);
    case MAIN_CHANNEL:
        return MainPan(stereo, selectedType);
    default:
        return nPanTypes::None;
    }
}

sStripEngine::sStripEngine(const cStageBoxDiscoveryObjectBase* discovery)
{
    // With no discovery object the prefix and both configurations keep their default values.
    if (discovery != nullptr)
    {
        mPrefix = discovery->GetHostPrefix();
        mMixer = discovery->GetMixerConfiguration();
        mInput = discovery->GetInputConfiguration();
    }
}

sStripEngine::sStripEngine(std::string prefix, const sMixerConfigurationSettings& mixer,
                           const sInputConfigurationSettings& input)
    : mPrefix(std::move(prefix)), mMixer(mixer), mInput(input)
{
    mMixer.UpdateCache();
}

cChannelStripControl::cChannelStripControl(const char* name, UWORD parameters, bool tickScan, sChannelStripKey key,
                                           cBankSwitcherManager* manager, const sStripEngine& engine)
    : cNetObject(name, parameters, tickScan), mBankSwitcherManager(manager), mEngine(engine), mKey(key)
{
    // The key is checked before the strip is added to the manager, so the manager meets the strip
    // with its final key and not with one that is about to be replaced.
    if (!IsStripKeyValid(key, name))
    {
        // Shown as the unused strip: it claims no channel and has no reset positions.
        mKey = sChannelStripKey{};
    }
    if (mBankSwitcherManager != nullptr)
    {
        // Runs while only this base part is constructed. A virtual call made on the strip from
        // inside AddStrip would not reach a derived class's override yet.
        mBankSwitcherManager->AddStrip(this);
    }
}

cChannelStripControl::~cChannelStripControl()
{
    Unregister();
    if (mBankSwitcherManager != nullptr)
    {
        // Pairs with AddStrip in the constructor, so that the manager is told to drop its pointer
        // before the strip's memory goes away.
        mBankSwitcherManager->RemoveStrip(this);
    }
}

UBYTE cChannelStripControl::GetNumberOfStrips(eChannelStripType type)
{
    // Two special answers must be kept apart: 0 means the type is out of range, 255 means the type
    // is known but has no count of its own.
    return type >= NO_CHANNEL && type <= STEREO_PAFL_CHANNEL ? kNumberOfStrips[type] : 0;
}

// A type with a count accepts numbers below it: type 1 has 96 strips, so 95 passes and 96 is
// refused. A type whose count is 255 accepts any number, and that includes NO_CHANNEL, so an empty
// selection passes this check.
bool cChannelStripControl::IsStripKeyValid(sChannelStripKey key, const char* who)
{
    const UBYTE count = GetNumberOfStrips(key.mChannelStripType);
    if (count == 0)
    {
        DEBUG_ERR_TRACE("%s: Unknown eChannelStripType 0x%X", who, unsigned(key.mChannelStripType));
        return false;
    }
    if (count != 255 && key.mChannelStripTypeNumber >= count)
    {
        DEBUG_ERR_TRACE("%s: no strip %d of type %d, which has %d", who, key.mChannelStripTypeNumber,
                        int(key.mChannelStripType), count);
        return false;
    }
    return true;
}

bool cChannelStripControl::HasLength(const cJVNetMessage& message, UWORD length) const
{
    // A longer message passes too; only the leading bytes are read by the callers. The trace names
    // the sending handle and connection so that a short message can be followed to its source.
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method %d needs %d bytes, %d came from handle %d on connection %d", GetName(),
                    message.mMethod, length, message.GetLength(), message.mSource, message.mConnectionId);
    return false;
}

bool cChannelStripControl::ReadWord(const cJVNetMessage& message, UWORD& value) const
{
    // On a short message the value is left untouched. The handlers depend on this, because they
    // read straight into their members and so keep the last good value.
    if (!HasLength(message, 2))
    {
        return false;
    }
    value = message.GetDataBufferUWORD(0);
    return true;
}

bool cChannelStripControl::ReadByte(const cJVNetMessage& message, UBYTE& value) const
{
    if (!HasLength(message, 1))
    {
        return false;
    }
    value = message.GetDataBufferUBYTE(0);
    return true;
}

bool cChannelStripControl::ReadFlag(const cJVNetMessage& message, bool& on) const
{
    // Any non-zero byte counts as on. The flag is written only after the byte was read, so a
    // message without data changes nothing.
    UBYTE byte = 0;
    if (!ReadByte(message, byte))
    {
        return false;
    }
    on = byte != 0;
    return true;
}

// The engine handler of each base parameter from 4096 on; null ones (the preamp gain and pad, the
// compressor threshold, which the strip types handle, and the mix LED, which only goes out) take the
// net object's default handling.
const cChannelStripControl::tEngineHandlers& cChannelStripControl::EngineHandlers()
{
    // Built once, on the first call, and shared by all strips. The table starts out filled with
    // null pointers, so a parameter that is not set below falls through to the net object.
    static const tEngineHandlers table = [] {
        tEngineHandlers t{};
        // Slots are offsets from MAIN_GAIN, so a method number below it, or above the last base
        // parameter, would index outside the table.
        auto set = [&t](UWORD method, tEngineHandler handler) { t[method - MAIN_GAIN] = handler; };
        set(MAIN_GAIN, &cChannelStripControl::StageBoxNewMainGain);
        set(MAIN_ASSIGN, &cChannelStripControl::StageBoxNewMainOn);
        set(MAIN_MONO_ASSIGN, &cChannelStripControl::StageBoxNewMainMonoOn);
        set(MAIN_MUTE, &cChannelStripControl::StageBoxNewMainMute);
        set(IMAGE_CONTROL_1, &cChannelStripControl::StageBoxNewImageControl1);
        set(IMAGE_CONTROL_2, &cChannelStripControl::StageBoxNewImageControl2);
        set(MAIN_LCR_MODE, &cChannelStripControl::StageBoxNewMainLCRMode);
        set(MAIN_DIVERGENCE, &cChannelStripControl::StageBoxNewMainDivergence);
        set(MAIN_LFE_SEND, &cChannelStripControl::StageBoxNewMainLFESend);
        set(MAIN_NON_LFE_LEVEL, &cChannelStripControl::StageBoxNewMainNonLFELevel);
        set(PEAK_LEFT, &cChannelStripControl::StageBoxNewPeakMeterValueMonoLeft);
        set(PEAK_RIGHT, &cChannelStripControl::StageBoxNewPeakMeterValueRight);
        set(PAFL, &cChannelStripControl::StageBoxNewPAFL);
        set(MUTED_BY_DCA, &cChannelStripControl::StageBoxNewDCAMuted);
        set(MAIN_SCENE_SAFE, &cChannelStripControl::StageBoxNewMainSceneSafeMessage);
        // All DCA assigns share one handler, which works out the DCA from the message's method
        // number.
        for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
        {
            set(UWORD(FIRST_DCA_ASSIGN + dca), &cChannelStripControl::StageBoxNewDCAAssign);
        }
        set(WEDGE_ASSIGN, &cChannelStripControl::StageBoxNewWedgeAssign);
        set(IEM_ASSIGN, &cChannelStripControl::StageBoxNewIEMAssign);
        set(COLOUR, &cChannelStripControl::StageBoxNewColour);
        set(PREAMP_SCENE_SAFE, &cChannelStripControl::StageBoxNewPreAmpSceneSafeMessage);
        set(COMPRESSOR_TYPE, &cChannelStripControl::StageBoxNewCompressorType);
        return t;
    }();
    return table;
}

void cChannelStripControl::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The range test has to come before the subtraction is used as an index, since a message can
    // carry any method number, for instance one that belongs to a derived strip.
    const tEngineHandler handler =
        method >= MAIN_GAIN && method <= kLastBaseParameter ? EngineHandlers()[method - MAIN_GAIN] : nullptr;
    if (handler == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    (this->*handler)(message);
}

// ---- engine handlers ----

void cChannelStripControl::StageBoxNewMainGain(const cJVNetMessage& message)
{
    // Stores and shows the gain but does not send it back, unlike SetMainGain. The engine already
    // holds this value. Fader and level rotaries are moved together so they agree.
    if (ReadWord(message, mMainGain))
    {
        UpdateFaderValue(nullptr, CHANNEL_FADER, mMainGain, true);
        MoveRotaries(nRotaryMode::CHANNEL_LEVEL, mMainGain);
    }
}

void cChannelStripControl::StageBoxNewMainOn(const cJVNetMessage& message)
{
    if (ReadFlag(message, mMainAssign))
    {
        UpdateMainOn();
    }
}

void cChannelStripControl::StageBoxNewMainMonoOn(const cJVNetMessage& message)
{
    if (ReadFlag(message, mMainMonoAssign))
    {
        UpdateMainOn();
    }
}

void cChannelStripControl::StageBoxNewMainMute(const cJVNetMessage& message)
{
    if (ReadFlag(message, mMainMute))
    {
        UpdateMuted(mMainMute);
    }
}

void cChannelStripControl::StageBoxNewPAFL(const cJVNetMessage& message)
{
    if (ReadFlag(message, mPAFL))
    {
        UpdatePAFLd(mPAFL);
    }
}

void cChannelStripControl::StageBoxNewDCAMuted(const cJVNetMessage& message)
{
    if (ReadFlag(message, mMutedByDCA))
    {
        UpdateMutedByDCA(mMutedByDCA);
    }
}

void cChannelStripControl::StageBoxNewImageControl1(const cJVNetMessage& message)
{
    // ReadWord comes first in the condition, so the pan is stored whatever is selected. The
    // rotaries move only when the strip's pan control currently stands for the main pan; otherwise
    // they show another pan, which this value must not overwrite.
    if (ReadWord(message, mImageControl1) &&
        GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType) == nPanTypes::Main)
    {
        MoveRotaries(nRotaryMode::PAN_BALANCE, mImageControl1);
    }
}

void cChannelStripControl::StageBoxNewImageControl2(const cJVNetMessage& message)
{
    // Stored only; no control is moved by this parameter here.
    ReadWord(message, mImageControl2);
}

void cChannelStripControl::StageBoxNewMainLCRMode(const cJVNetMessage& message)
{
    if (ReadByte(message, mLCRMode))
    {
        // Asks GetRotaryState for the whole state again, since a mode byte is not a position that
        // could be passed on as a rotary value.
        RefreshRotaries(nRotaryMode::DIVERGENCE);
    }
}

void cChannelStripControl::StageBoxNewMainDivergence(const cJVNetMessage& message)
{
    // Read into a local word first, because the message carries two bytes and the strip keeps one:
    // 0x0132 is kept as 0x32.
    UWORD divergence = 0;
    if (ReadWord(message, divergence))
    {
        // Sent as a word; only its low byte means anything here.
        mDivergence = UBYTE(divergence & 0xFF);
        RefreshRotaries(nRotaryMode::DIVERGENCE);
    }
}

void cChannelStripControl::StageBoxNewMainLFESend(const cJVNetMessage& message)
{
    ReadWord(message, mLFESend);
}

void cChannelStripControl::StageBoxNewMainNonLFELevel(const cJVNetMessage& message)
{
    ReadWord(message, mNonLFELevel);
}

void cChannelStripControl::StageBoxNewHPFFrequency(const cJVNetMessage& message)
{
    // EngineHandlers has no entry for this handler, so the dispatch in this class does not reach
    // it. A strip type with such a parameter has to route the message here itself.
    if (ReadWord(message, mHPFFrequency))
    {
        MoveRotaries(nRotaryMode::HPF, mHPFFrequency);
    }
}

void cChannelStripControl::StageBoxNewCompressorType(const cJVNetMessage& message)
{
    if (ReadByte(message, mCompressorType))
    {
        // The threshold itself has not changed, but its rotaries are given a freshly worked out
        // state whenever the type arrives.
        RefreshRotaries(nRotaryMode::COMPRESSOR_THRESHOLD);
    }
}

void cChannelStripControl::StageBoxNewPeakMeterValueMonoLeft(const cJVNetMessage& message)
{
    if (ReadFlag(message, mPeakLeft))
    {
        UpdatePeakingLeft(mPeakLeft);
    }
}

void cChannelStripControl::StageBoxNewPeakMeterValueRight(const cJVNetMessage& message)
{
    if (ReadFlag(message, mPeakRight))
    {
        UpdatePeakingRight(mPeakRight);
    }
}

void cChannelStripControl::StageBoxNewColour(const cJVNetMessage& message)
{
    ReadByte(message, mColour);
}

void cChannelStripControl::StageBoxNewMainSceneSafeMessage(const cJVNetMessage& message)
{
    bool on = false;
    if (ReadFlag(message, on))
    {
        StageBoxNewMainSceneSafe(on);
    }
}

void cChannelStripControl::StageBoxNewPreAmpSceneSafeMessage(const cJVNetMessage& message)
{
    bool on = false;
    if (ReadFlag(message, on))
    {
        StageBoxNewPreAmpSceneSafe(on);
    }
}

void cChannelStripControl::StageBoxNewDCAAssign(const cJVNetMessage& message)
{
    bool on = false;
    if (ReadFlag(message, on))
    {
        // The method number carries the DCA: FIRST_DCA_ASSIGN + 3 gives DCA 3.
        StageBoxNewDCAGroupOn(UBYTE(message.mMethod - FIRST_DCA_ASSIGN), on);
    }
}

void cChannelStripControl::StageBoxNewWedgeAssign(const cJVNetMessage& message)
{
    bool on = false;
    if (ReadFlag(message, on))
    {
        StageBoxNewWedgeOnSwitch(on);
    }
}

void cChannelStripControl::StageBoxNewIEMAssign(const cJVNetMessage& message)
{
    bool on = false;
    if (ReadFlag(message, on))
    {
        StageBoxNewIEMOnSwitch(on);
    }
}

void cChannelStripControl::StageBoxNewWedgeOnSwitch(bool on)
{
    // The assign is stored in every case, but the on key belongs to the selected mix, so its icon
    // follows this flag only while a wedge is selected.
    mWedgeAssign = on;
    if (mSelectedMix.mChannelStripType == MONO_WEDGE_CHANNEL)
    {
        UpdateOnIcon(on);
    }
}

void cChannelStripControl::StageBoxNewIEMOnSwitch(bool on)
{
    mIEMAssign = on;
    if (mSelectedMix.mChannelStripType == STEREO_IEM_CHANNEL)
    {
        UpdateOnIcon(on);
    }
}

void cChannelStripControl::StageBoxNewDCAGroupOn(UBYTE dca, bool on)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: no DCA %d to assign", GetName(), dca);
        return;
    }
    // Stored before the manager is informed and before membership is worked out, as
    // UpdateMemberOfDCAGroup reads this array.
    mDCAAssign[dca] = on;
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->InformDCAAssign(dca);
    }
    // Number and type must both match. Without the number test, an assign to DCA 5 would change
    // the on key while DCA 2 is the one shown.
    if (mSelectedMix.mChannelStripType == DCA_CHANNEL && mSelectedMixNumber == dca)
    {
        UpdateOnIcon(on);
    }
    UpdateMemberOfDCAGroup();
}

void cChannelStripControl::UpdateMemberOfDCAGroup()
{
    // Worked out afresh from all the assigns, because clearing one does not end membership: a
    // strip in DCAs 1 and 4 that leaves 1 is still a member through 4.
    bool member = false;
    for (bool assigned : mDCAAssign)
    {
        member = member || assigned;
    }
    mInDCAGroup = member;
    UpdateInDCAGroup(member);
}

// ---- selection and refreshes ----

void cChannelStripControl::SelectMixChannel(sChannelStripKey key, UBYTE mixNumber)
{
    // A bad key leaves the earlier selection and all the controls as they were.
    if (!IsStripKeyValid(key, GetName()))
    {
        return;
    }
    // Both fields must be set before the refreshes below, because the LED, rotary, fader and icon
    // getters work from the current selection.
    mSelectedMix = key;
    mSelectedMixNumber = mixNumber;
    UpdateMixChannelStrip(nullptr, GetMixChannelStrip());
    UpdateMixLEDOn(GetMixLEDOn());
    // Every row is refreshed whatever its mode, since pan and send rotaries can mean something
    // else once another mix is selected.
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        NewRotaryMode(row);
    }
    NoSendsOnFadersChanged(CHANNEL_FADER);
    NoSendsOnFadersChanged(SENDS_ON_FADER);
    UpdateOnIcon(GetOnIcon());
    UpdatePreIcon(GetPreIcon());
}

bool cChannelStripControl::GetMixLEDOn() const
{
    // The mix LED is lit when the selected mix is this very strip.
    return IsSameStripKey(mSelectedMix, mKey);
}

void cChannelStripControl::NewRotaryMode(UBYTE row)
{
    UpdateRotaryState(nullptr, row, GetRotaryState(row));
}

void cChannelStripControl::NoSendsOnFadersChanged(eFaderType type)
{
    UpdateFaderState(nullptr, type, GetFaderState(type));
}

tResetValues cChannelStripControl::ResetValues() const
{
    if (mKey.mChannelStripType == NO_CHANNEL)
    {
        // A strip with no channel has nothing to reset to, so callers must be ready for an empty
        // result.
        return std::nullopt;
    }
    return sResetValues{196, 0};
}

nRotaryMode::eRotaryMode cChannelStripControl::RowMode(UBYTE row) const
{
    // Without a manager each row reports NONE, so MoveRotaries and RefreshRotaries find no row for
    // a real mode.
    return mBankSwitcherManager != nullptr ? mBankSwitcherManager->GetRotaryMode(row) : nRotaryMode::NONE;
}

sChannelStripKey cChannelStripControl::RowTarget(UBYTE row) const
{
    return mBankSwitcherManager != nullptr ? mBankSwitcherManager->GetRotaryTarget(row) : sChannelStripKey{};
}

void cChannelStripControl::MoveRotaries(nRotaryMode::eRotaryMode mode, UWORD value, cStripListenerRotary* origin)
{
    // Does not stop at the first match: several rows may be set to the same mode and all must
    // move. Only the value is sent; RefreshRotaries sends the full state instead.
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        if (RowMode(row) == mode)
        {
            UpdateRotaryValue(origin, row, value);
        }
    }
}

void cChannelStripControl::RefreshRotaries(nRotaryMode::eRotaryMode mode)
{
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        if (RowMode(row) == mode)
        {
            UpdateRotaryState(nullptr, row, GetRotaryState(row));
        }
    }
}

// ---- surface events ----

void cChannelStripControl::SurfaceMute(bool on, cStripListenerSwitches*)
{
    // The strip takes the new state at once and shows it, without waiting for an answer from the
    // engine.
    mMainMute = on;
    InformBool(MAIN_MUTE, on);
    UpdateMuted(on);
}

void cChannelStripControl::SurfacePAFL(bool on, cStripListenerSwitches*)
{
    mPAFL = on;
    InformBool(PAFL, on);
    UpdatePAFLd(on);
}

void cChannelStripControl::SurfaceMix(bool, cStripListenerSwitches*)
{
    if (mBankSwitcherManager != nullptr)
    {
        // Pressing the selected mix's own key again goes back to the default mix.
        if (IsSameStripKey(mSelectedMix, mKey))
        {
            mBankSwitcherManager->SelectDefaultMixChannel();
        }
        else
        {
            mBankSwitcherManager->SelectMixChannel(GetChannelStrip(), mMixNumber);
        }
    }
    // Done after either branch, and also without a manager, so the LED shows the actual selection
    // and not the key press.
    UpdateMixLEDOn(GetMixLEDOn());
}

void cChannelStripControl::SurfaceFader(eFaderType type, UWORD value, UWORD, cStripListenerFader* origin)
{
    // This class stores only the channel fader's level. For another fader type it just tells the
    // listeners, so a strip with sends must store the level itself, as SurfaceSendFader does.
    if (type == CHANNEL_FADER)
    {
        SetMainGain(value);
    }
    UpdateFaderValue(origin, type, value, true);
}

// ---- setters ----

void cChannelStripControl::SetMainGain(UWORD gain)
{
    mMainGain = gain;
    InformWord(MAIN_GAIN, gain);
    UpdateFaderValue(nullptr, CHANNEL_FADER, gain, true);
    MoveRotaries(nRotaryMode::CHANNEL_LEVEL, gain);
}

void cChannelStripControl::SetImageControl1(UWORD pan)
{
    mImageControl1 = pan;
    InformWord(IMAGE_CONTROL_1, pan);
    // The pan is stored and sent in any case; the rotaries follow only while the main is the
    // selected mix, because otherwise they stand for a different pan.
    if (GetMixChannelStrip().mChannelStripType == MAIN_CHANNEL)
    {
        MoveRotaries(nRotaryMode::PAN_BALANCE, pan);
    }
}

void cChannelStripControl::SetImageControl2(UWORD value)
{
    mImageControl2 = value;
    InformWord(IMAGE_CONTROL_2, value);
}

void cChannelStripControl::SetMainLCRMode(UBYTE mode)
{
    mLCRMode = mode;
    InformParameterUBYTE(MAIN_LCR_MODE, mode);
}

void cChannelStripControl::SetMainDivergence(UWORD divergence)
{
    // The engine sends a word; only its low byte means anything here.
    mDivergence = UBYTE(divergence & 0xFF);
    // The engine gets the word as it was passed, while the strip keeps the low byte: 0x0164 is
    // sent whole and kept as 0x64.
    InformWord(MAIN_DIVERGENCE, divergence);
}

void cChannelStripControl::SetMainLFESend(UWORD level)
{
    mLFESend = level;
    InformWord(MAIN_LFE_SEND, level);
}

void cChannelStripControl::SetMainNonLFELevel(UWORD level)
{
    mNonLFELevel = level;
    InformWord(MAIN_NON_LFE_LEVEL, level);
}

void cChannelStripControl::SetPreAmp(UWORD gain)
{
    mPreAmp = gain;
    InformWord(PREAMP_GAIN, gain);
}

void cChannelStripControl::SetMainAssign(bool on)
{
    // An unchanged value sends nothing. The on icon is not touched here; ToggleMainOn does that
    // for the key.
    if (on != mMainAssign)
    {
        mMainAssign = on;
        InformBool(MAIN_ASSIGN, on);
    }
}

void cChannelStripControl::SetMainMonoAssign(bool on)
{
    if (on != mMainMonoAssign)
    {
        mMainMonoAssign = on;
        InformBool(MAIN_MONO_ASSIGN, on);
    }
}

void cChannelStripControl::SetDCAAssign(bool on, UBYTE dca)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: no DCA %d to assign", GetName(), dca);
        return;
    }
    // Returns before the engine message, the membership update and the notice to the manager, so
    // repeating an assign has no effect.
    if (on == mDCAAssign[dca])
    {
        return;
    }
    mDCAAssign[dca] = on;
    InformBool(UWORD(FIRST_DCA_ASSIGN + dca), on);
    UpdateMemberOfDCAGroup();
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->InformDCAAssign(dca);
    }
}

void cChannelStripControl::SetWedgeAssign(bool on)
{
    if (on != mWedgeAssign)
    {
        mWedgeAssign = on;
        InformBool(WEDGE_ASSIGN, on);
    }
}

void cChannelStripControl::SetIEMAssign(bool on)
{
    if (on != mIEMAssign)
    {
        mIEMAssign = on;
        InformBool(IEM_ASSIGN, on);
    }
}

void cChannelStripControl::SendMixLEDMessage(bool on)
{
    InformBool(MIX_LED, on);
}

bool cChannelStripControl::UsingMainMonoAssign(UBYTE mainNumber) const
{
    // Main number 2 has its own assign only in LRM mode. Mains 0 and 1, and number 2 in any other
    // mode, use MAIN_ASSIGN.
    return mainNumber == 2 && mEngine.mMixer.mMainMixMode == nMixerConfig::LRM;
}

void cChannelStripControl::ToggleMainOn()
{
    bool on = false;
    if (UsingMainMonoAssign(mSelectedMixNumber))
    {
        // Flips the kept flag and takes the result in one step, so the message and the icon below
        // use the same new state.
        on = mMainMonoAssign = !mMainMonoAssign;
        InformBool(MAIN_MONO_ASSIGN, on);
    }
    else
    {
        on = mMainAssign = !mMainAssign;
        InformBool(MAIN_ASSIGN, on);
    }
    UpdateOnIcon(on);
}

void cChannelStripControl::ToggleDCAOn()
{
    // The selected mix number is read as a DCA number, which makes sense only while a DCA is
    // selected. It is checked because a mix number can be larger than the last DCA.
    const UBYTE dca = mSelectedMixNumber;
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: no DCA %d", GetName(), dca);
        return;
    }
    // The flipped value always differs from the kept one, so the setter's test for no change never
    // stops it here.
    SetDCAAssign(!mDCAAssign[dca], dca);
    UpdateOnIcon(mDCAAssign[dca]);
}

void cChannelStripControl::ToggleWedgeOn()
{
    mWedgeAssign = !mWedgeAssign;
    InformBool(WEDGE_ASSIGN, mWedgeAssign);
    UpdateOnIcon(mWedgeAssign);
}

void cChannelStripControl::ToggleIEMOn()
{
    mIEMAssign = !mIEMAssign;
    InformBool(IEM_ASSIGN, mIEMAssign);
    UpdateOnIcon(mIEMAssign);
}

// ---- sends ----

eChannelStripType cChannelStripControl::GetMixType(UBYTE mixNumber) const
{
    return mEngine.mMixer.GetChannelStripTypeFromMixNumber(mixNumber);
}

std::optional<sChannelStripKey> cChannelStripControl::KeyOfSend(UBYTE number, eMixChannelType kind) const
{
    // An empty optional means that the number names no mix of its own, and MatchesMix then refuses
    // it. An unknown kind instead gives an empty key, which is compared like any other.
    switch (kind)
    {
    case MIX_MIX:
        // The number is bounded before the mixer lookups. Of a stereo pair only the left side
        // yields a key: with a pair at 4 and 5, number 4 gives the mix and 5 gives nothing, so one
        // pair is not handled twice.
        if (number >= sMixerConfigurationSettings::kMixNumberCacheSize ||
            GetMixType(number) == NO_CHANNEL ||
            (mEngine.mMixer.IsMixChannelStereo(number) && !mEngine.mMixer.IsMixChannelStereoLHS(number)))
        {
            return std::nullopt;
        }
        return mEngine.mMixer.GetChannelStripKeyFromMixNumber(number);
    case MIX_FX_RETURN:
        // FX returns are numbered in left and right pairs: 6 gives FX return 3, and 7, its right
        // side, gives nothing.
        if (number % 2 != 0)
        {
            return std::nullopt;
        }
        return sChannelStripKey{FX_RETURN_CHANNEL, UBYTE(number / 2)};
    case MIX_INPUT:
        return sChannelStripKey{INPUT_CHANNEL, number};
    default:
        return sChannelStripKey{};
    }
}

bool cChannelStripControl::MatchesMix(const std::optional<sChannelStripKey>& key) const
{
    return key && IsSameStripKey(*key, GetMixChannelStrip());
}

bool cChannelStripControl::IsCurrentMix(UBYTE number, eMixChannelType kind) const
{
    return MatchesMix(KeyOfSend(number, kind));
}

bool cChannelStripControl::IsRotarySendIsValid(UBYTE row, UBYTE busNumber) const
{
    // The row's target must exist in the current configuration before its mix number is asked for
    // and compared with the bus.
    const sChannelStripKey target = RowTarget(row);
    if (target.mChannelStripType == NO_CHANNEL || !mEngine.mMixer.DoesMixChannelExist(target))
    {
        return false;
    }
    return mEngine.mMixer.GetNumberOfMixChannel(target) == busNumber;
}

void cChannelStripControl::UpdateGainControls(UWORD value, UBYTE number, eMixChannelType kind)
{
    const std::optional<sChannelStripKey> key = KeyOfSend(number, kind);
    // The sends fader shows the selected mix only, so a level for another mix must not move it.
    if (MatchesMix(key))
    {
        UpdateFaderValue(nullptr, SENDS_ON_FADER, value, true);
    }
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        const nRotaryMode::eRotaryMode mode = RowMode(row);
        // A SEND_LEVEL row has a target of its own and follows it whatever mix is selected, while
        // a SEND_ON_ROTARIES row follows the selected mix. The number is bounded first, ahead of
        // the lookups that use it.
        const bool targetMatches = mode == nRotaryMode::SEND_LEVEL &&
                                   number < sMixerConfigurationSettings::kMixNumberCacheSize &&
                                   GetMixType(number) != NO_CHANNEL &&
                                   IsSameStripKey(RowTarget(row), mEngine.mMixer.GetChannelStripKeyFromMixNumber(number));
        if (targetMatches || (mode == nRotaryMode::SEND_ON_ROTARIES && MatchesMix(key)))
        {
            UpdateRotaryValue(nullptr, row, value);
        }
    }
}

void cChannelStripControl::UpdatePanControls(UWORD value, UBYTE number, eMixChannelType kind)
{
    if (MatchesMix(KeyOfSend(number, kind)))
    {
        MoveRotaries(nRotaryMode::PAN_BALANCE, value);
    }
}

void cChannelStripControl::LinkIOCardSceneSafe(const char* prefix, const char* objectName, UWORD base,
                                               UBYTE socket, UBYTE remove)
{
    mPreAmpSceneSafe = true;
    char object[128];
    // A null prefix counts as empty. The name is cut at 127 characters and always terminated. The
    // prefix comes from the caller here, not from mEngine as in LinkFromEngine.
    std::snprintf(object, sizeof(object), "%s%s", prefix != nullptr ? prefix : "", objectName);
    const bool removing = remove != 0;
    cAudioDriver::QueueLinkCommand(object, UWORD(base + socket), GetName(), PREAMP_SCENE_SAFE, removing, true, true);
    // Signed, so that -1 can mean no partner socket; that stays the result for a mono strip on an
    // analogue preamp.
    int partner = -1;
    if (mStereo)
    {
        // A stereo strip also uses the next socket: 6 brings in 7.
        partner = socket + 1;
    }
    else if (!mAnaloguePreAmp)
    {
        // Without an analogue preamp the sockets pair up as even and odd, so 6 partners 7 and 7
        // partners 6.
        partner = socket % 2 == 0 ? socket + 1 : socket - 1;
    }
    if (partner >= 0)
    {
        // Runs the other way from the link above: the strip is the source and the partner socket
        // follows it. It is one-way and asks for no current value, so the partner's state does not
        // come back to the strip.
        cAudioDriver::QueueLinkCommand(GetName(), PREAMP_SCENE_SAFE, object, UWORD(base + partner), removing, false,
                                       false);
    }
}

void cChannelStripControl::LinkFromEngine(const std::string& object, UWORD objectMethod, UWORD ownMethod,
                                          bool bothWays, bool currentValue, bool remove)
{
    // Only the engine's object takes the prefix; the strip's own name is used as it is. The three
    // flags are passed on in a different order from this method's parameters, and as all are bool
    // a mix-up would still compile.
    const std::string source = mEngine.mPrefix + object;
    cAudioDriver::QueueLinkCommand(source.c_str(), objectMethod, GetName(), ownMethod, remove, currentValue, bothWays);
}

void cChannelStripControl::LinkToEngine(UWORD ownMethod, const std::string& object, UWORD objectMethod,
                                        bool bothWays, bool currentValue, bool remove)
{
    const std::string destination = mEngine.mPrefix + object;
    cAudioDriver::QueueLinkCommand(GetName(), ownMethod, destination.c_str(), objectMethod, remove, currentValue,
                                   bothWays);
}

// ---- the manager's services ----

bool cChannelStripControl::HasPermission(nPermissions::eUserPermissions permission) const
{
    // Without a manager every permission counts as missing.
    return mBankSwitcherManager != nullptr && mBankSwitcherManager->GetCurrentUserPermission(permission);
}

void cChannelStripControl::PermissionBlocked()
{
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->NotifyPermissionBlocked();
    }
}

bool cChannelStripControl::CheckPermission(nPermissions::eUserPermissions permission)
{
    // Unlike HasPermission, a refusal here is also reported to the user through the manager, so
    // this is for actions and not for silent queries.
    if (HasPermission(permission))
    {
        return true;
    }
    PermissionBlocked();
    return false;
}

eRGBLEDColours cChannelStripControl::ChannelColour(sChannelStripKey key) const
{
    return mBankSwitcherManager != nullptr ? mBankSwitcherManager->GetChannelColour(key) : RGB_LED_OFF;
}

bool cChannelStripControl::IsFollowPanOn(UBYTE mix) const
{
    // Without a manager follow-pan counts as off, so it then blocks no pan change.
    return mBankSwitcherManager != nullptr && mBankSwitcherManager->IsMixNumberFollowPanOn(mix);
}

void cChannelStripControl::SendPanInhibited()
{
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->SendPanInhibitedNotificationMessage();
    }
}
