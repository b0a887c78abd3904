#pragma once

// What the fuzz targets of the external-device registries share: the screen that asks for the
// status, the walk that sends each input record to the registry or one of its slots, the check
// that every slot stands in exactly one of the two lists, and the status asked for, checked as
// whole records and taken back.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <cstring>
#include <set>
#include <string>

namespace nFuzz
{
// Asks the registry for its status and keeps the last reply.
class cStatusScreen : public cNetObject
{
public:
    cStatusScreen() : cNetObject("Fuzz Screen", 0, false, false) {}
    ~cStatusScreen() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK)
        {
            mLastStatus = message;
            mHaveStatus = true;
        }
    }
    cJVNetMessage mLastStatus;
    bool mHaveStatus = false;
};

// Each record (a target byte: 0 the registry, 1 to kNumberOfSlots that slot, modulo one more; a
// method, high byte first; a payload length and the payload) sent from the screen and delivered,
// then afterEach() called.
template <typename tRegistry, typename tAfterEach>
void SendRecords(const uint8_t* data, size_t size, tRegistry& registry, cNetObject& screen, tAfterEach afterEach)
{
    ForEachRecord<4>(data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
        const int target = header[0] % (tRegistry::kNumberOfSlots + 1);
        cJVNetMessage message;
        message.mConnectionId = 0;
        message.mSource = screen.GetHandle();
        message.mDestination = target == 0 ? registry.GetHandle() : registry.GetSlot(target - 1).GetHandle();
        message.mMethod = UWORD(header[1] << 8 | header[2]);
        message.AppendDataBufferUBYTES(payload, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        DeliverAll();
        afterEach();
    });
}

// What a failed list check says.
struct sListFaults
{
    const char* mTakenDoubled;
    const char* mFreeDoubled;
    const char* mMissing;
};

// Every one of the slotCount slots stands in exactly one of the taken and free lists.
template <typename tList>
void CheckSlotLists(const char* target, const tList& taken, const tList& free, int slotCount, const sListFaults& faults)
{
    std::set<int> seen;
    for (int index : taken)
    {
        if (!seen.insert(index).second)
        {
            Fail(target, faults.mTakenDoubled);
        }
    }
    for (int index : free)
    {
        if (!seen.insert(index).second)
        {
            Fail(target, faults.mFreeDoubled);
        }
    }
    if (seen.size() != size_t(slotCount))
    {
        Fail(target, faults.mMissing);
    }
}

// The registry's status asked for by the screen; it must come as a version 1 header of three bytes
// and whole records of recordLength bytes (at most maxRecords), each opening with a NUL-terminated
// text field of fieldLength bytes (called fieldName in the fault).
inline const cJVNetMessage& CheckStatus(const char* target, const cNetObject& registry, cStatusScreen& screen,
                                        int recordLength, int maxRecords, size_t fieldLength, const char* fieldName)
{
    screen.mHaveStatus = false;
    cJVNetMessage request;
    request.mConnectionId = 0;
    request.mSource = screen.GetHandle();
    request.mDestination = registry.GetHandle();
    request.mMethod = M_ALL_GET_CURRENT_STORE;
    gRegistryRouter->AddMessageToMessageBuffer(request);
    DeliverAll();
    if (!screen.mHaveStatus)
    {
        Fail(target, "no status reply");
    }
    const cJVNetMessage& status = screen.mLastStatus;
    const UWORD length = status.GetLength();
    if (length < 3 || length != 3 + recordLength * status.GetDataBuffer()[2] || status.GetDataBuffer()[0] != 1 ||
        status.GetDataBuffer()[2] > maxRecords)
    {
        const std::string what = "the status is not 3 + " + std::to_string(recordLength) + " N bytes of version 1";
        Fail(target, what.c_str());
    }
    for (int k = 0; k < status.GetDataBuffer()[2]; ++k)
    {
        if (memchr(status.GetDataBuffer() + 3 + recordLength * k, '\0', fieldLength) == nullptr)
        {
            const std::string what = std::string("a status record's ") + fieldName + " has no end";
            Fail(target, what.c_str());
        }
    }
    return status;
}

// The registry must take its own status back whole.
template <typename tRegistry>
void TakeBackStatus(const char* target, tRegistry& registry, const cJVNetMessage& status)
{
    cJVNetMessage again = status;
    again.mMethod = M_ALL_SET_CURRENT_STORE;
    again.mConnectionId = 0;
    again.mDestination = registry.GetHandle();
    if (!registry.SetStatus(again))
    {
        Fail(target, "the registry refused its own status");
    }
    DeliverAll();
}
} // namespace nFuzz
