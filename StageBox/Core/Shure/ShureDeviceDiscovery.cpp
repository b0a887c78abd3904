// Which receivers the console takes on, their records and sessions, and
// what the registry hears of them being found, joined, lost and gone. Runs
// on the stack's threads under its lock.
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <cstdio>
#include <cstring>

// The stack hands back the manager that StartLib registered as reference. Events other than found
// and expired are ignored.
void cShureDeviceManager::DiscoverCallback(void* reference, DiscoverCbEvent_t event, const component_s* component)
{
    cShureDeviceManager* manager = static_cast<cShureDeviceManager*>(reference);
    if (manager == nullptr || component == nullptr)
    {
        return;
    }
    if (event == DISCOVER_FOUND)
    {
        manager->HandleDiscovered(component);
    }
    else if (event == DISCOVER_EXPIRED)
    {
        manager->HandleExpired(component);
    }
}

// May run repeatedly for one receiver: the record and session are made the first time, while the
// registry is told each time.
void cShureDeviceManager::HandleDiscovered(const component_s* component)
{
    // This compares the class, not the console's own CID, so other consoles of the same class are
    // passed over as well.
    if (memcmp(component->dcid, mDcid, sizeof(mDcid)) == 0)
    {
        return;
    }
    const DeviceReqInfo_t* info = mDcidInfoList.Find(CCid(component->dcid));
    if (info == nullptr)
    {
        return;
    }
    const CCid cid(component->cid);
    if (mDevices.find(cid) == mDevices.end())
    {
        DeviceRecord_t& record = mDevices[cid];
        // A copy, because the lists are used up for this receiver while the catalogue must stay
        // complete for the next join.
        record.mRequirements = *info;
        // Keeps ReconnectDevices from adding the receiver again while this first join is still
        // open; a session event or the expiry clears it.
        record.mJoinPending = true;
        record.mState = STATE_NEW;
        record.mModel.Initialise(component->cid, component->dcid, info->mCategory);
        record.mSession = sdt_create_session(mLocalComponent, sdt_find_component(component->cid), 2, 1);
    }
    const std::string name = NodeNameFromCID(cid);
    Report([&](cExternalDeviceManager& registry) { registry.DeviceDiscovered(name.c_str(), info->mCategory, false, true); });
}

// The record is marked and the registry told while the record still exists; then the session is
// destroyed and the record erased. If the receiver is found again it starts with a new record.
void cShureDeviceManager::HandleExpired(const component_s* component)
{
    const CCid cid(component->cid);
    auto it = mDevices.find(cid);
    const std::string name = NodeNameFromCID(cid);
    if (it != mDevices.end())
    {
        it->second.mState = STATE_LOST;
        it->second.mJoinPending = false;
        Report([&](cExternalDeviceManager& registry) {
            registry.DeviceConnectionUpdated(name.c_str(), false, DEV_CATEGORY_NONE);
        });
    }
    if (mDcidInfoList.Find(CCid(component->dcid)) != nullptr)
    {
        // 32 hex digits, 4 hyphens and the terminator make 37.
        char text[37];
        printf("Device %s discovery expired, destroying session...\n", cidToText(component->cid, text));
        fflush(stdout);
        if (it != mDevices.end())
        {
            // The record holds a bare pointer, so erasing it would not end the session: that has
            // to come first.
            if (it->second.mSession != nullptr)
            {
                sdt_destroy_session(mLocalComponent, it->second.mSession, 2);
            }
            mDevices.erase(it);
        }
    }
}

void cShureDeviceManager::SdtCallback(void* reference, sdt_event_type event, const component_s* local,
                                      const component_s* foreign, sdt_session_s* session)
{
    cShureDeviceManager* manager = static_cast<cShureDeviceManager*>(reference);
    if (manager == nullptr || local == nullptr || foreign == nullptr || session == nullptr)
    {
        return;
    }
    // The session is tested for null but not passed on, as the record is found through the foreign
    // component's CID.
    manager->HandleSdtEvent(event, foreign);
}

void cShureDeviceManager::HandleSdtEvent(sdt_event_type event, const component_s* foreign)
{
    const CCid cid(foreign->cid);
    auto it = mDevices.find(cid);
    if (it == mDevices.end())
    {
        return;
    }
    DeviceRecord_t& record = it->second;
    const std::string name = NodeNameFromCID(cid);
    // Done for every event, so a receiver that did not end up connected can be tried again by
    // ReconnectDevices.
    record.mJoinPending = false;
    switch (event)
    {
    case SDT_EVENT_CONNECT:
        // A receiver joined again after its session went holds none of the old subscriptions, and the
        // first join used up the lists of what to ask: it is asked for everything again, as at first.
        if (record.mFirstSubscriptionsDone || record.mGetsDone || record.mAllSubscriptionsDone)
        {
            // On a first join the three flags are still false and the lists copied by
            // HandleDiscovered are used as they are.
            if (const DeviceReqInfo_t* info = mDcidInfoList.Find(CCid(foreign->dcid)))
            {
                record.mRequirements = *info;
            }
            record.mFirstSubscriptionsDone = false;
            record.mGetsDone = false;
            record.mAllSubscriptionsDone = false;
        }
        record.mState = STATE_CONNECTED;
        Report([&](cExternalDeviceManager& registry) {
            registry.DeviceConnectionUpdated(name.c_str(), true, record.mModel.mCategory);
            registry.DeviceFullStatusUpdate(name.c_str(), true, record.mModel);
        });
        // Must follow the refill above, or a rejoined receiver would be asked from used-up lists.
        // The other two lists are not sent from here.
        SendRequests(record, record.mRequirements.mPropertiesToSubscribe, true);
        break;
    case SDT_EVENT_REFUSED:
        // Record and session stay, here and when a join expires, so the next pass of
        // ReconnectDevices can add the receiver again.
        record.mState = STATE_REFUSED;
        Report([&](cExternalDeviceManager& registry) {
            registry.DeviceConnectionUpdated(name.c_str(), false, DEV_CATEGORY_NONE);
        });
        break;
    case SDT_EVENT_JOIN_EXPIRED:
        record.mState = STATE_JOIN_EXPIRED;
        Report([&](cExternalDeviceManager& registry) {
            registry.DeviceConnectionUpdated(name.c_str(), false, DEV_CATEGORY_NONE);
        });
        break;
    case SDT_EVENT_MEMBER_GONE:
        record.mState = STATE_LOST;
        // Comes before the report, so that the status sent with "not connected" carries no stale
        // levels or battery readings.
        record.mModel.ResetTransientData();
        Report([&](cExternalDeviceManager& registry) {
            registry.DeviceConnectionUpdated(name.c_str(), false, DEV_CATEGORY_NONE);
            registry.DeviceFullStatusUpdate(name.c_str(), false, record.mModel);
        });
        break;
    default:
        break;
    }
}

// TimerThread calls this on every tenth of its 100 ms turns, so about once a second. It is not a
// stack callback and therefore takes the lock itself, for the whole walk, so that no callback
// changes mDevices under the iterator.
void cShureDeviceManager::ReconnectDevices()
{
    const acn_protect_t protect = acn_port_protect();
    for (auto it = mDevices.begin(); it != mDevices.end();)
    {
        DeviceRecord_t& record = it->second;
        if (record.mState == STATE_CONNECTED || record.mJoinPending)
        {
            ++it;
            continue;
        }
        // A component that the stack no longer finds, or that is not in state 3, is not rejoined:
        // its session and record go, and a later discovery makes new ones.
        component_s* component = sdt_find_component(it->first.Bytes());
        if (component == nullptr || component->state != 3)
        {
            if (record.mSession != nullptr)
            {
                sdt_destroy_session(mLocalComponent, record.mSession, 2);
            }
            // erase returns the next record, which is why the loop header does not advance the
            // iterator.
            it = mDevices.erase(it);
            continue;
        }
        if (record.mSession != nullptr)
        {
            // The existing session is used again instead of creating a second one. The pending
            // flag then stops the next pass from adding the receiver once more before an event
            // arrives.
            sdt_add_to_session(record.mSession, component, 2);
            record.mJoinPending = true;
        }
        ++it;
    }
    acn_port_unprotect(protect);
}
