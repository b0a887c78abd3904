// The lock-master key against the surface's real bank switcher manager and
// banks on one registry and system builder: the key follows the master-strips
// mode, a press of its switch control changes the banks and the LED control
// follows; the manager refuses a short mode message and keeps the mode across
// a restart.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/LockMasterSoftControl.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace nSoftControlTest;

class cLockMasterSurfaceTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The surface drivers the banks link to are not here: their links give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        MakeSurface();
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
            "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager",
            "Scene Manager", SmallMixer(), PairedInputs(), TRELON_HALF);
    }
    void TearDown() override
    {
        mControls.clear();
        mHelpers.reset();
        mManager.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // A half-size surface (its left bank carries the master strips) on the storage file kept between calls.
    void MakeSurface()
    {
        mManager.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.bin"), 0x10000, false,
                                                                true);
        mHardware.SetUnitType(TRELON_HALF);
        mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, *mStorage,
                                                          &mHardware, "");
        mManager->InitialEnquiryComplete(nullptr);
        MakeLinks();
    }
    void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // The switch control and the LED control of one key, as the surface builds them.
    cLockMasterSoftControl* BuildKey()
    {
        const cLockMasterSoftSetting setting(RGB_LED_CYAN);
        cSoftControlFactoryBase factory;
        mControls.emplace_back(factory.FromSoftSetting(&setting, 0, false, nullptr, "Surface", mHelpers.get()));
        mControls.emplace_back(factory.FromSoftSetting(&setting, 0, true, &mLEDs, "Surface", mHelpers.get()));
        MakeLinks();
        return dynamic_cast<cLockMasterSoftControl*>(mControls.front().get());
    }
    cLockMasterSoftControl& LED() { return dynamic_cast<cLockMasterSoftControl&>(*mControls.back()); }
    bool MasterStrips() { return mManager->GetMasterStripsMode() && mManager->GetBankSwitcher(0)->IsMasterStrip(8); }
    void Press(cSoftControl* key)
    {
        key->SwitchStateChanged(true);
        DeliverAll();
        key->SwitchStateChanged(false);
        DeliverAll();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cSurfaceHardwareDiscoveryBase mHardware;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    cLEDRecorder mLEDs;
};

TEST_F(cLockMasterSurfaceTest, KeyTogglesTheMasterStripsOfTheBanksAndLightsWhileLocked)
{
    ASSERT_TRUE(MasterStrips());
    cLockMasterSoftControl* key = BuildKey();
    ASSERT_NE(key, nullptr);
    // The manager's present mode arrives with the links.
    EXPECT_TRUE(key->GetLockState());
    EXPECT_TRUE(LED().GetLEDState());
    EXPECT_EQ(mLEDs.Last(), RGB_LED_CYAN);

    Press(key);
    EXPECT_FALSE(MasterStrips());
    EXPECT_FALSE(mManager->GetBankSwitcher(0)->IsMasterStrip(8));
    EXPECT_FALSE(LED().GetLEDState());
    Press(key);
    EXPECT_TRUE(MasterStrips());
    EXPECT_TRUE(LED().GetLEDState());
    EXPECT_EQ(mErrors.Count("Can't find = \"Bank Switcher Manager\""), 0);
}

TEST_F(cLockMasterSurfaceTest, KeyFollowsAModeRestoredFromTheManagersStatus)
{
    cLockMasterSoftControl* key = BuildKey();
    cJVNetMessage message;
    mManager->FillStatus(message);
    QByteArray status(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    status[39] = 0;
    Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_FALSE(MasterStrips());
    EXPECT_FALSE(key->GetLockState());
    EXPECT_FALSE(LED().GetLEDState());
}

TEST_F(cLockMasterSurfaceTest, ManagerRefusesAShortModeAndKeepsTheModeAcrossARestart)
{
    const std::string traces =
        CaptureErrors([&] { Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), 0x101E, {}); });
    EXPECT_TRUE(Contains(traces, "Short message")) << traces;
    EXPECT_TRUE(MasterStrips());

    cLockMasterSoftControl* key = BuildKey();
    Press(key);
    ASSERT_FALSE(MasterStrips());
    mControls.clear();
    MakeSurface();
    EXPECT_FALSE(MasterStrips());
    key = BuildKey();
    EXPECT_FALSE(key->GetLockState());
    EXPECT_FALSE(LED().GetLEDState());
}
} // namespace
