/*
 * Builds the names of one channel's delay controls and of its engine object, and ties two drivers
 * to that object. Construction makes the drivers first and links them after; DestroyDrivers lets
 * the rotary go, then destroys the drivers, and from then on neither links nor a rotary binding
 * can be made. mDriversDestroyed guards that order.
 */
#include "QtGUIComponents/qml/ChannelDelayBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <cstdio>

cChannelDelayBackend::cChannelDelayBackend(const cControlData& controlData, cChannel* channel, QObject* parent)
    : QObject(parent), cControlData(controlData), mChannel(channel)
{
    CreateUI();
    CreateAssignments(0);
}

cChannelDelayBackend::~cChannelDelayBackend()
{
    DestroyDrivers();
}

void cChannelDelayBackend::CreateUI()
{
    char delayName[sScreenObjectName::kCapacity] = "";
    char switchName[sScreenObjectName::kCapacity] = "";
    UWORD maximum = 0;
    const bool input = mChannel != nullptr && mChannel->isInput();
    const bool mix = mChannel != nullptr && mChannel->isMixOutput();
    if (input)
    {
        // Indexes count from 0 and names from 1. The range is in samples: 0x7FFF is about 341 ms
        // at 96 kHz, the mix maximum 0xFFFF about 683 ms.
        const int number = int(mChannel->GetIndex()) + 1;
        snprintf(delayName, sizeof(delayName), "Input Channel %d Delay TextField", number);
        snprintf(switchName, sizeof(switchName), "Input Channel %d Delay Bypass Switch", number);
        maximum = kInputMaximum;
    }
    else if (mix)
    {
        const int type = int(mChannel->GetChannelStripType());
        const int number = int(mChannel->GetIndex()) + 1;
        // The text field's number is padded and the switch's is not: type 1, index 4 gives "1
        // Channel 05 Delay TextField" but "1 Channel 5 Delay Bypass Switch".
        snprintf(delayName, sizeof(delayName), "%d Channel %02d Delay TextField", type, number);
        snprintf(switchName, sizeof(switchName), "%d Channel %d Delay Bypass Switch", type, number);
        maximum = kMixMaximum;
    }
    else
    {
        // Once for each control.
        DEBUG_ERR_TRACE("Channel is not of type Input or Mix Output!");
        DEBUG_ERR_TRACE("Channel is not of type Input or Mix Output!");
    }
    // Made for a channel of the wrong kind too, with a maximum of 0, so later calls need no null
    // check on either driver.
    mDelay = new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(GetPosition(), delayName).Text(), 0, maximum,
                                                         false, kReadDivider, this);
    mInOut = new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), switchName).Text(), kReadDivider, true, this);
}

QByteArray cChannelDelayBackend::IntermediateName() const
{
    char name[sScreenObjectName::kCapacity * 2] = "";
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    if (mChannel != nullptr && mChannel->isInput())
    {
        snprintf(name, sizeof(name), "%sDelay, Input Channel %02d - Intermediate", prefix.c_str(),
                 int(mChannel->GetIndex()) + 1);
    }
    else if (mChannel != nullptr && mChannel->isMixOutput())
    {
        // Mixes go by their bus number here, whereas the control names in CreateUI use the channel
        // index.
        snprintf(name, sizeof(name), "%sDelay, Mix Channel %02d - Intermediate", prefix.c_str(),
                 int(mChannel->GetMixBusNumber()) + 1);
    }
    else
    {
        DEBUG_ERR_TRACE("Cannot Create Assignment. Channel is not of type Input or Mix Output!");
    }
    return QByteArray(name);
}

void cChannelDelayBackend::CreateAssignments(UBYTE remove)
{
    if (mDriversDestroyed)
    {
        return;
    }
    const QByteArray object = IntermediateName();
    if (object.isEmpty())
    {
        return;
    }
    // One cell serves both legs of a pair: the engine keeps the right leg's delay with the left's.
    if (!mChannel->LeftHandSide())
    {
        DEBUG_ERR_TRACE("Input delay widget trying to link RHS of stereo channel.");
        return;
    }
    mDelay->Link(object.constData(), kLengthParameter, remove, true);
    mInOut->Link(object.constData(), kBypassParameter, remove, 1, true);
}

void cChannelDelayBackend::DestroyDrivers()
{
    // The owner calls this before deletion and the destructor calls it again; the second call must
    // do nothing.
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    // Unbind while the delay driver still exists, since the manager is handed its pointer. The
    // flag set above refuses only a new link, so this call passes.
    setRotaryLinked(false);
    mDelay->DestroyDriver();
    mInOut->DestroyDriver();
}

void cChannelDelayBackend::setRotaryLinked(bool linked)
{
    if (linked && mDriversDestroyed)
    {
        DEBUG_ERR_TRACE("Delay cell linked to the rotary after its drivers went");
        return;
    }
    if (linked == mRotaryLinked)
    {
        return;
    }
    // Recorded and announced even when there is no manager, so the property reads back what the
    // page set.
    mRotaryLinked = linked;
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        if (linked)
        {
            manager->ConnectWidget(mDelay, mDelay->GetObjectName(), cExternalControllerManagerBase::kValueParameter,
                                   kRangeParameter, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
        }
        else
        {
            manager->DisconnectWidget(mDelay);
        }
    }
    emit rotaryLinkedChanged(linked);
}
