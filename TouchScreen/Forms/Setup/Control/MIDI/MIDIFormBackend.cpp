/*
 * Keeps two channel values, the selected one and the applied one, and reports the page dirty while
 * they differ. The channel driver or a network message moves the selection, apply copies it to the
 * applied value and announces it, cancel copies the applied value back, and a report from the
 * manager replaces both. Network messages are checked on arrival and posted, so their values are
 * stored later, on the object's own thread. The transport switches take no part in this: they are
 * linked straight to the mediator.
 */
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"

cMIDIFormBackend::cMIDIFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      cNetObject(ApplyPrefix(controlData.GetPosition(), kName).Text(), kNumberOfParameters),
      mManagerName(nDiscoveryPrefixes::StageBox() + kManagerName),
      mMediatorName(nDiscoveryPrefixes::StageBox() + kMediatorName)
{
    // A local static is initialised once, so a second form does not repeat this. Q_INIT_RESOURCE
    // matters when the resources sit in a static library, where the linker could otherwise drop
    // them.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(midisetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    setObjectName(QStringLiteral("MIDIForm"));
    nControlPermission::Follow(this, [this] { emit havePermissionChanged(); });
    const nTouchScreen::ePosition position = GetPosition();
    mChannel = new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(position, "MIDI Channel Selector").Text(), 0,
                                                           kHighestChannel, false, kReadDivider, this);
    connect(mChannel, qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged), this,
            &cMIDIFormBackend::SelectedChannelNumberChanged);
    for (int transport = 0; transport < NUMBER_OF_TRANSPORTS; ++transport)
    {
        mTransports[transport] =
            new cQtBooleanSwitchDriver(ApplyPrefix(position, kTransports[transport].mName).Text(), kReadDivider, true, this);
    }
    // Has to follow the loop above, because it calls Link on each transport driver.
    CreateLinks();
    UpdateDirty();
}

cMIDIFormBackend::~cMIDIFormBackend()
{
    DestroyDrivers();
    // Unregistering under the poll lock keeps it apart from a delivery, which holds the same lock,
    // and it happens while this class's overrides are still in place.
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cMIDIFormBackend::CreateLinks()
{
    // The same numbers mean different things at the two ends: the manager's 0x1000 pairs with
    // 0x1001 here, and 0x1002 here with the manager's 0x1001.
    cAudioDriver::QueueLinkCommand(mManagerName.c_str(), kManagerChannelParameter, GetName(), APPLIED_CHANNEL, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(GetName(), OFF_NODE_MESSAGE, mManagerName.c_str(), kManagerSetChannelParameter,
                                   false, false, false);
    for (int transport = 0; transport < NUMBER_OF_TRANSPORTS; ++transport)
    {
        // The mediator's numbers do not follow the enum: REWIND is index 0 but parameter 0x1004,
        // PLAY is index 3 but 0x1000. The table row keeps name and parameter together.
        mTransports[transport]->Link(mMediatorName.c_str(), kTransports[transport].mParameter, 0, 0, true);
    }
}

void cMIDIFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // The destructor calls this again after the tab has. Only the net objects are released here;
    // the driver objects stay as Qt children, so the getters' pointers hold until this object
    // goes.
    mDestroyed = true;
    mChannel->DestroyDriver();
    for (cQtBooleanSwitchDriver* const driver : mTransports)
    {
        driver->DestroyDriver();
    }
}

void cMIDIFormBackend::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case SELECTED_CHANNEL:
    {
        if (message.GetLength() < 2)
        {
            DEBUG_ERR_TRACE("%s: 0x%X of %d bytes; dropped", GetName(), message.mMethod, message.GetLength());
            return;
        }
        const UBYTE channel = UBYTE(message.GetDataBufferUWORD(0) & 0xFF);
        // Channels are 0 to 11, so 11 passes and 12 is dropped before anything is posted.
        if (channel > kHighestChannel)
        {
            DEBUG_ERR_TRACE("MIDI channel %d out of range", int(channel));
            return;
        }
        // A copy for the GUI thread, posted rather than emitted: the delivery holds the poll lock.
        QMetaObject::invokeMethod(
            this, [this, channel] { ChannelChosenElsewhere(channel); }, Qt::QueuedConnection);
        return;
    }
    case APPLIED_CHANNEL:
    {
        if (message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("%s: 0x%X of %d bytes; dropped", GetName(), message.mMethod, message.GetLength());
            return;
        }
        const UBYTE channel = message.GetDataBufferUBYTE(0);
        if (channel > kHighestChannel)
        {
            DEBUG_ERR_TRACE("MIDI channel %d out of range", int(channel));
            return;
        }
        // Passing this as the context makes Qt discard the posted call if the object is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this, [this, channel] { ManagerChannel(channel); }, Qt::QueuedConnection);
        return;
    }
    case OFF_NODE_MESSAGE:
        DEBUG_ERR_TRACE("M_MIDI_FORM_OFF_NODE_MESSAGE not implemented");
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cMIDIFormBackend::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != SELECTED_CHANNEL)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage update(2);
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    // The subscriber's own method number goes in, not SELECTED_CHANNEL, since the message is
    // addressed to that one object.
    update.mMethod = destinationMethod;
    update.SetDataBufferUWORD(mSelected.load(), 0);
    SyscallSendMessage(update);
}

void cMIDIFormBackend::Inform(UWORD method, UWORD value, bool asWord)
{
    // The width must suit the reader: EntrypointMessage takes SELECTED_CHANNEL as two bytes and
    // APPLIED_CHANNEL as one.
    cJVNetMessage message(asWord ? 2 : 1);
    message.mConnectionId = kLocalConnection;
    message.mSource = GetHandle();
    message.mDestination = 0xFFFF;
    message.mMethod = method;
    if (asWord)
    {
        message.SetDataBufferUWORD(value, 0);
    }
    else
    {
        message.SetDataBufferUBYTE(UBYTE(value), 0);
    }
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}

void cMIDIFormBackend::UpdateDirty()
{
    const bool dirty = mSelected.load() != mApplied;
    // Signals only on a change. With 3 applied, choosing 5 emits true, choosing 6 emits nothing,
    // and cancelling emits false.
    if (dirty != mDirty)
    {
        mDirty = dirty;
        emit isDirtyChanged(dirty);
    }
}

bool cMIDIFormBackend::HavePermission() const
{
    return nControlPermission::Allowed();
}

void cMIDIFormBackend::apply()
{
    if (!nControlPermission::AllowedOrTraced("MIDI page", "Apply"))
    {
        return;
    }
    mApplied = mSelected.load();
    Inform(APPLIED_CHANNEL, mApplied, false);
    UpdateDirty();
}

void cMIDIFormBackend::cancel()
{
    mSelected.store(mApplied);
    // Moves the page's control back too; storing the value alone would leave it showing the
    // abandoned channel.
    mChannel->setNetworkValue(mApplied);
    Inform(SELECTED_CHANNEL, mApplied, true);
    UpdateDirty();
}

void cMIDIFormBackend::SelectedChannelNumberChanged(int Value)
{
    mSelected.store(UBYTE(Value & 0xFF));
    UpdateDirty();
}

void cMIDIFormBackend::ChannelChosenElsewhere(UBYTE channel)
{
    mSelected.store(channel);
    UpdateDirty();
}

void cMIDIFormBackend::ManagerChannel(UBYTE channel)
{
    // A report overrides a choice not yet applied: with 3 applied and 7 selected, a report of 4
    // makes both 4 and the page is no longer dirty.
    mApplied = channel;
    mSelected.store(channel);
    mChannel->setNetworkValue(channel);
    Inform(SELECTED_CHANNEL, channel, true);
    UpdateDirty();
}

void cMIDIFormBackend::buttonPlayPauseTouched()
{
    if (!nControlPermission::AllowedOrTraced("MIDI page", "Play/pause"))
    {
        return;
    }
    cQtBooleanSwitchDriver* const play = mTransports[PLAY];
    play->setValue(!play->GetValue());
    // Play is read again after its change, so pause gets the opposite of the new state: play goes
    // from off to on, pause to off. Read beforehand, the same expression would set both alike.
    mTransports[PAUSE]->setValue(!play->GetValue());
}
