// The touch screen's check of links to the surface's objects by their bare names, with a real registry
// and system builder: in a program that has no surface and follows none, such a link ends at its first
// miss; once the program has a surface of its own, the same link waits for its object or is made.
#include "Common/TouchScreen/UIManagers/AbsentSurfaceLinks.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr UWORD P0 = PARAMETER_BASE;

TEST(AbsentSurfaceLinksNames, OnlyTheSurfacesBareNamesAreItsOwn)
{
    const struct
    {
        const char* mPath;
        bool mSurfaces;
    } cases[] = {
        {"Channel Left Bank Switcher Rotaries", true},
        {"Surface Port B Plus Socket Type, 02", true},
        {"Control Surface Fader Bank 02 Layer 06 Peak LED", true},
        {"Control Surface Motor Fader 12", true},
        {"Bank Switcher Manager", true},
        {"Control Surface View Switch 02", true},
        {"Scene Manager Intermediate", true},
        // Another program's surface: its prefix tells where it is.
        {"127.0.0.1/Bank Switcher Manager", false},
        // Made by the touch screen or the editor themselves, not by the surface.
        {"Surface User Identification", false},
        {"Stagebox Port B Plus Socket Type, 01", false},
        // The online editor makes its own, the surface's stand-in, at its login.
        {"Show File Manager", false},
        {"Channel Mapper", false},
        // Numbers the surface never writes so.
        {"Control Surface Motor Fader 1", false},
        {"Control Surface Motor Fader 123", false},
        {"Control Surface Fader Bank 02 Layer 06 Peak LED ", false},
        {"", false},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(test.mSurfaces, nAbsentSurfaceLinks::IsSurfaceObjectName(test.mPath)) << test.mPath;
    }
    EXPECT_FALSE(nAbsentSurfaceLinks::IsSurfaceObjectName(nullptr));
}

class cAbsentSurfaceLinksTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mClient = std::make_unique<cRecordingObject>("Client", 3);
    }
    void TearDown() override
    {
        nAbsentSurfaceLinks::Withdraw(this);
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

    std::unique_ptr<cRecordingObject> mClient;
};

TEST_F(cAbsentSurfaceLinksTest, WithNoSurfaceItsLinksEndAtOnceAndWithOneOfItsOwnTheyWaitOrAreMade)
{
    nAbsentSurfaceLinks::Update(this);
    LinkFrom("Channel Left Bank Switcher Rotaries", P0);
    EXPECT_EQ(1, NotRetried("Channel Left Bank Switcher Rotaries"));
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
    EXPECT_FALSE(gSystemBuilder->HasLinksUnderWay());
    // A name the surface does not own still waits for its object.
    LinkFrom("Channel Mapper", P0 + 1);
    EXPECT_EQ(0, NotRetried("Channel Mapper"));
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());

    // The program's own surface has come: the check is looked at again and lets the link wait.
    auto witness = std::make_unique<cRecordingObject>("Bank Switcher Manager", 1);
    nAbsentSurfaceLinks::Update(this);
    LinkFrom("Channel Left Bank Switcher Rotaries", P0 + 2);
    EXPECT_EQ(1, NotRetried("Channel Left Bank Switcher Rotaries"));
    EXPECT_EQ(2u, gSystemBuilder->GetNumberOfWaitingRetries());
    // Found at once when it is there already.
    cRecordingObject rotaries("Channel Right Bank Switcher Rotaries", 1);
    LinkFrom("Channel Right Bank Switcher Rotaries", P0);
    EXPECT_EQ(1, rotaries.GetNumberOfInformListItems(P0));
    EXPECT_EQ(2u, gSystemBuilder->GetNumberOfWaitingRetries());
}

// A surface that goes again makes the check return: what waits for the surface's objects ends then.
TEST_F(cAbsentSurfaceLinksTest, ASurfaceGoneGivesUpWhatWaitsForItsObjects)
{
    auto witness = std::make_unique<cRecordingObject>("Bank Switcher Manager", 1);
    nAbsentSurfaceLinks::Update(this);
    LinkFrom("Control Surface Fader Bank 02 Layer 06 Peak LED", P0);
    ASSERT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());
    witness.reset();
    nAbsentSurfaceLinks::Update(this);
    EXPECT_EQ(1, NotRetried("Control Surface Fader Bank 02 Layer 06 Peak LED"));
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
    nAbsentSurfaceLinks::Withdraw(this);
    LinkFrom("Control Surface Fader Bank 02 Layer 06 Peak LED", P0);
    EXPECT_EQ(1u, gSystemBuilder->GetNumberOfWaitingRetries());
}
} // namespace
