/*
 * Keeps one listen source per PAFL bus in mListen and applies a change in two stages. A message is
 * checked against the length its point calls for and handed to NewMonitorSource, which clears the
 * old hardware listen, mutes or unmutes the ordinary feeds and starts a countdown. ActionTick
 * later gives the driver whatever the bus then holds. New subscribers and the clearing methods
 * work from the same stored source, and mMessage is the shared buffer for what the manager sends
 * of its own accord.
 */
#include "StageBox/Core/MonitorManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MonitorManagerDriver.h"

using namespace nMonitor;

namespace
{
// Channel and FX numbers of a bus that listens to nothing.
constexpr UBYTE kNoListenChannel = 1;
constexpr UBYTE kNoListenFXUnit = 0;

// The length of a listen-source payload by its point.
UWORD PayloadLength(ULONG point)
{
    // Bytes are counted with the point itself: a channel point adds type, left and right, an FX
    // point its unit, a dynamics band left and right, and SOURCE_POINT_NONE nothing.
    if (IsChannelPoint(point))
    {
        return 4;
    }
    if (IsFXPoint(point))
    {
        return 2;
    }
    return IsDynamicsPoint(point) ? 3 : 1;
}

bool IsPAFLBusInRange(UBYTE paflBus)
{
    if (paflBus < cMonitorManager::kNumberOfPAFLBuses)
    {
        return true;
    }
    DEBUG_ERR_TRACE("PAFLNumber Out of Range");
    return false;
}
} // namespace

cMonitorManager::cMonitorManager(cMonitorManagerDriver* driver, cInputMixer* inputMixer,
                                 cFXMixerDriver* fxReturnMixerDriver, cMixMixer* mixMixer,
                                 cFXSendMixerDriver* fxSendMixerDriver)
    : cNetObject("Monitor Manager", kNumberOfParameters, true), mDriver(driver), mInputMixer(inputMixer),
      mFXReturnMixerDriver(fxReturnMixerDriver), mMixMixer(mixMixer), mFXSendMixerDriver(fxSendMixerDriver)
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        mListen[paflBus] = sListenSource{SOURCE_POINT_NONE, AUDIO_CHANNEL_TYPE_INPUT, kNoListenChannel,
                                         kNoListenChannel, kNoListenFXUnit, APPLY_IDLE, kWaitTicks};
        const sListenSource& listen = mListen[paflBus];
        // The driver's constructor is still running at this call, so the driver must have its
        // processor pointers before it makes the manager. With no point chosen, the call only
        // switches the bus's matrix listen off.
        mDriver->NewMonitorSettings(listen.mType, listen.mLeft, listen.mRight, listen.mFXUnit, listen.mPoint,
                                    paflBus);
    }
}

cMonitorManager::~cMonitorManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMonitorManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= LISTEN_SOURCE && message.mMethod < LISTEN_SOURCE + kNumberOfPAFLBuses)
    {
        if (NewMonitorSourceMessage(message, UBYTE(message.mMethod - LISTEN_SOURCE)))
        {
            InformOtherObjects(message);
            // The sender, when it subscribes, is told too: a clear it heard of while its own
            // source was on its way here is older than that source, and would leave it showing
            // no listen while this bus listens.
            InformThisObject(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cMonitorManager::NewMonitorSourceMessage(const cJVNetMessage& message, UBYTE paflBus)
{
    if (!IsPAFLBusInRange(paflBus))
    {
        return false;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Listen source of PAFL bus %d from handle %d without a point", int(paflBus),
                        int(message.mSource));
        return false;
    }
    const UBYTE point = message.GetDataBufferUBYTE(0);
    // Checked before the length, because PayloadLength gives 1 for an unknown point such as 24 and
    // would let it through as a bare point.
    if (point > SOURCE_POINT_LAST)
    {
        DEBUG_ERR_TRACE("Unknown Monitor Select Type");
        return false;
    }
    if (message.GetLength() < PayloadLength(point))
    {
        DEBUG_ERR_TRACE("Listen source of PAFL bus %d at point %d needs %d bytes, the message holds %d",
                        int(paflBus), int(point), int(PayloadLength(point)), int(message.GetLength()));
        return false;
    }
    const eSourcePoint sourcePoint = eSourcePoint(point);
    if (IsChannelPoint(point))
    {
        NewMonitorSource(paflBus, sourcePoint, eAudioChannelType(message.GetDataBufferUBYTE(1)),
                         message.GetDataBufferUBYTE(2), message.GetDataBufferUBYTE(3), kNoListenFXUnit);
    }
    else if (IsDynamicsPoint(point))
    {
        NewMonitorSource(paflBus, sourcePoint, AUDIO_CHANNEL_TYPE_NONE, message.GetDataBufferUBYTE(1),
                         message.GetDataBufferUBYTE(2), kNoListenFXUnit);
    }
    else if (IsFXPoint(point))
    {
        const UBYTE fxUnit = message.GetDataBufferUBYTE(1);
        // Refused before anything is stored: the driver programs nothing for unit 16 or above, yet
        // NewMonitorSource would already have muted the bus's ordinary feeds.
        if (fxUnit >= kNumberOfFXUnits)
        {
            DEBUG_ERR_TRACE("Listen source of PAFL bus %d: FX unit %d out of range", int(paflBus), int(fxUnit));
            return false;
        }
        NewMonitorSource(paflBus, sourcePoint, AUDIO_CHANNEL_TYPE_NONE, kNoListenChannel, kNoListenChannel, fxUnit);
    }
    else
    {
        NewMonitorSource(paflBus, sourcePoint, AUDIO_CHANNEL_TYPE_NONE, kNoListenChannel, kNoListenChannel,
                         kNoListenFXUnit);
    }
    // True also when NewMonitorSource found nothing new, so a repeated source still goes out to
    // the subscribers.
    return true;
}

void cMonitorManager::MutePAFLFeeds(UBYTE paflBus, bool mute)
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->MutePAFLBuss(mute, paflBus);
    }
    // The FX mixers are looked up through their drivers on each call, and a driver without a mixer
    // is passed over like an absent one.
    if (mFXReturnMixerDriver != nullptr && mFXReturnMixerDriver->GetFXMixer() != nullptr)
    {
        mFXReturnMixerDriver->GetFXMixer()->MutePAFLBuss(mute, paflBus);
    }
    if (mFXSendMixerDriver != nullptr && mFXSendMixerDriver->GetFXSendMixer() != nullptr)
    {
        mFXSendMixerDriver->GetFXSendMixer()->MutePAFLBuss(mute, paflBus);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->MutePAFLBuss(mute, paflBus);
    }
}

bool cMonitorManager::NewMonitorSource(UBYTE paflBus, eSourcePoint point, eAudioChannelType type, UBYTE left,
                                       UBYTE right, UBYTE fxUnit)
{
    if (!IsPAFLBusInRange(paflBus))
    {
        return false;
    }
    sListenSource& listen = mListen[paflBus];
    // All five fields must match for a repeat, even those the point does not use: no listen with
    // type NONE and no listen with type INPUT count as different. A repeat leaves a running
    // countdown alone.
    if (listen.mPoint == point && listen.mType == type && listen.mLeft == left && listen.mRight == right &&
        listen.mFXUnit == fxUnit)
    {
        return false;
    }
    // The old listen goes at once; the new one is programmed once the feeds are quiet.
    if (IsChannelPoint(listen.mPoint) || IsDynamicsPoint(listen.mPoint))
    {
        mDriver->ClearFPGAProcessorListenPoints(paflBus);
    }
    else if (IsFXPoint(listen.mPoint))
    {
        mDriver->ClearFXMonitorSettings(listen.mFXUnit, listen.mPoint, paflBus);
    }
    // From here on the old source is overwritten, so the clearing above, which reads the old point
    // and FX unit, has to come first.
    listen.mPoint = point;
    MutePAFLFeeds(paflBus, point != SOURCE_POINT_NONE);
    listen.mType = type;
    listen.mLeft = left;
    listen.mRight = right;
    listen.mFXUnit = fxUnit;
    // A change during the countdown starts it afresh, and one that arrives when the listen is due
    // takes it back to waiting, so of several changes in close succession only the last reaches
    // the hardware.
    listen.mWaitCount = kWaitTicks;
    listen.mState = APPLY_WAITING;
    return true;
}

void cMonitorManager::ActionTick()
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        sListenSource& listen = mListen[paflBus];
        if (listen.mState == APPLY_WAITING)
        {
            // From 3 the count goes to 2 and then 1 on the first two ticks; the third tick finds 1
            // and makes the listen due, and the fourth programs it.
            if (listen.mWaitCount-- <= 1)
            {
                listen.mState = APPLY_DUE;
            }
        }
        else if (listen.mState == APPLY_DUE)
        {
            mDriver->NewMonitorSettings(listen.mType, listen.mLeft, listen.mRight, listen.mFXUnit, listen.mPoint,
                                        paflBus);
            listen.mState = APPLY_IDLE;
        }
    }
}

// Must lay the bytes out as NewMonitorSourceMessage reads them. The type is added for a channel
// point only, so left sits at byte 2 of a channel payload but at byte 1 of a dynamics one.
void cMonitorManager::PackListenSource(UBYTE paflBus, cJVNetMessage& message) const
{
    const sListenSource& listen = mListen[paflBus];
    message.SetLength(0);
    message.AppendDataBufferUBYTE(UBYTE(listen.mPoint));
    if (IsChannelPoint(listen.mPoint))
    {
        message.AppendDataBufferUBYTE(UBYTE(listen.mType));
    }
    if (IsFXPoint(listen.mPoint))
    {
        message.AppendDataBufferUBYTE(listen.mFXUnit);
    }
    else if (IsChannelPoint(listen.mPoint) || IsDynamicsPoint(listen.mPoint))
    {
        message.AppendDataBufferUBYTE(listen.mLeft);
        message.AppendDataBufferUBYTE(listen.mRight);
    }
}

void cMonitorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < LISTEN_SOURCE || sourceMethod >= LISTEN_SOURCE + kNumberOfPAFLBuses)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Reports the stored source, which may still be waiting for its tick and not yet be in the
    // hardware.
    PackListenSource(UBYTE(sourceMethod - LISTEN_SOURCE), mMessage);
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = GetHandle();
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}

void cMonitorManager::PrepareNoListenMessage(UBYTE paflBus)
{
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(SOURCE_POINT_NONE);
    // Nobody sent it, so every subscriber is told.
    mMessage.mConnectionId = 0xFFFF;
    mMessage.mDestination = 0xFFFF;
    mMessage.mSource = 0xFFFF;
    mMessage.mMethod = UWORD(LISTEN_SOURCE + paflBus);
}

void cMonitorManager::ClearAllMonitorSource()
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        // A bus that already holds exactly these values is left alone and nothing is sent for it.
        if (NewMonitorSource(paflBus, SOURCE_POINT_NONE, AUDIO_CHANNEL_TYPE_INPUT, kNoListenChannel,
                             kNoListenChannel, kNoListenFXUnit))
        {
            PrepareNoListenMessage(paflBus);
            InformOtherObjects(mMessage);
        }
    }
}

void cMonitorManager::ClearFXMonitorListen(UBYTE fxUnit, eSourcePoint point, UBYTE paflBus)
{
    if (!IsPAFLBusInRange(paflBus))
    {
        return;
    }
    // Only an FX listen belongs to an FX unit; a channel listen keeps FX unit 0 without listening to it.
    const sListenSource& listen = mListen[paflBus];
    // A late request for a listen that has since been replaced ends here and leaves the newer one
    // in place.
    if (!IsFXPoint(listen.mPoint) || listen.mPoint != point || listen.mFXUnit != fxUnit)
    {
        return;
    }
    // The one message is first applied as a payload and then sent on, so it is filled before both.
    // Going through NewMonitorSourceMessage leaves the type at NONE, not at the INPUT that
    // ClearAllMonitorSource stores.
    PrepareNoListenMessage(paflBus);
    NewMonitorSourceMessage(mMessage, paflBus);
    InformOtherObjects(mMessage);
}
