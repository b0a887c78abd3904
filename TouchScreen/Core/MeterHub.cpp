/*
 * Links the program to the stage box's metering parameters and routes each arriving block to the
 * lookup at the same position in kBlocks, so that table ties links, messages and lookups together.
 * PlaceOf turns a meter type and number into a lookup and index, and GetHubDriver makes a driver
 * for that place. The constructor makes the lookups before it queues the links; the destructor
 * unregisters the hub before it deletes them.
 */
#include "TouchScreen/Core/MeterHub.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/MeterHubLookup.h"

#include <algorithm>
#include <cstdio>
#include <string>

constexpr std::array<cMeterHub::sBlock, cMeterHub::kNumberOfLookups> cMeterHub::kBlocks;
constexpr std::array<UWORD, 4> cMeterHub::kIgnoredMethods;

namespace
{
// Guarded by the message-poll lock for writers; read on the GUI thread.
cMeterHub* gInstance = nullptr;

// The monitor-processing meters, eight per monitor: type and slot.
struct sMonitorSlot
{
    eMeterType mType;
    int mSlot;
};
constexpr sMonitorSlot kMonitorSlots[] = {
    {METER_SIGNAL_GENERATOR, 0}, {METER_TALKBACK, 1},   {METER_TAP_TEMPO, 2},  {METER_WEDGE, 3},
    {METER_IN_EAR_LEFT, 4},      {METER_IN_EAR_RIGHT, 5}, {METER_PAFL_LEFT, 6}, {METER_PAFL_RIGHT, 7},
};

// The meter types of a lookup that count by channel: the first type and how many follow it.
struct sChannelRun
{
    int mLookup;
    eMeterType mFirst;
    int mTypes;
};
// Each run relies on its meter types having consecutive enum values. The run length is also the
// stride between channels: 480 meters at 5 types hold 96 channels, 384 at 4 hold 96, and 504 at 9
// hold 56.
constexpr sChannelRun kChannelRuns[] = {
    {0, METER_INPUT_POST_DIGITAL_ATTENUATION, 5},
    {1, METER_INPUT_GATE_SIDECHAIN, 4},
    {2, METER_MIX_POST_DIGITAL_ATTENUATION, 9},
};
constexpr int kMonitorLookup = 3;
constexpr int kMonitorSlotCount = 8;
} // namespace

void cMeterHub::CreateInstance()
{
    cSyscallMessagesPollLocker pollLock;
    if (gInstance != nullptr)
    {
        // A second hub would register the same name; the one there is serves.
        DEBUG_ERR_TRACE("%s exists already", kName);
        return;
    }
    gInstance = new cMeterHub();
}

void cMeterHub::DestroyInstance()
{
    // The delete and the reset share one lock, so nobody who takes it finds a pointer to a deleted
    // hub.
    cSyscallMessagesPollLocker pollLock;
    delete gInstance;
    gInstance = nullptr;
}

cMeterHub* cMeterHub::Instance()
{
    return gInstance;
}

cMeterHub::cMeterHub() : cNetObject(kName, kNumberOfParameters)
{
    for (int lookup = 0; lookup < kNumberOfLookups; ++lookup)
    {
        // Sized from its block, so an index that PlaceOf accepts lies inside the lookup's buffers.
        mLookups[size_t(lookup)] = new cMeterHubLookup(kBlocks[size_t(lookup)].mMeters);
    }
    Link();
}

cMeterHub::~cMeterHub()
{
    if (IsRegistered())
    {
        // Goes first, as EntrypointMessage uses the lookups without checking them for null.
        Unregister();
    }
    // The drivers, children of the lookups, go with them.
    for (cMeterHubLookup*& lookup : mLookups)
    {
        delete lookup;
        lookup = nullptr;
    }
}

void cMeterHub::Link()
{
    CreateRemoveAssignments(false);
}

void cMeterHub::Unlink()
{
    CreateRemoveAssignments(true);
}

void cMeterHub::CreateRemoveAssignments(bool remove)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", kName);
        return;
    }
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    for (const sBlock& block : kBlocks)
    {
        sParameterLinkingCommand command;
        const int length =
            snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s%s", prefix.c_str(), kSourcesName);
        // snprintf returns the length the whole path needs, so a result equal to the buffer size
        // already means a cut. The path is the same for every block, so this return comes before
        // any link is queued.
        if (length < 0 || length >= int(sizeof(command.mSourcePath)))
        {
            // A cut path would name some other object.
            DEBUG_ERR_TRACE("Path of %s too long for prefix \"%s\"", kSourcesName, prefix.c_str());
            return;
        }
        snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
        command.mSourceParameter = block.mMethod;
        // The same number on both ends, so a block arrives under the method that EntrypointMessage
        // looks up in kBlocks.
        command.mDestinationParameter = block.mMethod;
        command.mDatagram = true;
        command.mSync = false;
        command.mRemove = remove;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// Channel meters lie channel by channel, a run's types side by side: the third type of the first
// run for number 3 is at 3 * 5 + 2 = 17 in lookup 0. Monitor meters go by slot: METER_WEDGE for
// number 2 is at 2 * 8 + 3 = 19 in lookup 3, and number 8 starts at 64, past that block, which
// gives {-1, -1}.
cMeterHub::sPlace cMeterHub::PlaceOf(eMeterType type, int number)
{
    const auto within = [](int lookup, int index) {
        return index >= 0 && index < kBlocks[size_t(lookup)].mMeters ? sPlace{lookup, index} : sPlace{-1, -1};
    };
    if (number < 0)
    {
        return {-1, -1};
    }
    for (const sChannelRun& run : kChannelRuns)
    {
        if (type >= run.mFirst && type < run.mFirst + run.mTypes)
        {
            return within(run.mLookup, number * run.mTypes + (type - run.mFirst));
        }
    }
    for (const sMonitorSlot& slot : kMonitorSlots)
    {
        if (slot.mType == type)
        {
            return within(kMonitorLookup, number * kMonitorSlotCount + slot.mSlot);
        }
    }
    return {-1, -1};
}

cMeterHubLookup* cMeterHub::GetLookup(int lookup) const
{
    return lookup >= 0 && lookup < kNumberOfLookups ? mLookups[size_t(lookup)] : nullptr;
}

cMeterHubDriver* cMeterHub::GetHubDriver(eMeterType type, int number, GAIN bottom, GAIN top, bool signalOnChange,
                                         bool signalAlways)
{
    const sPlace place = PlaceOf(type, number);
    if (place.mLookup < 0)
    {
        DEBUG_ERR_TRACE("No hub meter for meter type %d number %d", int(type), number);
        return nullptr;
    }
    // Each call makes a new driver. As the lookup is its parent, a caller must let go of it before
    // DestroyInstance() deletes the lookups.
    return new cMeterHubDriver(mLookups[size_t(place.mLookup)], place.mIndex, bottom, top, signalOnChange,
                               signalAlways);
}

cMeterHubDriver* cMeterHub::GetHubDriver(sMeterPoint point, GAIN bottom, GAIN top, bool signalOnChange,
                                         bool signalAlways)
{
    return GetHubDriver(point.mType, point.mNumber, bottom, top, signalOnChange, signalAlways);
}

void cMeterHub::EntrypointMessage(cJVNetMessage& message)
{
    for (int lookup = 0; lookup < kNumberOfLookups; ++lookup)
    {
        if (message.mMethod == kBlocks[size_t(lookup)].mMethod)
        {
            mLookups[size_t(lookup)]->ProcessMetering(message, kBlocks[size_t(lookup)].mMeters);
            return;
        }
    }
    // Dropped here so that they do not reach the base class's handling.
    if (std::find(kIgnoredMethods.begin(), kIgnoredMethods.end(), message.mMethod) != kIgnoredMethods.end())
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}
