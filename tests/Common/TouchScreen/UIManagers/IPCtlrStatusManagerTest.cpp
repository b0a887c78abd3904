// The controller slot statuses beside a running syscall thread: a status message of the surface's
// holder, found by name, updates its slot's item on the GUI thread and is announced (a status cut
// short, or from another sender, changes nothing), the name searches find a slot by host or unit
// name, and an assignment goes to the holder found, never before, and needs the set-up permission.
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/Platform/ProbePermission.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace
{
using namespace nSyscallTest;

std::vector<UBYTE> Status(UBYTE state, bool error, const char* host, const char* unit)
{
    std::vector<UBYTE> bytes{state, UBYTE(error ? 1 : 0)};
    for (const char* text : {host, unit})
    {
        for (const char* c = text; *c != 0; ++c)
        {
            bytes.push_back(UBYTE(*c));
        }
        bytes.push_back(0);
    }
    return bytes;
}

class IPCtlrStatusManagerTest : public cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        if (mHolderFirst)
        {
            mHolder = std::make_unique<cLockedRecordingObject>("Surface IP Ctlr Manager Holder", mLog);
        }
        mOther = std::make_unique<cLockedRecordingObject>("Test Other Sender", mLog);
        mManager = std::make_unique<cIPCtlrStatusManager>(cIPCtlrStatusManager::kName, nullptr);
    }
    void DestroyNetObjects() override
    {
        mManager->DestroyDrivers();
        mManager.reset();
        mHolder.reset();
        mOther.reset();
    }
    // A status as the holder sends it, from the holder (or from another object).
    void FromHolder(UWORD method, const std::vector<UBYTE>& payload, bool fromHolder = true)
    {
        cJVNetMessage message = MakeMessage(mManager->GetHandle(), method, payload);
        message.mSource = fromHolder ? mHolder->GetHandle() : mOther->GetHandle();
        gRegistryRouter->PostLocalMessage(message);
    }
    bool AssignReached(const std::vector<UBYTE>& payload)
    {
        return mLog->WaitUntil([&](const std::vector<sRecord>& records) {
            for (const sRecord& record : records)
            {
                if (record.mKind == sRecord::MESSAGE && record.mMethod == cIPCtlrStatusManager::M_ASSIGN &&
                    record.mData == payload)
                {
                    return true;
                }
            }
            return false;
        });
    }

    bool mHolderFirst = true;
    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cLockedRecordingObject> mHolder;
    std::unique_ptr<cLockedRecordingObject> mOther;
    std::unique_ptr<cIPCtlrStatusManager> mManager;
};

TEST_F(IPCtlrStatusManagerTest, AStatusUpdatesItsSlotAndIsAnnounced)
{
    EXPECT_EQ(mManager->GetCY6Status()->count(), 16);
    EXPECT_EQ(mManager->GetCYG8Status()->count(), 8);
    std::vector<std::pair<int, int>> announced;
    QObject::connect(mManager.get(), &cIPCtlrStatusManager::IPCtlrStatusChanged,
                     [&](eIPControllerManagerType type, UWORD slot) { announced.emplace_back(int(type), int(slot)); });
    FromHolder(0x1025, Status(3, true, "10.0.0.7", "Rack"));
    const cIPStatus* const item = mManager->GetCY1Status()->at(5);
    ASSERT_TRUE(WaitUntil([&] { return item->GetUnitName() == "Rack"; }));
    EXPECT_EQ(item->GetConnectionState(), 3);
    EXPECT_TRUE(item->GetError());
    EXPECT_EQ(item->GetTargetHostName(), "10.0.0.7");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.front(), std::make_pair(2, 5));
    // The GPIO unit's last slot. Records cut short, and one from another sender, change nothing
    // and announce nothing.
    const cIPStatus* const gpio = mManager->GetCYG8Status()->at(7);
    FromHolder(0x1037, {1});
    FromHolder(0x1037, {1, 0, 'h', 0});
    FromHolder(0x1037, {1, 0, 'h', 0, 'u'});
    FromHolder(0x1037, Status(2, false, "other", "Other"), false);
    FromHolder(0x1037, Status(3, false, "gpio-7", "Doors"));
    ASSERT_TRUE(WaitUntil([&] { return gpio->GetUnitName() == "Doors"; }));
    EXPECT_EQ(gpio->GetConnectionState(), 3);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(mTraces.Count("refused"), 3u);
    EXPECT_EQ(mTraces.Count("not the holder"), 1u);
}

TEST_F(IPCtlrStatusManagerTest, NamesAreFoundByHostOrUnitName)
{
    FromHolder(0x1013, Status(0, false, "stage-left", ""));
    FromHolder(0x1001, Status(3, false, "10.0.0.9", "Front"));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetCY6Status()->at(1)->GetUnitName() == "Front"; }));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetCY8Status()->at(3)->GetTargetHostName() == "stage-left"; }));
    EXPECT_TRUE(mManager->isIPControllerNameCurrentlyInUse("stage-left"));
    EXPECT_EQ(mManager->getIndexOfIPControllerName(CY8_CONTROLLER, "stage-left"), 3);
    EXPECT_EQ(mManager->getIndexOfIPControllerName(CY6_CONTROLLER, "Front"), 1);
    EXPECT_EQ(mManager->getIndexOfIPControllerName(CY6_CONTROLLER, "front"), -1);
    // A free slot's empty names match an empty name.
    EXPECT_EQ(mManager->getIndexOfIPControllerName(CY6_CONTROLLER, ""), 0);
    EXPECT_EQ(mManager->getIndexOfIPControllerName(NUMBER_OF_MANAGER_TYPES, "Front"), -1);
}

class IPCtlrStatusManagerLateHolderTest : public IPCtlrStatusManagerTest
{
protected:
    IPCtlrStatusManagerLateHolderTest() { mHolderFirst = false; }
};

TEST_F(IPCtlrStatusManagerLateHolderTest, AnAssignmentGoesToTheHolderFoundAndNeverBefore)
{
    // No holder yet: its search fails and an assignment is refused.
    Flush();
    mManager->assignUnitToSlot(CY6_CONTROLLER, 2, "Stage Left");
    EXPECT_FALSE(mManager->IsPeerFound());
    {
        cSyscallMessagesPollLocker pollLock;
        mHolder = std::make_unique<cLockedRecordingObject>("Surface IP Ctlr Manager Holder", mLog);
    }
    // Its first status has it looked for again; the status counts once it is found.
    FromHolder(0x1004, Status(3, false, "10.0.0.4", "Late"));
    ASSERT_TRUE(WaitUntil([&] { return mManager->IsPeerFound(); }));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetCY6Status()->at(4)->GetUnitName() == "Late"; }));
    mManager->assignUnitToSlot(GPIO_UNIT, 4, "Doors");
    EXPECT_TRUE(AssignReached({3, 4, 'D', 'o', 'o', 'r', 's', 0}));
    // Freeing a slot sends an empty name; the refused one above never arrived.
    mManager->assignUnitToSlot(CY6_CONTROLLER, 2, "");
    EXPECT_TRUE(AssignReached({0, 2, 0}));
    const std::vector<UBYTE> refused{0, 2, 'S', 't', 'a', 'g', 'e', ' ', 'L', 'e', 'f', 't', 0};
    bool sent = false;
    mLog->WaitUntil([&](const std::vector<sRecord>& records) {
        for (const sRecord& record : records)
        {
            sent = sent || (record.mMethod == cIPCtlrStatusManager::M_ASSIGN && record.mData == refused);
        }
        return true;
    });
    EXPECT_FALSE(sent);
}

TEST_F(IPCtlrStatusManagerTest, AnAssignmentNeedsTheSetUpPermission)
{
    ASSERT_TRUE(SpinUntil([&] { return mManager->IsPeerFound(); }));
    cProbePermission permission(nPermissions::IP_CONTROLLER_SETUP);
    permission.Set(false);
    mManager->assignUnitToSlot(CY8_CONTROLLER, 1, "Refused");
    permission.Set(true);
    mManager->assignUnitToSlot(CY8_CONTROLLER, 1, "Kept");
    EXPECT_TRUE(AssignReached({1, 1, 'K', 'e', 'p', 't', 0}));
    int refused = 0;
    for (const sRecord& record : mLog->Snapshot())
    {
        refused += record.mMethod == cIPCtlrStatusManager::M_ASSIGN && record.mData.size() == 10 ? 1 : 0;
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(mTraces.Count("refused"), 1u);
}
} // namespace
