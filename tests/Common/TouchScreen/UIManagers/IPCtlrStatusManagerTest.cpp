// The controller slot statuses beside a running syscall thread: a status message of the surface's
// holder updates its slot's item on the GUI thread and is announced, the name searches find a slot
// by host or unit name, and an assignment goes to the holder that was heard, never before.
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "JVNet/Core/RegistryRouter.h"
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

class IPCtlrStatusManagerTest : public cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mHolder = std::make_unique<cLockedRecordingObject>("Test Controller Holder", mLog);
        mManager = std::make_unique<cIPCtlrStatusManager>(cIPCtlrStatusManager::kName, nullptr);
    }
    void DestroyNetObjects() override
    {
        mManager->DestroyDrivers();
        mManager.reset();
        mHolder.reset();
    }
    // A status as the holder sends it, from the holder.
    void FromHolder(UWORD method, const std::vector<UBYTE>& payload)
    {
        cJVNetMessage message = MakeMessage(mManager->GetHandle(), method, payload);
        message.mSource = mHolder->GetHandle();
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

    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cLockedRecordingObject> mHolder;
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
    // The GPIO unit's last slot; a record cut short leaves empty texts.
    FromHolder(0x1037, {1});
    const cIPStatus* const gpio = mManager->GetCYG8Status()->at(7);
    ASSERT_TRUE(WaitUntil([&] { return gpio->GetConnectionState() == 1; }));
    EXPECT_TRUE(gpio->GetTargetHostName().isEmpty());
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

TEST_F(IPCtlrStatusManagerTest, AnAssignmentGoesToTheHolderHeardAndNeverBefore)
{
    mManager->assignUnitToSlot(CY6_CONTROLLER, 2, "Stage Left");
    EXPECT_FALSE(mManager->IsPeerFound());
    FromHolder(0x1000, Status(0, false, "", ""));
    ASSERT_TRUE(WaitUntil([&] { return mManager->IsPeerFound(); }));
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
} // namespace
