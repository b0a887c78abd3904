#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr double kFrameMilliseconds = 20.0;

// The rates the attack control can show, in dB per frame: its slowest and fastest times.
double SlowestRate()
{
    return cMeteringBallisticsForm::SecPer10DBToDBPerFrame(UWORDToTime(cMeteringBallisticsForm::kAttackMaximum));
}
double FastestRate()
{
    return cMeteringBallisticsForm::SecPer10DBToDBPerFrame(UWORDToTime(cMeteringBallisticsForm::kAttackMinimum));
}
UWORD ClampAttack(int word)
{
    return UWORD(std::clamp<int>(word, cMeteringBallisticsForm::kAttackMinimum, cMeteringBallisticsForm::kAttackMaximum));
}
} // namespace

cMeteringBallisticsForm::cMeteringBallisticsForm(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData),
      cNetObject(ApplyPrefix(controlData.GetPosition(), kName).Text(), kNumberOfParameters)
{
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(meteringballistics);
        qRegisterMetaType<UWORD>("UWORD");
        return true;
    }();
    Q_UNUSED(pageRegistered);
    std::snprintf(mRepeaterName, sizeof(mRepeaterName), "%s%s", nDiscoveryPrefixes::Surface().c_str(), kRepeaterName);
    setObjectName(QStringLiteral("MeteringBallisticsForm"));
    CreateDrivers();
    connect(this, &cMeteringBallisticsForm::IncomingAttackValueChangedSignal, this,
            &cMeteringBallisticsForm::IncomingAttackValueChanged, Qt::QueuedConnection);
    connect(this, &cMeteringBallisticsForm::IncomingPeakHoldFramesValueChangedSignal, this,
            &cMeteringBallisticsForm::IncomingPeakHoldFramesValueChanged, Qt::QueuedConnection);
    CreateAssignments();
    // The net object is made under the message-poll lock; the library lists are read from files,
    // which waits, so they come once the maker lets the lock go (at once when it holds none).
    const QPointer<cMeteringBallisticsForm> self(this);
    SyscallRunOutsidePollLock([self, controlData] {
        if (self != nullptr && self->mLibraryPopup == nullptr)
        {
            self->mLibraryPopup = new cLibraryPopupBackend(controlData, self, nLibrary::TYPE_METERING_BALLISTICS);
        }
    });
}

cMeteringBallisticsForm::~cMeteringBallisticsForm()
{
    DestroyDrivers();
}

// ---------------------------------------------------------------- conversions

double cMeteringBallisticsForm::DBPerFRameToSecPer10DB(double dBPerFrame)
{
    return 10.0 / (dBPerFrame / kFrameMilliseconds * 1000.0);
}

double cMeteringBallisticsForm::SecPer10DBToDBPerFrame(double seconds)
{
    return kFrameMilliseconds / (seconds / 10.0 * 1000.0);
}

UWORD cMeteringBallisticsForm::AttackWordForRate(UWORD rate)
{
    // Off (word 0) reads as the lowest gain: the slowest attack, as every rate at or below 0 does.
    const double dBPerFrame = std::clamp(UWORDToGain(rate) / 256.0, SlowestRate(), FastestRate());
    return ClampAttack(TimeToUWORD(DBPerFRameToSecPer10DB(dBPerFrame)));
}

UWORD cMeteringBallisticsForm::RateForAttackWord(UWORD attack)
{
    const double dBPerFrame = SecPer10DBToDBPerFrame(UWORDToTime(ClampAttack(attack)));
    return GainToUWORD(SWORD(dBPerFrame * 256.0));
}

UWORD cMeteringBallisticsForm::PeakHoldControlForFrames(UWORD frames)
{
    return frames == 0 ? kPeakHoldForEver : std::min<UWORD>(UWORD(frames - 1), kPeakHoldForEver);
}

// ---------------------------------------------------------------- drivers and links

void cMeteringBallisticsForm::CreateDrivers()
{
    const nTouchScreen::ePosition position = GetPosition();
    mAttackDriver = new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(position, "Metering Attack Control").Text(),
                                                                kAttackMinimum, kAttackMaximum, false, kReadDivider,
                                                                this);
    mReleaseDriver = new cQtSignalSlotContinuousControllerDriver(
        ApplyPrefix(position, "Metering Release Control").Text(), kReleaseMinimum, kReleaseMaximum, false,
        kReadDivider, this);
    mPeakHoldDriver = new cQtSignalSlotContinuousControllerDriver(
        ApplyPrefix(position, "Metering Peak Hold Frames Control").Text(), 0, kPeakHoldForEver, false, kReadDivider,
        this);
    mPeakHoldResetDriver =
        new cQtBooleanSwitchDriver(ApplyPrefix(position, "Metering Peak Hold Release Control").Text(), kReadDivider,
                                   false, this);
    connect(mAttackDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cMeteringBallisticsForm::AttackWidgetValueChanged);
    connect(mPeakHoldDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cMeteringBallisticsForm::PeakHoldFramesWidgetValueChanged);
}

void cMeteringBallisticsForm::CreateAssignments()
{
    // Both ways, the repeater's current values sent at once: until they come nothing is sent.
    cAudioDriver::QueueLinkCommand(mRepeaterName, kRepeaterAttack, GetName(), ATTACK, false, true, true);
    cAudioDriver::QueueLinkCommand(mRepeaterName, kRepeaterPeakHold, GetName(), PEAK_HOLD_FRAMES, false, true, true);
    mReleaseDriver->Link(mRepeaterName, kRepeaterRelease, 0, true);
    mPeakHoldResetDriver->Link(mRepeaterName, kRepeaterPeakHoldReset, 0, 0, true);
}

void cMeteringBallisticsForm::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mAttackDriver->DestroyDriver();
    mReleaseDriver->DestroyDriver();
    mPeakHoldDriver->DestroyDriver();
    mPeakHoldResetDriver->DestroyDriver();
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- from the repeater

bool cMeteringBallisticsForm::FromLinkedObject(const cJVNetMessage& message) const
{
    // A peer of another unit only when its own link made it a sender: one that put itself on the
    // list is none.
    if (message.mConnectionId != kLocalConnection)
    {
        return IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
    }
    // The entry names the repeater's own parameter, which this one informs.
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    const UWORD repeaterParameter = message.mMethod == ATTACK ? kRepeaterAttack : kRepeaterPeakHold;
    for (const sInformListEntry& entry : mInformLists[parameter])
    {
        if (entry.mConnectionId == message.mConnectionId && entry.mHandle == message.mSource &&
            entry.mDestinationMethod == repeaterParameter)
        {
            return true;
        }
    }
    return false;
}

void cMeteringBallisticsForm::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != ATTACK && message.mMethod != PEAK_HOLD_FRAMES)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: 0x%X of %d bytes from handle %d on connection %d; dropped", GetName(), message.mMethod,
                        message.GetLength(), message.mSource, message.mConnectionId);
        return;
    }
    if (!FromLinkedObject(message))
    {
        DEBUG_ERR_TRACE("%s: 0x%X from handle %d on connection %d, which no link put here (not %s); dropped", GetName(),
                        message.mMethod, message.mSource, message.mConnectionId, mRepeaterName);
        return;
    }
    const UWORD value = message.GetDataBufferUWORD(0);
    // Emitted on the GUI thread, outside this delivery.
    if (message.mMethod == ATTACK)
    {
        nDriverSignals::Emit(this, [this, value] { emit IncomingAttackValueChangedSignal(value); });
    }
    else
    {
        nDriverSignals::Emit(this, [this, value] { emit IncomingPeakHoldFramesValueChangedSignal(value); });
    }
}

void cMeteringBallisticsForm::IncomingAttackValueChanged(UWORD Value)
{
    if (mAttackArrived && Value == mLastAttack)
    {
        return;
    }
    mLastAttack = Value;
    mAttackArrived = true;
    mAttackDriver->setNetworkValue(AttackWordForRate(Value));
}

void cMeteringBallisticsForm::IncomingPeakHoldFramesValueChanged(UWORD Value)
{
    if (mPeakHoldArrived && Value == mLastPeakHold)
    {
        return;
    }
    mLastPeakHold = Value;
    mPeakHoldDriver->setNetworkValue(PeakHoldControlForFrames(Value));
    mPeakHoldArrived = true;
}

// ---------------------------------------------------------------- from the page

void cMeteringBallisticsForm::AttackWidgetValueChanged()
{
    const UWORD attack = UWORD(mAttackDriver->GetNetworkValue());
    // The control showing the repeater's rate (as it was just set from it) is no change: the rate
    // and the time word do not convert back exactly, nor do rates beyond the control's range.
    if (!mAttackArrived || attack == AttackWordForRate(mLastAttack))
    {
        return;
    }
    const UWORD rate = RateForAttackWord(attack);
    if (rate == mLastAttack)
    {
        return;
    }
    mLastAttack = rate;
    InformParameter(ATTACK, rate);
}

void cMeteringBallisticsForm::PeakHoldFramesWidgetValueChanged()
{
    const UWORD control = UWORD(mPeakHoldDriver->GetNetworkValue());
    // As for the attack: a count beyond the control's range shows as its top, and is kept.
    if (!mPeakHoldArrived || control == PeakHoldControlForFrames(mLastPeakHold))
    {
        return;
    }
    const UWORD frames = control >= kPeakHoldForEver ? UWORD(0) : UWORD(control + 1);
    if (frames == mLastPeakHold)
    {
        return;
    }
    mLastPeakHold = frames;
    InformParameter(PEAK_HOLD_FRAMES, frames);
}

void cMeteringBallisticsForm::buttonPeakHoldResetTouched()
{
    mPeakHoldResetDriver->setValue(!mPeakHoldResetDriver->GetValue());
}

void cMeteringBallisticsForm::InformParameter(UWORD method, UWORD value)
{
    cJVNetMessage message(2);
    message.mConnectionId = kLocalConnection;
    message.mSource = GetHandle();
    message.mDestination = 0xFFFF;
    message.mMethod = method;
    message.SetDataBufferUWORD(value, 0);
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}
