/*
 * Drives Sennheiser receivers and transmitters over one shared UDP socket and passes what they
 * report to a listener. Opening the interface comes first: a device is admitted only while an
 * interface object exists, and it is built with a pointer to that object. AssignDevice decodes a
 * text, resolves its address and adds the device to the list; later requests search that list by
 * init id. In the other direction, the handler's events make devices send, check time-outs or take
 * a datagram that came from their address. Device reports then pass through the
 * Handle...FromDevice methods, which drop them while updates are suppressed. The list lock is
 * shared by both directions.
 */
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"

#include "MediaControlProtocol/ExternalProtocolPolledConnectionHandlerPosix.h"
#include "MediaControlProtocol/ExternalProtocolUDPSocketPosixServer.h"
#include "MediaControlProtocol/MediaControlTrace.h"
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceBase.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <iostream>

namespace
{
// Both names serve twice: joined with a comma they form the supported-types text, and
// DecodeInitialisation searches for them in the first field. Changing one changes which
// initialisation strings are accepted.
const char* const kEMTypeName = "EM Mic Receiver";
const char* const kSRTypeName = "SR IEM Transmitter";
} // namespace

cSennheiserMediaControlInterfaceManager::cSennheiserMediaControlInterfaceManager(
    cSennheiserMediaControlInterfaceBase* listener, uint32_t maximumDevices)
    : mListener(listener), mMaximumDevices(maximumDevices)
{
    mSupportedDeviceTypes = std::string(kEMTypeName) + "," + kSRTypeName;
    // The handler gets a reference to this object and calls its events from its own threads. The
    // threads are therefore started last, once mTickManager is assigned and has both intervals.
    mTickManager = std::make_unique<cExternalProtocolPolledConnectionHandlerPosix>(*this, 50);
    mTickManager->SetTickInterval(int32_t(mTickInterval));
    mTickManager->SetTimerInterval(int32_t(mTimerInterval));
    mTickManager->RunTickThread();
    mTickManager->RunTimerThread();
}

cSennheiserMediaControlInterfaceManager::~cSennheiserMediaControlInterfaceManager()
{
    // Both threads stop before the interface is torn down, so no event runs on an interface that
    // is going away. The handler itself must outlive TearDownInterface, which still takes the
    // handle off its lists.
    mTickManager->StopTimerThread();
    mTickManager->StopTickThread();
    TearDownInterface();
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleManagerConnectionStateUpdate(false);
    }
    mTickManager.reset();
    mDevices.clear();
}

// Stores the three values, derives the timer interval from them and applies the result to the
// running handler and the devices already listed. Devices added later pick up the stored push
// values in AddNewMediaControlDevice.
void cSennheiserMediaControlInterfaceManager::SetUpdateIntervals(uint32_t tickInterval, uint32_t pushTimeout,
                                                                 uint32_t pushCycleTime)
{
    mTickInterval = tickInterval;
    mPushTimeout = pushTimeout;
    mPushCycleTime = pushCycleTime;
    if (pushTimeout != 0)
    {
        // With a push time-out set, the timer runs four times per push cycle: a cycle of 1000
        // gives 250. A cycle below 4 divides to 0 and falls back to 50, so the interval is never
        // 0.
        mTimerInterval = pushCycleTime / 4 != 0 ? pushCycleTime / 4 : 50;
    }
    else
    {
        // Without a push time-out the timer follows the cycle itself, or 100 when the cycle is 0.
        mTimerInterval = pushCycleTime != 0 ? pushCycleTime : 100;
    }
    mTickManager->SetTickInterval(int32_t(mTickInterval));
    {
        // The lock covers just the walk over the devices; the handler is called on either side of
        // it without the lock.
        std::lock_guard<std::mutex> guard(mDeviceListLock);
        for (auto& device : mDevices)
        {
            device->SetAttributeUpdateSettings(mPushTimeout, mPushCycleTime, true, true, true);
        }
    }
    mTickManager->SetTimerInterval(int32_t(mTimerInterval));
}

void cSennheiserMediaControlInterfaceManager::Initialise(std::string port, std::string name)
{
    mInitialisePort = port;
    mInitialiseName = name;
    // The result is not returned from here; the caller learns it through the listener's connection
    // report. The name is merely stored.
    OpenNetworkInterface(port);
}

bool cSennheiserMediaControlInterfaceManager::OpenNetworkInterface(std::string port)
{
    // Devices keep a reference to the interface they were made with: while any exists it is not replaced.
    if (mNetworkInterface && GetDeviceCount() != 0)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl: the interface on port %s is kept while devices use it",
                                mOpenPort.c_str());
        // The requested port plays no part on this path: the kept interface's present state is
        // both reported and returned.
        const bool open = mNetworkInterface->IsOpen();
        if (!mSuppress && mListener != nullptr)
        {
            mListener->HandleManagerConnectionStateUpdate(open);
        }
        return open;
    }
    mOpenPort = port;
    // A second open replaces the first interface: it is closed and its handle unwatched first.
    TearDownInterface();
    // The former socket is closed by now, so opening the same port again does not collide with it.
    mNetworkInterface = std::make_unique<cExternalProtocolUDPSocketPosixServer>(std::vector<std::string>{port});
    const int32_t handle = mNetworkInterface->OpenInterface(true);
    // A handle of -1 means the open failed. The interface object then stays in place but nothing
    // is watched, which is why its presence alone does not mean an open socket.
    const bool open = handle != -1;
    if (open)
    {
        mTickManager->AddResourceHandleToReadReadyMonitorList(handle);
    }
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleManagerConnectionStateUpdate(open);
    }
    return open;
}

void cSennheiserMediaControlInterfaceManager::TearDownInterface()
{
    if (!mNetworkInterface)
    {
        return;
    }
    // The handle is read and taken off both lists before the close. Once a descriptor is closed
    // the system may give its number to another file, and the handler would then be watching that
    // one.
    const int32_t handle = mNetworkInterface->GetNetworkInterfaceHandle();
    mTickManager->RemoveResourceHandleFromReadReadyMonitorList(handle);
    mTickManager->RemoveResourceHandleFromSendReadyMonitorList(handle);
    mNetworkInterface->CloseInterface();
    mNetworkInterface.reset();
}

void cSennheiserMediaControlInterfaceManager::CloseNetworkInterface()
{
    // Devices keep a reference to the interface: it stays, closed, while any exists.
    if (mNetworkInterface)
    {
        const int32_t handle = mNetworkInterface->GetNetworkInterfaceHandle();
        mTickManager->RemoveResourceHandleFromReadReadyMonitorList(handle);
        mTickManager->RemoveResourceHandleFromSendReadyMonitorList(handle);
        mNetworkInterface->CloseInterface();
        // With no devices left nothing refers to the object, so it can go. Otherwise it remains in
        // its closed state and SendMessage returns early on it.
        if (GetDeviceCount() == 0)
        {
            mNetworkInterface.reset();
        }
    }
    // Sent even when there was no interface to close, so the listener gets an answer to each
    // unsuppressed call.
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleManagerConnectionStateUpdate(false);
    }
}

bool cSennheiserMediaControlInterfaceManager::IsNetworkInterfaceOpen() const
{
    // Both tests are needed: the pointer can be null, and an object can exist after a failed open
    // or a close.
    return mNetworkInterface && mNetworkInterface->IsOpen();
}

// Takes the list lock itself. Calling it with that lock held would lock a non-recursive mutex
// twice, so callers in this class release it first.
size_t cSennheiserMediaControlInterfaceManager::GetDeviceCount()
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    return mDevices.size();
}

// ---------------------------------------------------------------- devices

bool cSennheiserMediaControlInterfaceManager::DecodeInitialisation(const std::string& initialisation,
                                                                   std::string& initId,
                                                                   eSennheiserMCDeviceType& type,
                                                                   std::string& address, std::string& port,
                                                                   bool& tooFewFields)
{
    // Starting with one empty field keeps fields.back() valid from the first character, and makes
    // n commas give n + 1 fields.
    std::vector<std::string> fields(1);
    bool leading = true;
    for (char byte : initialisation)
    {
        // Compared as a signed byte: blanks, control characters and every byte from 0x80 up.
        if (leading && static_cast<signed char>(byte) < '!')
        {
            continue;
        }
        // A comma (44) lies above '!' (33), so the skipping before it never swallows one. It does
        // not end the leading run either: ",, x" gives two empty fields and "x".
        if (byte == ',')
        {
            fields.emplace_back();
            continue;
        }
        // From the first kept character on, nothing more is skipped. A blank after a later comma
        // stays in its field, and one in front of the port makes AddNewMediaControlDevice refuse
        // the device.
        leading = false;
        fields.back() += byte;
    }
    // Set before the type is examined, so a caller can tell a malformed text from a well-formed
    // one with an unknown type; both return false.
    tooFewFields = fields.size() < 3;
    if (tooFewFields)
    {
        return false;
    }
    // A substring match, so text around the type name does no harm. The receiver name is tested
    // first and wins if both occur.
    if (fields[0].find(kEMTypeName) != std::string::npos)
    {
        type = SENNHEISER_MC_EM_MIC_RECEIVER;
    }
    else if (fields[0].find(kSRTypeName) != std::string::npos)
    {
        type = SENNHEISER_MC_SR_IEM_TRANSMITTER;
    }
    else
    {
        return false;
    }
    // Built from the generic type name rather than the text given, so differently decorated
    // strings for one device yield the same id. "My EM Mic Receiver,hostA,45000,extra" becomes the
    // type name followed by ",hostA,45000"; fields past the third are ignored.
    initId = std::string(cSennheiserMediaControlCombinedDevice::GetDeviceGenericTypeName(type)) + "," + fields[1] +
             "," + fields[2];
    address = fields[1];
    port = fields[2];
    return true;
}

// Turns an initialisation text into a listed device. While updates are suppressed it does nothing
// and the listener hears nothing.
void cSennheiserMediaControlInterfaceManager::AssignDevice(std::string initialisation)
{
    if (mSuppress)
    {
        return;
    }
    std::string initId, address, port;
    eSennheiserMCDeviceType type = SENNHEISER_MC_NO_DEVICE;
    bool tooFew = false;
    if (!DecodeInitialisation(initialisation, initId, type, address, port, tooFew))
    {
        // Only a text with fewer than three fields is traced. An unknown type is passed over
        // silently, and in neither case is an assignment reported.
        if (tooFew)
        {
            MEDIA_CONTROL_ERR_TRACE(
                "CSennheiserMediaControlDeviceManager: Error decoding initialisation string to create new device: %s",
                initialisation.c_str());
        }
        return;
    }
    AddNewMediaControlDevice(initId, type, address, port);
}

// Filters what name resolution returned. The family and length are checked first because the cast
// to sockaddr_in is valid only for an IPv4 address of full size.
bool cSennheiserMediaControlInterfaceManager::IsUsableDeviceAddress(const sockaddr_storage& address, uint32_t length)
{
    if (address.ss_family != AF_INET || length < sizeof(sockaddr_in))
    {
        return false;
    }
    const sockaddr_in& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
    // INADDR_ANY, INADDR_BROADCAST and IN_MULTICAST work on host byte order, hence the conversion.
    // The port is only compared with zero, which reads the same in either order.
    const uint32_t host = ntohl(ipv4.sin_addr.s_addr);
    return host != INADDR_ANY && host != INADDR_BROADCAST && !IN_MULTICAST(host) && ipv4.sin_port != 0;
}

// Adds a device, or refreshes the settings of one already listed under the same init id, which
// counts as success and creates no duplicate. Whatever the outcome, the listener is told unless
// updates are suppressed.
bool cSennheiserMediaControlInterfaceManager::AddNewMediaControlDevice(std::string initId,
                                                                       eSennheiserMCDeviceType type,
                                                                       std::string address, std::string port)
{
    bool result = false;
    bool connected = false;
    {
        std::lock_guard<std::mutex> guard(mDeviceListLock);
        for (auto& device : mDevices)
        {
            if (device->GetDeviceInitId() == initId)
            {
                connected = device->IsConnected();
                device->SetAttributeUpdateSettings(0, 0, true, true, true);
                device->SetAttributeUpdateSettings(mPushTimeout, mPushCycleTime, true, true, true);
                result = true;
            }
        }
    }
    // The lock has been released by here, as GetDeviceCount takes it again. It also stays free
    // during the address lookup, so a slow name resolution does not hold up the tick and timer
    // events.
    if (!result && GetDeviceCount() < mMaximumDevices && mNetworkInterface)
    {
        sockaddr_storage resolved{};
        uint32_t length = 0;
        std::string text;
        int32_t family = 0;
        // Only a numeric port of 1 to 65535 names a device; a host must give one IPv4 address a device can have.
        char* end = nullptr;
        const unsigned long number = strtoul(port.c_str(), &end, 10);
        // strtoul alone would accept leading blanks and signs, so the first character must be a
        // digit. "45000" passes; "", "+80", "80x", "0" and "70000" are refused. A number too large
        // for the type comes back as its maximum and fails the upper bound.
        const bool portUsable = !port.empty() && *end == '\0' && port[0] >= '0' && port[0] <= '9' && number >= 1 &&
                                number <= 65535;
        if (!portUsable)
        {
            MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl: device %s refused: its port is not 1 to 65535",
                                    initId.c_str());
        }
        else if (mNetworkInterface->LookupDeviceNetworkAddress(address, port, resolved, length, text, family, true))
        {
            if (!IsUsableDeviceAddress(resolved, length))
            {
                MEDIA_CONTROL_ERR_TRACE(
                    "SennheiserMediaControl: device %s refused: %s is no address of a single device", initId.c_str(),
                    text.c_str());
            }
            else
            {
                // The device is completed, with its address stored, before it enters the list. An
                // event on another thread therefore cannot find it without a destination or a
                // sender to match.
                auto device = std::make_unique<cSennheiserMediaControlCombinedDevice>(type, initId,
                                                                                      mNetworkInterface.get(), this);
                device->StoreDeviceNetworkAddress(address, port, resolved, length, text, family);
                connected = device->IsConnected();
                std::lock_guard<std::mutex> guard(mDeviceListLock);
                mDevices.push_back(std::move(device));
                mDevices.back()->SetAttributeUpdateSettings(0, 0, true, true, true);
                mDevices.back()->SetAttributeUpdateSettings(mPushTimeout, mPushCycleTime, true, true, true);
                result = true;
            }
        }
    }
    // Reached for a new device, a known one and a refused one alike; result tells success from
    // refusal, and a refused device is reported as not connected.
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleDeviceAssignedUpdate(initId, type, connected, result);
    }
    // Called without the lock, which it takes itself. For a refused device no entry carries the
    // init id and nothing happens.
    RequestDeviceState(initId);
    return result;
}

// Init ids are unique in the list because AddNewMediaControlDevice reuses a match, but devices on
// different ports may share an address. A search by address can therefore hit several.
bool cSennheiserMediaControlInterfaceManager::Matches(const cSennheiserMediaControlCombinedDevice& device,
                                                      const std::string& identifier, bool byAddress) const
{
    return device.GetDeviceInitId() == identifier || (byAddress && device.GetDeviceAddressString() == identifier);
}

// Removes every device that matches by init id or address, yet makes a single report carrying the
// identifier as it was given. Two devices sharing an address both go under one call.
void cSennheiserMediaControlInterfaceManager::UnassignDevice(std::string identifier)
{
    bool removed = false;
    {
        // Deleted outside the lock's scan but under it: no event can reach a device being deleted.
        std::lock_guard<std::mutex> guard(mDeviceListLock);
        for (auto it = mDevices.begin(); it != mDevices.end();)
        {
            if (Matches(**it, identifier, true))
            {
                // erase returns the next element; advancing the iterator as well would skip a
                // device.
                it = mDevices.erase(it);
                removed = true;
            }
            else
            {
                ++it;
            }
        }
    }
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleDeviceRemovedUpdate(identifier, removed);
    }
}

// The ids are copied first because the reports follow once the devices are destroyed and the lock
// is free. Suppression silences the reports, not the removal.
void cSennheiserMediaControlInterfaceManager::UnassignAllDevices()
{
    std::vector<std::string> removed;
    {
        std::lock_guard<std::mutex> guard(mDeviceListLock);
        for (auto& device : mDevices)
        {
            removed.push_back(device->GetDeviceInitId());
        }
        mDevices.clear();
    }
    if (mSuppress || mListener == nullptr)
    {
        return;
    }
    for (const std::string& initId : removed)
    {
        mListener->HandleDeviceRemovedUpdate(initId, true);
    }
}

// Accepts an init id or an address and asks each match for its configuration. No match is not an
// error and is not reported.
void cSennheiserMediaControlInterfaceManager::RequestDeviceState(std::string identifier)
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        if (Matches(*device, identifier, true))
        {
            device->RequestConfigurationAttributeStateUpdate();
        }
    }
}

// One forwarding operation per device command: every device with the init id, under the lock; the last one's
// result, false when none has it.
#define MEDIA_CONTROL_FORWARD(call)                                                                               \
    bool result = false;                                                                                         \
    std::lock_guard<std::mutex> guard(mDeviceListLock);                                                          \
    for (auto& device : mDevices)                                                                                \
    {                                                                                                            \
        if (device->GetDeviceInitId() == initId)                                                                 \
        {                                                                                                        \
            result = device->call;                                                                               \
        }                                                                                                        \
    }                                                                                                            \
    return result;

bool cSennheiserMediaControlInterfaceManager::SetDeviceName(std::string initId, std::string name)
{
    // The macro is the whole body: it declares result, takes the lock and returns. It refers to
    // initId by name, so a method using it must have a parameter called exactly that.
    MEDIA_CONTROL_FORWARD(SetDeviceName(name))
}

// Written out rather than forwarded by the macro because there is no result to return; an unknown
// init id passes unnoticed.
void cSennheiserMediaControlInterfaceManager::SetMute(std::string initId, bool mute)
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        if (device->GetDeviceInitId() == initId)
        {
            device->SetMute(mute);
        }
    }
}

bool cSennheiserMediaControlInterfaceManager::SetEMSquelch(std::string initId, uint32_t squelch)
{
    // No range is applied at this level: the value goes to the device as given, and the device's
    // answer is what the caller gets.
    MEDIA_CONTROL_FORWARD(SetEMSquelch(squelch))
}

bool cSennheiserMediaControlInterfaceManager::SetEMAudioGain(std::string initId, int32_t gain)
{
    MEDIA_CONTROL_FORWARD(SetEMAudioGain(gain))
}

bool cSennheiserMediaControlInterfaceManager::SetEMRelativeGain(std::string initId, int32_t steps)
{
    MEDIA_CONTROL_FORWARD(SetEMRelativeGain(steps))
}

bool cSennheiserMediaControlInterfaceManager::SetEMEqualiserSetting(std::string initId, eEqualiserSettings preset)
{
    MEDIA_CONTROL_FORWARD(SetEMEqualiserSetting(preset))
}

bool cSennheiserMediaControlInterfaceManager::SetSRSensitivity(std::string initId, int32_t sensitivity)
{
    MEDIA_CONTROL_FORWARD(SetSRSensitivity(sensitivity))
}

bool cSennheiserMediaControlInterfaceManager::SetSRRelativeSensitivity(std::string initId, int32_t steps)
{
    MEDIA_CONTROL_FORWARD(SetSRRelativeSensitivity(steps))
}

bool cSennheiserMediaControlInterfaceManager::SetSREqualiserSetting(std::string initId, bool on, int32_t low,
                                                                    int32_t lowMid, int32_t mid, int32_t midHigh,
                                                                    int32_t high)
{
    // The five bands are all int32_t, so the compiler would not notice two of them swapped. The
    // order must stay low to high, after the on switch.
    MEDIA_CONTROL_FORWARD(SetSREqualiserSetting(on, low, lowMid, mid, midHigh, high))
}

bool cSennheiserMediaControlInterfaceManager::SetSREqualiser(std::string initId, bool on)
{
    MEDIA_CONTROL_FORWARD(SetSREqualiser(on))
}

bool cSennheiserMediaControlInterfaceManager::SetSRStereoMode(std::string initId, bool stereo)
{
    MEDIA_CONTROL_FORWARD(SetSRStereoMode(stereo))
}

#undef MEDIA_CONTROL_FORWARD

// Writes to standard output with the list lock held, so tick and timer events wait until the state
// is written.
void cSennheiserMediaControlInterfaceManager::LogDeviceState(std::string initId)
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        if (device->GetDeviceInitId() == initId)
        {
            device->LogDeviceState(std::cout);
        }
    }
}

void cSennheiserMediaControlInterfaceManager::ProcessUIMessage(std::string initId, std::string text)
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        if (device->GetDeviceInitId() == initId)
        {
            // This is the device's own SendMessage. The manager's method of that name would try to
            // take the list lock a second time.
            device->SendMessage(text);
        }
    }
}

// Sends a text at once from the calling thread through the shared socket, to the address stored in
// the device, instead of handing it to the device.
void cSennheiserMediaControlInterfaceManager::SendMessage(std::string initId, std::string text)
{
    if (mSuppress || !mNetworkInterface || !mNetworkInterface->IsOpen())
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        if (device->GetDeviceInitId() != initId)
        {
            continue;
        }
        mSendBuffer.insert(mSendBuffer.end(), text.begin(), text.end());
        // Each message ends in a carriage return (13). "Push" goes out as 5 bytes, and a text that
        // already ends in 13 gets no second one. The empty test must come first, since back() on
        // an empty vector is undefined.
        if (mSendBuffer.empty() || mSendBuffer.back() != 13)
        {
            mSendBuffer.push_back(13);
        }
        // These point at the address the device holds, so they are used only while the lock keeps
        // that device in the list.
        const sockaddr_storage* address;
        const uint32_t* length;
        device->GetDeviceNetworkAddress(address, length);
        const int32_t sent = mNetworkInterface->SendMessageWithDestination(mSendBuffer.data(),
                                                                           uint32_t(mSendBuffer.size()), *address, *length);
        // A failed send discards the bytes; they are not kept for another try.
        if (sent <= 0)
        {
            mSendBuffer.clear();
        }
        else
        {
            // The count is limited to the buffer's size so that erase cannot run past the end.
            // When all 5 bytes of 5 went out, the buffer is left empty.
            mSendBuffer.erase(mSendBuffer.begin(),
                              mSendBuffer.begin() + long(size_t(sent) > mSendBuffer.size() ? mSendBuffer.size() : size_t(sent)));
        }
        if (mSendBuffer.size() > kReceiveBufferSize)
        {
            mSendBuffer.clear();
        }
    }
}

void cSennheiserMediaControlInterfaceManager::SetSuppressSennheiserUpdates(bool suppress)
{
    // The flag is set before anything else, so reports to the listener change at once, ahead of
    // the devices and threads.
    mSuppress = suppress;
    {
        std::lock_guard<std::mutex> guard(mDeviceListLock);
        for (auto& device : mDevices)
        {
            device->SetSuppressSennheiserUpdates(suppress);
        }
    }
    if (suppress)
    {
        // The threads are stopped after the lock is released. An event already waiting for the
        // lock can then get it and finish, where a stop made under the lock could wait for that
        // event forever.
        mTickManager->StopTickThread();
        mTickManager->StopTimerThread();
    }
    else
    {
        // The devices have been told before the threads start, so the first new event finds them
        // in the new state.
        mTickManager->RunTickThread();
        mTickManager->RunTimerThread();
    }
}

// ---------------------------------------------------------------- handler events

void cSennheiserMediaControlInterfaceManager::TickEvent()
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        // Gives each device its turn to send. The return value is not needed here, as the next
        // tick calls again; SendBufferReadyEvent does use it.
        device->ProcessMessageForNetwork();
    }
}

void cSennheiserMediaControlInterfaceManager::TimerEvent()
{
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        device->CheckAttributeTimeout();
    }
}

void cSennheiserMediaControlInterfaceManager::SendBufferReadyEvent(int32_t handle)
{
    // An event may concern a handle that is no longer the current interface's; it is ignored.
    if (!mNetworkInterface || handle != mNetworkInterface->GetNetworkInterfaceHandle())
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        // True puts the handle on the send-ready list, so the device is called again when the
        // socket can take more, without waiting for a tick.
        if (device->ProcessMessageForNetwork())
        {
            mTickManager->AddResourceHandleToSendReadyMonitorList(handle);
        }
    }
}

// Compares the host part alone, 4 bytes for IPv4 and 16 for IPv6, and leaves out the port. A
// device stored with port 45000 thus still matches a datagram its host sent from port 50000.
// Different or other families never match.
bool cSennheiserMediaControlInterfaceManager::SameAddress(const sockaddr_storage& a, const sockaddr_storage& b)
{
    if (a.ss_family != b.ss_family)
    {
        return false;
    }
    if (a.ss_family == AF_INET)
    {
        return memcmp(&reinterpret_cast<const sockaddr_in&>(a).sin_addr,
                      &reinterpret_cast<const sockaddr_in&>(b).sin_addr, 4) == 0;
    }
    if (a.ss_family == AF_INET6)
    {
        return memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr,
                      &reinterpret_cast<const sockaddr_in6&>(b).sin6_addr, 16) == 0;
    }
    return false;
}

// Reads one datagram and hands it to each device whose stored address equals the sender's. Devices
// that share an address all receive it, and a datagram from an unknown sender is dropped.
void cSennheiserMediaControlInterfaceManager::ReadBufferMessageReceivedEvent(int32_t handle,
                                                                             int64_t receivedMicroseconds)
{
    if (!mNetworkInterface || handle != mNetworkInterface->GetNetworkInterfaceHandle())
    {
        return;
    }
    uint8_t buffer[kReceiveBufferSize];
    sockaddr_storage sender{};
    // Goes in as the room available for the sender's address.
    uint32_t senderLength = kSenderAddressRoom;
    const int32_t count = mNetworkInterface->GetMessageWithSenderInfo(buffer, sizeof(buffer), sender, senderLength);
    // An error, an empty datagram or one that filled the buffer (perhaps cut) reaches no device.
    if (count < 1 || uint32_t(count) >= kReceiveBufferSize)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mDeviceListLock);
    for (auto& device : mDevices)
    {
        const sockaddr_storage* address;
        const uint32_t* length;
        device->GetDeviceNetworkAddress(address, length);
        if (SameAddress(sender, *address))
        {
            // The copy holds exactly the bytes received, with no terminating zero, so the handler
            // must go by the size passed along.
            const std::vector<uint8_t> copy(buffer, buffer + count);
            device->HandleSennheiserMessage(copy.data(), copy.size(), receivedMicroseconds);
        }
    }
}

void cSennheiserMediaControlInterfaceManager::TickPollErrorEvent(int32_t handle, int32_t events,
                                                                 std::string description)
{
    // A poll error is only printed: the interface stays open, the handle stays watched and the
    // listener is not told.
    std::cerr << "SennheiserMediaControlDeviceManager: Received error [" << description << ", " << events
              << "] for Resource Id [" << handle << "]" << std::endl;
}

// ---------------------------------------------------------------- device reports

void cSennheiserMediaControlInterfaceManager::HandleStatusMessageUpdateFromDevice(std::string initId, std::string text)
{
    // Runs with the list lock held. A listener that calls back from here into a method taking that
    // lock, such as GetDeviceCount or SendMessage, would deadlock; the same holds for the four
    // reports below.
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleStatusMessageUpdate(initId, text);
    }
}

void cSennheiserMediaControlInterfaceManager::HandleConnectionStateUpdateFromDevice(std::string initId,
                                                                                    bool connected)
{
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleDeviceConnectionStateUpdate(initId, connected);
    }
}

void cSennheiserMediaControlInterfaceManager::HandleValidTypeUpdateFromDevice(std::string initId, bool valid)
{
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleDeviceTypeValidUpdate(initId, valid);
    }
}

void cSennheiserMediaControlInterfaceManager::HandleStateDataUpdateFromDevice(
    std::string initId, sSennheiserMediaControlDeviceStateData state, bool full)
{
    // The state was passed by value, so the listener is given a snapshot that later changes in the
    // device do not touch.
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleStateDataUpdate(initId, state, full);
    }
}

void cSennheiserMediaControlInterfaceManager::HandleCyclicDataUpdateFromDevice(
    std::string initId, sSennheiserMediaControlDeviceCyclicData cyclic, bool full)
{
    if (!mSuppress && mListener != nullptr)
    {
        mListener->HandleCyclicDataUpdate(initId, cyclic, full);
    }
}
