// The receiver side's identity, its threads, and the starting and stopping
// of the ACN stack as the network interface comes and changes.
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDeviceManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
// The interface named by the environment, else the first up IPv4 interface that is not loopback.
std::string ChooseInterface()
{
    const char* named = getenv(cShureDeviceManager::kInterfaceVariable);
    if (named != nullptr && named[0] != '\0')
    {
        return named;
    }
    std::string chosen;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0)
    {
        for (ifaddrs* entry = list; entry != nullptr && chosen.empty(); entry = entry->ifa_next)
        {
            if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
                (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0)
            {
                chosen = entry->ifa_name;
            }
        }
        freeifaddrs(list);
    }
    return chosen;
}

// An interface request's IPv4 answer, 0 when it fails or is not IPv4.
uint32_t ReadInterfaceWord(int socket, const std::string& name, unsigned long request)
{
    ifreq query{};
    strncpy(query.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(socket, request, &query) != 0)
    {
        return 0;
    }
    const sockaddr* address = request == SIOCGIFNETMASK ? &query.ifr_netmask : &query.ifr_addr;
    if (address->sa_family != AF_INET)
    {
        return 0;
    }
    return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr;
}
} // namespace

cShureDeviceManager::cShureDeviceManager(cExternalDeviceManager* registry)
    : mExternalDeviceManager(registry), mUacn(kComponentName), mFctn(kComponentName), mInterface(ChooseInterface())
{
    SetupUlxdProperties();
    SetupQlxdProperties();
    SetupAxtProperties();
    SetupP10TProperties();
    SetupADProperties();

    // A console's identity must not repeat between starts or between consoles started in the same second.
    unsigned char random[6] = {};
    if (getrandom(random, sizeof(random), 0) != ssize_t(sizeof(random)))
    {
        DEBUG_ERR_TRACE("No random bytes for the console's network identity");
    }
    for (size_t i = 0; i < sizeof(random); ++i)
    {
        mCid[i] = UBYTE(random[i] % 255);
    }
    static const unsigned char kTail[10] = {0x11, 0xDD, 0xA0, 0x00, 0x00, 0x0E, 0xDD, 0xAA, 0xAA, 0xAA};
    memcpy(mCid + 6, kTail, sizeof(kTail));
    textToCid(kOwnDcidText, mDcid);

    mIpChangeThreadStarted = StartThread(mIpChangeThread, &cShureDeviceManager::IpChangeThread);
}

cShureDeviceManager::~cShureDeviceManager()
{
    {
        std::lock_guard<std::mutex> guard(mStartStopMutex);
        mEnabled = false;
    }
    // The watcher first: once it has ended nothing starts or stops the stack but this.
    {
        std::lock_guard<std::mutex> guard(mWatcherSleepMutex);
        mWatcherRun = false;
    }
    mWatcherSleep.notify_all();
    if (mIpChangeThreadStarted)
    {
        pthread_join(mIpChangeThread, nullptr);
    }
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    StopLib();
}

bool cShureDeviceManager::StartThread(pthread_t& thread, void* (*entry)(void*))
{
    // Normal scheduling, not the worker's real-time policy, and room for the stack's and our frames.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attributes, SCHED_OTHER);
    sched_param parameter{};
    parameter.sched_priority = 0;
    pthread_attr_setschedparam(&attributes, &parameter);
    pthread_attr_setstacksize(&attributes, kThreadStackBytes);
    const int result = pthread_create(&thread, &attributes, entry, this);
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        DEBUG_ERR_TRACE("Unable to start a receiver thread: %s", strerror(result));
        return false;
    }
    return true;
}

bool cShureDeviceManager::IsLibStarted()
{
    std::lock_guard<std::mutex> guard(mLibStartedMutex);
    return mLibStarted;
}

int cShureDeviceManager::GetLibStarts()
{
    std::lock_guard<std::mutex> guard(mLibStartedMutex);
    return mLibStarts;
}

void cShureDeviceManager::WaitForLibStarted()
{
    std::unique_lock<std::mutex> guard(mLibStartedMutex);
    // A wake that came first still counts: the waiter must never sleep through its controller's end.
    mLibStartedCondition.wait(guard, [this] { return mLibStarted || mWakeRequested; });
    mWakeRequested = false;
}

void cShureDeviceManager::WakeLibStartedWait()
{
    std::lock_guard<std::mutex> guard(mLibStartedMutex);
    mWakeRequested = true;
    mLibStartedCondition.notify_all();
}

// Called with mStartStopMutex held (the watcher and the destructor).
bool cShureDeviceManager::StartLib()
{
    mLocalComponent = nullptr;
    if (!mEnabled)
    {
        return false;
    }
    acn_port_protect_startup();
    netx_seteth(mInterface.c_str());
    netx_startup();
    rlp_init();
    sdt_init();
    dmp_register_cb(&cShureDeviceManager::DmpCallback, &cShureDeviceManager::GetDataSize, this);
    sdt_register_app_cb(&cShureDeviceManager::SdtCallback, this);
    sdt_startup(1);
    discover_register_cb(&cShureDeviceManager::DiscoverCallback, this);
    discover_set_slp_timing_params(90, 4);

    mThreadsRun = true;
    mTimerThreadStarted = StartThread(mTimerThread, &cShureDeviceManager::TimerThread);
    mReceiveThreadStarted = StartThread(mReceiveThread, &cShureDeviceManager::ReceiveThread);

    in_addr address{};
    address.s_addr = netx_getmyip();
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    SLPSupplStartup(text, slp_fa_cb, 1);

    const acn_protect_t protect = acn_port_protect();
    component_s* component = sdt_add_component(mCid, mDcid, 1, 3, callBack_for_DMP);
    if (component != nullptr)
    {
        strncpy(component->uacn, mUacn.c_str(), sizeof(component->uacn) - 1);
        strncpy(component->fctn, mFctn.c_str(), sizeof(component->fctn) - 1);
        component->state = 1;
        mLocalComponent = component;
    }
    acn_port_unprotect(protect);

    std::lock_guard<std::mutex> guard(mLibStartedMutex);
    mLibStarted = true;
    ++mLibStarts;
    mLibStartedCondition.notify_all();
    return true;
}

// Called with mStartStopMutex held.
bool cShureDeviceManager::StopLib()
{
    if (!IsLibStarted())
    {
        return true;
    }
    // The threads end first: between two of their turns under the stack's protection the timer thread
    // rejoins the records' sessions and the receiver makes new ones, which the stack's shutdown frees.
    // The receiver's poll ends within its time-out, the timer's sleep within its tick.
    mThreadsRun = false;
    if (mReceiveThreadStarted)
    {
        pthread_join(mReceiveThread, nullptr);
        mReceiveThreadStarted = false;
    }
    if (mTimerThreadStarted)
    {
        pthread_join(mTimerThread, nullptr);
        mTimerThreadStarted = false;
    }
    {
        const acn_protect_t protect = acn_port_protect();
        dmp_deregister_cb();
        sdt_deregister_app_cb();
        SLPSupplShutdown();
        sdt_shutdown();
        rlp_shutdown();
        acn_port_unprotect(protect);
    }
    netx_shutdown();
    acn_port_protect_shutdown();
    mLocalComponent = nullptr;
    // The stack's sessions and components went with it, so its records go too: the new stack finds the
    // receivers again and joins them afresh. Its threads have ended and mStartStopMutex keeps the worker
    // out, so the registry hears this alone.
    for (auto& device : mDevices)
    {
        if (device.second.mState == STATE_CONNECTED)
        {
            const std::string name = NodeNameFromCID(device.first);
            Report([&](cExternalDeviceManager& registry) {
                registry.DeviceConnectionUpdated(name.c_str(), false, DEV_CATEGORY_NONE);
            });
        }
    }
    mDevices.clear();
    std::lock_guard<std::mutex> guard(mLibStartedMutex);
    mLibStarted = false;
    return true;
}

// ---------------------------------------------------------------- threads

void* cShureDeviceManager::IpChangeThread(void* manager)
{
    static_cast<cShureDeviceManager*>(manager)->RunIpChange();
    return nullptr;
}

// Sleeps up to ms; false when the watcher is to end.
void cShureDeviceManager::RunIpChange()
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    auto sleep = [this](int milliseconds) {
        std::unique_lock<std::mutex> guard(mWatcherSleepMutex);
        mWatcherSleep.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return !mWatcherRun.load(); });
        return mWatcherRun.load();
    };
    uint32_t lastAddress = 0;
    uint32_t lastMask = 0;
    bool running = sleep(1000);
    while (running)
    {
        if (socket < 0)
        {
            running = sleep(1000);
            continue;
        }
        const uint32_t address = ReadInterfaceWord(socket, mInterface, SIOCGIFADDR);
        const uint32_t mask = ReadInterfaceWord(socket, mInterface, SIOCGIFNETMASK);
        {
            std::lock_guard<std::mutex> guard(mStartStopMutex);
            // A stack started here starts on the address just read: restarting it for that address
            // would drop the receivers it has begun to join, which keep the first session beside
            // the new one.
            if (!IsLibStarted() && StartLib())
            {
                lastAddress = address;
                lastMask = mask;
            }
        }
        if (address == 0 || mask == 0 || (address == lastAddress && mask == lastMask))
        {
            running = sleep(1000);
            continue;
        }
        {
            std::lock_guard<std::mutex> guard(mStartStopMutex);
            if (IsLibStarted())
            {
                StopLib();
            }
        }
        if (!sleep(200))
        {
            break;
        }
        {
            std::lock_guard<std::mutex> guard(mStartStopMutex);
            StartLib();
        }
        lastAddress = address;
        lastMask = mask;
        running = sleep(1000);
    }
    if (socket >= 0)
    {
        close(socket);
    }
}

void* cShureDeviceManager::TimerThread(void* reference)
{
    cShureDeviceManager* manager = static_cast<cShureDeviceManager*>(reference);
    int ticks = 0;
    while (manager->mThreadsRun)
    {
        sdt_tick();
        if (ticks > 9)
        {
            discover_tick();
            manager->ReconnectDevices();
            ticks = 1;
        }
        else
        {
            ++ticks;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

void* cShureDeviceManager::ReceiveThread(void* reference)
{
    cShureDeviceManager* manager = static_cast<cShureDeviceManager*>(reference);
    while (manager->mThreadsRun)
    {
        if (netx_poll() == -1)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return nullptr;
}

void cShureDeviceManager::Report(const std::function<void(cExternalDeviceManager&)>& call)
{
    if (mExternalDeviceManager != nullptr)
    {
        call(*mExternalDeviceManager);
    }
}

std::string cShureDeviceManager::NodeNameFromCID(const CCid& cid)
{
    char text[37];
    cidToText(cid.Bytes(), text);
    return std::string(text, 8);
}

short cShureDeviceManager::StandardiseRFLevel(short level, DevCategory_t category)
{
    if (category == DEV_CATEGORY_AXT || category == DEV_CATEGORY_AD)
    {
        return short(double(level) / 10.0);
    }
    return level;
}
