/*
 * Holds the controller and GPIO unit managers in two arrays that a single slot number spans,
 * controllers first and GPIO units after them. The slot number also fixes each manager's status
 * parameter, so status changes, first readings for new subscribers and tick checks all go through
 * the same lookup. Unit requests start with a type byte and an index byte, which select the
 * manager before a handler acts on it. Configuration changes take all managers and the assignment
 * helpers through a fixed sequence. Empty slots are normal, so a lookup may give null and callers
 * must test for it.
 */
#include "Surface/Core/IPCtlrManagerHolderBase.h"

#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cIPCtlrManagerHolderBase::cIPCtlrManagerHolderBase(const char* name) : cNetObject(name, kNumberOfParameters, true)
{
}

cIPCtlrManagerHolderBase::~cIPCtlrManagerHolderBase()
{
    // The object may already have been taken out of the registry, so it unregisters only if it is
    // still in it.
    if (IsRegistered())
    {
        Unregister();
    }
    // Managers first: they leave the helpers' listener list as they go.
    for (std::unique_ptr<cGPIOUnitManager>& manager : mGPIOUnits)
    {
        // Resetting by hand fixes the order whatever the order of declaration: the helpers and
        // factories are members and go only after this body has ended.
        manager.reset();
    }
    for (std::unique_ptr<cIPCtlrManager>& manager : mControllers)
    {
        manager.reset();
    }
}

UBYTE cIPCtlrManagerHolderBase::GetNumberOfManagers(UBYTE type)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        // A count of 0 makes the range test fail for every index, so callers that compare against
        // it also refuse unknown types.
        return 0;
    }
    return type == GPIO_UNIT ? kNumberOfGPIOUnits : kNumberOfControllers;
}

UWORD cIPCtlrManagerHolderBase::SlotOf(UBYTE type, UBYTE index)
{
    if (index >= GetNumberOfManagers(type))
    {
        // kNumberOfSlots stands for "no slot"; ManagerInSlot turns it into null, so the result can
        // be passed straight on.
        return kNumberOfSlots;
    }
    // Each type takes a run of kNumberOfControllers slots, so type 1, index 0 falls at slot
    // kNumberOfControllers. For GPIO units the product must equal kNumberOfIPControllers, because
    // ManagerInSlot subtracts that number to get back to the unit index.
    return UWORD(type * kNumberOfControllers + index);
}

cIPCtlrManagerBase* cIPCtlrManagerHolderBase::ManagerInSlot(UWORD slot) const
{
    if (slot < kNumberOfIPControllers)
    {
        return mControllers[slot].get();
    }
    if (slot < kNumberOfSlots)
    {
        return mGPIOUnits[slot - kNumberOfIPControllers].get();
    }
    // Null means either a slot out of range or, from the branches above, one that has no manager
    // yet.
    return nullptr;
}

cIPCtlrManagerBase* cIPCtlrManagerHolderBase::GetIPCtlrManager(UBYTE type, UBYTE index) const
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown IP Type");
        return nullptr;
    }
    if (index >= GetNumberOfManagers(type))
    {
        DEBUG_ERR_TRACE("Index out of range");
        return nullptr;
    }
    // An empty slot gives null without a trace, unlike the two range errors above.
    // RequestedManager relies on that difference to report the empty slot itself.
    return ManagerInSlot(SlotOf(type, index));
}

cIPCtlrManager* cIPCtlrManagerHolderBase::GetController(UBYTE type, UBYTE index) const
{
    // The GPIO type is turned into the "no slot" value, so this lookup yields only controllers. It
    // fails silently, for callers that merely want to know whether one is there.
    const UWORD slot = type < GPIO_UNIT ? SlotOf(type, index) : kNumberOfSlots;
    return slot < kNumberOfIPControllers ? mControllers[slot].get() : nullptr;
}

cGPIOUnitManager* cIPCtlrManagerHolderBase::GetGPIOUnit(UBYTE index) const
{
    return index < kNumberOfGPIOUnits ? mGPIOUnits[index].get() : nullptr;
}

std::string cIPCtlrManagerHolderBase::GetTargetHostName(UBYTE type, UBYTE number) const
{
    const cIPCtlrManagerBase* manager = ManagerInSlot(SlotOf(type, number));
    // Without a manager the result is an empty string, the same as for a manager whose host name
    // is empty.
    return manager != nullptr ? std::string(manager->GetTargetHostName()) : std::string();
}

void cIPCtlrManagerHolderBase::SetHelpersAndFactories(std::unique_ptr<cSoftControlAssignmentHelpers> helpers,
                                                      std::unique_ptr<cIPCtlrSoftControlFactory> controls,
                                                      std::unique_ptr<cSoftSettingFactoryBase> settings)
{
    // Ownership passes to the holder, and anything set earlier is destroyed by the assignment.
    mAssignmentHelpers = std::move(helpers);
    mSoftControlFactory = std::move(controls);
    mSoftSettingFactory = std::move(settings);
}

void cIPCtlrManagerHolderBase::SetController(std::unique_ptr<cIPCtlrManager> manager)
{
    const UWORD slot = SlotOf(manager->GetManagerType(), UBYTE(manager->GetManagerIndex()));
    // The type is tested as well as the slot because a GPIO unit also has a valid slot number, but
    // one outside mControllers. The argument must not be null, since it is asked for its type
    // first.
    if (manager->GetManagerType() >= GPIO_UNIT || slot >= kNumberOfIPControllers)
    {
        DEBUG_ERR_TRACE("%s: no controller slot for type %d index %d", GetName(), int(manager->GetManagerType()),
                        int(manager->GetManagerIndex()));
        // The holder never took the refused manager, so it is destroyed with the parameter.
        return;
    }
    // A manager already in this slot is destroyed and replaced.
    mControllers[slot] = std::move(manager);
}

void cIPCtlrManagerHolderBase::SetGPIOUnit(std::unique_ptr<cGPIOUnitManager> manager)
{
    if (manager->GetManagerIndex() >= kNumberOfGPIOUnits)
    {
        DEBUG_ERR_TRACE("%s: no GPIO unit slot for index %d", GetName(), int(manager->GetManagerIndex()));
        return;
    }
    // std::move is only a cast here; the pointer leaves the parameter inside the assignment, after
    // the index has been read from it.
    mGPIOUnits[manager->GetManagerIndex()] = std::move(manager);
}

// ---------------------------------------------------------------- statuses

void cIPCtlrManagerHolderBase::WriteStatusRecord(const cIPCtlrManagerBase& manager, cJVNetMessage& message)
{
    // Emptying the message first puts the record at offset 0 even when the message was used
    // before. State, error flag, host name and unit name keep this order for both notifications
    // and first readings, so a reader needs only one way to parse them.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(UBYTE(manager.GetIPConnectionState()));
    message.AppendDataBufferUBYTE(manager.GetErrorState() ? 1 : 0);
    message.AppendDataBufferString(manager.GetTargetHostName());
    message.AppendDataBufferString(manager.GetUnitName());
}

void cIPCtlrManagerHolderBase::InformStatus(UWORD slot)
{
    const cIPCtlrManagerBase* manager = ManagerInSlot(slot);
    const UWORD method = UWORD(PARAMETER_BASE + slot);
    // Without subscribers the record is not built at all. A bad slot arrives here as null and ends
    // the same way.
    if (manager == nullptr || !HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage message;
    WriteStatusRecord(*manager, message);
    // No connection or destination is named because the message goes to all subscribers of the
    // parameter, not to one of them.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    InformOtherObjects(message);
}

void cIPCtlrManagerHolderBase::SendStatusUpdateForManager(UBYTE type, UBYTE index)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Invalid manager type");
        return;
    }
    // An index out of range becomes "no slot" and sends nothing. The manager's changed flag is
    // left alone, so a pending change is sent again on the next tick.
    InformStatus(SlotOf(type, index));
}

void cIPCtlrManagerHolderBase::ActionTick()
{
    for (UWORD slot = 0; slot < kNumberOfSlots; ++slot)
    {
        cIPCtlrManagerBase* manager = ManagerInSlot(slot);
        if (manager != nullptr && manager->IsStatusChanged())
        {
            InformStatus(slot);
            // The flag is cleared even when nobody subscribes; a later subscriber gets the current
            // record from UpdateNewObject. Several changes between two ticks lead to one
            // notification.
            manager->ClearStatusChanged();
        }
    }
}

void cIPCtlrManagerHolderBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    if (sourceMethod == M_INHIBIT_CONNECTIONS)
    {
        SendUBYTE(connectionId, handle, destinationMethod, mInhibitConnections ? 1 : 0);
        return;
    }
    // The comparison keeps a method below PARAMETER_BASE from wrapping to a large slot number in
    // the unsigned cast. Methods that lead to no manager, empty slots included, are left to the
    // base class.
    const cIPCtlrManagerBase* manager =
        sourceMethod >= PARAMETER_BASE ? ManagerInSlot(UWORD(sourceMethod - PARAMETER_BASE)) : nullptr;
    if (manager == nullptr)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    WriteStatusRecord(*manager, message);
    // This copy is addressed to the new subscriber alone, under the method it asked to receive;
    // existing subscribers are not told again.
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- the holder's calls

void cIPCtlrManagerHolderBase::SetInhibit()
{
    for (UWORD slot = 0; slot < kNumberOfSlots; ++slot)
    {
        if (cIPCtlrManagerBase* manager = ManagerInSlot(slot))
        {
            // The stored flag is passed to the managers present at the time of the call, so
            // mInhibitConnections must be set beforehand.
            manager->SetInhibitConnection(mInhibitConnections);
        }
    }
}

void cIPCtlrManagerHolderBase::SetLocalDeviceLinking(bool link)
{
    // Held until the function returns, so the whole set of managers changes under one lock.
    cSyscallMessagesPollLocker pollLock;
    for (UWORD slot = 0; slot < kNumberOfSlots; ++slot)
    {
        cIPCtlrManagerBase* manager = ManagerInSlot(slot);
        // Managers already in the wanted state are skipped, so repeating a call does not set them
        // again.
        if (manager != nullptr && manager->GetLocalDeviceLinking() != link)
        {
            manager->SetLocalDeviceLinking(link);
        }
    }
}

void cIPCtlrManagerHolderBase::SetRecallFilter(const sIPControllersSceneSafeRecallFilter& filter)
{
    for (UWORD slot = 0; slot < kNumberOfIPControllers; ++slot)
    {
        if (mControllers[slot] != nullptr)
        {
            // The filter is indexed by slot number, so its bits follow the order given by SlotOf.
            // GPIO units lie outside this range and are not filtered.
            mControllers[slot]->SetRecallFiltered(filter.IsSet(slot));
        }
    }
}

void cIPCtlrManagerHolderBase::ConfigurationChanged(eConfiguration configuration)
{
    const bool mixer = configuration == MIXER_CONFIGURATION;
    // All managers hear of the coming change before the helpers are touched, and the second round
    // starts only once the helpers match the new configuration. Merging the loops would let some
    // managers react to the new state while others had not yet been warned.
    for (std::unique_ptr<cIPCtlrManager>& manager : mControllers)
    {
        if (manager != nullptr)
        {
            mixer ? manager->MixerConfigurationChanging() : manager->InputConfigurationChanging();
        }
    }
    for (std::unique_ptr<cGPIOUnitManager>& manager : mGPIOUnits)
    {
        if (manager != nullptr)
        {
            mixer ? manager->MixerConfigurationChanging() : manager->InputConfigurationChanging();
        }
    }
    // The helpers move between the two rounds, so whatever a manager looks up in them during the
    // second round reflects the new configuration.
    mixer ? UpdateSoftControlAssignmentHelpersToNewConfig() : UpdateSoftControlAssignmentHelpersToNewInputConfig();
    for (std::unique_ptr<cIPCtlrManager>& manager : mControllers)
    {
        if (manager != nullptr)
        {
            mixer ? manager->MixerConfigurationChanged() : manager->InputConfigurationChanged();
        }
    }
    for (std::unique_ptr<cGPIOUnitManager>& manager : mGPIOUnits)
    {
        if (manager != nullptr)
        {
            // GPIO units have no separate "changed" call in this sequence; they check their
            // controls instead, for both kinds of configuration, after the controllers have
            // finished.
            manager->CheckControlsValidity();
        }
    }
}

void cIPCtlrManagerHolderBase::MixerConfigurationChanging()
{
    // The complete sequence, including the "changed" round, has run by the time this returns.
    ConfigurationChanged(MIXER_CONFIGURATION);
}

void cIPCtlrManagerHolderBase::InputConfigurationChanged()
{
    ConfigurationChanged(INPUT_CONFIGURATION);
}

// ---------------------------------------------------------------- unit requests

void cIPCtlrManagerHolderBase::EntrypointMessage(cJVNetMessage& message)
{
    typedef void (cIPCtlrManagerHolderBase::*tHandler)(const cJVNetMessage&);
    // Built once and searched in order. Handlers check the payload length themselves, so a new
    // entry needs a handler that does so, for instance by way of RequestedManager.
    static const struct
    {
        UWORD mMethod;
        tHandler mHandler;
    } kHandlers[] = {
        {M_SET_TARGET_HOST_NAME, &cIPCtlrManagerHolderBase::OnSetHostName},
        {M_GET_TARGET_HOST_NAME, &cIPCtlrManagerHolderBase::OnGetHostName},
        {M_SET_NETWORK_SETTINGS, &cIPCtlrManagerHolderBase::OnSetNetworkSettings},
        {M_GET_NETWORK_SETTINGS, &cIPCtlrManagerHolderBase::OnGetNetworkSettings},
        {M_SET_UNIT_NAME, &cIPCtlrManagerHolderBase::OnSetUnitName},
        {M_GET_UNIT_NAME, &cIPCtlrManagerHolderBase::OnGetUnitName},
        {M_INHIBIT_CONNECTIONS, &cIPCtlrManagerHolderBase::OnInhibit},
    };
    for (const auto& handler : kHandlers)
    {
        if (handler.mMethod == message.mMethod)
        {
            (this->*handler.mHandler)(message);
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

cIPCtlrManagerBase* cIPCtlrManagerHolderBase::RequestedManager(const cJVNetMessage& message) const
{
    // Type and index take the first two bytes, and shorter requests are refused before either is
    // read.
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: unit request %d of %d bytes, 2 expected", GetName(), int(message.mMethod),
                        int(message.GetLength()));
        return nullptr;
    }
    cIPCtlrManagerBase* manager = GetIPCtlrManager(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1));
    // A bad type or index has already been traced by GetIPCtlrManager. This adds a trace only when
    // the slot is valid but empty, so each failure is reported once.
    if (manager == nullptr && SlotOf(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1)) < kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("%s: no manager made for type %d index %d", GetName(), int(message.GetDataBufferUBYTE(0)),
                        int(message.GetDataBufferUBYTE(1)));
    }
    return manager;
}

void cIPCtlrManagerHolderBase::Answer(const cJVNetMessage& request, UWORD method, const cJVNetMessage& data)
{
    cJVNetMessage reply;
    reply.AppendDataBufferUBYTES(data.GetDataBuffer(), data.GetLength());
    reply.mConnectionId = request.mConnectionId;
    // The asker becomes the destination and the request's connection is kept, so only the sender
    // gets the answer. An empty data message gives a reply without payload, as the failure answers
    // do.
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    SyscallSendMessage(reply);
}

void cIPCtlrManagerHolderBase::OnSetHostName(const cJVNetMessage& message)
{
    cIPCtlrManagerBase* manager = RequestedManager(message);
    if (manager == nullptr)
    {
        return;
    }
    // The text starts at offset 2, behind the type and index bytes.
    manager->SetTargetHostName(nIPCtlrMessages::ReadText(message, 2, kMaximumHostNameLength).constData());
}

void cIPCtlrManagerHolderBase::OnGetHostName(const cJVNetMessage& message)
{
    const cIPCtlrManagerBase* manager = RequestedManager(message);
    if (manager == nullptr)
    {
        return;
    }
    cJVNetMessage data;
    data.AppendDataBufferString(manager->GetTargetHostName());
    Answer(message, M_REPLY_OK, data);
}

void cIPCtlrManagerHolderBase::OnSetNetworkSettings(const cJVNetMessage& message)
{
    cIPCtlrManagerBase* manager = RequestedManager(message);
    sIPNetworkSettings settings;
    if (manager == nullptr)
    {
        return;
    }
    // A record that cannot be read leaves the manager's settings as they were, since they are
    // applied only after a successful read.
    if (!sIPNetworkSettings::Read(message, 2, settings))
    {
        DEBUG_ERR_TRACE("%s: network settings of %d bytes, %d expected", GetName(), int(message.GetLength()),
                        int(2 + sIPNetworkSettings::kLength));
        return;
    }
    manager->SetNetworkSettings(settings.mDHCP, settings.mAddress, settings.mMask, settings.mGateway,
                                settings.mHTTP);
}

void cIPCtlrManagerHolderBase::OnGetNetworkSettings(const cJVNetMessage& message)
{
    const cIPCtlrManagerBase* manager = RequestedManager(message);
    cJVNetMessage data;
    if (manager == nullptr)
    {
        // The asker hears back in either case: a failure without payload when there is no manager,
        // the settings otherwise.
        Answer(message, M_REPLY_FAIL, data);
        return;
    }
    // The record starts at offset 0 in the answer but at offset 2 in a set request, because the
    // answer does not repeat type and index.
    manager->GetNetworkSettings().Write(data, 0);
    Answer(message, M_REPLY_OK, data);
}

void cIPCtlrManagerHolderBase::OnSetUnitName(const cJVNetMessage& message)
{
    cIPCtlrManagerBase* manager = RequestedManager(message);
    if (manager == nullptr)
    {
        return;
    }
    manager->SetUnitName(nIPCtlrMessages::ReadText(message, 2, nIPCtlrMessages::kMaximumNameLength).constData());
}

void cIPCtlrManagerHolderBase::OnGetUnitName(const cJVNetMessage& message)
{
    const cIPCtlrManagerBase* manager = RequestedManager(message);
    cJVNetMessage data;
    if (manager == nullptr)
    {
        Answer(message, M_REPLY_FAIL, data);
        return;
    }
    // The name is the whole payload, so the asker must remember which unit it asked about.
    data.AppendDataBufferString(manager->GetUnitName());
    Answer(message, M_REPLY_OK, data);
}

void cIPCtlrManagerHolderBase::OnInhibit(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: inhibit flag of no bytes", GetName());
        return;
    }
    // Any value other than 0 inhibits, and new subscribers read it back as 1. It is stored first
    // because SetInhibit takes the flag from the member.
    mInhibitConnections = message.GetDataBufferUBYTE(0) != 0;
    SetInhibit();
}
