#pragma once

// Connects the engine to wireless receivers over the ACN stack: the console
// shows itself as one component, follows the network interface (restarting
// the stack when its address changes), finds receivers of the classes its
// catalogue knows, joins a session with each, subscribes to and reads their
// properties and reports every changed value to the registry; and it carries
// gain, mute and locate to them.
//
// Made and deleted on the external device worker thread, which calls the
// control operations. Its own threads: the interface watcher, and while the
// stack runs a timer and a receive thread (all with normal scheduling and
// their own stacks). Locks, in order: mStartStopMutex, then the stack's
// recursive lock, then mLibStartedMutex. The stack's callbacks run under its
// lock; every other reader of the device records takes it. Requests that
// arrive while the stack is down wait on mStartStopMutex, which lives as long
// as the manager, instead of a lock that exists only while the stack runs.
#include "Common/StageBox/AudioSource.h"
#include "Common/ACN/Acn.h"
#include "StageBox/Core/Shure/Cid.h"
#include "StageBox/Core/Shure/DcidInfoList.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <pthread.h>

class cExternalDeviceManager;

class cShureDeviceManager
{
public:
    typedef sShureDeviceSimpleDataModel DeviceSimpleDataModel_t;

    struct DeviceReqInfo_t
    {
        DevCategory_t mCategory = DEV_CATEGORY_NONE;
        std::set<unsigned> mPropertiesToGet;
        std::set<unsigned> mPropertiesToSubscribe;
        std::set<unsigned> mPropertiesToSubscribeAfterGet;
    };

    enum eState : int
    {
        STATE_NEW = 0,
        STATE_REFUSED = 1,
        STATE_CONNECTED = 3,
        STATE_LOST = 4,
        STATE_JOIN_EXPIRED = 5,
    };

    struct DeviceRecord_t
    {
        DeviceReqInfo_t mRequirements;
        bool mJoinPending = false;
        int mState = STATE_NEW;
        bool mGetsDone = false;
        bool mFirstSubscriptionsDone = false;
        bool mAllSubscriptionsDone = false;
        DeviceSimpleDataModel_t mModel;
        sdt_session_s* mSession = nullptr;
    };

    static constexpr const char* kOwnDcidText = "04F55D70-FD5A-11E3-97E8-0015C5F3F612";
    static constexpr const char* kComponentName = "Test Console";
    // The interface when OSTRAND_ACN_INTERFACE names none: the first up IPv4 interface but loopback.
    static constexpr const char* kInterfaceVariable = "OSTRAND_ACN_INTERFACE";
    static constexpr size_t kThreadStackBytes = 256 * 1024;

    // registry may be null: values are then kept and reported to nobody.
    explicit cShureDeviceManager(cExternalDeviceManager* registry);
    virtual ~cShureDeviceManager();

    cShureDeviceManager(const cShureDeviceManager&) = delete;
    cShureDeviceManager& operator=(const cShureDeviceManager&) = delete;

    bool StartLib();
    bool StopLib();
    bool IsLibStarted();
    void WaitForLibStarted();
    void WakeLibStartedWait();
    // How many times the stack has started: the interface watcher's first cycle starts it and at once
    // restarts it for the address it found, and each later change of address or netmask restarts it.
    int GetLibStarts();

    // Control, on the worker thread.
    void SetGain(const char* name, UBYTE channel, SBYTE gain);
    void SetMute(const char* name, UBYTE channel, UBYTE mute);
    void SetLocate(const char* name, bool on);
    void RequestingFullStatusUpdate(const char* name);
    void DeviceSetAudioSourceRequested(const QString& name, UBYTE channel, sAudioSource source);
    void DeviceSetAllAudioSourceRequested(const QString& name, UBYTE category, UBYTE count, UBYTE mode,
                                          sAudioSource s0, sAudioSource s1, sAudioSource s2, sAudioSource s3);
    void ClearAllUnconnectedAndMutedDevices();
    void UnassignAllUnconnectedChannels();
    void UnassignAllChannels();

    // The catalogue and naming, also for tests.
    const DcidInfoList<DeviceReqInfo_t>& GetCatalogue() const { return mDcidInfoList; }
    const unsigned char* GetCid() const { return mCid; }
    static std::string NodeNameFromCID(const CCid& cid);
    static short StandardiseRFLevel(short level, DevCategory_t category);
    // Any thread: whether a record of that name exists, and its connection state (-1 for none).
    int DeviceState(const char* name);
    // The name of the interface the stack follows.
    const std::string& GetInterfaceName() const { return mInterface; }

    // Stack callbacks (under the stack's lock).
    static void DiscoverCallback(void* reference, DiscoverCbEvent_t event, const component_s* component);
    static void SdtCallback(void* reference, sdt_event_type event, const component_s* local,
                            const component_s* foreign, sdt_session_s* session);
    static void DmpCallback(void* reference, dmp_command_type type, const component_s* local,
                            const component_s* foreign, sdt_session_s* session, unsigned address,
                            unsigned char* data, unsigned size);
    static unsigned GetDataSize(void* reference, unsigned address, const unsigned char* data,
                                const unsigned char* end);
    void ReconnectDevices();
    void OnDeviceDataUpdated(DeviceSimpleDataModel_t& model, unsigned address, const unsigned char* data,
                             unsigned size);

private:
    static void* IpChangeThread(void* manager);
    static void* TimerThread(void* manager);
    static void* ReceiveThread(void* manager);
    bool StartThread(pthread_t& thread, void* (*entry)(void*));
    void RunIpChange();

    void SetupUlxdProperties();
    void SetupQlxdProperties();
    void SetupAxtProperties();
    void SetupP10TProperties();
    void SetupADProperties();
    void InsertDCID(const char* dcidText, DeviceReqInfo_t info);

    void HandleDiscovered(const component_s* component);
    void HandleExpired(const component_s* component);
    void HandleSdtEvent(sdt_event_type event, const component_s* foreign);
    void HandleDmp(dmp_command_type type, const component_s* foreign, unsigned address, unsigned char* data,
                   unsigned size);
    void SubscribeResponseHandler(DeviceRecord_t& record, unsigned address);
    void SendRequests(DeviceRecord_t& record, const std::set<unsigned>& addresses, bool subscribe);
    void AntennaUpdateHandler(DeviceSimpleDataModel_t& model, int channel, int antenna, short level);
    DeviceRecord_t* FindByName(const char* name);
    bool SendSet(DeviceRecord_t& record, unsigned address, UBYTE value);
    bool CheckedForControl(DeviceRecord_t* record, const char* name, UBYTE channel, bool checkChannel);
    void Report(const std::function<void(cExternalDeviceManager&)>& call);

    cExternalDeviceManager* mExternalDeviceManager;
    pthread_t mIpChangeThread{};
    pthread_t mTimerThread{};
    pthread_t mReceiveThread{};
    bool mIpChangeThreadStarted = false;
    bool mTimerThreadStarted = false;
    bool mReceiveThreadStarted = false;
    std::condition_variable mLibStartedCondition;
    std::mutex mLibStartedMutex;
    bool mLibStarted = false;
    int mLibStarts = 0;
    bool mWakeRequested = false;
    std::mutex mStartStopMutex;
    bool mEnabled = true;
    std::atomic<bool> mThreadsRun{false};
    std::atomic<bool> mWatcherRun{true};
    std::mutex mWatcherSleepMutex;
    std::condition_variable mWatcherSleep;
    std::string mUacn;
    std::string mFctn;
    unsigned char mCid[16] = {};
    unsigned char mDcid[16] = {};
    component_s* mLocalComponent = nullptr;
    DcidInfoList<DeviceReqInfo_t> mDcidInfoList;
    std::map<CCid, DeviceRecord_t> mDevices;
    std::string mInterface;
};
