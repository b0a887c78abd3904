/*
 * Keeps a group strip's assigns, send levels, pans and pre flags in step between the engine and
 * the surface. Construction works out the group's place among the mixes, and the engine links are
 * computed from that number. Engine messages update the stored values and the controls that show
 * them, while user actions change the values and pass them on through InformBool or InformWord.
 * The selected mix decides what the on, pre, pan and sends controls refer to; cases not treated
 * here mostly fall back on cMixStrip.
 */
#include "Surface/Core/Strips/StripGroupChannel.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kMixMixer = "Mix Mixer";
// The value of mLCRMode in which the divergence rotary shows a state and accepts turns; in other
// modes it is empty and ignores input.
constexpr UWORD kDivergenceMode = 2;

bool IsNothingOrGroup(eChannelStripType type)
{
    return type == NO_CHANNEL || type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}

bool IsAuxOrFXSend(eChannelStripType type)
{
    // A range test, so it depends on the aux and FX send types staying contiguous in the enum; a
    // type inserted between the two ends would be treated as an aux everywhere below.
    return type >= MONO_AUX_CHANNEL && type <= STEREO_FX_SEND_CHANNEL;
}
} // namespace

cStripGroupChannel::cStripGroupChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                       const sStripEngine& engine, const cChannelMapperBase* mapper,
                                       const cKessrinStatusManager* expanders,
                                       cPortBSocketType* const* portBSocketTypes)
    : cMixStrip(name, kNumberOfParameters, key, manager, engine, mapper, expanders, portBSocketTypes)
{
    const UBYTE k = key.mChannelStripTypeNumber;
    mStereo = key.mChannelStripType == STEREO_GROUP_CHANNEL;
    // Mono groups take one mix each and come first, then stereo groups take two. With 8 mono
    // groups, stereo group 2 gets mix 8 + 4 = 12, while mono group 2 is simply mix 2.
    mMixNumber = mStereo ? UBYTE(mEngine.mMixer.mNumberOfMonoGroups + 2 * k) : k;
    mSecondMixNumber = mMixNumber;
    // Has to follow the mix number, from which the link numbers are computed.
    CreateGroupAssignments();
}

cStripGroupChannel::~cStripGroupChannel()
{
    Unregister();
}

void cStripGroupChannel::CreateGroupAssignments()
{
    CreateAssignments();
    CreateMatrixAssignments();
    const UWORD b = mMixNumber;
    // Pairs of a first engine parameter and the strip's own method. The group's mix number is
    // added to the first, so mix 12 finds its main assign at 7344 + 12 = 7356.
    const UWORD mainLinks[][2] = {{7344, MAIN_ASSIGN},      {7400, MAIN_MONO_ASSIGN}, {7456, IMAGE_CONTROL_1},
                                  {7512, IMAGE_CONTROL_2},  {7568, MAIN_LCR_MODE},    {7624, MAIN_DIVERGENCE},
                                  {7680, MAIN_LFE_SEND},    {7736, MAIN_NON_LFE_LEVEL}};
    for (const UWORD* link : mainLinks)
    {
        LinkFromEngine(kMixMixer, UWORD(link[0] + b), link[1], true);
    }
    for (UWORD i = 0; i < kNumberOfInputs; ++i)
    {
        // The engine keeps 56 mix assigns per input, so input 2 to mix 12 is 10816 + 112 + 12 =
        // 10940.
        LinkFromEngine("Input Mixer", UWORD(10816 + 56 * i + b), UWORD(FIRST_INPUT_ASSIGN + i), true);
    }
    // Steps by two because a return is a stereo pair; just the even, left-hand channel is linked,
    // and its entry in mFXReturnAssign has the same even index.
    for (UWORD r = 0; r < kNumberOfFXReturnChannels; r += 2)
    {
        LinkFromEngine("FX Return Mixer", UWORD(6336 + 56 * r + b), UWORD(FIRST_FX_RETURN_ASSIGN + r), true);
    }
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    // The first mix after the groups, stereo groups counting double: 8 mono and 4 stereo groups
    // put it at 16.
    const UWORD firstMono = UWORD(mixer.mNumberOfMonoGroups + 2 * mixer.mNumberOfStereoGroups);
    const UWORD monos = UWORD(mixer.mNumberOfMonoFXSends + mixer.mNumberOfMonoAuxes);
    const UWORD stereos = UWORD(mixer.mNumberOfStereoFXSends + mixer.mNumberOfStereoAuxes);
    for (UWORD n = 0; n < monos + stereos; ++n)
    {
        // Walks the mono mixes one index at a time, then the stereo ones two at a time. With
        // firstMono 16 and 6 monos, n = 5 gives 21, n = 6 gives 22 and n = 7 gives 24.
        const UWORD j = n < monos ? UWORD(firstMono + n) : UWORD(firstMono + monos + 2 * (n - monos));
        // j grows with n, so once it passes the last mix no later one can fit and the loop can
        // end.
        if (j >= kNumberOfMixes)
        {
            break;
        }
        // The source group selects a run of 56 and the target mix the place in it: group mix 12 to
        // mix 24 is 14064 + 672 + 24 = 14760.
        LinkFromEngine(kMixMixer, UWORD(14064 + 56 * b + j), UWORD(FIRST_AUX_GAIN + j), true);
        LinkFromEngine(kMixMixer, UWORD(7792 + 56 * b + j), UWORD(FIRST_AUX_ON + j), true);
        LinkFromEngine(kMixMixer, UWORD(10928 + 56 * b + j), UWORD(FIRST_AUX_PRE + j), true);
        // Pan is linked for stereo targets only.
        if (n >= monos)
        {
            LinkFromEngine(kMixMixer, UWORD(17200 + 56 * b + j), UWORD(FIRST_AUX_PAN + j), true);
        }
    }
    // Colours are numbered within the mono or stereo kind, so the strip number is used here and
    // not the mix number.
    const UBYTE k = mKey.mChannelStripTypeNumber;
    if (mStereo)
    {
        LinkFromEngine("Stereo Group Channel Name Colour Manager", UWORD(4124 + k), COLOUR, false);
    }
    else
    {
        LinkFromEngine("Mono Group Channel Name Colour Manager", UWORD(4152 + k), COLOUR, false);
    }
}

// ---- engine messages ----

bool cStripGroupChannel::ReceiveFlag(UWORD method, bool on)
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    const UBYTE s = mSelectedMixNumber;
    // The comparisons rely on the method blocks being ordered as inputs, FX returns, aux on, aux
    // pre.
    if (method < FIRST_FX_RETURN_ASSIGN)
    {
        const UBYTE i = UBYTE(method - FIRST_INPUT_ASSIGN);
        mInputAssign[i] = on;
        return selected == INPUT_CHANNEL && s == i;
    }
    if (method < FIRST_AUX_ON)
    {
        const UBYTE r = UBYTE(method - FIRST_FX_RETURN_ASSIGN);
        mFXReturnAssign[r] = on;
        return selected == FX_RETURN_CHANNEL && s == r;
    }
    // One modulo serves both the on and the pre block, which works as long as pre starts a whole
    // multiple of kNumberOfMixes after on.
    const UBYTE j = UBYTE((method - FIRST_AUX_ON) % kNumberOfMixes);
    (method < FIRST_AUX_PRE ? mAuxAssign : mAuxPre)[j] = on;
    // The number alone is ambiguous, as input 5 and mix 5 share it, so the type must match too.
    return selected == GetMixType(j) && s == j;
}

void cStripGroupChannel::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Methods outside the group's own input, return and aux blocks belong to the base strip.
    if (method < FIRST_INPUT_ASSIGN || method >= FIRST_AUX_PAN + kNumberOfMixes)
    {
        cMixStrip::EntrypointMessage(message);
        return;
    }
    const bool word = method >= FIRST_AUX_GAIN;
    // Checked before the buffer is read: two bytes for gains and pans, one for flags. A message of
    // the wrong length is dropped with the stored value unchanged.
    if (!HasLength(message, word ? 2 : 1))
    {
        return;
    }
    if (!word)
    {
        const bool on = message.GetDataBufferUBYTE(0) != 0;
        if (ReceiveFlag(method, on))
        {
            if (method >= FIRST_AUX_PRE)
            {
                UpdatePreIcon(on);
            }
            else
            {
                UpdateOnIcon(on);
            }
        }
        return;
    }
    const UBYTE j = UBYTE((method - FIRST_AUX_GAIN) % kNumberOfMixes);
    const UWORD value = message.GetDataBufferUWORD(0);
    if (method < FIRST_AUX_PAN)
    {
        // A value from the engine is stored and shown but not sent out with InformWord, unlike in
        // SetAuxGain, so it is not echoed.
        mAuxGain[j] = value;
        UpdateGainControls(value, j, MIX_MIX);
    }
    else
    {
        mAuxPan[j] = value;
        UpdatePanControls(value, j, MIX_MIX);
    }
}

// ---- values ----

void cStripGroupChannel::SetInputAssign(bool on, UBYTE i)
{
    // An out-of-range input or an unchanged flag is ignored, so SetGlobalAssign sends messages
    // just for the inputs that really change.
    if (i < kNumberOfInputs && on != mInputAssign[i])
    {
        mInputAssign[i] = on;
        InformBool(UWORD(FIRST_INPUT_ASSIGN + i), on);
    }
}

void cStripGroupChannel::SetFXReturnAssign(bool on, UBYTE r)
{
    if (r < kNumberOfFXReturnChannels && on != mFXReturnAssign[r])
    {
        mFXReturnAssign[r] = on;
        InformBool(UWORD(FIRST_FX_RETURN_ASSIGN + r), on);
    }
}

// Sets one state for the whole range of inputs and FX return channels through the setters above,
// which drop those already in that state. It does not touch the on icon.
void cStripGroupChannel::SetGlobalAssign(bool on)
{
    for (UBYTE i = 0; i < kNumberOfInputs; ++i)
    {
        SetInputAssign(on, i);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnChannels; ++r)
    {
        SetFXReturnAssign(on, r);
    }
}

void cStripGroupChannel::SetAuxGain(UWORD gain, UBYTE j)
{
    if (j < kNumberOfMixes)
    {
        mAuxGain[j] = gain;
        // Sent even when the gain is unchanged, unlike the assign flags.
        InformWord(UWORD(FIRST_AUX_GAIN + j), gain);
        UpdateGainControls(gain, j, MIX_MIX);
    }
}

void cStripGroupChannel::SetAuxPan(UWORD pan, UBYTE j)
{
    if (j >= kNumberOfMixes)
    {
        return;
    }
    // Under follow pan the kept pan goes out again, so every control springs back, and the user is told.
    if (IsFollowPanOn(j))
    {
        SendPanInhibited();
    }
    else
    {
        mAuxPan[j] = pan;
    }
    InformWord(UWORD(FIRST_AUX_PAN + j), mAuxPan[j]);
    UpdatePanControls(mAuxPan[j], j, MIX_MIX);
}

void cStripGroupChannel::SetMatrixPan(UWORD pan, UBYTE m)
{
    if (m >= kNumberOfMatrixBuses)
    {
        return;
    }
    if (IsFollowPanOn(m))
    {
        SendPanInhibited();
    }
    else
    {
        mMatrixPan[m] = pan;
    }
    InformWord(UWORD(FIRST_MATRIX_PAN + m), mMatrixPan[m]);
}

// ---- queries ----

bool cStripGroupChannel::IsAuxSelected() const
{
    // The bound lets callers that test this first index mAuxGain with the selected mix number
    // directly.
    return IsAuxOrFXSend(mSelectedMix.mChannelStripType) && mSelectedMixNumber < kNumberOfMixes;
}

// With nothing or a group selected there is no send to point at, so the main channel stands in.
sChannelStripKey cStripGroupChannel::GetMixChannelStrip() const
{
    if (IsNothingOrGroup(mSelectedMix.mChannelStripType))
    {
        return sChannelStripKey{MAIN_CHANNEL, 0};
    }
    return mSelectedMix;
}

bool cStripGroupChannel::MainAssignShown() const
{
    // Some mix numbers are governed by the mono assign; the on icon must read the same flag for
    // them.
    return UsingMainMonoAssign(mSelectedMixNumber) ? mMainMonoAssign : mMainAssign;
}

// With some other mix selected the icon describes that send, so a change of main assign must leave
// it alone.
void cStripGroupChannel::UpdateMainOn()
{
    if (mSelectedMix.mChannelStripType == NO_CHANNEL)
    {
        UpdateOnIcon(mMainAssign);
    }
    else if (mSelectedMix.mChannelStripType == MAIN_CHANNEL)
    {
        UpdateOnIcon(MainAssignShown());
    }
}

bool cStripGroupChannel::GetOnIcon() const
{
    const UBYTE s = mSelectedMixNumber;
    switch (mSelectedMix.mChannelStripType)
    {
    case NO_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        return false;
    case INPUT_CHANNEL:
        return GetInputAssign(s);
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return GetAuxAssign(s);
    case MAIN_CHANNEL:
        return MainAssignShown();
    case FX_RETURN_CHANNEL:
        return GetFXReturnAssign(s);
    // Matrices, DCAs and the other remaining types have their flags looked up by the base strip.
    default:
        return cMixStrip::GetOnIcon();
    }
}

bool cStripGroupChannel::GetPreIcon() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsAuxOrFXSend(selected))
    {
        return GetAuxPre(mSelectedMixNumber);
    }
    // Auxes and FX sends have returned by now, so the enum comparison covers the other types up to
    // main, which have no pre setting here.
    if (selected <= MAIN_CHANNEL || selected == FX_RETURN_CHANNEL)
    {
        return false;
    }
    return cMixStrip::GetPreIcon();
}

tFaderState cStripGroupChannel::GetFaderState(eFaderType type) const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsAuxOrFXSend(selected))
    {
        // With an aux or FX send selected, the sends fader follows the aux gain and any other
        // fader keeps showing the main gain.
        return type == SENDS_ON_FADER ? LevelFader(GetAuxGain(mSelectedMixNumber)) : LevelFader(mMainGain);
    }
    if (selected <= MAIN_CHANNEL || selected == FX_RETURN_CHANNEL)
    {
        // The explicit tFaderState gives the conditional a type that std::nullopt can convert to.
        // A sends fader stays empty for these selections.
        return type == CHANNEL_FADER ? tFaderState(LevelFader(mMainGain)) : std::nullopt;
    }
    return cMixStrip::GetFaderState(type);
}

tRotaryState cStripGroupChannel::GetRotaryState(UBYTE row) const
{
    switch (RowMode(row))
    {
    case nRotaryMode::GAIN_TRIM:
    case nRotaryMode::PAN_BALANCE:
    case nRotaryMode::COMPRESSOR_THRESHOLD:
    case nRotaryMode::CHANNEL_LEVEL:
        return cMixStrip::GetRotaryState(row);
    case nRotaryMode::SEND_ON_ROTARIES:
        if (IsAuxSelected())
        {
            return LevelState(mAuxGain[mSelectedMixNumber], ChannelColour(mSelectedMix),
                              nChannelLCD::ROTARY_TYPE_SEND);
        }
        if (IsMatrixSelected())
        {
            return LevelState(mMatrixGain[mSelectedMixNumber], ChannelColour(mSelectedMix),
                              nChannelLCD::ROTARY_TYPE_SEND);
        }
        return std::nullopt;
    case nRotaryMode::SEND_LEVEL:
    {
        // SEND_LEVEL takes its target from the row, so it works independently of the selected mix,
        // unlike SEND_ON_ROTARIES above.
        const sChannelStripKey target = RowTarget(row);
        // The target must exist in the current mixer configuration before it is turned into a mix
        // number.
        if (target.mChannelStripType == NO_CHANNEL || !mEngine.mMixer.DoesMixChannelExist(target))
        {
            return std::nullopt;
        }
        const UBYTE t = mEngine.mMixer.GetNumberOfMixChannel(target);
        if (t >= kNumberOfMixes)
        {
            return std::nullopt;
        }
        const bool matrix = target.mChannelStripType == MONO_MATRIX_CHANNEL ||
                            target.mChannelStripType == STEREO_MATRIX_CHANNEL;
        return LevelState(matrix ? mMatrixGain[t] : mAuxGain[t], ChannelColour(target),
                          nChannelLCD::ROTARY_TYPE_SEND);
    }
    case nRotaryMode::DIVERGENCE:
        if (mLCRMode != kDivergenceMode)
        {
            return std::nullopt;
        }
        return sRotaryState{0, kPanMaximum, mDivergence, false, false, RGB_LED_YELLOW,
                            nChannelLCD::ROTARY_TYPE_DIVERGENCE};
    default:
        return std::nullopt;
    }
}

// Uses the same pan type choice as the PAN_BALANCE case of SurfaceRotaryValue, so the value read
// back is the one just set. Selections without a pan give 0.
UWORD cStripGroupChannel::GetPanValue() const
{
    const UBYTE s = mSelectedMixNumber;
    switch (GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType))
    {
    case nPanTypes::Main:
        return mImageControl1;
    case nPanTypes::Aux:
        return GetAuxPan(s);
    case nPanTypes::StereoMatrix:
        return GetMatrixPan(s);
    default:
        return 0;
    }
}

// ---- surface events ----

void cStripGroupChannel::SendLevel(UBYTE row, UWORD value)
{
    const sChannelStripKey target = RowTarget(row);
    if (target.mChannelStripType == NO_CHANNEL || !mEngine.mMixer.DoesMixChannelExist(target))
    {
        return;
    }
    const UBYTE t = mEngine.mMixer.GetNumberOfMixChannel(target);
    if (target.mChannelStripType == MONO_MATRIX_CHANNEL || target.mChannelStripType == STEREO_MATRIX_CHANNEL)
    {
        SetMatrixGain(value, t);
    }
    else
    {
        // No range check is needed before this call, since SetAuxGain ignores an index beyond the
        // mixes.
        SetAuxGain(value, t);
    }
}

void cStripGroupChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    const UBYTE s = mSelectedMixNumber;
    switch (RowMode(row))
    {
    case nRotaryMode::PAN_BALANCE:
    {
        // Shows the turn at once on the rotaries in this mode, before it is known whether the pan
        // is accepted.
        MoveRotaries(nRotaryMode::PAN_BALANCE, value, origin);
        const nPanTypes::ePanType kind =
            GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType);
        if (kind == nPanTypes::Main)
        {
            SetImageControl1(value);
        }
        else if (kind == nPanTypes::Aux)
        {
            SetAuxPan(value, s);
        }
        else if (kind == nPanTypes::StereoMatrix)
        {
            SetMatrixPan(value, s);
        }
        else
        {
            // Nothing was stored, so there is no kept value to show again.
            return;
        }
        // The stored pan, which a follow-pan refusal kept.
        MoveRotaries(nRotaryMode::PAN_BALANCE, GetPanValue(), origin);
        return;
    }
    case nRotaryMode::SEND_ON_ROTARIES:
        if (IsAuxSelected())
        {
            SetAuxGain(value, s);
        }
        else if (IsMatrixSelected())
        {
            SetMatrixGain(value, s);
        }
        return;
    case nRotaryMode::SEND_LEVEL:
        SendLevel(row, value);
        return;
    case nRotaryMode::DIVERGENCE:
        // The same condition as in GetRotaryState, so a rotary that shows no divergence cannot
        // change it either.
        if (mLCRMode == kDivergenceMode)
        {
            SetMainDivergence(value);
            MoveRotaries(nRotaryMode::DIVERGENCE, value, origin);
        }
        return;
    default:
        cMixStrip::SurfaceRotaryValue(row, value, origin);
        return;
    }
}

void cStripGroupChannel::SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin)
{
    // A sends fader with a matrix or other non-aux selection goes on to the base strip below;
    // further fader types are dropped.
    if (type == SENDS_ON_FADER && IsAuxSelected())
    {
        SetAuxGain(value, mSelectedMixNumber);
        return;
    }
    if (type == CHANNEL_FADER || type == SENDS_ON_FADER)
    {
        cMixStrip::SurfaceFader(type, value, raw, origin);
    }
}

void cStripGroupChannel::ToggleOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    // Also a range test on the enum: types after STEREO_IEM_CHANNEL have no on function here and
    // leave before the permission check.
    if (selected == NO_CHANNEL || selected > STEREO_IEM_CHANNEL)
    {
        return;
    }
    // Checked once, ahead of every change below; assigning to a DCA needs its own permission.
    if (!CheckPermission(selected == DCA_CHANNEL ? nPermissions::DCA_ASSIGNMENTS : nPermissions::CHANNEL_ASSIGNMENTS))
    {
        return;
    }
    const UBYTE s = mSelectedMixNumber;
    switch (selected)
    {
    case INPUT_CHANNEL:
        if (s < kNumberOfInputs)
        {
            SetInputAssign(!mInputAssign[s], s);
            // The setter has already flipped the stored flag, so this reads the new state.
            UpdateOnIcon(mInputAssign[s]);
        }
        break;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        // With this very group selected, the key assigns or unassigns the inputs and returns
        // together. Selecting a different group makes it do nothing.
        if (selected == mKey.mChannelStripType && mSelectedMix.mChannelStripTypeNumber == mKey.mChannelStripTypeNumber)
        {
            // mGlobalAssignState holds what the next press will apply: if it is true, this press
            // assigns and the following one clears.
            SetGlobalAssign(mGlobalAssignState);
            mGlobalAssignState = !mGlobalAssignState;
        }
        break;
    case MAIN_CHANNEL:
        ToggleMainOn();
        break;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        ToggleMatrixOn();
        break;
    case FX_RETURN_CHANNEL:
        if (s < kNumberOfFXReturnChannels)
        {
            SetFXReturnAssign(!mFXReturnAssign[s], s);
            UpdateOnIcon(mFXReturnAssign[s]);
        }
        break;
    case DCA_CHANNEL:
        ToggleDCAOn();
        break;
    case MONO_WEDGE_CHANNEL:
        ToggleWedgeOn();
        break;
    case STEREO_IEM_CHANNEL:
        ToggleIEMOn();
        break;
    default: // an aux or an FX send
        if (s < kNumberOfMixes)
        {
            // Written directly instead of through a setter, so the message and the icon update
            // have to follow here.
            mAuxAssign[s] = !mAuxAssign[s];
            InformBool(UWORD(FIRST_AUX_ON + s), mAuxAssign[s]);
            UpdateOnIcon(mAuxAssign[s]);
        }
        break;
    }
}

void cStripGroupChannel::TogglePre()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    const bool matrix = selected == MONO_MATRIX_CHANNEL || selected == STEREO_MATRIX_CHANNEL;
    // Selections without a pre setting leave first, so permission is not asked for a key that
    // would do nothing.
    if (!IsAuxOrFXSend(selected) && !matrix)
    {
        return;
    }
    if (!CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
    {
        return;
    }
    if (matrix)
    {
        ToggleMatrixPre();
        return;
    }
    const UBYTE s = mSelectedMixNumber;
    // Guards the array index, as the selected number comes from outside this method.
    if (s < kNumberOfMixes)
    {
        mAuxPre[s] = !mAuxPre[s];
        InformBool(UWORD(FIRST_AUX_PRE + s), mAuxPre[s]);
        UpdatePreIcon(mAuxPre[s]);
    }
}
