/*
 * Models one input or output connector for the screens: whether it is present, what it can do, and
 * its switch values. The constructors run PrimaryInit, which makes names and drivers for whatever
 * the location could offer, then Construct, which makes the descriptions and first links. The
 * CouldHave tests decide at build what is created, while the link conditions also look at the
 * present state. Changes of existence or type therefore take the phantom power link off under the
 * old state and put it on under the new. Switch values live in the drivers, whose valueChanged is
 * joined to the socket's own signals.
 */
#include "Common/TouchScreen/UIManagers/Socket.h"

#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/SocketBuildTexts.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <cstdio>
#include <cstring>

// A source type makes an input, a target type an output. mIsInput must be set before PrimaryInit,
// whose choices rest on it.
cSocket::cSocket(QObject* parent, eAudioSourceType sourceType, UWORD number, eSocketLocation location,
                 UWORD socketIndex, eSocketType type)
    : QObject(parent), cAudioReceivePointParent(AUDIO_POINT_PARENT_SOCKET),
      cAudioSendPointParent(AUDIO_POINT_PARENT_SOCKET), mSourceType(sourceType), mNumber(number),
      mSocketIndex(socketIndex), mIsInput(true), mLocation(location)
{
    PrimaryInit(type);
    Construct();
}

cSocket::cSocket(QObject* parent, eAudioTargetType targetType, int number, eSocketLocation location, int socketIndex,
                 eSocketType type)
    : QObject(parent), cAudioReceivePointParent(AUDIO_POINT_PARENT_SOCKET),
      cAudioSendPointParent(AUDIO_POINT_PARENT_SOCKET), mTargetType(targetType), mNumber(UWORD(number)),
      mSocketIndex(UWORD(socketIndex)), mIsInput(false), mLocation(location)
{
    PrimaryInit(type);
    Construct();
}

cSocket::~cSocket()
{
    DestroyDrivers();
}

namespace
{
// Connections by method index, each looked up once: the pointer-to-member form finds the signal
// through the sender's class and makes a slot object every time, which 970 sockets pay for at build.
// The receiving method takes no more arguments than the signal gives.
void ConnectByIndex(const QObject* sender, const QMetaMethod& signal, const QObject* receiver,
                    const QMetaMethod& method)
{
    // A misspelt slot signature gives index -1 and so an invalid method, which is traced here
    // instead of being connected.
    if (!signal.isValid() || !method.isValid())
    {
        DEBUG_ERR_TRACE("Socket connection to an unknown method");
        return;
    }
    QMetaObject::connect(sender, signal.methodIndex(), receiver, method.methodIndex(), Qt::AutoConnection);
}

QMetaMethod SocketSlot(const char* signature)
{
    return cSocket::staticMetaObject.method(cSocket::staticMetaObject.indexOfSlot(signature));
}

const QMetaMethod& DriverValueChanged()
{
    static const QMetaMethod kSignal = QMetaMethod::fromSignal(&cQtBooleanSwitchDriver::valueChanged);
    return kSignal;
}
} // namespace

void cSocket::PrimaryInit(eSocketType type)
{
    mSocketType = type;
    // An empty name means there is no such object; LinkPhantomPower tests mPreampName for it.
    mPreampName[0] = mDigitalInputName[0] = mDigitalOutputName[0] = mSceneSafeManagerName[0] = '\0';
    mPolarityDriver = mPhantomPowerDriver = mZYStereoLinkDriver = nullptr;
    mExists = true;
    mOtherTypeFitted = false;
    mSlotType = KessrinEmptySlot;
    // mHasPolarity starts false so that the SetHasPolarity call at the end sees a change and makes
    // the link where polarity applies.
    mSocketOutOfRange = mAssignedInvalid = mVirtualRecordSendActive = mHasPolarity = false;
    // Decided by what could be fitted. While no option card is known, an I/O port socket counts as
    // Kessrin, Dante and AES alike, so its names and drivers are made in advance.
    if (mIsInput)
    {
        if (CouldHaveDigitalIn())
        {
            CreateDigitalInputName();
        }
        if (CouldHavePreamp())
        {
            CreatePreampName();
            CreateSceneSafeManagerName();
            CreatePhantomPowerDriver();
        }
    }
    else
    {
        if (CouldHaveDigitalOut())
        {
            CreateDigitalOutputName();
        }
        if (CouldHavePolSwitch())
        {
            CreatePolarityDriver();
        }
        if (mLocation == LOC_ZY)
        {
            CreateZYStereoLinkDriver();
        }
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (mLocation == LOC_VIRTUAL_SOUND_CHECK && holder != nullptr)
    {
        if (cVirtualSoundCheckRangeNetObject* const range = holder->GetVirtualSoundCheckRange())
        {
            connect(range, &cVirtualSoundCheckRangeNetObject::rangeChanged, this, &cSocket::virtualInputActiveChanged);
        }
    }
    // Present only once the expander status or the option-card manager says so.
    if (IsKessrinSocket() || IsIOPortSocket())
    {
        mExists = false;
    }
    // Last, because the rule reads mExists and the link needs the polarity driver. Local output 5
    // gets its link now; an I/O port or LOC_PZ output waits for setExists(true).
    SetHasPolarity(PolarityRule());
}

void cSocket::Construct()
{
    CreateDescriptions();
    ClaimAudioParentage();
    // Again each time the point changes, before SocketAudioChanged is heard (UpdateReceivePoint).
    UpdateAssignmentsDescription();
    // If the current build texts say the configuration is relayed, the socket only notes it;
    // otherwise it connects itself to the holder's signal.
    const cSocketBuildTexts* const texts = cSocketBuildTexts::Current();
    if (texts != nullptr && texts->ConfigurationRelayed())
    {
        mConfigurationRelayed = true;
    }
    else if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        static const QMetaMethod kConfiguration = QMetaMethod::fromSignal(&cUIManagerHolder::mixerConfigurationChanged);
        static const QMetaMethod kUpdate = SocketSlot("UpdateAssignmentsDescription()");
        ConnectByIndex(holder, kConfiguration, this, kUpdate);
    }
    if (mLocation == LOC_ZY)
    {
        CreateStaticAssignments();
    }
    // Only local XLR inputs numbered 0 to 11 pass here, because PrimaryInit has marked LOC_PZ and
    // I/O port sockets absent. setExists tests those again when they appear.
    if (PhantomPowerLinkCondition())
    {
        LinkPhantomPower(false);
    }
}

// ---------------------------------------------------------------- drivers and links

namespace
{
cQtBooleanSwitchDriver* MakeDriver(cSocket* socket, const char* name)
{
    return new cQtBooleanSwitchDriver(socket, name, cSocket::kReadDivider, true);
}
} // namespace

void cSocket::CreatePhantomPowerDriver()
{
    char name[64];
    std::snprintf(name, sizeof(name), "Socket Phantom Power %d %d", int(mLocation), int(mSocketIndex));
    mPhantomPowerDriver = MakeDriver(this, name);
    static const QMetaMethod kChanged = QMetaMethod::fromSignal(&cSocket::PhantomPowerChanged);
    // Joined signal to signal: whatever makes the driver report a change, the socket announces it,
    // and the setters emit nothing themselves.
    ConnectByIndex(mPhantomPowerDriver, DriverValueChanged(), this, kChanged);
}

void cSocket::CreatePolarityDriver()
{
    char name[64];
    std::snprintf(name, sizeof(name), "Socket Polarity Inverted %d %d", int(mLocation), int(mSocketIndex));
    mPolarityDriver = MakeDriver(this, name);
    static const QMetaMethod kChanged = QMetaMethod::fromSignal(&cSocket::PolarityChanged);
    ConnectByIndex(mPolarityDriver, DriverValueChanged(), this, kChanged);
}

void cSocket::CreateZYStereoLinkDriver()
{
    char name[64];
    std::snprintf(name, sizeof(name), "SocketZY Stereo Link %d", int(mSocketIndex));
    mZYStereoLinkDriver = MakeDriver(this, name);
    static const QMetaMethod kChanged = QMetaMethod::fromSignal(&cSocket::ZYStereoLinkChanged);
    ConnectByIndex(mZYStereoLinkDriver, DriverValueChanged(), this, kChanged);
}

void cSocket::DestroyDrivers()
{
    for (cQtBooleanSwitchDriver* const driver : {mPhantomPowerDriver, mPolarityDriver, mZYStereoLinkDriver})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
}

void cSocket::CreateStaticAssignments()
{
    if (mZYStereoLinkDriver == nullptr)
    {
        return;
    }
    char object[kNameLength];
    std::snprintf(object, sizeof(object), "%sStagebox PZ NetObject", StageBoxPrefix().c_str());
    // Sockets are linked in pairs: indices 6 and 7 both give 0x1003, so the two halves of a stereo
    // pair follow one parameter.
    mZYStereoLinkDriver->Link(object, UWORD(0x1000 + mSocketIndex / 2), 0, 1, true);
}

void cSocket::CreateDynamicAssignments(UBYTE remove)
{
    LinkPhantomPower(remove != 0);
}

void cSocket::LinkPhantomPower(bool remove)
{
    if (mPhantomPowerDriver != nullptr && mPreampName[0] != '\0')
    {
        // The same call makes and removes the link: 0 links, 1 unlinks. Without a driver or a
        // preamp name there is nothing to do.
        mPhantomPowerDriver->Link(mPreampName, kPhantomPowerParameter, remove ? 1 : 0, 1, true);
    }
}

// For an I/O port the input socket type decides and the XLR test is never reached, so
// IsKessrinSocket below matters only for LOC_PZ. The answer changes with mExists and mSocketType,
// which is why setExists and SetSocketType ask before and after they assign.
bool cSocket::PhantomPowerLinkCondition() const
{
    if (!mExists || mPhantomPowerDriver == nullptr)
    {
        return false;
    }
    if (IsIOPortSocket())
    {
        return mInputSocketType == 2 || mInputSocketType == 3;
    }
    return mSocketType == SOCKET_XLR && mIsInput && ((mLocation == LOC_LOCAL && mNumber < 12) || IsKessrinSocket());
}

bool cSocket::PolarityRule() const
{
    return mExists && !mIsInput && ((mLocation == LOC_LOCAL && mNumber < 12) || LocationCanHavePolarity());
}

void cSocket::SetHasPolarity(bool has)
{
    if (has == mHasPolarity)
    {
        return;
    }
    if (mPolarityDriver != nullptr)
    {
        char object[kNameLength];
        std::snprintf(object, sizeof(object), "%sOutput Socket Polarity", StageBoxPrefix().c_str());
        // mHasPolarity still holds the old state here: going from false to true passes 0 and
        // links, going from true to false passes 1 and unlinks. Assigning it first would swap the
        // two.
        mPolarityDriver->Link(object, GetPolarityParam(), mHasPolarity ? 1 : 0, 1, true);
    }
    mHasPolarity = has;
    emit HasPolarityChanged(has);
}

void cSocket::UpdateHasPolarity()
{
    SetHasPolarity(PolarityRule());
}

// ---------------------------------------------------------------- values and setters

bool cSocket::GetPolarity() const
{
    return mPolarityDriver != nullptr && mPolarityDriver->GetValue();
}

bool cSocket::GetPhantomPower() const
{
    return mPhantomPowerDriver != nullptr && mPhantomPowerDriver->GetValue();
}

bool cSocket::GetZYStereoLink() const
{
    return mZYStereoLinkDriver != nullptr && mZYStereoLinkDriver->GetValue();
}

void cSocket::setPolarity(bool Polarity)
{
    // Writing only a different value stops a control that echoes the driver's value back from
    // starting another round.
    if (mPolarityDriver != nullptr && mPolarityDriver->GetValue() != Polarity)
    {
        // The driver's valueChanged is this socket's signal.
        mPolarityDriver->setValue(Polarity);
    }
}

void cSocket::setPhantomPower(bool PhantomPower)
{
    if (mPhantomPowerDriver != nullptr && mPhantomPowerDriver->GetValue() != PhantomPower)
    {
        // The driver's valueChanged is this socket's signal.
        mPhantomPowerDriver->setValue(PhantomPower);
    }
}

void cSocket::setZYStereoLink(bool link)
{
    if (mZYStereoLinkDriver != nullptr && mZYStereoLinkDriver->GetValue() != link)
    {
        // The driver's valueChanged is this socket's signal.
        mZYStereoLinkDriver->setValue(link);
    }
}

void cSocket::setOtherTypeFitted(bool fitted)
{
    if (fitted != mOtherTypeFitted)
    {
        mOtherTypeFitted = fitted;
        emit OtherTypeFittedChanged(fitted);
    }
}

void cSocket::setSlotType(eKessrinSlotType slotType)
{
    if (slotType != mSlotType)
    {
        mSlotType = slotType;
        emit SlotTypeChanged(slotType);
    }
}

void cSocket::setSocketOutOfRange(bool outOfRange)
{
    if (outOfRange != mSocketOutOfRange)
    {
        mSocketOutOfRange = outOfRange;
        emit SocketOutOfRangeChanged(outOfRange);
    }
}

void cSocket::setVirtualRecordSendActive(bool VirtualRecordSendActive)
{
    if (VirtualRecordSendActive != mVirtualRecordSendActive)
    {
        mVirtualRecordSendActive = VirtualRecordSendActive;
        emit virtualRecordSendActiveChanged(VirtualRecordSendActive);
    }
}

void cSocket::setAssignedInvalid(bool AssignedInvalid)
{
    if (AssignedInvalid != mAssignedInvalid)
    {
        mAssignedInvalid = AssignedInvalid;
        emit AssignedInvalidChanged(AssignedInvalid);
    }
}

void cSocket::EmitCapabilities()
{
    // No old answers are kept to compare with, so these go out even when a capability is the same
    // as before.
    emit HasPreampChanged();
    emit HasSRCBypassChanged(HasSRCBypass());
    emit HasSRCChanged(HasSRC());
    emit HasModeChanged(HasMode());
}

void cSocket::setExists(bool exists)
{
    if (exists == mExists)
    {
        return;
    }
    // Asked while mExists is still old. A LOC_PZ XLR input that appears fails this test and passes
    // the next, so it is linked; when it goes it passes this one and fails the next, so it is
    // unlinked.
    if (PhantomPowerLinkCondition())
    {
        LinkPhantomPower(true);
    }
    mExists = exists;
    if (PhantomPowerLinkCondition())
    {
        LinkPhantomPower(false);
    }
    emit ExistsChanged(exists);
    UpdateHasPolarity();
    EmitCapabilities();
}

void cSocket::SetSocketType(eSocketType SocketType)
{
    if (SocketType == mSocketType)
    {
        return;
    }
    UpdateHasPolarity();
    // The old link comes off before the type changes. A local input going from XLR to another type
    // is unlinked here and not linked again; an I/O port's condition ignores the type, so a link
    // in place is taken off and remade.
    if (PhantomPowerLinkCondition())
    {
        LinkPhantomPower(true);
    }
    mSocketType = SocketType;
    // Only the locations with digital objects have names to make again; the others would be traced.
    if (mLocation >= LOC_LOCAL && mLocation <= LOC_PZ)
    {
        CreateDigitalInputName();
        CreateDigitalOutputName();
    }
    if (PhantomPowerLinkCondition())
    {
        LinkPhantomPower(false);
    }
    emit SocketTypeChanged();
    EmitCapabilities();
}

// SocketTypeChanged goes out before the slot type is set, so a listener to it still reads the old
// slot type; SlotTypeChanged follows if that differs.
void cSocket::SetSocketAndSlotType(eSocketType SocketType, eKessrinSlotType SlotType)
{
    SetSocketType(SocketType);
    setSlotType(SlotType);
}

void cSocket::SetInputSocketType(UBYTE type)
{
    if (SLONG(type) != mInputSocketType)
    {
        mInputSocketType = type;
        // Both go out because either answer can change alone: on a present I/O port, going from 2
        // to 3 leaves HasPreamp true while HasDeluxePreamp turns true.
        emit HasPreampChanged();
        emit HasDeluxePreampChanged();
    }
}

// ---------------------------------------------------------------- capabilities

const cOptionCard* cSocket::SlotCard() const
{
    if (!IsIOPortSocket())
    {
        return nullptr;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIOptionCardManager* const cards = holder != nullptr ? holder->GetOptionCardManager() : nullptr;
    return cards != nullptr ? cards->GetOptionCard(UBYTE(mLocation == LOC_IO_PORT_2 ? 1 : 0)) : nullptr;
}

bool cSocket::IsKessrinSocket() const
{
    if (mLocation == LOC_PZ)
    {
        return true;
    }
    if (!IsIOPortSocket())
    {
        return false;
    }
    const cOptionCard* const card = SlotCard();
    // An unknown card counts as a match, here and for Dante and AES, so all three can be true at
    // once until the card is known; after that the card decides.
    return card == nullptr || card->IsKessrin();
}

bool cSocket::IsDanteSocket() const
{
    if (!IsIOPortSocket())
    {
        return false;
    }
    const cOptionCard* const card = SlotCard();
    return card == nullptr || card->IsDante();
}

bool cSocket::IsAESOptionCardSocket() const
{
    if (!IsIOPortSocket())
    {
        return false;
    }
    const cOptionCard* const card = SlotCard();
    return card == nullptr || card->IsAES();
}

// Local inputs 0 to 11 can have preamps and those from 12 up are digital, so input 11 gets a
// preamp name and input 12 a digital input name.
bool cSocket::CouldHavePreamp() const
{
    return mIsInput && ((mLocation == LOC_LOCAL && mNumber < 12) || IsKessrinSocket() || IsDanteSocket());
}

bool cSocket::CouldHaveDigitalIn() const
{
    return mIsInput && ((mLocation == LOC_LOCAL && mNumber > 11) || IsKessrinSocket() || IsIOPortSocket());
}

bool cSocket::CouldHaveDigitalOut() const
{
    return !mIsInput && ((mLocation == LOC_LOCAL && mNumber > 11) || IsKessrinSocket() || IsIOPortSocket());
}

bool cSocket::LocationCanHavePolarity() const
{
    return mLocation == LOC_IO_PORT_1 || mLocation == LOC_IO_PORT_2 || mLocation == LOC_PZ;
}

// The same test as PolarityRule without mExists, so the driver is made before the socket is
// present and is there to link when it appears.
bool cSocket::CouldHavePolSwitch() const
{
    return !mIsInput && ((mLocation == LOC_LOCAL && mNumber < 12) || LocationCanHavePolarity());
}

// Gives the present answer where CouldHavePreamp gives the possible one. An I/O port goes by input
// socket type 2 or 3; elsewhere the socket must be an XLR input.
bool cSocket::HasPreamp() const
{
    if (IsIOPortSocket())
    {
        return mExists && (mInputSocketType == 2 || mInputSocketType == 3);
    }
    return mExists && mSocketType == SOCKET_XLR && mIsInput &&
           ((mLocation == LOC_LOCAL && mNumber < 12) || IsKessrinSocket());
}

bool cSocket::HasDeluxePreamp() const
{
    return IsIOPortSocket() && mExists && mInputSocketType == 3;
}

bool cSocket::virtualInputActive() const
{
    if (mLocation != LOC_VIRTUAL_SOUND_CHECK)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cVirtualSoundCheckRangeNetObject* const range =
        holder != nullptr ? holder->GetVirtualSoundCheckRange() : nullptr;
    // Worked out at each call; the rangeChanged connection made in PrimaryInit tells listeners
    // when to ask again. Without a range object no input is active.
    return range != nullptr && range->inRange(mSocketIndex);
}
