// The selected controller's network settings and unit name beside a running syscall thread and a
// recording holder: a selection waits until the holder is found (the latest one only), answers
// count only from the holder with a request outstanding, short or unterminated answers change
// nothing, and a change needs the controller set-up permission.
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"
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

constexpr const char* kHolder = "Test Controller Holder";

std::vector<UBYTE> Bytes(const char* text, bool terminated = true)
{
    std::vector<UBYTE> bytes;
    for (const char* c = text; *c != 0; ++c)
    {
        bytes.push_back(UBYTE(*c));
    }
    if (terminated)
    {
        bytes.push_back(0);
    }
    return bytes;
}

// DHCP off, 10.1.2.3, 255.255.0.0, 10.1.0.1, HTTP on.
const std::vector<UBYTE> kRecord{0, 10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 0, 1, 1};

class IPCtlrUnitRequestsTest : public cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mOther = std::make_unique<cLockedRecordingObject>("Test Other Sender", mLog);
        if (mHolderFirst)
        {
            mHolder = std::make_unique<cLockedRecordingObject>(kHolder, mLog);
        }
        mNetwork = std::make_unique<cIPCtlrUINetworkSettingsManager>(cIPCtlrUINetworkSettingsManager::kName, kHolder);
        mName = std::make_unique<cIPCtlrUnitNameNetObject>(cIPCtlrUnitNameNetObject::kName, kHolder);
    }
    void DestroyNetObjects() override
    {
        mNetwork->DestroyDrivers();
        mName->DestroyDrivers();
        mNetwork.reset();
        mName.reset();
        mHolder.reset();
        mOther.reset();
    }
    bool BothFound()
    {
        return SpinUntil([&] { return mNetwork->IsPeerFound() && mName->IsPeerFound(); });
    }
    // An answer to the object from the holder (or from another object).
    void Answer(cNetObject& to, UWORD method, const std::vector<UBYTE>& payload, bool fromHolder = true)
    {
        cJVNetMessage message = MakeMessage(to.GetHandle(), method, payload);
        message.mSource = fromHolder ? mHolder->GetHandle() : mOther->GetHandle();
        gRegistryRouter->PostLocalMessage(message);
    }
    int Requests(UWORD method, const std::vector<UBYTE>& payload)
    {
        Flush();
        int count = 0;
        for (const sRecord& record : mLog->Snapshot())
        {
            count += record.mObject == kHolder && record.mMethod == method && record.mData == payload ? 1 : 0;
        }
        return count;
    }
    // Lets queued answers reach the GUI thread's copies.
    void Settle()
    {
        Flush();
        QCoreApplication::processEvents();
    }

    bool mHolderFirst = true;
    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cLockedRecordingObject> mHolder;
    std::unique_ptr<cLockedRecordingObject> mOther;
    std::unique_ptr<cIPCtlrUINetworkSettingsManager> mNetwork;
    std::unique_ptr<cIPCtlrUnitNameNetObject> mName;
};

TEST_F(IPCtlrUnitRequestsTest, AnswersCountOnlyFromTheHolderAskedAndWhole)
{
    ASSERT_TRUE(BothFound());
    int announced = 0;
    QObject::connect(mNetwork.get(), &cIPCtlrUINetworkSettingsManager::networkSettingsChanged, [&] { ++announced; });
    // Nothing asked yet: an answer, even the holder's, is dropped.
    Answer(*mNetwork, 2, kRecord);
    Settle();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(mNetwork->GetIPAddress(), "0.0.0.0");

    mNetwork->SetSelectedDevice(CY8_CONTROLLER, 3);
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_GET_NETWORK_SETTINGS, {1, 3}), 1);
    // Another object's answer is dropped and the request stays open for the holder's.
    Answer(*mNetwork, 2, kRecord, false);
    Settle();
    EXPECT_EQ(announced, 0);
    EXPECT_GE(mTraces.Count("dropped"), 2u);
    Answer(*mNetwork, 2, kRecord);
    Settle();
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(mNetwork->GetDHCPState());
    EXPECT_TRUE(mNetwork->GetHTTPState());
    EXPECT_EQ(mNetwork->GetIPAddress(), "10.1.2.3");
    EXPECT_EQ(mNetwork->GetSubnetMask(), "255.255.0.0");
    EXPECT_EQ(mNetwork->GetGateway(), "10.1.0.1");

    // A record one byte short, and a no-controller answer: traced, the values kept.
    mNetwork->SetSelectedDevice(CY8_CONTROLLER, 4);
    Answer(*mNetwork, 2, std::vector<UBYTE>(kRecord.begin(), kRecord.end() - 1));
    mNetwork->SetSelectedDevice(CY6_CONTROLLER, 15);
    Answer(*mNetwork, 3, {});
    Settle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(mNetwork->GetIPAddress(), "10.1.2.3");
    EXPECT_EQ(mTraces.Count("StoreNetworkSettings Failure"), 2u);

    // Unit names: one without its NUL changes nothing; a long one is kept to 16 bytes.
    QStringList names;
    QObject::connect(mName.get(), &cIPCtlrUnitNameNetObject::unitNameChanged, [&](QString name) { names << name; });
    mName->SetSelectedDevice(GPIO_UNIT, 7);
    EXPECT_EQ(Requests(cIPCtlrUnitNameNetObject::M_GET_UNIT_NAME, {3, 7}), 1);
    Answer(*mName, 2, Bytes("Doors", false));
    Answer(*mName, 2, Bytes("Doors"));
    Settle();
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(mTraces.Count("StoreUnitName Failure"), 1u);
    mName->SetSelectedDevice(GPIO_UNIT, 7);
    Answer(*mName, 2, Bytes("A Name Of Twenty Ch"));
    Settle();
    EXPECT_EQ(names, QStringList{"A Name Of Twenty"});
    mName->SetSelectedDevice(GPIO_UNIT, 6);
    Answer(*mName, 3, {});
    Settle();
    EXPECT_EQ(mName->GetUnitName(), "A Name Of Twenty");
    EXPECT_EQ(mTraces.Count("StoreUnitName Failure"), 2u);
}

TEST_F(IPCtlrUnitRequestsTest, ChangesGoToTheSelectedUnitAndNeedThePermission)
{
    ASSERT_TRUE(BothFound());
    cProbePermission permission(nPermissions::IP_CONTROLLER_SETUP);
    mNetwork->SetSelectedDevice(CY1_CONTROLLER, 2);
    mName->SetSelectedDevice(CY1_CONTROLLER, 2);
    // An address part above 255 and an empty text go as 0.
    mNetwork->setNetworkSettings(true, "10.1.2.300", "", "192.168.0.1", false);
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_SET_NETWORK_SETTINGS,
                       {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 192, 168, 0, 1, 0}),
              1);
    // Twenty characters: sixteen sent and kept at once; the announcement waits for the answer.
    int announced = 0;
    QObject::connect(mName.get(), &cIPCtlrUnitNameNetObject::unitNameChanged, [&] { ++announced; });
    mName->SetUnitName("Stage Left Rotary 01");
    EXPECT_EQ(mName->GetUnitName(), "Stage Left Rotar");
    EXPECT_EQ(Requests(cIPCtlrUnitNameNetObject::M_SET_UNIT_NAME, [] {
                  std::vector<UBYTE> bytes{2, 2};
                  for (UBYTE byte : Bytes("Stage Left Rotar"))
                  {
                      bytes.push_back(byte);
                  }
                  return bytes;
              }()),
              1);
    Settle();
    EXPECT_EQ(announced, 0);

    // Without the permission nothing is sent and nothing kept.
    permission.Set(false);
    mName->SetUnitName("Refused");
    mNetwork->setNetworkSettings(false, "10.9.9.9", "255.0.0.0", "10.0.0.1", true);
    EXPECT_EQ(mName->GetUnitName(), "Stage Left Rotar");
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_SET_NETWORK_SETTINGS,
                       {2, 2, 0, 10, 9, 9, 9, 255, 0, 0, 0, 10, 0, 0, 1, 1}),
              0);
    EXPECT_EQ(mTraces.Count("refused"), 2u);

    // With the permission, unfit addresses are refused too: an address of three parts would go as 0.
    permission.Set(true);
    EXPECT_EQ(mNetwork->refusalOf(false, "10.1.2", "255.255.255.0", "10.1.2.1"),
              QStringLiteral("IP Address is not an address: four numbers from 0 to 255 with dots between"));
    mNetwork->setNetworkSettings(false, "10.1.2", "255.255.255.0", "10.1.2.1", true);
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_SET_NETWORK_SETTINGS,
                       {2, 2, 0, 0, 0, 0, 0, 255, 255, 255, 0, 10, 1, 2, 1, 1}),
              0);
    EXPECT_EQ(mTraces.Count("nothing sent: IP Address is not an address"), 1u);
}

class IPCtlrUnitRequestsLateHolderTest : public IPCtlrUnitRequestsTest
{
protected:
    IPCtlrUnitRequestsLateHolderTest() { mHolderFirst = false; }
};

TEST_F(IPCtlrUnitRequestsLateHolderTest, TheLatestSelectionWaitsForTheHolder)
{
    Flush();
    EXPECT_FALSE(mNetwork->IsPeerFound());
    // Refused before the holder is found.
    mNetwork->setNetworkSettings(false, "10.0.0.2", "255.0.0.0", "10.0.0.1", false);
    EXPECT_EQ(mTraces.Count("SetNetworkSettings before SeekObject Complete"), 1u);
    mNetwork->SetSelectedDevice(CY8_CONTROLLER, 3);
    Flush();
    EXPECT_FALSE(mNetwork->IsPeerFound());
    {
        cSyscallMessagesPollLocker pollLock;
        mHolder = std::make_unique<cLockedRecordingObject>(kHolder, mLog);
    }
    // The holder is looked for again at the next selection, which replaces the one waiting.
    mNetwork->SetSelectedDevice(CY1_CONTROLLER, 5);
    ASSERT_TRUE(SpinUntil([&] { return mNetwork->IsPeerFound(); }));
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_GET_NETWORK_SETTINGS, {2, 5}), 1);
    EXPECT_EQ(Requests(cIPCtlrUINetworkSettingsManager::M_GET_NETWORK_SETTINGS, {1, 3}), 0);
    EXPECT_EQ(mNetwork->GetSelectedType(), CY1_CONTROLLER);
    EXPECT_EQ(mNetwork->GetSelectedIndex(), 5);
}
} // namespace
