/*
 * Keeps two banks of soft key settings, switches and LEDs, in step with the surface and with local
 * users. A local change is stored, queued by key index and announced; ActionTick later packs the
 * queued keys and sends them, while SendNow skips the queue. A received setting is stored,
 * announced if it differs, and passed on. One mutex guards the settings and another the queues;
 * where both are needed, the settings mutex is taken first.
 */
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"

#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
constexpr const char* kSwitchIndexTrace = "Soft switch index %d greater than total number of soft switches %d";
constexpr const char* kLEDIndexTrace = "Soft LED index %d greater than total number of soft switches %d";

void RegisterTypes()
{
    // The static local runs the registration once, even with several managers. Qt needs the name
    // UWORD to queue signals that carry a key index.
    static const bool registered = [] {
        qRegisterMetaType<UWORD>("UWORD");
        return true;
    }();
    (void)registered;
}
} // namespace

cUISoftControlManager::cUISoftControlManager(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true, false),
      mFactory(std::make_unique<cSurfaceSoftSettingFactory>())
{
    RegisterTypes();
    mSwitches.mFirstMethod = kFirstSwitchMethod;
    mSwitches.mTraceFormat = kSwitchIndexTrace;
    mSwitches.mChanged = &cUISoftControlManager::SwitchSettingChanged;
    mLEDs.mFirstMethod = kFirstLEDMethod;
    mLEDs.mTraceFormat = kLEDIndexTrace;
    mLEDs.mChanged = &cUISoftControlManager::LEDSettingChanged;
    // Every key starts with a real object, because the comparing, copying and packing code
    // dereferences the entries without a null check.
    for (sBank* bank : {&mSwitches, &mLEDs})
    {
        for (std::unique_ptr<cSoftSetting>& setting : bank->mSettings)
        {
            setting = std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF);
        }
    }
    CreateAssignments();
}

cUISoftControlManager::~cUISoftControlManager()
{
    DestroyDrivers();
}

void cUISoftControlManager::CreateAssignments()
{
    CreateAssignments(nDiscoveryPrefixes::Surface());
}

void cUISoftControlManager::CreateAssignments(const std::string& surfacePrefix)
{
    const std::string surface = surfacePrefix + kSurfaceName;
    // Key numbers line up at both ends: key 5 links the surface's first switch method + 5 to this
    // object's first switch method + 5. The LED loop does the same from its own bases.
    for (UWORD key = 0; key < kNumberOfKeys; ++key)
    {
        cAudioDriver::QueueLinkCommand(surface.c_str(), UWORD(kFirstSurfaceSwitchMethod + key), GetName(),
                                       UWORD(kFirstSwitchMethod + key), false, true, true);
    }
    for (UWORD key = 0; key < kNumberOfKeys; ++key)
    {
        cAudioDriver::QueueLinkCommand(surface.c_str(), UWORD(kFirstSurfaceLEDMethod + key), GetName(),
                                       UWORD(kFirstLEDMethod + key), false, true, true);
    }
}

void cUISoftControlManager::DestroyDrivers()
{
    // The check lets the destructor call this again after an explicit call.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cUISoftControlManager::CheckIndex(const sBank& bank, UWORD index) const
{
    if (index < kNumberOfKeys)
    {
        return true;
    }
    DEBUG_ERR_TRACE(bank.mTraceFormat, int(index), int(kNumberOfKeys));
    return false;
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::CopyOf(const sBank& bank, UWORD index) const
{
    if (index >= kNumberOfKeys)
    {
        DEBUG_ERR_TRACE(kSwitchIndexTrace, int(index), int(kNumberOfKeys));
        return nullptr;
    }
    // Copied under the lock, since another thread may replace the entry. The caller owns the copy,
    // which later changes don't touch; a bad index gives null.
    std::lock_guard<std::mutex> settings(mSettingsMutex);
    return std::unique_ptr<cSoftSetting>(bank.mSettings[index]->CreateNewCopy());
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::GetSoftSwitchSetting(UWORD index) const
{
    return CopyOf(mSwitches, index);
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::GetSoftLEDSetting(UWORD index) const
{
    return CopyOf(mLEDs, index);
}

void cUISoftControlManager::SetSoftSwitchSetting(UWORD index, const cSoftSetting* setting)
{
    Set(mSwitches, index, setting);
}

void cUISoftControlManager::SetSoftLEDSetting(UWORD index, const cSoftSetting* setting)
{
    Set(mLEDs, index, setting);
}

void cUISoftControlManager::Set(sBank& bank, UWORD index, const cSoftSetting* setting)
{
    if (!CheckIndex(bank, index))
    {
        return;
    }
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no setting given for soft key %d", GetName(), int(index));
        return;
    }
    {
        std::lock_guard<std::mutex> settings(mSettingsMutex);
        // An equal setting ends here, with nothing queued and no signal, which also stops a
        // listener that writes the same value back from looping.
        if (!(*bank.mSettings[index] != *setting))
        {
            return;
        }
        bank.mSettings[index].reset(setting->CreateNewCopy());
        // Queue takes its mutex inside the settings mutex. This fixes the lock order: code that
        // holds the queue mutex must not ask for the settings mutex, or two threads can deadlock.
        Queue(bank, index);
    }
    // Emitted with the settings mutex released, because a directly connected slot may read the
    // setting back through CopyOf, and std::mutex cannot be locked twice by one thread.
    emit(this->*bank.mChanged)(index);
}

void cUISoftControlManager::Queue(sBank& bank, UWORD index)
{
    std::lock_guard<std::mutex> queue(mQueueMutex);
    // An index waits at most once per bank. Setting key 3 twice before a tick leaves one entry,
    // and as the setting is read when packed, one message goes out with the latest value.
    if (std::find(bank.mQueue.begin(), bank.mQueue.end(), index) == bank.mQueue.end())
    {
        bank.mQueue.push_back(index);
    }
    mMessagesPending = true;
}

// Queues the stored setting for sending even if it has not changed, and emits no change signal.
void cUISoftControlManager::SignalSwitchSettingChangesToNetwork(UWORD index)
{
    if (CheckIndex(mSwitches, index))
    {
        Queue(mSwitches, index);
    }
}

void cUISoftControlManager::SignalLEDSettingChangesToNetwork(UWORD index)
{
    if (CheckIndex(mLEDs, index))
    {
        Queue(mLEDs, index);
    }
}

bool cUISoftControlManager::Pack(const sBank& bank, UWORD index, cJVNetMessage& message) const
{
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    // The key is carried by the method number alone; EntrypointMessage reverses this by
    // subtracting the bank's first method.
    message.mMethod = UWORD(bank.mFirstMethod + index);
    std::lock_guard<std::mutex> settings(mSettingsMutex);
    // On false the callers send nothing for this key.
    return bank.mSettings[index]->SetLengthAndPackMessage(message);
}

void cUISoftControlManager::SendNow(const sBank& bank, UWORD index)
{
    if (!CheckIndex(bank, index))
    {
        return;
    }
    // A message of its own: this may run on any thread.
    cJVNetMessage message;
    if (Pack(bank, index, message))
    {
        // Taken after Pack has released the settings mutex, so this path never holds the two
        // together.
        cSyscallMessagesPollLocker pollLock;
        InformOtherObjects(message);
    }
}

void cUISoftControlManager::SendSoftSwitchSettingMessage(UWORD index)
{
    SendNow(mSwitches, index);
}

void cUISoftControlManager::SendSoftLEDSettingMessage(UWORD index)
{
    SendNow(mLEDs, index);
}

void cUISoftControlManager::ActionTick()
{
    if (!mMessagesPending)
    {
        return;
    }
    std::vector<UWORD> switches;
    std::vector<UWORD> leds;
    {
        // Only tried: a busy queue waits for the next tick.
        std::unique_lock<std::mutex> queue(mQueueMutex, std::try_to_lock);
        // The pending flag stays set, so the next tick tries again.
        if (!queue.owns_lock())
        {
            return;
        }
        // Swapping empties the queues at once and keeps the lock short. The flag is cleared under
        // the same lock, so a key queued afterwards sets it again and is not lost.
        switches.swap(mSwitches.mQueue);
        leds.swap(mLEDs.mQueue);
        mMessagesPending = false;
    }
    // Packed one by one under the settings mutex (taken after the queue mutex has gone, as the
    // lock order wants), and sent with neither held.
    cJVNetMessage message;
    // Switches go out before LEDs, each bank in the order queued. A key changed between the swap
    // and its packing is sent with the new value and then once more on a later tick.
    for (const auto& pending : {std::make_pair(&mSwitches, &switches), std::make_pair(&mLEDs, &leds)})
    {
        for (UWORD index : *pending.second)
        {
            if (Pack(*pending.first, index, message))
            {
                InformOtherObjects(message);
            }
        }
    }
}

void cUISoftControlManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Each bank covers kNumberOfKeys consecutive methods, upper end excluded; other methods go to
    // the base class.
    if (method >= kFirstSwitchMethod && method < kFirstSwitchMethod + kNumberOfKeys)
    {
        Received(mSwitches, UWORD(method - kFirstSwitchMethod), message);
        return;
    }
    if (method >= kFirstLEDMethod && method < kFirstLEDMethod + kNumberOfKeys)
    {
        Received(mLEDs, UWORD(method - kFirstLEDMethod), message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUISoftControlManager::Received(sBank& bank, UWORD index, cJVNetMessage& message)
{
    bool complete = false;
    std::unique_ptr<cSoftSetting> received(mFactory->FromJVNetMessage(message, &complete));
    // Returns before the store and the forwarding, so the key keeps its old setting and others
    // don't receive the broken one.
    if (!complete)
    {
        // Half a setting would make the key do something nobody chose.
        DEBUG_ERR_TRACE("%s: soft key %d setting of %u bytes is cut short, dropped", GetName(), int(index),
                        unsigned(message.GetLength()));
        return;
    }
    bool changed = false;
    {
        std::lock_guard<std::mutex> settings(mSettingsMutex);
        if (*received != *bank.mSettings[index])
        {
            // Takes over the decoded object and deletes the old one, which is safe from readers
            // because they copy under this mutex.
            bank.mSettings[index] = std::move(received);
            changed = true;
        }
    }
    if (changed)
    {
        emit(this->*bank.mChanged)(index);
    }
    // Passed on even when nothing changed here. The message itself is forwarded, so the key is not
    // queued for ActionTick as well.
    InformOtherObjects(message);
}
