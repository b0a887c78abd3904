/*
 * Works out which mix bus the strip drives, queues a link for that bus's crosspoint with each
 * source, and keeps the linked values in flat arrays. Three sSends tables, for inputs, FX returns
 * and groups, tie those arrays to their method numbers, so one set of receive and store functions
 * serves all three kinds. Engine messages go through ReceiveSend, which stores and refreshes
 * controls; surface events go through SelectedSource to the Set functions, which also inform the
 * new value. Whatever concerns no such send falls through to cMixStrip. The bus number and stereo
 * flag must be settled before any link is made, because the engine ids are computed from them.
 */
#include "Surface/Core/Strips/StripAuxChannel.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// Shared by the FX send links and the PAFL link, so both address the same engine object.
constexpr const char* kFXSendMixer = "FX Send Mixer";

bool IsMatrixType(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// A range test: it relies on the aux and FX send enumerators lying next to each other in
// eChannelStripType. A type inserted between the two bounds would count as an aux or FX send here.
bool IsAuxOrFXSend(eChannelStripType type)
{
    return type >= MONO_AUX_CHANNEL && type <= STEREO_FX_SEND_CHANNEL;
}
} // namespace

// Each table's four method ranges run back to back in the order assign, pre, gain, pan, each
// mCount long: for 96 inputs 0x120B, 0x126B, 0x12CB and 0x132B, ending at 0x138B where the FX
// returns begin. ReceiveSend decodes by that layout, so a changed count must move every later
// start. The tables point into this object's own arrays.
cStripAuxChannel::cStripAuxChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                   const sStripEngine& engine, const cChannelMapperBase* mapper, bool isFXSend,
                                   const cKessrinStatusManager* expanders,
                                   cPortBSocketType* const* portBSocketTypes)
    : cMixStrip(name, kNumberOfParameters, key, manager, engine, mapper, expanders, portBSocketTypes),
      mIsFXSend(isFXSend),
      mInputs{mInputAuxAssign, mInputAuxPre, mInputAuxGain, mInputAuxPan, kNumberOfInputs, 0x120B, 0x126B, 0x12CB,
              0x132B, MIX_INPUT},
      mFXReturns{mFXReturnAuxAssign, mFXReturnAuxPre, mFXReturnAuxGain, mFXReturnAuxPan, kNumberOfFXReturnChannels,
                 0x138B, 0x13AB, 0x13CB, 0x13EB, MIX_FX_RETURN},
      mGroups{mGroupAuxAssign, mGroupAuxPre, mGroupAuxGain, mGroupAuxPan, kNumberOfGroups, 0x140B, 0x1443, 0x147B,
              0x14B3, MIX_MIX}
{
    // The gain arrays have no initialiser of their own, unlike the pan and flag arrays, so they
    // must be filled before a getter or control can read them.
    std::fill(std::begin(mInputAuxGain), std::end(mInputAuxGain), kNoSendLevel);
    std::fill(std::begin(mGroupAuxGain), std::end(mGroupAuxGain), kNoSendLevel);
    std::fill(std::begin(mFXReturnAuxGain), std::end(mFXReturnAuxGain), kNoSendLevel);
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    const UBYTE k = key.mChannelStripTypeNumber;
    // Counts buses, not strips: a stereo group takes two.
    const UBYTE groups = UBYTE(mixer.mNumberOfMonoGroups + 2 * mixer.mNumberOfStereoGroups);
    // Buses are numbered in the order groups, mono FX sends, mono auxes, stereo FX sends, stereo
    // auxes, with two buses for each stereo strip. With 8 group buses, 2 mono FX sends, 10 mono
    // auxes and 1 stereo FX send, stereo aux 1 gets 8 + 2 + 10 + 2 + 2 = 24.
    switch (key.mChannelStripType)
    {
    case MONO_FX_SEND_CHANNEL:
        mMixNumber = UBYTE(groups + k);
        break;
    case STEREO_FX_SEND_CHANNEL:
        mMixNumber = UBYTE(groups + mixer.mNumberOfMonoFXSends + mixer.mNumberOfMonoAuxes + 2 * k);
        mStereo = true;
        break;
    case MONO_AUX_CHANNEL:
        mMixNumber = UBYTE(groups + mixer.mNumberOfMonoFXSends + k);
        break;
    default:
        mMixNumber = UBYTE(groups + mixer.mNumberOfMonoFXSends + mixer.mNumberOfMonoAuxes +
                           2 * mixer.mNumberOfStereoFXSends + 2 * k);
        mStereo = true;
        break;
    }
    mSecondMixNumber = mMixNumber;
    // Comes last because it reads mMixNumber and mStereo as well as the send tables.
    CreateAuxAssignments();
}

// Unregisters while this class's arrays and overrides still exist; in the base destructor they
// would already be gone.
cStripAuxChannel::~cStripAuxChannel()
{
    Unregister();
}

// ---- links ----

void cStripAuxChannel::CreateAuxAssignments()
{
    // An FX send gets neither the common mix links nor the matrix sends, which is why the matrix
    // cases further down test mIsFXSend.
    if (!mIsFXSend)
    {
        CreateAssignments();
        CreateMatrixAssignments();
    }
    const UWORD b = mMixNumber;
    // Engine ids form a grid with one row of 56 buses per source, and each block is 96 rows long:
    // 16192 + 56 * 96 = 21568, where the pre flags start. Input 2 into bus 5 has its assign at
    // 16192 + 112 + 5 = 16309. A bus number of 56 or more would land in the next source's row.
    for (UWORD i = 0; i < kNumberOfInputs; ++i)
    {
        LinkFromEngine("Input Mixer", UWORD(16192 + 56 * i + b), UWORD(mInputs.mFirstAssign + i), true);
        LinkFromEngine("Input Mixer", UWORD(21568 + 56 * i + b), UWORD(mInputs.mFirstPre + i), true);
        LinkFromEngine("Input Mixer", UWORD(26944 + 56 * i + b), UWORD(mInputs.mFirstGain + i), true);
        LinkFromEngine("Input Mixer", UWORD(32320 + 56 * i + b), UWORD(mInputs.mFirstPan + i), true);
    }
    // The left side of each FX return carries the return's sends.
    for (UWORD r = 0; r < kNumberOfFXReturnChannels; r += 2)
    {
        LinkFromEngine("FX Return Mixer", UWORD(8128 + 56 * r + b), UWORD(mFXReturns.mFirstAssign + r), true);
        LinkFromEngine("FX Return Mixer", UWORD(9920 + 56 * r + b), UWORD(mFXReturns.mFirstPre + r), true);
        LinkFromEngine("FX Return Mixer", UWORD(11712 + 56 * r + b), UWORD(mFXReturns.mFirstGain + r), true);
        LinkFromEngine("FX Return Mixer", UWORD(13504 + 56 * r + b), UWORD(mFXReturns.mFirstPan + r), true);
    }
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    // Counts group strips here, so a stereo group counts once, unlike the bus count in the
    // constructor.
    const UWORD groups = UWORD(mixer.mNumberOfMonoGroups + mixer.mNumberOfStereoGroups);
    for (UWORD n = 0; n < groups; ++n)
    {
        // Turns the strip count into the group's bus index, which is also its index in the group
        // arrays. With 4 mono groups, n = 3 gives 3, n = 4 gives 4, n = 5 gives 6 and n = 6 gives
        // 8.
        const UWORD g = n < mixer.mNumberOfMonoGroups ? n : UWORD(n + (n - mixer.mNumberOfMonoGroups));
        // Stops before the index leaves the group arrays and their method range; g only grows, so
        // no later group could fit either.
        if (g >= kNumberOfGroups)
        {
            break;
        }
        LinkFromEngine("Mix Mixer", UWORD(7792 + 56 * g + b), UWORD(mGroups.mFirstAssign + g), true);
        LinkFromEngine("Mix Mixer", UWORD(10928 + 56 * g + b), UWORD(mGroups.mFirstPre + g), true);
        LinkFromEngine("Mix Mixer", UWORD(14064 + 56 * g + b), UWORD(mGroups.mFirstGain + g), true);
        LinkFromEngine("Mix Mixer", UWORD(17200 + 56 * g + b), UWORD(mGroups.mFirstPan + g), true);
    }
    // The colour managers are indexed by the number within the strip type, not by the bus number.
    const UBYTE k = mKey.mChannelStripTypeNumber;
    if (mIsFXSend)
    {
        CreateFXSendAssignments();
    }
    else if (mStereo)
    {
        LinkFromEngine("Stereo Aux Channel Name Colour Manager", UWORD(4124 + k), COLOUR, false);
    }
    else
    {
        LinkFromEngine("Mono Aux Channel Name Colour Manager", UWORD(4152 + k), COLOUR, false);
    }
}

// Makes the links that an aux gets from the common mix assignments instead. It also sets
// mFXNumber, on which CreatePAFLAssignments and GetFXChannelNumber depend, so it has to run before
// either is used on an FX send.
void cStripAuxChannel::CreateFXSendAssignments()
{
    const UBYTE k = mKey.mChannelStripTypeNumber;
    // Mono FX sends come first, then the stereo ones: with 4 mono sends, stereo send 1 is number
    // 5. Unlike the bus number, a stereo send takes one number here.
    mFXNumber = mStereo ? UBYTE(k + mEngine.mMixer.mNumberOfMonoFXSends) : k;
    const UWORD f = mFXNumber;
    LinkFromEngine(kFXSendMixer, UWORD(4096 + f), MAIN_GAIN, true);
    LinkFromEngine(kFXSendMixer, UWORD(4112 + f), MAIN_MUTE, true);
    LinkFromEngine(kFXSendMixer, UWORD(4576 + f), MUTED_BY_DCA, false);
    for (UWORD dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        // Each DCA has a row of 16 FX sends, so DCA 2 for send 3 is 4192 + 32 + 3 = 4227.
        LinkFromEngine(kFXSendMixer, UWORD(4192 + 16 * dca + f), UWORD(FIRST_DCA_ASSIGN + dca), true);
    }
    LinkFromEngine(kFXSendMixer, UWORD(4592 + f), WEDGE_ASSIGN, true);
    LinkFromEngine(kFXSendMixer, UWORD(4608 + f), IEM_ASSIGN, true);
    LinkFromEngine("Scene safe manager", UWORD(4256 + f), MAIN_SCENE_SAFE, true);
    // Mono and stereo sends have separate colour managers, each counting from zero, hence k and
    // not f.
    LinkFromEngine(mStereo ? "Stereo FX Send Channel Name Colour Manager" : "Mono FX Send Channel Name Colour Manager",
                   UWORD(4112 + k), COLOUR, false);
    LinkFromEngine("Metering Repeater", UWORD(6562 + f), PEAK_LEFT, false);
}

void cStripAuxChannel::CreatePAFLAssignments(UBYTE remove, UBYTE paflIndex)
{
    if (!mIsFXSend)
    {
        cMixStrip::CreatePAFLAssignments(remove, paflIndex);
        return;
    }
    // Each FX send owns two neighbouring ids and paflIndex picks one: send 3 with index 1 gives
    // 4128 + 6 + 1 = 4135. An index above 1 would reach into the next send's pair.
    LinkFromEngine(kFXSendMixer, UWORD(4128 + 2 * mFXNumber + paflIndex), PAFL, true, true, remove != 0);
}

// The 0 returned for an aux is also the number of the first FX send, so callers must know the
// strip is an FX send before they use the result.
UBYTE cStripAuxChannel::GetFXChannelNumber() const
{
    if (!mIsFXSend)
    {
        DEBUG_ERR_TRACE("Aux channels do not have an FX number");
        return 0;
    }
    return mFXNumber;
}

// ---- engine messages ----

bool cStripAuxChannel::ReceiveSend(const cJVNetMessage& message, const sSends& sends)
{
    const UWORD method = message.mMethod;
    const UWORD first = sends.mFirstAssign;
    if (method < first || method >= first + 4 * sends.mCount)
    {
        return false;
    }
    // The remainder is the source and the quotient the kind of value. For the inputs, method
    // 0x1270 is 101 past the start: source 5, block 1, so the pre flag of input 5.
    const UBYTE index = UBYTE((method - first) % sends.mCount);
    const UWORD block = UWORD((method - first) / sends.mCount);
    // Flags carry one byte, gain and pan a two-byte word. A message of the wrong length is dropped
    // but still reported as handled, so it does not go on to the base class.
    if (!HasLength(message, block < 2 ? 1 : 2))
    {
        return true;
    }
    // Compares addresses, so callers must pass the member tables themselves and not a copy. Only
    // the icons need this test; the gain and pan updates are given the index and kind of the
    // source instead.
    const bool selected = SelectedSource() == &sends && mSelectedMixNumber == index;
    switch (block)
    {
    case 0:
        sends.mAssign[index] = message.GetDataBufferUBYTE(0) != 0;
        if (selected)
        {
            UpdateOnIcon(sends.mAssign[index]);
        }
        break;
    case 1:
        sends.mPre[index] = message.GetDataBufferUBYTE(0) != 0;
        if (selected)
        {
            UpdatePreIcon(sends.mPre[index]);
        }
        break;
    case 2:
        sends.mGain[index] = message.GetDataBufferUWORD(0);
        UpdateGainControls(sends.mGain[index], index, sends.mKind);
        break;
    default:
        sends.mPan[index] = message.GetDataBufferUWORD(0);
        UpdatePanControls(sends.mPan[index], index, sends.mKind);
        break;
    }
    return true;
}

void cStripAuxChannel::EntrypointMessage(cJVNetMessage& message)
{
    // The method ranges do not overlap, so at most one table takes a message and the order of the
    // three tests does not matter.
    if (!ReceiveSend(message, mInputs) && !ReceiveSend(message, mFXReturns) && !ReceiveSend(message, mGroups))
    {
        cMixStrip::EntrypointMessage(message);
    }
}

// ---- values ----

void cStripAuxChannel::SetAssign(const sSends& sends, bool on, UBYTE index)
{
    if (index < sends.mCount && sends.mAssign[index] != on)
    {
        sends.mAssign[index] = on;
        InformBool(UWORD(sends.mFirstAssign + index), on);
    }
}

void cStripAuxChannel::SetPre(const sSends& sends, bool on, UBYTE index)
{
    if (index < sends.mCount && sends.mPre[index] != on)
    {
        sends.mPre[index] = on;
        InformBool(UWORD(sends.mFirstPre + index), on);
    }
}

// Unlike the flags, a level is informed even when it is unchanged, and the controls are updated
// here, so callers need no refresh of their own.
void cStripAuxChannel::SetGain(const sSends& sends, UWORD gain, UBYTE index)
{
    if (index < sends.mCount)
    {
        sends.mGain[index] = gain;
        InformWord(UWORD(sends.mFirstGain + index), gain);
        UpdateGainControls(gain, index, sends.mKind);
    }
}

void cStripAuxChannel::SetPan(const sSends& sends, UWORD pan, UBYTE index)
{
    if (index < sends.mCount)
    {
        sends.mPan[index] = pan;
        InformWord(UWORD(sends.mFirstPan + index), pan);
        UpdatePanControls(pan, index, sends.mKind);
    }
}

// Visits the same buses that were linked for the groups, skipping the right bus of each stereo
// group. The flag assign chooses between the assign and the pre flags; an index past the table is
// ignored by the setters.
void cStripAuxChannel::SetGroupFlags(const sSends& sends, bool assign, bool on)
{
    const UBYTE monoGroups = mEngine.mMixer.mNumberOfMonoGroups;
    const UBYTE groups = UBYTE(monoGroups + mEngine.mMixer.mNumberOfStereoGroups);
    for (UBYTE n = 0; n < groups; ++n)
    {
        // A stereo group is named by its left bus.
        const UBYTE g = n < monoGroups ? n : UBYTE(n + (n - monoGroups));
        assign ? SetAssign(sends, on, g) : SetPre(sends, on, g);
    }
}

void cStripAuxChannel::SetGlobalAssign(bool on)
{
    for (UBYTE i = 0; i < kNumberOfInputs; ++i)
    {
        SetAssign(mInputs, on, i);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnChannels; ++r)
    {
        SetAssign(mFXReturns, on, r);
    }
    SetGroupFlags(mGroups, true, on);
}

void cStripAuxChannel::SetGlobalPre(bool on)
{
    for (UBYTE i = 0; i < kNumberOfInputs; ++i)
    {
        SetPre(mInputs, on, i);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnChannels; ++r)
    {
        SetPre(mFXReturns, on, r);
    }
    SetGroupFlags(mGroups, false, on);
}

// ---- queries ----

const cStripAuxChannel::sSends* cStripAuxChannel::SelectedSource() const
{
    const sSends* sends = nullptr;
    switch (mSelectedMix.mChannelStripType)
    {
    case INPUT_CHANNEL:
        sends = &mInputs;
        break;
    case FX_RETURN_CHANNEL:
        sends = &mFXReturns;
        break;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        sends = &mGroups;
        break;
    default:
        return nullptr;
    }
    return mSelectedMixNumber < sends->mCount ? sends : nullptr;
}

bool cStripAuxChannel::IsGroupPan() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    return IsStereo() && (selected == MONO_GROUP_CHANNEL || selected == STEREO_GROUP_CHANNEL);
}

// Compares the strip type and the number within that type, not the bus number.
bool cStripAuxChannel::IsThisStripSelected() const
{
    return mSelectedMix.mChannelStripType == mKey.mChannelStripType &&
           mSelectedMix.mChannelStripTypeNumber == mKey.mChannelStripTypeNumber;
}

// The getters return 0 for a number out of range, so the selection needs no check here.
UWORD cStripAuxChannel::GetPanValue() const
{
    const UBYTE s = mSelectedMixNumber;
    switch (GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType))
    {
    case nPanTypes::StereoMatrix:
        return GetMatrixPan(s);
    case nPanTypes::Input:
        return GetInputAuxPan(s);
    case nPanTypes::FXReturn:
        return GetFXReturnAuxPan(s);
    case nPanTypes::Group:
        return GetGroupAuxPan(s);
    default:
        return 0;
    }
}

// Tells whether the pan control acts as a balance, which takes a stereo source and a stereo bus.
// Mono groups and mono matrices therefore stay a pan.
bool cStripAuxChannel::IsBalance() const
{
    if (!IsStereo())
    {
        return false;
    }
    switch (mSelectedMix.mChannelStripType)
    {
    case STEREO_GROUP_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
    case FX_RETURN_CHANNEL:
        return true;
    case INPUT_CHANNEL:
        // Stereo linking is stored per input pair, so inputs 6 and 7 both look at pair 3. The
        // bound is tested first to keep the array read in range.
        return mSelectedMixNumber / 2 < sInputConfigurationSettings::kNumberOfInputPairs &&
               mEngine.mInput.mIsStereo[mSelectedMixNumber / 2];
    default:
        return false;
    }
}

tRotaryState cStripAuxChannel::GetRotaryState(UBYTE row) const
{
    const nRotaryMode::eRotaryMode mode = RowMode(row);
    const sSends* source = SelectedSource();
    // Only a send from a selected source is answered here; the same mode with a matrix or anything
    // else selected goes to the base class.
    if (mode == nRotaryMode::SEND_ON_ROTARIES && source != nullptr)
    {
        return LevelState(source->mGain[mSelectedMixNumber], ChannelColour(mSelectedMix),
                          nChannelLCD::ROTARY_TYPE_SEND);
    }
    if (mode == nRotaryMode::PAN_BALANCE)
    {
        return PanBalanceState();
    }
    return cMixStrip::GetRotaryState(row);
}

tFaderState cStripAuxChannel::GetFaderState(eFaderType type) const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    // Depends on the order of the enumerators: types after FX_RETURN_CHANNEL go to the base class
    // before any source is looked up.
    if (selected > FX_RETURN_CHANNEL)
    {
        return cMixStrip::GetFaderState(type);
    }
    const sSends* source = SelectedSource();
    if (source != nullptr)
    {
        // The sends fader shows the selected source's level into this bus, while any other fader
        // type shows the strip's own main level.
        return LevelFader(type == SENDS_ON_FADER ? source->mGain[mSelectedMixNumber] : mMainGain);
    }
    if (IsMatrixType(selected) && !mIsFXSend)
    {
        return cMixStrip::GetFaderState(type);
    }
    // No send exists for this selection, so only the channel fader has a state. The cast gives
    // both branches of the conditional a common type.
    return type == CHANNEL_FADER ? tFaderState(LevelFader(mMainGain)) : std::nullopt;
}

bool cStripAuxChannel::GetOnIcon() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (const sSends* source = SelectedSource())
    {
        return source->mAssign[mSelectedMixNumber];
    }
    // The input, FX return and group types get here only when their number is out of range, since
    // SelectedSource has already served the valid ones. A matrix counts as off on an FX send,
    // which has no matrix links.
    if (selected == NO_CHANNEL || IsAuxOrFXSend(selected) || selected == MAIN_CHANNEL ||
        selected == INPUT_CHANNEL || selected == FX_RETURN_CHANNEL || selected == MONO_GROUP_CHANNEL ||
        selected == STEREO_GROUP_CHANNEL || (IsMatrixType(selected) && mIsFXSend))
    {
        return false;
    }
    return cMixStrip::GetOnIcon();
}

bool cStripAuxChannel::GetPreIcon() const
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (const sSends* source = SelectedSource())
    {
        return source->mPre[mSelectedMixNumber];
    }
    // The same exclusions as for the on icon; the two lists must stay in step or the keys would
    // show different selections as active.
    if (selected == NO_CHANNEL || IsAuxOrFXSend(selected) || selected == MAIN_CHANNEL ||
        selected == INPUT_CHANNEL || selected == FX_RETURN_CHANNEL || selected == MONO_GROUP_CHANNEL ||
        selected == STEREO_GROUP_CHANNEL || (IsMatrixType(selected) && mIsFXSend))
    {
        return false;
    }
    return cMixStrip::GetPreIcon();
}

void cStripAuxChannel::ChannelColoursChanged()
{
    // The send rotary takes its colour from the selected source channel, so a colour change has to
    // redraw it.
    if (mSelectedMix.mChannelStripType == INPUT_CHANNEL)
    {
        RefreshRotaries(nRotaryMode::SEND_ON_ROTARIES);
    }
}

// ---- surface events ----

void cStripAuxChannel::SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin)
{
    if (type == CHANNEL_FADER)
    {
        cMixStrip::SurfaceFader(type, value, raw, origin);
        return;
    }
    if (type != SENDS_ON_FADER)
    {
        return;
    }
    // With a source selected, the fader sets that source's level into this bus and leaves the main
    // level alone.
    if (const sSends* source = SelectedSource())
    {
        SetGain(*source, value, mSelectedMixNumber);
    }
    else if (IsMatrixType(mSelectedMix.mChannelStripType))
    {
        cMixStrip::SurfaceFader(type, value, raw, origin);
    }
}

void cStripAuxChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    const nRotaryMode::eRotaryMode mode = RowMode(row);
    const sSends* source = SelectedSource();
    if (mode == nRotaryMode::SEND_ON_ROTARIES && source != nullptr)
    {
        SetGain(*source, value, mSelectedMixNumber);
        return;
    }
    if (mode != nRotaryMode::PAN_BALANCE)
    {
        cMixStrip::SurfaceRotaryValue(row, value, origin);
        return;
    }
    // A mono bus has no send pan, so the movement is ignored there. The matrix branch needs a
    // stereo matrix and a strip that is not an FX send.
    if (source != nullptr && IsStereo())
    {
        SetPan(*source, value, mSelectedMixNumber);
    }
    else if (mSelectedMix.mChannelStripType == STEREO_MATRIX_CHANNEL && !mIsFXSend)
    {
        SetMatrixPan(value, mSelectedMixNumber);
    }
}

void cStripAuxChannel::ToggleOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    // Selections this key does not act on leave before permission is checked. The last test is
    // another enumerator range, from DCA to stereo IEM.
    const bool known = selected == INPUT_CHANNEL || selected == FX_RETURN_CHANNEL ||
                       selected == MONO_GROUP_CHANNEL || selected == STEREO_GROUP_CHANNEL ||
                       IsAuxOrFXSend(selected) || IsMatrixType(selected) ||
                       (selected >= DCA_CHANNEL && selected <= STEREO_IEM_CHANNEL);
    // Assigning to a DCA has its own permission; the other selections share the channel assignment
    // one.
    if (!known ||
        !CheckPermission(selected == DCA_CHANNEL ? nPermissions::DCA_ASSIGNMENTS : nPermissions::CHANNEL_ASSIGNMENTS))
    {
        return;
    }
    if (const sSends* source = SelectedSource())
    {
        const UBYTE s = mSelectedMixNumber;
        SetAssign(*source, !source->mAssign[s], s);
        // SetAssign does not touch the icon, so it is refreshed here from the stored flag.
        UpdateOnIcon(source->mAssign[s]);
    }
    else if (IsAuxOrFXSend(selected))
    {
        if (IsThisStripSelected())
        {
            // The next global action is remembered rather than derived from the sends. It starts
            // as false, so the first press switches all sources off and the second switches them
            // on, whatever single sends did in between.
            SetGlobalAssign(mGlobalAssignState);
            mGlobalAssignState = !mGlobalAssignState;
        }
    }
    else if (IsMatrixType(selected))
    {
        if (!mIsFXSend)
        {
            ToggleMatrixOn();
        }
    }
    else if (selected == DCA_CHANNEL)
    {
        ToggleDCAOn();
    }
    else if (selected == MONO_WEDGE_CHANNEL)
    {
        ToggleWedgeOn();
    }
    else if (selected == STEREO_IEM_CHANNEL)
    {
        ToggleIEMOn();
    }
}

// Permission is checked inside each branch, so a selection without a pre key action, such as a
// DCA, does nothing and asks for none.
void cStripAuxChannel::TogglePre()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (const sSends* source = SelectedSource())
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            const UBYTE s = mSelectedMixNumber;
            SetPre(*source, !source->mPre[s], s);
            UpdatePreIcon(source->mPre[s]);
        }
    }
    else if (IsAuxOrFXSend(selected))
    {
        if (IsThisStripSelected() && CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            // Alternates like the global on key but starts as true, so the first press sets every
            // source to pre.
            SetGlobalPre(mGlobalPreState);
            mGlobalPreState = !mGlobalPreState;
        }
    }
    else if (IsMatrixType(selected))
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS) && !mIsFXSend)
        {
            ToggleMatrixPre();
        }
    }
}
