#include "Surface/Core/Strips/StripMainChannel.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
bool IsMatrixType(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Nothing, a channel, a group, an aux, an FX send, a main or an FX return: the main strip shows the main mix.
bool ShowsMainMix(eChannelStripType type)
{
    return type <= MAIN_CHANNEL || type == FX_RETURN_CHANNEL;
}

UBYTE MixesBeforeMains(const sMixerConfigurationSettings& mixer)
{
    return UBYTE(mixer.mNumberOfMonoGroups + 2 * mixer.mNumberOfStereoGroups + mixer.mNumberOfMonoFXSends +
                 2 * mixer.mNumberOfStereoFXSends + mixer.mNumberOfMonoAuxes + 2 * mixer.mNumberOfStereoAuxes);
}
} // namespace

// ---- main ----

cStripMainChannel::cStripMainChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                     const sStripEngine& engine, const cChannelMapperBase* mapper,
                                     const cKessrinStatusManager* expanders,
                                     cPortBSocketType* const* portBSocketTypes)
    : cMixStrip(name, kNumberOfParameters, key, manager, engine, mapper, expanders, portBSocketTypes)
{
    const UBYTE k = key.mChannelStripTypeNumber;
    mMixNumber = UBYTE(MixesBeforeMains(mEngine.mMixer) + k);
    mSecondMixNumber = mMixNumber;
    // Mains 2 and 3 (centre, mono or the 5.1 centre and LFE) are never stereo.
    mStereo = mEngine.mMixer.mStereoLRChannels && (k == 0 || k == 1 || k == 4 || k == 5);
    CreateMainAssignments();
}

cStripMainChannel::~cStripMainChannel()
{
    Unregister();
}

void cStripMainChannel::CreateMainAssignments()
{
    CreateAssignments();
    CreateMatrixAssignments();
    LinkFromEngine("Main Channel Name Colour Manager", UWORD(4102 + mKey.mChannelStripTypeNumber), COLOUR, false);
    if (IsStereo())
    {
        LinkFromEngine("Mix Mixer", UWORD(34866 + mMixNumber), OUTPUT_BALANCE, true);
    }
}

sChannelStripKey cStripMainChannel::GetMixChannelStrip() const
{
    return ShowsMainMix(mSelectedMix.mChannelStripType) ? sChannelStripKey{MAIN_CHANNEL, 0} : mSelectedMix;
}

bool cStripMainChannel::GetMixLEDOn() const
{
    if (mSelectedMix.mChannelStripType != MAIN_CHANNEL)
    {
        return false;
    }
    if (mEngine.mMixer.mMainMixMode != nMixerConfig::LRM)
    {
        return true;
    }
    // In LRM the L-R pair and the mono main are selected apart.
    const UBYTE selected = mSelectedMix.mChannelStripTypeNumber;
    const UBYTE own = mKey.mChannelStripTypeNumber;
    if (selected <= 1)
    {
        return own <= 1;
    }
    return selected == 2 && own == 2;
}

bool cStripMainChannel::GetOnIcon() const
{
    return ShowsMainMix(mSelectedMix.mChannelStripType) ? false : cMixStrip::GetOnIcon();
}

bool cStripMainChannel::GetPreIcon() const
{
    return ShowsMainMix(mSelectedMix.mChannelStripType) ? false : cMixStrip::GetPreIcon();
}

tFaderState cStripMainChannel::GetFaderState(eFaderType type) const
{
    if (ShowsMainMix(mSelectedMix.mChannelStripType))
    {
        return type == CHANNEL_FADER ? tFaderState(LevelFader(mMainGain)) : std::nullopt;
    }
    return cMixStrip::GetFaderState(type);
}

UWORD cStripMainChannel::GetPanValue() const
{
    switch (GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType))
    {
    case nPanTypes::Main:
        return mOutputBalance;
    case nPanTypes::StereoMatrix:
        return GetMatrixPan(mSelectedMixNumber);
    default:
        return 0;
    }
}

void cStripMainChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (RowMode(row) != nRotaryMode::PAN_BALANCE)
    {
        cMixStrip::SurfaceRotaryValue(row, value, origin);
        return;
    }
    const nPanTypes::ePanType kind =
        GetStripPanType(mKey.mChannelStripType, IsStereo(), mSelectedMix.mChannelStripType);
    if (kind == nPanTypes::StereoMatrix)
    {
        SetMatrixPan(value, mSelectedMixNumber);
    }
    else if (kind == nPanTypes::Main)
    {
        SetOutputBalance(value);
        MoveRotaries(nRotaryMode::PAN_BALANCE, GetPanValue(), origin);
    }
}

void cStripMainChannel::ToggleOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsMatrixType(selected))
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            ToggleMatrixOn();
        }
    }
    else if (selected == DCA_CHANNEL)
    {
        if (CheckPermission(nPermissions::DCA_ASSIGNMENTS))
        {
            ToggleDCAOn();
        }
    }
    else if (selected == MONO_WEDGE_CHANNEL || selected == STEREO_IEM_CHANNEL)
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            selected == MONO_WEDGE_CHANNEL ? ToggleWedgeOn() : ToggleIEMOn();
        }
    }
}

void cStripMainChannel::TogglePre()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsMatrixType(selected))
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            ToggleMatrixPre();
        }
        return;
    }
    if (selected == NO_CHANNEL || selected > STEREO_IEM_CHANNEL)
    {
        DEBUG_ERR_TRACE("Invalid Current Mix Type");
    }
}

// ---- matrix ----

cStripMatrixChannel::cStripMatrixChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                         const sStripEngine& engine, const cChannelMapperBase* mapper,
                                         const cKessrinStatusManager* expanders,
                                         cPortBSocketType* const* portBSocketTypes)
    : cMixStrip(name, kNumberOfParameters, key, manager, engine, mapper, expanders, portBSocketTypes)
{
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    const UBYTE k = key.mChannelStripTypeNumber;
    const UBYTE mains = mixer.GetNumberOfMainMixChannels();
    const UBYTE firstMatrix = UBYTE(mixer.mNumberOfMonoGroups + mixer.mNumberOfMonoFXSends +
                                    mixer.mNumberOfMonoAuxes + mains +
                                    2 * (mixer.mNumberOfStereoGroups + mixer.mNumberOfStereoFXSends +
                                         mixer.mNumberOfStereoAuxes + mixer.mNumberOfPAFLs));
    mStereo = key.mChannelStripType == STEREO_MATRIX_CHANNEL;
    mMixNumber = mStereo ? UBYTE(firstMatrix + mixer.mNumberOfMonoMatrices + 2 * k) : UBYTE(firstMatrix + k);
    mSecondMixNumber = mMixNumber;
    // PAFL buses and matrices never feed a matrix.
    mNumberOfSourceMixes = std::min<UBYTE>(UBYTE(MixesBeforeMains(mixer) + mains), kNumberOfMatrixBuses);
    CreateMatrixChannelAssignments();
}

cStripMatrixChannel::~cStripMatrixChannel()
{
    Unregister();
}

void cStripMatrixChannel::CreateMatrixChannelAssignments()
{
    CreateAssignments();
    const UWORD b = mMixNumber;
    for (UWORD i = 0; i < mNumberOfSourceMixes; ++i)
    {
        LinkFromEngine("Mix Mixer", UWORD(20336 + 56 * i + b), UWORD(FIRST_MIX_ASSIGN + i), true);
        LinkFromEngine("Mix Mixer", UWORD(23472 + 56 * i + b), UWORD(FIRST_MIX_PRE + i), true);
    }
    for (UWORD j = 0; j < kNumberOfInputs; ++j)
    {
        LinkFromEngine("Input to Matrix Proxy", UWORD(4096 + 56 * j + b), UWORD(FIRST_INPUT_ASSIGN + j), true);
        LinkFromEngine("Input to Matrix Proxy", UWORD(9472 + 56 * j + b), UWORD(FIRST_INPUT_PRE + j), true);
    }
    for (UWORD r = 0; r < kNumberOfFXReturnChannels; ++r)
    {
        LinkFromEngine("FX Return Mixer", UWORD(16328 + 56 * r + b), UWORD(FIRST_FX_RETURN_ASSIGN + r), true);
        LinkFromEngine("FX Return Mixer", UWORD(18120 + 56 * r + b), UWORD(FIRST_FX_RETURN_PRE + r), true);
    }
    const UBYTE k = mKey.mChannelStripTypeNumber;
    if (mStereo)
    {
        LinkFromEngine("Stereo Matrix Channel Name Colour Manager", UWORD(4124 + k), COLOUR, false);
    }
    else
    {
        LinkFromEngine("Mono Matrix Channel Name Colour Manager", UWORD(4152 + k), COLOUR, false);
    }
}

void cStripMatrixChannel::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    struct sRange
    {
        UWORD mFirst;
        UWORD mCount;
        bool* mFlags;
    };
    const sRange ranges[] = {
        {FIRST_MIX_ASSIGN, kNumberOfMatrixBuses, mMixAssign},
        {FIRST_MIX_PRE, kNumberOfMatrixBuses, mMixPre},
        {FIRST_INPUT_ASSIGN, kNumberOfInputs, mInputAssign},
        {FIRST_INPUT_PRE, kNumberOfInputs, mInputPre},
        {FIRST_FX_RETURN_ASSIGN, kNumberOfFXReturnChannels, mFXReturnAssign},
        {FIRST_FX_RETURN_PRE, kNumberOfFXReturnChannels, mFXReturnPre},
    };
    for (const sRange& range : ranges)
    {
        if (method >= range.mFirst && method < range.mFirst + range.mCount)
        {
            if (HasLength(message, 1))
            {
                range.mFlags[method - range.mFirst] = message.GetDataBufferUBYTE(0) != 0;
            }
            return;
        }
    }
    // A matrix sends to no matrix.
    if (method >= FIRST_MATRIX_GAIN && method < FIRST_MATRIX_PAN + kNumberOfMatrixBuses)
    {
        return;
    }
    cMixStrip::EntrypointMessage(message);
}

sChannelStripKey cStripMatrixChannel::GetMixChannelStrip() const
{
    return mSelectedMix.mChannelStripType <= FX_RETURN_CHANNEL ? sChannelStripKey{MAIN_CHANNEL, 0} : mSelectedMix;
}

bool cStripMatrixChannel::GetOnIcon() const
{
    return mSelectedMix.mChannelStripType <= FX_RETURN_CHANNEL ? false : cMixStrip::GetOnIcon();
}

bool cStripMatrixChannel::GetPreIcon() const
{
    return mSelectedMix.mChannelStripType <= FX_RETURN_CHANNEL ? false : cMixStrip::GetPreIcon();
}

tFaderState cStripMatrixChannel::GetFaderState(eFaderType type) const
{
    if (mSelectedMix.mChannelStripType <= FX_RETURN_CHANNEL)
    {
        return type == CHANNEL_FADER ? tFaderState(LevelFader(mMainGain)) : std::nullopt;
    }
    return cMixStrip::GetFaderState(type);
}

void cStripMatrixChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    switch (RowMode(row))
    {
    case nRotaryMode::GAIN_TRIM:
    case nRotaryMode::PAN_BALANCE:
    case nRotaryMode::COMPRESSOR_THRESHOLD:
    case nRotaryMode::CHANNEL_LEVEL:
        cMixStrip::SurfaceRotaryValue(row, value, origin);
        break;
    default:
        break;
    }
}

bool cStripMatrixChannel::IsThisStripSelected() const
{
    return mSelectedMix.mChannelStripType == mKey.mChannelStripType &&
           mSelectedMix.mChannelStripTypeNumber == mKey.mChannelStripTypeNumber;
}

void cStripMatrixChannel::SetAll(bool* flags, UBYTE count, UWORD firstMethod, bool on)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        if (flags[i] != on)
        {
            flags[i] = on;
            InformBool(UWORD(firstMethod + i), on);
        }
    }
}

void cStripMatrixChannel::SetGlobalAssign(bool on)
{
    SetAll(mMixAssign, mNumberOfSourceMixes, FIRST_MIX_ASSIGN, on);
    SetAll(mInputAssign, kNumberOfInputs, FIRST_INPUT_ASSIGN, on);
    SetAll(mFXReturnAssign, kNumberOfFXReturnChannels, FIRST_FX_RETURN_ASSIGN, on);
}

void cStripMatrixChannel::SetGlobalPre(bool on)
{
    SetAll(mMixPre, mNumberOfSourceMixes, FIRST_MIX_PRE, on);
    SetAll(mInputPre, kNumberOfInputs, FIRST_INPUT_PRE, on);
    SetAll(mFXReturnPre, kNumberOfFXReturnChannels, FIRST_FX_RETURN_PRE, on);
}

void cStripMatrixChannel::ToggleOn()
{
    const eChannelStripType selected = mSelectedMix.mChannelStripType;
    if (IsMatrixType(selected))
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS) && IsThisStripSelected())
        {
            SetGlobalAssign(mGlobalAssignState);
            mGlobalAssignState = !mGlobalAssignState;
        }
    }
    else if (selected == DCA_CHANNEL)
    {
        if (CheckPermission(nPermissions::DCA_ASSIGNMENTS))
        {
            ToggleDCAOn();
        }
    }
    else if (selected == MONO_WEDGE_CHANNEL || selected == STEREO_IEM_CHANNEL)
    {
        if (CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS))
        {
            selected == MONO_WEDGE_CHANNEL ? ToggleWedgeOn() : ToggleIEMOn();
        }
    }
}

void cStripMatrixChannel::TogglePre()
{
    if (IsMatrixType(mSelectedMix.mChannelStripType) && CheckPermission(nPermissions::CHANNEL_ASSIGNMENTS) &&
        IsThisStripSelected())
    {
        SetGlobalPre(mGlobalPreState);
        mGlobalPreState = !mGlobalPreState;
    }
}
