/*
 * Keeps one strip's sends in a table indexed by block (assign, on, pre, level or pan) and mix
 * number, in step with the messages and the surface controls. An incoming message is matched to a
 * block and mix by FindSend, stored by ReceiveSend and shown; methods outside the send ranges go
 * to the base class. Surface actions run the other way through SetFlag, SetLevel and SetPan, which
 * store a value and send it out. The selected mix decides which entry the icons, pan and
 * sends-on-fader controls show and change, so the getters and the surface handlers test it with
 * the same helpers.
 */
#include "Surface/Core/Strips/ChannelSendStrip.h"

#include "JVNet/Core/Message.h"

namespace
{
bool IsMatrixType(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Relies on the enum's order: a type inserted between these two bounds would count as a send
// everywhere below.
bool IsAuxOrFXSend(eChannelStripType type)
{
    return type >= MONO_AUX_CHANNEL && type <= STEREO_FX_SEND_CHANNEL;
}

bool IsGroup(eChannelStripType type)
{
    return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}

// Separates blocks carried as one byte and stored as 0 or 1 from the two-byte levels and pans. A
// new flag block has to be added here, or its messages would be length-checked and read as words,
// then shown as a pan.
bool IsFlagBlock(cChannelSendStrip::eSendBlock block)
{
    return block == cChannelSendStrip::GROUP_ASSIGN || block == cChannelSendStrip::AUX_ON ||
           block == cChannelSendStrip::AUX_PRE || block == cChannelSendStrip::MATRIX_ON ||
           block == cChannelSendStrip::MATRIX_PRE;
}
} // namespace

cChannelSendStrip::cChannelSendStrip(const char* name, UWORD parameters, sChannelStripKey key,
                                     cBankSwitcherManager* manager, const sStripEngine& engine,
                                     const tSendMethods& methods)
    : cChannelStripControl(name, parameters, false, key, manager, engine), mSendMethods(methods)
{
}

// ---- the configuration's mixes ----

cChannelSendStrip::sMixWalk cChannelSendStrip::WalkMixes() const
{
    const sMixerConfigurationSettings& c = mEngine.mMixer;
    sMixWalk walk;
    // The running mix number, shared by reference with the lambda, so each run continues where the
    // one before stopped and the order of the calls fixes the numbering.
    int m = 0;
    auto run = [&m](std::vector<UBYTE>& into, int count, int step) {
        for (int i = 0; i < count; ++i, m += step)
        {
            // Numbers past the table are left out, yet m still advances, so every listed number
            // can index mSends.
            if (m < kNumberOfMixes)
            {
                into.push_back(UBYTE(m));
            }
        }
    };
    run(walk.mGroups, c.mNumberOfMonoGroups, 1);
    // A stereo mix takes two numbers and is listed by its first. With 2 mono and 2 stereo groups,
    // mGroups becomes 0, 1, 2, 4 and the auxes start at 6.
    run(walk.mGroups, c.mNumberOfStereoGroups, 2);
    // FX sends and auxes share one list, with the FX sends holding the lower numbers.
    run(walk.mMonoAuxes, c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes, 1);
    run(walk.mStereoAuxes, c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes, 2);
    // Matrices are numbered after the mains and PAFLs, which are not listed, so the start is
    // worked out afresh. With 4 mono groups, 2 mono auxes, 1 main mix channel, 1 PAFL and nothing
    // else, it is 4 + 2 + 1 + 2 * 1 = 9.
    m = c.mNumberOfMonoGroups + c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes + c.GetNumberOfMainMixChannels() +
        2 * (c.mNumberOfStereoGroups + c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes + c.mNumberOfPAFLs);
    run(walk.mMonoMatrices, c.mNumberOfMonoMatrices, 1);
    run(walk.mStereoMatrices, c.mNumberOfStereoMatrices, 2);
    return walk;
}

// ---- engine messages ----

bool cChannelSendStrip::FindSend(UWORD method, eSendBlock& block, UBYTE& m) const
{
    // Each block owns kNumberOfMixes consecutive methods from its base, so base + 5 is mix 5. The
    // ranges must not overlap, as the first match wins. Without a match, block and m stay
    // untouched.
    for (UBYTE b = 0; b < kNumberOfSendBlocks; ++b)
    {
        if (method >= mSendMethods[b] && method < mSendMethods[b] + kNumberOfMixes)
        {
            block = eSendBlock(b);
            m = UBYTE(method - mSendMethods[b]);
            return true;
        }
    }
    return false;
}

void cChannelSendStrip::EntrypointMessage(cJVNetMessage& message)
{
    eSendBlock block = GROUP_ASSIGN;
    UBYTE m = 0;
    if (!FindSend(message.mMethod, block, m))
    {
        cChannelStripControl::EntrypointMessage(message);
        return;
    }
    // A send message that fails the length check is dropped here and not offered to the base
    // class.
    if (HasLength(message, IsFlagBlock(block) ? 1 : 2))
    {
        ReceiveSend(message, block, m);
    }
}

// Stores and shows a received value without sending it out again, unlike the setters. Expects m
// from FindSend, since it indexes the table unchecked.
void cChannelSendStrip::ReceiveSend(const cJVNetMessage& message, eSendBlock block, UBYTE m)
{
    if (IsFlagBlock(block))
    {
        const bool on = message.GetDataBufferUBYTE(0) != 0;
        mSends[block][m] = on ? 1 : 0;
        // The strip has one on icon and one pre icon, both for the selected mix; flags of other
        // mixes are only stored.
        if (IsCurrentMix(m, MIX_MIX))
        {
            block == AUX_PRE || block == MATRIX_PRE ? UpdatePreIcon(on) : UpdateOnIcon(on);
        }
        return;
    }
    const UWORD value = message.GetDataBufferUWORD(0);
    mSends[block][m] = value;
    if (block == AUX_LEVEL || block == MATRIX_LEVEL)
    {
        UpdateGainControls(value, m, MIX_MIX);
    }
    else
    {
        UpdatePanControls(value, m, MIX_MIX);
    }
}

// ---- setters ----

void cChannelSendStrip::SetFlag(eSendBlock block, bool on, UBYTE m)
{
    // An unchanged flag sends nothing. The icon is not touched here, so callers refresh it
    // themselves.
    if (m < kNumberOfMixes && (mSends[block][m] != 0) != on)
    {
        mSends[block][m] = on ? 1 : 0;
        InformBool(SendMethod(block, m), on);
    }
}

// Unlike SetFlag, sends and refreshes even when the level is unchanged; a mix number out of range
// is ignored.
void cChannelSendStrip::SetLevel(eSendBlock block, UWORD level, UBYTE m)
{
    if (m < kNumberOfMixes)
    {
        mSends[block][m] = level;
        InformWord(SendMethod(block, m), level);
        UpdateGainControls(level, m, MIX_MIX);
    }
}

void cChannelSendStrip::SetPan(eSendBlock block, UWORD pan, UBYTE m)
{
    if (m >= kNumberOfMixes)
    {
        return;
    }
    // While the pan follows, the requested value is discarded and the table keeps its own.
    if (IsFollowPanOn(m))
    {
        SendPanInhibited();
    }
    else
    {
        mSends[block][m] = pan;
    }
    // Reads the table, not the argument: after a refused move this repeats the stored pan and puts
    // the controls back on it.
    InformWord(SendMethod(block, m), mSends[block][m]);
    UpdatePanControls(mSends[block][m], m, MIX_MIX);
}

// ---- what the selected mix shows ----

nPanTypes::ePanType cChannelSendStrip::PanType() const
{
    return GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType);
}

UWORD cChannelSendStrip::GetPanValue() const
{
    switch (PanType())
    {
    case nPanTypes::Main:
        return mImageControl1;
    case nPanTypes::Aux:
        return GetAuxPan(mSelectedMixNumber);
    case nPanTypes::StereoMatrix:
        return GetMatrixPan(mSelectedMixNumber);
    default:
        return 0;
    }
}

// True only for a selected aux, FX send or matrix within the table. Groups have an assign flag but
// no level, so they give false and leave block as it was.
bool cChannelSendStrip::SelectedLevelBlock(eSendBlock& block) const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (mSelectedMixNumber >= kNumberOfMixes || !(IsAuxOrFXSend(selected) || IsMatrixType(selected)))
    {
        return false;
    }
    block = IsMatrixType(selected) ? MATRIX_LEVEL : AUX_LEVEL;
    return true;
}

bool cChannelSendStrip::RowSend(UBYTE row, eSendBlock& block, UBYTE& m) const
{
    const sChannelStripKey target = RowTarget(row);
    // Existence is checked before the mix number is asked for, so a row aimed at a mix the
    // configuration lacks shows nothing and ignores turns.
    if (target.mChannelStripType == NO_CHANNEL || !mEngine.mMixer.DoesMixChannelExist(target))
    {
        return false;
    }
    m = mEngine.mMixer.GetNumberOfMixChannel(target);
    block = IsMatrixType(target.mChannelStripType) ? MATRIX_LEVEL : AUX_LEVEL;
    return m < kNumberOfMixes;
}

bool cChannelSendStrip::MainOnIcon() const
{
    return UsingMainMonoAssign(mSelectedMixNumber) ? mMainMonoAssign : mMainAssign;
}

bool cChannelSendStrip::GetOnIcon() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    const UBYTE m = mSelectedMixNumber;
    if (IsGroup(selected))
    {
        return GetGroupAssign(m);
    }
    if (IsAuxOrFXSend(selected))
    {
        return GetAuxAssign(m);
    }
    if (IsMatrixType(selected))
    {
        return GetMatrixAssign(m);
    }
    switch (selected)
    {
    case MAIN_CHANNEL:
        return MainOnIcon();
    case INPUT_CHANNEL:
    case FX_RETURN_CHANNEL:
        return mMainAssign;
    case DCA_CHANNEL:
        return GetDCAAssign(m);
    case MONO_WEDGE_CHANNEL:
        return mWedgeAssign;
    case STEREO_IEM_CHANNEL:
        return mIEMAssign;
    default:
        return false;
    }
}

// Only auxes, FX sends and matrices have a pre flag; any other selection reads as off.
bool cChannelSendStrip::GetPreIcon() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsAuxOrFXSend(selected))
    {
        return GetAuxPre(mSelectedMixNumber);
    }
    return IsMatrixType(selected) && GetMatrixPre(mSelectedMixNumber);
}

void cChannelSendStrip::UpdateMainOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (selected == MAIN_CHANNEL || selected == INPUT_CHANNEL || selected == FX_RETURN_CHANNEL)
    {
        UpdateOnIcon(MainOnIcon());
    }
}

sRotaryState cChannelSendStrip::LevelState(UWORD value, eRGBLEDColours colour, nChannelLCD::eChannelRotaryType type)
{
    return sRotaryState{kLevelMinimum, kLevelMaximum, value, true, false, colour, type};
}

sFaderState cChannelSendStrip::LevelFader(UWORD value)
{
    return sFaderState{kLevelMinimum, kLevelMaximum, value, true, true};
}

// The result says whether the row's mode is handled here, not whether there is something to show.
// With a group selected, SEND_ON_ROTARIES returns true with an empty state; false leaves the mode
// to the caller.
bool cChannelSendStrip::SharedRotaryState(UBYTE row, tRotaryState& state, bool panIsBalance) const
{
    eSendBlock block = AUX_LEVEL;
    UBYTE m = 0;
    state = std::nullopt;
    switch (RowMode(row))
    {
    case nRotaryMode::PAN_BALANCE:
        if (PanType() != nPanTypes::None)
        {
            state = sRotaryState{0, kPanMaximum, GetPanValue(), false, false, RGB_LED_YELLOW,
                                 panIsBalance ? nChannelLCD::ROTARY_TYPE_BALANCE : nChannelLCD::ROTARY_TYPE_PAN};
        }
        return true;
    case nRotaryMode::SEND_ON_ROTARIES:
        if (SelectedLevelBlock(block))
        {
            state = LevelState(Send(block, mSelectedMixNumber), ChannelColour(mSelectedMix),
                               nChannelLCD::ROTARY_TYPE_SEND);
        }
        return true;
    case nRotaryMode::SEND_LEVEL:
        if (RowSend(row, block, m))
        {
            state = LevelState(Send(block, m), ChannelColour(RowTarget(row)), nChannelLCD::ROTARY_TYPE_SEND);
        }
        return true;
    case nRotaryMode::CHANNEL_LEVEL:
        state = LevelState(mMainGain, RGB_LED_WHITE, nChannelLCD::ROTARY_TYPE_LEVEL);
        return true;
    case nRotaryMode::DIVERGENCE:
        // The same test guards SurfaceDivergence, so a row left empty here also ignores its turns.
        if (mLCRMode == 2)
        {
            state = sRotaryState{0, kPanMaximum, mDivergence, false, false, RGB_LED_YELLOW,
                                 nChannelLCD::ROTARY_TYPE_DIVERGENCE};
        }
        return true;
    default:
        return false;
    }
}

// Empty for other fader types, and for a sends-on fader while the selected mix has no level.
tFaderState cChannelSendStrip::SharedFaderState(eFaderType type) const
{
    eSendBlock block = AUX_LEVEL;
    if (type == CHANNEL_FADER)
    {
        return LevelFader(mMainGain);
    }
    if (type == SENDS_ON_FADER && SelectedLevelBlock(block))
    {
        return LevelFader(Send(block, mSelectedMixNumber));
    }
    return std::nullopt;
}

// ---- surface actions ----

void cChannelSendStrip::SurfaceSendOnRotaries(UWORD value)
{
    eSendBlock block = AUX_LEVEL;
    if (SelectedLevelBlock(block))
    {
        SetLevel(block, value, mSelectedMixNumber);
    }
}

void cChannelSendStrip::SurfaceSendLevel(UBYTE row, UWORD value)
{
    eSendBlock block = AUX_LEVEL;
    UBYTE m = 0;
    if (RowSend(row, block, m))
    {
        SetLevel(block, value, m);
    }
}

// Switches on the same PanType as GetPanValue, so a turn changes the value the row displays; with
// no pan type it does nothing.
void cChannelSendStrip::SurfacePan(UWORD value)
{
    switch (PanType())
    {
    case nPanTypes::Main:
        SetImageControl1(value);
        break;
    case nPanTypes::Aux:
        SetAuxPan(value, mSelectedMixNumber);
        break;
    case nPanTypes::StereoMatrix:
        SetMatrixPan(value, mSelectedMixNumber);
        break;
    default:
        break;
    }
}

void cChannelSendStrip::SurfaceDivergence(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (mLCRMode == 2)
    {
        SetMainDivergence(value);
        UpdateRotaryValue(origin, row, value);
    }
}

// Shares the rotary path, so both controls write the selected mix's level and are ignored when it
// has none.
void cChannelSendStrip::SurfaceSendFader(UWORD level)
{
    SurfaceSendOnRotaries(level);
}

void cChannelSendStrip::ToggleSelectedOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    // Also relies on enum order: types after STEREO_IEM_CHANNEL have nothing to toggle, and they
    // leave before any permission is checked.
    if (selected == NO_CHANNEL || selected > STEREO_IEM_CHANNEL)
    {
        return;
    }
    if (!CheckPermission(selected == DCA_CHANNEL ? nPermissions::DCA_ASSIGNMENTS : nPermissions::CHANNEL_ASSIGNMENTS))
    {
        return;
    }
    switch (selected)
    {
    case INPUT_CHANNEL:
    case MAIN_CHANNEL:
    case FX_RETURN_CHANNEL:
        ToggleMainOn();
        return;
    case DCA_CHANNEL:
        ToggleDCAOn();
        return;
    case MONO_WEDGE_CHANNEL:
        ToggleWedgeOn();
        return;
    case STEREO_IEM_CHANNEL:
        ToggleIEMOn();
        return;
    default:
        break;
    }
    // The switch above has returned for mains, inputs, FX returns, DCAs, wedges and IEMs, so
    // whatever is neither group nor matrix is taken as an aux or FX send.
    const eSendBlock block = IsGroup(selected) ? GROUP_ASSIGN : IsMatrixType(selected) ? MATRIX_ON : AUX_ON;
    const UBYTE m = mSelectedMixNumber;
    if (m < kNumberOfMixes)
    {
        // Passing the opposite of the stored flag always gets through SetFlag's change test. A
        // stored 0 becomes 1, is sent, and the icon is then lit from the table.
        SetFlag(block, mSends[block][m] == 0, m);
        UpdateOnIcon(mSends[block][m] != 0);
    }
}

void cChannelSendStrip::TogglePre()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    const UBYTE m = mSelectedMixNumber;
    // The short-circuit order matters: permission is checked only once the selection is known to
    // have a pre flag.
    if (m >= kNumberOfMixes || !(IsAuxOrFXSend(selected) || IsMatrixType(selected)) ||
        !CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
    {
        return;
    }
    const eSendBlock block = IsMatrixType(selected) ? MATRIX_PRE : AUX_PRE;
    SetFlag(block, mSends[block][m] == 0, m);
    UpdatePreIcon(mSends[block][m] != 0);
}
