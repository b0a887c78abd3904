// The touch screen's check of links to the engine's objects by their bare names, with a real registry
// and system builder: in a program that follows a surface but has no engine and follows none, such a
// link ends at its first miss; with an engine of its own or one followed over the network, or before
// the program follows anything, the same link waits for its object or is made.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/UIManagers/AbsentEngineLinks.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr UWORD P0 = PARAMETER_BASE;

TEST(AbsentEngineLinksNames, OnlyTheEnginesBareNamesAreItsOwn)
{
    const struct
    {
        const char* mPath;
        bool mEngines;
    } cases[] = {
        {"Input Mixer", true},
        {"Mix Mixer", true},
        {"FX Send Mixer", true},
        {"FX Return Mixer", true},
        {"Monitor Mixer", true},
        {"DCA Levels and Mutes", true},
        {"Input to Matrix Proxy", true},
        {"Channel Mapper", true},
        {"Virtual Sound Check Input Channel 64 - Intermediate", true},
        // A console's engine over the network: its prefix tells where it is.
        {"127.0.0.1/Input Mixer", false},
        {"127.0.0.1/Virtual Sound Check Input Channel 01 - Intermediate", false},
        // The touch screen's own objects and the surface's.
        {"Channel 0 1 Mute Control", false},
        {"Channel 3 Virtual Input", false},
        {"UI Audio Send Receive Point Manager", false},
        {"Bank Switcher Manager", false},
        // Numbers the engine never writes so.
        {"Virtual Sound Check Input Channel 7 - Intermediate", false},
        {"Virtual Sound Check Input Channel 007 - Intermediate", false},
        {"Input Mixer ", false},
        {"", false},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(test.mEngines, nAbsentEngineLinks::IsEngineObjectName(test.mPath)) << test.mPath;
    }
    EXPECT_FALSE(nAbsentEngineLinks::IsEngineObjectName(nullptr));
}

class cAbsentEngineLinksTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mClient = std::make_unique<cRecordingObject>("Client", 4);
    }
    void TearDown() override
    {
        nAbsentEngineLinks::Withdraw(this);
        {
            cSyscallMessagesPollLocker pollLock;
            cDiscovery::DeleteInstance();
        }
        mClient.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Queues a link from path to the client and delivers what follows.
    void LinkFrom(const char* path, UWORD parameter)
    {
        sParameterLinkingCommand link;
        std::snprintf(link.mSourcePath, sizeof(link.mSourcePath), "%s", path);
        link.mSourceParameter = P0;
        std::snprintf(link.mDestinationPath, sizeof(link.mDestinationPath), "%s", "Client");
        link.mDestinationParameter = parameter;
        gSystemBuilder->AddLinkCommandToList(link, false);
        DeliverAll();
    }
    int NotRetried(const std::string& path) { return mErrors.Count("makes no \"" + path + "\""); }
    // A program that has chosen what it runs against: here, its own surface.
    void FollowASurface() { mSurface = std::make_unique<cRecordingObject>("Bank Switcher Manager", 1); }

    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cRecordingObject> mSurface;
};

// Each family the channels and the patching manager link to ends at once in a program without an
// engine; a name the engine does not own still waits.
TEST_F(cAbsentEngineLinksTest, WithASurfaceAndNoEngineItsLinksEndAtOnceAndOthersWait)
{
    FollowASurface();
    nAbsentEngineLinks::Update(this);
    const char* const engines[] = {"Input Mixer", "DCA Levels and Mutes", "Channel Mapper",
                                   "Virtual Sound Check Input Channel 05 - Intermediate"};
    UWORD parameter = P0;
    for (const char* path : engines)
    {
        LinkFrom(path, parameter++);
        EXPECT_EQ(1, NotRetried(path)) << path;
    }
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
    EXPECT_FALSE(gSystemBuilder->HasLinksUnderWay());
    LinkFrom("Surface CY6 Manager 01", P0);
    EXPECT_EQ(0, NotRetried("Surface CY6 Manager 01"));
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());
}

// The program's own engine: its names wait for their objects, and are made at once when there.
TEST_F(cAbsentEngineLinksTest, WithAnEngineOfItsOwnItsLinksWaitOrAreMade)
{
    FollowASurface();
    auto witness = std::make_unique<cRecordingObject>("Input Mixer", 1);
    nAbsentEngineLinks::Update(this);
    LinkFrom("Monitor Mixer", P0);
    EXPECT_EQ(0, NotRetried("Monitor Mixer"));
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());
    cRecordingObject mapper("Channel Mapper", 1);
    LinkFrom("Channel Mapper", P0 + 1);
    EXPECT_EQ(1, mapper.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());

    // The engine gone while the surface stays: what waits for its objects ends then.
    witness.reset();
    nAbsentEngineLinks::Update(this);
    EXPECT_EQ(1, NotRetried("Monitor Mixer"));
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
}

// A console over the network makes the engine's names; so may one still to come before the program
// follows anything. Neither gives a link up.
TEST_F(cAbsentEngineLinksTest, OnlineOrBeforeASurfaceIsFollowedTheNamesCountAsMade)
{
    nAbsentEngineLinks::Update(this);
    LinkFrom("Input Mixer", P0);
    EXPECT_EQ(0, NotRetried("Input Mixer"));
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());

    FollowASurface();
    {
        cSyscallMessagesPollLocker pollLock;
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([] {
            return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                cStageBoxDiscoveryObject::kObjectName, "Console", false, 1, false,
                                                nullptr);
        });
    }
    nAbsentEngineLinks::Update(this);
    LinkFrom("Virtual Sound Check Input Channel 12 - Intermediate", P0 + 1);
    EXPECT_EQ(0, NotRetried("Virtual Sound Check Input Channel 12 - Intermediate"));
    EXPECT_EQ(2u, gSystemBuilder->GetNumberOfWaitingRetries());

    // The console let go: the program follows its surface alone and gives up what waits.
    {
        cSyscallMessagesPollLocker pollLock;
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(nullptr);
    }
    nAbsentEngineLinks::Update(this);
    EXPECT_EQ(1, NotRetried("Input Mixer"));
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
}
} // namespace
