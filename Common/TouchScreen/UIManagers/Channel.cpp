/*
 * Represents one mixer channel, whose kind and number are fixed while the strip it stands for
 * follows the configuration. SyncState is the centre: it works out the strip key, stereo state and
 * side, then moves the name listeners, patch points, FX unit connection and mute links to match,
 * and announces what differs. Between synchronisations, driver and name manager callbacks are
 * turned into signals. Later steps read what earlier ones stored, so their order matters.
 * DestroyDrivers must come before the objects the drivers link to are gone; after it no names are
 * listened to.
 */
#include "Common/TouchScreen/UIManagers/Channel.h"

#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/ThemeColours.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
// The two values that LinkMute, LinkDCAMute and LinkSIPSafe take as their remove argument.
constexpr UBYTE kMakeLink = 0;
constexpr UBYTE kRemoveLink = 255;
constexpr UBYTE kSendCurrentValue = 1;
constexpr UWORD kVirtualInputParameter = 0x1000;

char* NewNameBuffer()
{
    // The caller owns the buffer and gives it back through FreeName. It starts as an empty string,
    // so it can be read before anything is written to it.
    char* const buffer = new char[cChannel::kNameLength];
    buffer[0] = '\0';
    return buffer;
}

// The pointer comes by reference and is nulled, so freeing it a second time does nothing and a
// later null test sees that it is gone.
void FreeName(char*& name)
{
    delete[] name;
    name = nullptr;
}

// The project's colour of an LED colour; none before the theme is there, so that a model built
// without pages traces nothing.
QColor ColourOf(eRGBLEDColours colour)
{
    return cThemeColours::IsPublished() ? cProjectUIUtility::GetQColour(colour) : QColor();
}

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The labels that follow the key and the stereo state.
void AnnounceLabels(cChannel& channel)
{
    emit channel.ShortNameChanged(channel.ShortName());
    emit channel.reallyShortNameChanged(channel.reallyShortName());
    emit channel.typeNameChanged(channel.typeName());
}
} // namespace

cChannel::cChannel(eChannelType kind, UBYTE number, cAudioSendReceivePointManager* patchManager,
                   const sMixerConfigurationSettings& mixerConfig, const sInputConfigurationSettings& inputConfig,
                   bool deferSync, QObject* parent)
    : QObject(parent)
    , cAudioReceivePointParent(AUDIO_POINT_PARENT_CHANNEL)
    , cAudioSendPointParent(AUDIO_POINT_PARENT_CHANNEL)
    , mChannelType(kind)
    , mChannelNumber(number)
    , mPatchManager(patchManager)
    , mMixerConfig(mixerConfig)
{
    // The drivers come before SyncState, because linking uses the mute drivers without a null
    // test. With deferSync set, the key, names and links wait until the caller runs SyncState with
    // initial true.
    mMuteDriver = MakeDriver("Channel %d %d Mute Control");
    mDCAMuteDriver = MakeDriver("Channel %d %d DCA Mute Control");
    mChannelSIPSafeDriver = MakeDriver("Channel %d %d SIP Safe Control");
    connect(mMuteDriver, &cQtBooleanSwitchDriver::ValuePropertyChanged, this, &cChannel::IsMutedUpdated);
    connect(mDCAMuteDriver, &cQtBooleanSwitchDriver::ValuePropertyChanged, this, &cChannel::IsMutedUpdated);
    connect(mChannelSIPSafeDriver, &cQtBooleanSwitchDriver::ValuePropertyChanged, this, &cChannel::IsSIPSafeUpdated);
    if (mChannelType == FX_RETURN_CHANNEL)
    {
        // Two FX return channels share a unit: channels 6 and 7 both follow unit 3. The flag is
        // read once after connecting, since the signal tells only of later changes.
        if (cFXUnit* const unit = FXUnit(UBYTE(mChannelNumber / 2)))
        {
            connect(unit, &cFXUnit::FXReturnIsShort, this, &cChannel::IsShortFXReturnChangedSlot);
            mShortFXReturn = unit->IsFXReturnShort();
        }
    }
    connect(this, &cChannel::IsValidChanged, this, &cChannel::IsVisibleChanged);
    if (!deferSync)
    {
        SyncState(mixerConfig, inputConfig, true);
    }
}

cChannel::~cChannel()
{
    // Nothing may call back into a channel that is going.
    ListenToNamesAndColours(false);
    // These two connections are held as handles because their far ends change over the channel's
    // life.
    QObject::disconnect(mFXSendConnection);
    QObject::disconnect(mPreampConnection);
    for (char** name : {&mMixerName, &mInputToMatrixProxyName})
    {
        FreeName(*name);
    }
    ClearNameCaches(true);
}

cQtBooleanSwitchDriver* cChannel::MakeDriver(const char* format)
{
    char name[kNameLength];
    // The name carries the kind's value and the number counted from one, so channel 4 of two kinds
    // gets two different driver names. The driver is a child of the channel, which is why the
    // destructor does not delete it.
    std::snprintf(name, sizeof(name), format, int(mChannelType), int(mChannelNumber) + 1);
    return new cQtBooleanSwitchDriver(name, kReadDivider, true, this);
}

void cChannel::CreateVirtualInputDriver()
{
    char name[kNameLength];
    std::snprintf(name, sizeof(name), "Channel %d Virtual Input", int(mChannelNumber) + 1);
    mVirtualInputDriver = new cQtBooleanSwitchDriver(name, kReadDivider, true, this);
    // virtualInputActive depends on both the switch and the assigned socket, so a change of either
    // one announces it.
    connect(mVirtualInputDriver, &cQtBooleanSwitchDriver::ValuePropertyChanged, this,
            &cChannel::virtualInputActiveChanged);
    connect(this, &cChannel::HasVirtualInputAssignedChanged, this, &cChannel::virtualInputActiveChanged);
}

void cChannel::DestroyDrivers()
{
    // No name or colour reaches a channel whose drivers are gone.
    ListenToNamesAndColours(false);
    for (cQtBooleanSwitchDriver* driver : {mMuteDriver, mDCAMuteDriver, mChannelSIPSafeDriver, mVirtualInputDriver})
    {
        // The virtual input driver exists for input channels only. The driver objects themselves
        // stay as children, and the pointers to them stay set.
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    ReleaseAllParentage();
    // From here on ListenToNamesAndColours refuses to register again, even if SyncState is still
    // called.
    mDriversDestroyed = true;
}

cUINameColourManager* cChannel::Names()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Null without a holder or before the manager is published, so each caller tests the result.
    return holder != nullptr ? holder->GetPublishedNameColourManager() : nullptr;
}

cFXUnit* cChannel::FXUnit(UBYTE number) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
    return rack != nullptr ? rack->GetFXUnit(number) : nullptr;
}

sChannelStripKey cChannel::GetKey() const
{
    return Key(mCST, mCSTN);
}

// GetMuteParam and its siblings read the pair, but links are moved only in SyncState. For a
// right-hand leg, the pair therefore has to be set before SyncState if the links are to use the
// left leg's parameters.
void cChannel::SetPairedChannel(cChannel* other, bool announce)
{
    if (other == mPairedChannel)
    {
        return;
    }
    mPairedChannel = other;
    emit pairedChannelChanged();
    // Only a right-hand leg announces its labels here; with announce false, the caller takes care
    // of them.
    if (announce && !mLeftHandSide)
    {
        emit ChannelNumberStringChanged(GetChannelNumberString());
        emit ShortNameChanged(ShortName());
        emit reallyShortNameChanged(reallyShortName());
    }
}

// ---------------------------------------------------------------- synchronisation

cChannel::sNewIdentity cChannel::WorkOutIdentity(const sMixerConfigurationSettings& mixerConfig) const
{
    // Nothing is stored here; SyncState compares the result with the present key to see whether
    // anything moved. Fields that a case leaves alone keep the defaults of sNewIdentity.
    sNewIdentity identity;
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
        // The leading colons pick the global strip type; without them the name means this class's
        // own channel kind, which is a different enum.
        identity.mType = ::INPUT_CHANNEL;
        identity.mNumber = mChannelNumber;
        identity.mProcessing = true;
        break;
    case MIX_CHANNEL:
    {
        const eChannelStripType type = mixerConfig.GetChannelStripTypeFromMixNumber(mChannelNumber);
        // A bus number past the end of the cache must not index it, so it counts as strip number
        // 0.
        const UBYTE number = mChannelNumber < sMixerConfigurationSettings::kMixNumberCacheSize
                                 ? mixerConfig.mMixNumberCache[mChannelNumber]
                                 : 0;
        // A bus that the configuration does not have keeps the default key and bus number.
        if (type == NO_CHANNEL || !mixerConfig.DoesMixChannelExist(type, number))
        {
            identity.mProcessing = true;
            break;
        }
        identity.mType = type;
        identity.mNumber = number;
        identity.mProcessing = type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL;
        identity.mBus = mixerConfig.GetNumberOfMixChannel(type, number);
        break;
    }
    case FX_RETURN_CHANNEL:
        identity.mType = ::FX_RETURN_CHANNEL;
        // The two legs of a return share one strip: channels 4 and 5 both become FX return strip
        // 2.
        identity.mNumber = UBYTE(mChannelNumber / 2);
        break;
    case DCA_CHANNEL:
    case MUTE_GROUP_CHANNEL:
        // Mute groups borrow the DCA strip type and keep their own channel number, so code that
        // must tell the two apart tests mChannelType and not the key.
        identity.mType = ::DCA_CHANNEL;
        identity.mNumber = mChannelNumber;
        break;
    case MONITOR_CHANNEL:
        // Monitor 0 is the wedge, and monitors 1 and 2 are the two legs of one IEM strip, sharing
        // its number. Higher numbers have no strip.
        identity.mType = mChannelNumber == 0 ? MONO_WEDGE_CHANNEL
                         : mChannelNumber <= 2 ? STEREO_IEM_CHANNEL
                                               : NO_CHANNEL;
        break;
    case MIDI_CHANNEL:
        identity.mType = ::MIDI_CHANNEL;
        identity.mNumber = mChannelNumber;
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Channel Type");
        break;
    }
    return identity;
}

bool cChannel::WorkOutStereo(const sMixerConfigurationSettings& mixerConfig,
                             const sInputConfigurationSettings& inputConfig) const
{
    // Goes by the stored key, so SyncState must set mCST before calling this.
    switch (mCST)
    {
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
    case ::FX_RETURN_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return true;
    case ::INPUT_CHANNEL:
        // One flag covers a pair: inputs 6 and 7 both read entry 3. The bound is tested first, so
        // inputs beyond the table count as mono.
        return mChannelNumber / 2 < sIPStereoConfigurationData::kNumberOfInputPairs &&
               inputConfig.mIsStereo[mChannelNumber / 2];
    case MAIN_CHANNEL:
        // Main strips are not stereo by type, so the configuration is asked, by the channel's bus
        // number and not by its strip number.
        return mixerConfig.IsMixChannelStereo(mChannelNumber);
    default:
        return false;
    }
}

bool cChannel::WorkOutLeftHandSide(const sMixerConfigurationSettings& mixerConfig, bool stereo) const
{
    // A mono channel counts as a left-hand side, so the code that redirects a right leg to its
    // partner leaves it alone.
    if (!stereo)
    {
        return true;
    }
    switch (mChannelType)
    {
    case MIX_CHANNEL:
        // The engine's rule, by the bus's place in its block: after an odd number of mono buses a
        // block starts on an odd bus. Only buses follow it; inputs and FX returns are fixed pairs.
        return mChannelNumber < sMixerConfigurationSettings::kMixNumberCacheSize &&
               mixerConfig.IsMixChannelStereoLHS(mChannelNumber);
    case MONITOR_CHANNEL:
        // The IEM's legs are monitors 1 and 2.
        return mChannelNumber % 2 != 0;
    default:
        // Even numbers are left: inputs 4 and 5 make a pair with 4 on the left.
        return mChannelNumber % 2 == 0;
    }
}

void cChannel::SyncState(const sMixerConfigurationSettings& mixerConfig,
                         const sInputConfigurationSettings& inputConfig, bool initial)
{
    // Stored first, because GetFXUnitNumber reads the count of mono FX sends from it further down.
    mMixerConfig = mixerConfig;
    // 1. What the listeners saw before.
    const QString oldName = GetName();
    // Name and colour are looked up by the stored key, so both have to be read before the key
    // changes. The previous type later tells MoveLinks whether there were links to take away.
    const eRGBLEDColours oldColour = GetColour();
    const eChannelStripType previousType = mCST;
    // 2. The new identity.
    const sNewIdentity identity = WorkOutIdentity(mixerConfig);
    if (mChannelType == INPUT_CHANNEL && initial && mVirtualInputDriver == nullptr)
    {
        CreateVirtualInputDriver();
    }
    // 3. A new key. The labels are announced once: after the stereo step when that changes too.
    bool numberChanged = false;
    if (identity.mType != mCST || identity.mNumber != mCSTN)
    {
        // Both rows are derived from mCST, so they are taken before it is replaced and compared
        // afterwards; only a real change is announced.
        const nSafeTypes::eMixRow mixRowBefore = mixSafeRow();
        const nSafeTypes::eFXSendRow fxSendRowBefore = fxSendSafeRow();
        ClearNameCaches(false);
        // Listening stops before the new key is registered, because registering overwrites
        // mListeningKey, and the old registration could then no longer be found.
        ListenToNamesAndColours(false);
        const bool wasValid = IsValid();
        numberChanged = identity.mNumber != mCSTN;
        mCST = identity.mType;
        mCSTN = identity.mNumber;
        emit ChannelStripKeyChanged();
        ListenToNamesAndColours(true);
        if (wasValid != IsValid())
        {
            emit IsValidChanged(true);
        }
        // Else the stereo and side step announces them, once.
        const bool stereoNow = WorkOutStereo(mixerConfig, inputConfig);
        // mStereo and mLeftHandSide still hold the old values here and are only compared. Storing
        // them now would hide the difference from the later step, and its announcements would be
        // lost.
        if (stereoNow == mStereo && WorkOutLeftHandSide(mixerConfig, stereoNow) == mLeftHandSide)
        {
            AnnounceLabels(*this);
        }
        if (mixSafeRow() != mixRowBefore)
        {
            emit mixSafeRowChanged(mixSafeRow());
        }
        if (fxSendSafeRow() != fxSendRowBefore)
        {
            emit fxSendSafeRowChanged(fxSendSafeRow());
        }
    }
    else if (!mListeningAt)
    {
        // The name manager may have come since the key was last set.
        ListenToNamesAndColours(true);
    }
    mHasMixProcessing = identity.mProcessing;
    // 4. Mixer names and bus.
    CreateMixerName();
    mMixBusNumber = identity.mBus;
    // 5. Stereo and side. A bus may change sides while its strip stays stereo: a mono bus added
    // before its block moves the block by one.
    const bool stereo = WorkOutStereo(mixerConfig, inputConfig);
    const bool left = WorkOutLeftHandSide(mixerConfig, stereo);
    const bool stereoChanged = stereo != mStereo;
    const bool sideChanged = left != mLeftHandSide;
    mStereo = stereo;
    mLeftHandSide = left;
    if (sideChanged && mCST != NO_CHANNEL)
    {
        emit IsVisibleChanged(true);
    }
    // 6. The patch points of the new key.
    ClaimAudioParentage();
    // 7. The virtual sound-check input.
    if (mChannelType == INPUT_CHANNEL)
    {
        // Has to follow the side step: the object linked depends on mLeftHandSide.
        LinkVirtualInput();
    }
    // 8. to 11. What changed, announced; NameChanged once.
    if (stereoChanged)
    {
        emit StereoChanged(mStereo);
        emit pairedChannelChanged();
    }
    // The name is announced here even if its text is the same. The test of the same two flags
    // further down keeps it from being sent twice when the text differs too.
    if (stereoChanged || sideChanged)
    {
        emit NameChanged(GetName());
        AnnounceLabels(*this);
        emit LeftHandSideChanged(mLeftHandSide);
    }
    const QString name = GetName();
    if (name != oldName)
    {
        emit ChannelNameChanged(name, this);
        if (!stereoChanged && !sideChanged)
        {
            emit NameChanged(name);
        }
    }
    const eRGBLEDColours colour = GetColour();
    if (colour != oldColour)
    {
        const QColor qColour = ColourOf(colour);
        emit ChannelColourChanged(colour, qColour, this);
        emit ColourChanged(qColour);
    }
    // An input's number string is announced on a stereo change as well, since the left leg keeps
    // both its number and its side when a pair is joined.
    if (numberChanged || sideChanged || (mCST == ::INPUT_CHANNEL && stereoChanged))
    {
        emit ChannelNumberStringChanged(GetChannelNumberString());
    }
    // 12. The FX send's unit.
    ConnectFXSend();
    // 13. and 14.
    CreatePart();
    emit partChanged(mPart);
    SetCurrentPreampProperties();
    // 15. The mute, DCA-mute and SIP-safe links.
    if (mCST != NO_CHANNEL)
    {
        // The first synchronisation has nothing to take away and makes links outright; later ones
        // compare with the stored targets and move only what differs.
        if (initial)
        {
            MakeInitialLinks();
        }
        else
        {
            MoveLinks(previousType);
        }
    }
    if (!initial)
    {
        // The links may now read another parameter, so the state is announced again even if no
        // driver has reported a change.
        emit IsMutedChanged(IsMuted());
    }
}

void cChannel::ListenToNamesAndColours(bool listen)
{
    if (!listen)
    {
        // Uses the manager and key noted at registration, not the present ones: by now the
        // channel's key or the published manager may be different. If that manager no longer
        // exists, there is nothing to take back.
        if (cUINameColourManager* const names = mListeningAt.data())
        {
            names->StopListeningToNameChanges(this, mListeningKey);
            names->StopListeningToColourChanged(this, mListeningKey);
        }
        mListeningAt.clear();
        return;
    }
    // Mute groups have a fixed name and no colour, so they have nothing to listen to. In all these
    // cases mListeningAt stays empty, which lets a later SyncState try again.
    if (mChannelType == MUTE_GROUP_CHANNEL || mDriversDestroyed || !IsValid())
    {
        return;
    }
    cUINameColourManager* const names = Names();
    if (names == nullptr)
    {
        return;
    }
    mListeningAt = names;
    mListeningKey = GetKey();
    names->ListenToNameChanges(this, mListeningKey);
    names->ListenToColourChanged(this, mListeningKey);
}

void cChannel::ClearNameCaches(bool free)
{
    for (char** name : {&mHPFIntermediateName, &mLPFIntermediateName, &mGateIntermediateName, &mCompIntermediateName,
                        &mPEQIntermediateName, &mFXUnitPEQIntermediateName, &mProcessingOrderingSelectName})
    {
        // Freeing is for the destructor. A key change only empties the strings, so the buffers
        // stay where they are and pointers to them remain valid.
        if (free)
        {
            FreeName(*name);
        }
        else if (*name != nullptr)
        {
            // Rebuilt in place on the next request.
            (*name)[0] = '\0';
        }
    }
}

void cChannel::CreateMixerName()
{
    // Written in place: the strip back ends keep these pointers across a synchronisation.
    for (char** name : {&mMixerName, &mInputToMatrixProxyName})
    {
        // Allocated on the first call and reused after that. Both are emptied each time, so a kind
        // that has no such name leaves an empty string and not an old one.
        if (*name == nullptr)
        {
            *name = NewNameBuffer();
        }
        (*name)[0] = '\0';
    }
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    const char* object = nullptr;
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
        object = "Input Mixer";
        std::snprintf(mInputToMatrixProxyName, kNameLength, "%sInput to Matrix Proxy", prefix.c_str());
        break;
    case MIX_CHANNEL:
        object = IsFXSend() ? "FX Send Mixer" : "Mix Mixer";
        break;
    case FX_RETURN_CHANNEL:
        object = "FX Return Mixer";
        break;
    case DCA_CHANNEL:
    case MUTE_GROUP_CHANNEL:
        object = "DCA Levels and Mutes";
        break;
    case MONITOR_CHANNEL:
        object = "Monitor Mixer";
        break;
    case MIDI_CHANNEL:
        // MIDI channels have no mixer object, so both names stay empty.
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled Channel Type");
        return;
    }
    // Longer names are cut to fit kNameLength, with the terminator kept.
    std::snprintf(mMixerName, kNameLength, "%s%s", prefix.c_str(), object);
}

void cChannel::LinkVirtualInput()
{
    if (mVirtualInputDriver == nullptr)
    {
        return;
    }
    char object[kNameLength];
    // Both legs of a stereo pair link to the left leg's object, numbered from one. Inputs 4 and 5
    // in stereo give 4 + 1 = 5 and 5, both "Channel 05"; in mono, input 5 counts as left and gives
    // 06.
    const int number = mLeftHandSide ? mChannelNumber + 1 : mChannelNumber;
    std::snprintf(object, sizeof(object), "%sVirtual Sound Check Input Channel %02d - Intermediate",
                  cUIManagerHolder::GetStageBoxPrefix().c_str(), number);
    mVirtualInputDriver->Link(object, kVirtualInputParameter, kMakeLink, kSendCurrentValue, true);
}

void cChannel::ConnectFXSend()
{
    // The unit followed before is cut first, so that no other unit's flag reaches this channel.
    QObject::disconnect(mFXSendConnection);
    mShortFXSend = false;
    // Has to be tested before GetFXUnitNumber, which traces an error for a channel that is no FX
    // channel.
    if (!IsFXSend())
    {
        return;
    }
    if (cFXUnit* const unit = FXUnit(GetFXUnitNumber()))
    {
        mFXSendConnection = connect(unit, &cFXUnit::FXSendIsShort, this, &cChannel::IsShortFXSendChangedSlot);
        mShortFXSend = unit->IsFXSendShort();
    }
}

// ---------------------------------------------------------------- mute, DCA mute and SIP safe

UWORD cChannel::GetMuteParam() const
{
    // The right leg of a pair uses its partner's number, so both legs follow one mute. Input 5
    // paired with 4 gives 0x2620 + 4 = 0x2624; on its own it gives 0x2625. A right leg with no
    // partner set falls back to its own number.
    const cChannel* const left = !mLeftHandSide && mPairedChannel != nullptr ? mPairedChannel : this;
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
        return UWORD(0x2620 + left->mChannelNumber);
    case MIX_CHANNEL:
        return IsFXSend() ? UWORD(0x1010 + GetFXUnitNumber()) : UWORD(0x1C78 + left->mChannelNumber);
    case FX_RETURN_CHANNEL:
        // Returns use their own number on both legs, so each leg has its own parameter.
        return UWORD(0x1760 + mChannelNumber);
    case DCA_CHANNEL:
    case MUTE_GROUP_CHANNEL:
        return UWORD(0x1018 + mChannelNumber);
    case MONITOR_CHANNEL:
        // Zero means there is no mute parameter; the linking code tests for monitors 0 and 1 and
        // does not link the others.
        return mChannelNumber == 0 ? UWORD(0x1001) : mChannelNumber == 1 ? UWORD(0x1003) : UWORD(0);
    default:
        return 0;
    }
}

UWORD cChannel::GetDCAMuteParam() const
{
    const cChannel* const left = !mLeftHandSide && mPairedChannel != nullptr ? mPairedChannel : this;
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
        return UWORD(0x9C40 + left->mChannelNumber);
    case MIX_CHANNEL:
        // An FX send is addressed by its unit and a bus by its left leg's number: unit 2 gives
        // 0x11E2.
        return IsFXSend() ? UWORD(0x11E0 + GetFXUnitNumber()) : UWORD(0x86AA + left->mChannelNumber);
    case FX_RETURN_CHANNEL:
        return UWORD(0x3EC0 + mChannelNumber);
    // DCAs, mute groups and monitors have no DCA mute; MakeInitialLinks and MoveLinks link only
    // their mute.
    default:
        return 0;
    }
}

UWORD cChannel::GetSIPSafeParam() const
{
    const cChannel* const left = !mLeftHandSide && mPairedChannel != nullptr ? mPairedChannel : this;
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
        return UWORD(0x9EC8 + left->mChannelNumber);
    case MIX_CHANNEL:
        // This value is computed for every mix bus, FX sends included; LinkSIPSafe decides which
        // types make use of it.
        return UWORD(0x886A + left->mChannelNumber);
    case FX_RETURN_CHANNEL:
        return UWORD(0x5BC8 + mChannelNumber);
    default:
        return 0;
    }
}

void cChannel::LinkMute(UBYTE remove)
{
    // Object and parameter come from the stored members, so a removal has to run before they are
    // overwritten with the new target.
    mMuteDriver->Link(mMuteObjectName, mMuteParam, remove, kSendCurrentValue, false);
}

void cChannel::LinkDCAMute(UBYTE remove)
{
    mDCAMuteDriver->Link(mMuteObjectName, mDCAMuteParam, remove, kSendCurrentValue, false);
}

void cChannel::LinkSIPSafe(UBYTE remove)
{
    // Inputs, FX returns and group buses take SIP safe. For aux, main, matrix and FX send buses
    // the call does nothing.
    const bool takesSafe = mChannelType == INPUT_CHANNEL || mChannelType == FX_RETURN_CHANNEL ||
                           mCST == MONO_GROUP_CHANNEL || mCST == STEREO_GROUP_CHANNEL;
    if (!takesSafe)
    {
        return;
    }
    if (mChannelSIPSafeDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Missing mChannelSIPSafeDriver %d, %d", int(mChannelType), int(mChannelNumber));
        return;
    }
    mChannelSIPSafeDriver->Link(mSIPSafeObjectName, mSIPSafeParam, remove, kSendCurrentValue, true);
}

void cChannel::MakeInitialLinks()
{
    switch (mChannelType)
    {
    case INPUT_CHANNEL:
    case MIX_CHANNEL:
    case FX_RETURN_CHANNEL:
        // A copy and not a pointer, since CreateMixerName rewrites mMixerName in place. MoveLinks
        // needs the old text to tell whether the object changed, and to remove the link by it.
        std::snprintf(mMuteObjectName, kNameLength, "%s", mMixerName);
        std::snprintf(mSIPSafeObjectName, kNameLength, "%s", mMixerName);
        mMuteParam = GetMuteParam();
        LinkMute(kMakeLink);
        mDCAMuteParam = GetDCAMuteParam();
        LinkDCAMute(kMakeLink);
        mSIPSafeParam = GetSIPSafeParam();
        LinkSIPSafe(kMakeLink);
        break;
    case DCA_CHANNEL:
    case MUTE_GROUP_CHANNEL:
    case MONITOR_CHANNEL:
        std::snprintf(mMuteObjectName, kNameLength, "%s", mMixerName);
        if (mChannelType != MONITOR_CHANNEL || mChannelNumber <= 1)
        {
            mMuteParam = GetMuteParam();
            LinkMute(kMakeLink);
        }
        break;
    default:
        break;
    }
}

// Each link is moved by removing it with the stored object and parameter, storing the new ones and
// linking again. An unchanged target is left linked. When the type before was NO_CHANNEL, the mute
// links are made without a removal.
void cChannel::MoveLinks(eChannelStripType previousType)
{
    const bool wasLinked = previousType != NO_CHANNEL;
    const bool mixKind =
        mChannelType == INPUT_CHANNEL || mChannelType == MIX_CHANNEL || mChannelType == FX_RETURN_CHANNEL;
    const bool muteOnly = mChannelType == DCA_CHANNEL || mChannelType == MUTE_GROUP_CHANNEL ||
                          (mChannelType == MONITOR_CHANNEL && mChannelNumber <= 1);
    if (!mixKind && !muteOnly)
    {
        return;
    }
    const UWORD muteParam = GetMuteParam();
    const UWORD dcaMuteParam = GetDCAMuteParam();
    // Mute and DCA mute share one object name, so when it changes both move, even if a parameter
    // kept its value. This happens when a bus turns from "Mix Mixer" into "FX Send Mixer".
    if (std::strcmp(mMuteObjectName, mMixerName) != 0)
    {
        if (wasLinked)
        {
            LinkMute(kRemoveLink);
            if (mixKind)
            {
                LinkDCAMute(kRemoveLink);
            }
        }
        std::snprintf(mMuteObjectName, kNameLength, "%s", mMixerName);
        mMuteParam = muteParam;
        LinkMute(kMakeLink);
        if (mixKind)
        {
            mDCAMuteParam = dcaMuteParam;
            LinkDCAMute(kMakeLink);
        }
    }
    else
    {
        // The object is the same, so each parameter is judged by itself. Input 5 that becomes the
        // right leg of input 4 moves its mute from 0x2625 to 0x2624 and its DCA mute from 0x9C45
        // to 0x9C44.
        if (muteParam != mMuteParam)
        {
            if (wasLinked)
            {
                LinkMute(kRemoveLink);
            }
            mMuteParam = muteParam;
            LinkMute(kMakeLink);
        }
        if (mixKind && dcaMuteParam != mDCAMuteParam)
        {
            if (wasLinked)
            {
                LinkDCAMute(kRemoveLink);
            }
            mDCAMuteParam = dcaMuteParam;
            LinkDCAMute(kMakeLink);
        }
    }
    if (!mixKind)
    {
        return;
    }
    const UWORD sipParam = GetSIPSafeParam();
    // SIP safe keeps its own copy of the object name, because mMuteObjectName may already hold the
    // new one at this point.
    if (std::strcmp(mSIPSafeObjectName, mMixerName) != 0 || sipParam != mSIPSafeParam)
    {
        if (previousType == ::INPUT_CHANNEL || previousType == MONO_GROUP_CHANNEL ||
            previousType == STEREO_GROUP_CHANNEL || previousType == ::FX_RETURN_CHANNEL)
        {
            LinkSIPSafe(kRemoveLink);
        }
        std::snprintf(mSIPSafeObjectName, kNameLength, "%s", mMixerName);
        mSIPSafeParam = sipParam;
        LinkSIPSafe(kMakeLink);
    }
}

bool cChannel::IsMuted() const
{
    // A channel is muted by its own mute or by a DCA. Releasing one while the other is still on
    // leaves it muted.
    return mMuteDriver->GetValue() || mDCAMuteDriver->GetValue();
}

void cChannel::IsMutedUpdated()
{
    // Called for either driver and sends the combined state, so the same value may be announced
    // twice running, as when a DCA mutes a channel that is already muted.
    emit IsMutedChanged(IsMuted());
}

bool cChannel::IsSIPSafe() const
{
    return mChannelSIPSafeDriver->GetValue();
}

void cChannel::SetSIPSafe(bool value)
{
    mChannelSIPSafeDriver->setValue(value);
    // Announces the value asked for, without reading it back from the driver.
    emit IsSIPSafeChanged(value);
}

void cChannel::IsSIPSafeUpdated()
{
    emit IsSIPSafeChanged(IsSIPSafe());
}

// ---------------------------------------------------------------- names and colours

QString cChannel::GetName() const
{
    if (mChannelType == MUTE_GROUP_CHANNEL)
    {
        // Mute groups are numbered on from the DCAs: channel 16 gives 16 - 15 = 1, "Mute Group 1".
        return QStringLiteral("Mute Group %1").arg(int(mChannelNumber) - 15);
    }
    // A channel with no strip, or with no name manager published yet, has an empty name.
    cUINameColourManager* const names = IsValid() ? Names() : nullptr;
    return names != nullptr ? names->GetName(GetKey()) : QString();
}

void cChannel::SetName(const QString& name)
{
    // Mute groups cannot be renamed. They have to be excluded by kind, because their key looks
    // like a DCA's and could reach names that are not theirs.
    cUINameColourManager* const names = mChannelType != MUTE_GROUP_CHANNEL && IsValid() ? Names() : nullptr;
    if (names != nullptr)
    {
        names->SetName(GetKey(), name);
    }
}

void cChannel::ResetName()
{
    cUINameColourManager* const names = mChannelType != MUTE_GROUP_CHANNEL && IsValid() ? Names() : nullptr;
    if (names != nullptr)
    {
        names->ResetName(GetKey());
    }
}

eRGBLEDColours cChannel::GetColour() const
{
    cUINameColourManager* const names = mChannelType != MUTE_GROUP_CHANNEL && IsValid() ? Names() : nullptr;
    // The dark colour stands for mute groups, channels without a strip and a missing manager
    // alike.
    return names != nullptr ? names->GetLCDBacklightColour(GetKey()) : RGB_LED_OFF;
}

void cChannel::SetColour(eRGBLEDColours colour)
{
    cUINameColourManager* const names = mChannelType != MUTE_GROUP_CHANNEL && IsValid() ? Names() : nullptr;
    if (names != nullptr)
    {
        names->SetColour(GetKey(), colour);
    }
}

QColor cChannel::GetQColour() const
{
    return ColourOf(GetColour());
}

QString cChannel::defaultName() const
{
    // The strip's number within its type, counted from one: strip 0 is named "1".
    return QString::number(int(mCSTN) + 1);
}

eRGBLEDColours cChannel::defaultColour() const
{
    return cProjectUIUtility::GetChannelStripDefaultColour(mCST);
}

void cChannel::UpdateName(sChannelStripKey, const QString& name)
{
    // The key is ignored, as the channel listens under a single key at a time. The text is passed
    // on as given, without a fresh lookup or a comparison with the last name.
    emit ChannelNameChanged(name, this);
    emit NameChanged(name);
}

void cChannel::UpdateColour(sChannelStripKey, eRGBLEDColours colour)
{
    const QColor qColour = ColourOf(colour);
    emit ChannelColourChanged(colour, qColour, this);
    emit ColourChanged(qColour);
}

QColor cChannel::getQColorWithAlpha(int alpha) const
{
    QColor colour = GetQColour();
    colour.setAlpha(alpha);
    return colour;
}

double cChannel::getContrastRatio(QColor lighter, QColor darker) const
{
    return cProjectUIUtility::GetContrastRatio(lighter, darker);
}

// ---------------------------------------------------------------- FX, virtual input, settings

UBYTE cChannel::GetFXUnitNumber() const
{
    if (mCST == MONO_FX_SEND_CHANNEL)
    {
        return mCSTN;
    }
    if (mCST == STEREO_FX_SEND_CHANNEL)
    {
        // Units are handed out to the mono sends first and the stereo ones after them: with 4 mono
        // sends, stereo send 1 uses unit 4 + 1 = 5.
        return UBYTE(mCSTN + mMixerConfig.mNumberOfMonoFXSends);
    }
    if (mChannelType == FX_RETURN_CHANNEL)
    {
        return UBYTE(mChannelNumber / 2);
    }
    DEBUG_ERR_TRACE("GetFXUnitNumber called on Invalid Channel Type, %d:%d", int(mCST), int(mCSTN));
    // Zero is also a real unit number, so callers must establish that this is an FX channel and
    // not rely on the result to find out.
    return 0;
}

UBYTE cChannel::GetMixSourceNumber() const
{
    if (!mStereo)
    {
        return mCSTN;
    }
    if (mCST != MAIN_CHANNEL)
    {
        // A stereo strip takes two sources in a row: strip 3 has 6 on the left and 7 on the right.
        return UBYTE(2 * mCSTN + (mLeftHandSide ? 0 : 1));
    }
    // Main strips do not follow the doubling: strip 0 takes sources 0 and 1, and any other main
    // strip takes 4 and 5.
    if (mCSTN == 0)
    {
        return mLeftHandSide ? 0 : 1;
    }
    return mLeftHandSide ? 4 : 5;
}

nSafeTypes::eMixRow cChannel::mixSafeRow() const
{
    switch (mCST)
    {
    case MONO_GROUP_CHANNEL:
        return nSafeTypes::MIX_GROUP_CHANNEL;
    case STEREO_GROUP_CHANNEL:
        return nSafeTypes::MIX_STEREO_GROUP_CHANNEL;
    case MONO_AUX_CHANNEL:
        return nSafeTypes::MIX_AUX_CHANNEL;
    case STEREO_AUX_CHANNEL:
        return nSafeTypes::MIX_STEREO_AUX_CHANNEL;
    case MAIN_CHANNEL:
        return nSafeTypes::MIX_MAIN_CHANNEL;
    case MONO_MATRIX_CHANNEL:
        return nSafeTypes::MIX_MATRIX_CHANNEL;
    case STEREO_MATRIX_CHANNEL:
        return nSafeTypes::MIX_STEREO_MATRIX_CHANNEL;
    default:
        // The count serves as "no row", for FX sends and for every strip that is not a mix bus.
        return nSafeTypes::NUMBER_OF_MIX_ROW_TYPES;
    }
}

nSafeTypes::eFXSendRow cChannel::fxSendSafeRow() const
{
    switch (mCST)
    {
    case MONO_FX_SEND_CHANNEL:
        return nSafeTypes::FX_SEND_CHANNEL;
    case STEREO_FX_SEND_CHANNEL:
        return nSafeTypes::FX_SEND_STEREO_CHANNEL;
    default:
        // No row of the FX send grid.
        return nSafeTypes::eFXSendRow(0);
    }
}

bool cChannel::virtualInputActive() const
{
    // The switch alone is not enough: a socket must also be assigned and report itself active.
    if (mChannelType != INPUT_CHANNEL || mVirtualInputDriver == nullptr || !mVirtualInputDriver->GetValue())
    {
        return false;
    }
    const QObject* const socket = GetVirtualInputSocket();
    // Read by name through the property system, so the socket's concrete type need not be known
    // here. A socket without such a property gives an invalid value, which converts to false.
    return socket != nullptr && socket->property("virtualInputActive").toBool();
}

void cChannel::setVirtualInputActive(bool value)
{
    // Only the switch is set. The getter can still answer false afterwards if no active socket is
    // assigned.
    if (mVirtualInputDriver != nullptr)
    {
        mVirtualInputDriver->setValue(value);
    }
}

bool cChannel::isHiddenFX() const
{
    // An FX channel is hidden unless its unit reports it as short. Sends and returns have separate
    // flags, and channels that are neither are never hidden by this.
    if (IsFXSend())
    {
        return !mShortFXSend;
    }
    return mChannelType == FX_RETURN_CHANNEL && !mShortFXReturn;
}

void cChannel::IsShortFXSendChangedSlot(bool value)
{
    if (value == mShortFXSend)
    {
        return;
    }
    // Stored before either signal goes out, because isHiddenFX is worked out from this flag.
    mShortFXSend = value;
    emit IsShortFXSendChanged(value);
    emit isHiddenFXChanged(isHiddenFX());
}

void cChannel::IsShortFXReturnChangedSlot(bool value)
{
    if (value == mShortFXReturn)
    {
        return;
    }
    // As with the send flag, this must be set before isHiddenFX is evaluated for the second
    // signal.
    mShortFXReturn = value;
    emit IsShortFXReturnChanged(value);
    emit isHiddenFXChanged(isHiddenFX());
}

void cChannel::SetFollowPanSetting(bool value)
{
    // An equal value ends here, so a two-way binding that writes the value back does not set off
    // another round.
    if (value != mFollowPan)
    {
        mFollowPan = value;
        emit followPanSettingsChanged();
    }
}

void cChannel::setAMMNumber(int number)
{
    if (number != mAMMNumber)
    {
        // Set before the signal, so that a listener which reads the property back gets the new
        // number.
        mAMMNumber = number;
        emit ammNumberChanged(number);
    }
}
