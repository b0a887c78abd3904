// The soft-rotary manager as the surface makes it: found by its name, and a
// recall through it keeps the rotaries the surface's effective recall filter
// marks as safe.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/Surface.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SurfaceSoftRotariesTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // Names and paths must be set before the surface is made, since QSettings uses them when
        // an object is constructed. They send user settings into the temporary folder, away from
        // those of the person running the test.
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("SurfaceSoftRotariesTest");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        cSyscallMessagesPollLocker pollLock;
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
        mPeer = MakeRecorder("Scene Peer", 0);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The surface owns the manager the test works on, so the pointer got from it is dead
            // after this.
            mSurface.reset();
            mPeer.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }

    // Declared before the surface, so the folder is removed only after the surface is destroyed.
    QTemporaryDir mFolder;
    std::unique_ptr<cSurface> mSurface;
    std::unique_ptr<cRecordingObject> mPeer;
};

TEST_F(SurfaceSoftRotariesTest, TheSurfacesRecallSafesKeepTheirRotariesThroughARecall)
{
    // Lets the messages of the surface's start arrive before the recall is sent.
    DeliverAll();
    cSoftRotaryControlManager* const manager = mSurface->GetSoftRotaryControlManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager->GetHandle(), gRegistryRouter->GetHandle(cSoftRotaryControlManager::kName));

    // Every rotary a send-levels control on its own aux.
    QByteArray scene(1, char(cSoftRotaryControlManager::kStatusVersion));
    for (int block = 0; block < 6; ++block)
    {
        // Source and destination number are both the block's index. Block 3 is {12, 0, 1, 3, 0, 2,
        // 3, 4}, where 12 is the value of SRCT_SEND_LEVELS.
        scene += Bytes({12, 0, 1, block, 0, 2, block, 4});
    }
    // A copy, taken before the recall. Its control type is not the scene's, as the last check
    // needs: the type becomes SRCT_SEND_LEVELS only once the block is recalled.
    const sSoftControlBlock before = manager->GetBlock(2);
    cSurfaceSceneSafesOrRecallFilter filter;
    filter.mSoftRotaries.mFlags[2] = true;
    // The filter goes in through the surface and not through the manager's SetRecallSafe, so the
    // test covers the way from one to the other.
    mSurface->SetRecallFiltersAndRoleID(filter, 0);
    Deliver(kLocalConnection, mPeer->GetHandle(), manager->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, scene);
    EXPECT_TRUE(manager->GetBlock(2) == before) << "the safe rotary";
    for (int block : {0, 1, 3, 4, 5})
    {
        EXPECT_EQ(nSoftRotary::SRCT_SEND_LEVELS, manager->GetBlock(block).mControlType) << block;
        EXPECT_EQ(block, manager->GetBlock(block).mDestination.mChannelStripTypeNumber) << block;
    }

    // The next recall without the safe takes it too.
    mSurface->SetRecallFiltersAndRoleID(cSurfaceSceneSafesOrRecallFilter(), 0);
    Deliver(kLocalConnection, mPeer->GetHandle(), manager->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, scene);
    EXPECT_EQ(nSoftRotary::SRCT_SEND_LEVELS, manager->GetBlock(2).mControlType);
}
} // namespace
