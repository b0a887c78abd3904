/*
 * Mirrors the server's preferences in an array of booleans plus one sort-mode byte. Incoming
 * messages are checked in EntrypointMessage, passed through a queued signal and stored by
 * PreferenceReceived; the setters store a local change, signal it and send it to the server. Both
 * directions share StoreBoolean, which ignores a value equal to the stored one. A boolean's index
 * is its parameter number minus 4096, and the defaults, the signal table and the accessors all
 * depend on that order.
 */
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
using tClient = cPreferencesManagerClient;
// Indices 0 to 4 are the track preferences; the signal table starts at the index after them.
constexpr int kTrackPreferences = 5;

// The server's defaults, in parameter order from 4096.
constexpr std::array<bool, tClient::kNumberOfBooleans> kDefaults = {
    false, false, true, false, false, true, true, false, false, false, false,
    true, false, false, false, true, false, false, false, false, true};

// The change signal of each boolean from the sixth on; the five track preferences share one.
using tFlagSignal = void (tClient::*)(bool);
// Entry 0 belongs to boolean 5 and entry 15 to boolean 20. The order must follow the indices used
// by the getters and setters, or a change would notify the wrong property.
constexpr tFlagSignal kFlagSignals[tClient::kNumberOfBooleans - kTrackPreferences] = {
    &tClient::fillPEQGraphSeparateCurvesPrefChange, &tClient::syncStripAssignsLayersWithSurfacePrefChange,
    &tClient::sceneStoreConfirmationChange,         &tClient::sceneRecallConfirmationChange,
    &tClient::sceneDisplayLastRecalledChange,       &tClient::sceneAutoUpdateChange,
    &tClient::sceneAutoIncrementChange,             &tClient::sceneMoveCurrentWithEmbeddedChange,
    &tClient::sceneGoOnTouchChange,                 &tClient::sceneDisableSurfaceControlsChange,
    &tClient::sceneImportConfirmationChange,        &tClient::sceneDisplayNextRecallChange,
    &tClient::ioConfirmReassignChanged,             &tClient::ioAssignModeChanged,
    &tClient::ioFullscreenChanged,                  &tClient::ioRadioModeChanged,
};

void RegisterTypes()
{
    // The initialiser of a local static runs once, so later clients do not repeat the
    // registration. Both types are arguments of the queued private signal.
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<UWORD>("UWORD");
        return true;
    }();
    (void)registered;
}
} // namespace

cPreferencesManagerClient::cPreferencesManagerClient()
    : QObject(nullptr), cNetObject(kName, kNumberOfParameters, false, false), mBooleans(kDefaults)
{
    RegisterTypes();
    // The connection must exist before the links are queued: the server sends its values when
    // linked, and a signal emitted without a receiver is lost.
    connect(this, &cPreferencesManagerClient::PrivatePreferenceReceived, this,
            &cPreferencesManagerClient::PreferenceReceived, Qt::QueuedConnection);
    CreateAssignments();
}

cPreferencesManagerClient::~cPreferencesManagerClient()
{
    DestroyDrivers();
}

void cPreferencesManagerClient::CreateAssignments()
{
    CreateAssignments(nDiscoveryPrefixes::Surface());
}

void cPreferencesManagerClient::CreateAssignments(const std::string& surfacePrefix)
{
    const std::string server = surfacePrefix + kServerName;
    // The 23 parameters run from 4096 to 4118; 4117, the control-blocked notice, is left out here
    // and linked separately below.
    for (UWORD method = kFirstMethod; method < kFirstMethod + kNumberOfParameters; ++method)
    {
        if (method != kControlBlocked)
        {
            cAudioDriver::QueueLinkCommand(server.c_str(), method, GetName(), method, false, true, true);
        }
    }
    // The notice carries no value: one way, nothing sent when linked.
    cAudioDriver::QueueLinkCommand(server.c_str(), kControlBlocked, GetName(), kControlBlocked, false, false, false);
}

void cPreferencesManagerClient::DestroyDrivers()
{
    // The holder calls this before deletion and the destructor calls it again; the second call
    // finds the object unregistered and does nothing.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPreferencesManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < kFirstMethod || method >= kFirstMethod + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The notice is handled before the length test because it has no byte and would otherwise be
    // dropped. The 0 is a filler that the receiver ignores.
    if (method == kControlBlocked)
    {
        emit PrivatePreferenceReceived(method, 0);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: preference %u arrived without its byte, dropped", GetName(), unsigned(method));
        return;
    }
    emit PrivatePreferenceReceived(method, message.GetDataBufferUBYTE(0));
}

void cPreferencesManagerClient::PreferenceReceived(UWORD method, UBYTE value)
{
    if (method == kControlBlocked)
    {
        ControlBlocked();
        return;
    }
    if (method == kRFDeviceListSortMode)
    {
        // A value from the server is stored and signalled but not sent back, unlike one set
        // through SetRFDeviceListSortMode.
        if (value != mSortMode)
        {
            mSortMode = value;
            emit rfDeviceListSortModeChanged(value);
        }
        return;
    }
    // Parameter 4096 gives index 0 and 4116 gives 20, the last boolean; a number outside that
    // range is ignored.
    const int index = method - kFirstMethod;
    if (index >= 0 && index < kNumberOfBooleans)
    {
        StoreBoolean(index, UBYTEToBool(value));
    }
}

bool cPreferencesManagerClient::StoreBoolean(int index, bool value)
{
    // Stopping at an equal value keeps the two-way link from looping: a value that returns from
    // the server unchanged causes neither a signal nor another send.
    if (mBooleans[size_t(index)] == value)
    {
        return false;
    }
    mBooleans[size_t(index)] = value;
    if (index < kTrackPreferences)
    {
        emit usbAudioTrackPrefChange();
    }
    else
    {
        // The table leaves out the track preferences, so index 7 reads entry 2, the store
        // confirmation signal.
        const tFlagSignal changed = kFlagSignals[index - kTrackPreferences];
        emit(this->*changed)(value);
    }
    return true;
}

void cPreferencesManagerClient::SetTrackPreference(int index, bool value)
{
    // Only a real change is sent. Index 4, for example, goes out as parameter 4100.
    if (StoreBoolean(index, value))
    {
        SendPreference(BoolToUBYTE(value), UWORD(kFirstMethod + index));
    }
}

void cPreferencesManagerClient::SetFlagPreference(int index, UBYTE value)
{
    // The comparison is made on the converted bool but the original byte is sent, so two bytes
    // that convert to the same bool count as no change.
    if (StoreBoolean(index, UBYTEToBool(value)))
    {
        SendPreference(value, UWORD(kFirstMethod + index));
    }
}

void cPreferencesManagerClient::SetRFDeviceListSortMode(UBYTE value)
{
    if (value == mSortMode)
    {
        return;
    }
    // The new mode is stored before the signal, so a QML binding that rereads the property sees
    // it.
    mSortMode = value;
    emit rfDeviceListSortModeChanged(value);
    SendPreference(value, kRFDeviceListSortMode);
}

void cPreferencesManagerClient::SendPreference(UBYTE value, UWORD parameter)
{
    // A message of its own: the net object's buffers belong to the message thread.
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = parameter;
    message.AppendDataBufferUBYTE(value);
    // The message is filled in first, so the lock covers only the delivery to the linked objects.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cPreferencesManagerClient::ControlBlocked()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Either the holder or its proxy may be absent; the notice is then traced and dropped.
    cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr;
    if (proxy == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no notification proxy to show \"Control Disabled\"", GetName());
        return;
    }
    // This runs from the queued slot, so the popup signal is emitted on the client's own thread
    // and not on the message thread.
    emit proxy->newTimedPopup(tr("Control Disabled"), 2000, 0, cNotificationPopupProxy::Both);
}
