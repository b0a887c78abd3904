// The name of the surface's TFT rotary that each screen's external-controller
// manager takes once the unit has answered.
#include "TouchScreen/Core/ExternalControllerManager.h"

#include "Common/ApplicationSurfaceInterface.h"
#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the rotary's name from two sides: a table calls the static naming function with a
// position and a prefix, and a fixture runs real managers against the surface discovery. In the
// fixture tests InitialEnquiryComplete gives a manager its name, and the way the discovery was
// connected decides the prefix. The discovery is shared by the whole process, so the fixture
// deletes it around each test, and a connection is made before the managers that depend on it.
typedef cExternalControllerManager tManager;

struct sNameCase
{
    nTouchScreen::ePosition mPosition;
    const char* mPrefix;
    const char* mName;
};

// The slash belongs to the prefix, so the function only joins the two parts. A position without a
// rotary gives an empty name, not the bare prefix: Other and the cast value 7 show this behind
// "FOH Desk/".
const sNameCase kNameCases[] = {
    {nTouchScreen::Left, "", "Control Surface Left TFT Rotary"},
    {nTouchScreen::Right, "", "Control Surface Right TFT Rotary"},
    {nTouchScreen::Other, "", ""},
    {nTouchScreen::Left, "FOH Desk/", "FOH Desk/Control Surface Left TFT Rotary"},
    {nTouchScreen::Right, "FOH Desk/", "FOH Desk/Control Surface Right TFT Rotary"},
    {nTouchScreen::Other, "FOH Desk/", ""},
    {nTouchScreen::ePosition(7), "FOH Desk/", ""},
};

TEST(cExternalControllerManagerTest, TheRotarysNameFollowsThePositionBehindTheSurfacePrefix)
{
    for (const sNameCase& name : kNameCases)
    {
        SCOPED_TRACE(int(name.mPosition));
        EXPECT_EQ(tManager::ExternalControlNameFor(name.mPosition, name.mPrefix), name.mName);
    }
}

// The application's side of a surface connection, which these tests never get to.
class cQuietApplication : public cApplicationSurfaceInterface
{
public:
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceInitialEnquiryComplete() override {}
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE) override {}
};

class cExternalControllerManagerEnquiryTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        cSurfaceDiscovery::DeleteInstance();
    }
    void TearDown() override
    {
        // Deleted before the base is torn down and while mApplication, whose address Connect was
        // given, still exists.
        cSurfaceDiscovery::DeleteInstance();
        cRegistryFixture::TearDown();
    }
    void ConnectSurface(const char* host, eEnableLocalObjects localObjects)
    {
        // Held until the function returns, so it covers both fetching the instance and connecting.
        cSyscallMessagesPollLocker pollLock;
        cSurfaceDiscovery::Instance()->Connect(host, &mApplication, localObjects);
    }

    cQuietApplication mApplication;
};

TEST_F(cExternalControllerManagerEnquiryTest, EachScreenNamesItsRotaryOnceTheUnitHasAnsweredAndTheEditorsNone)
{
    // Offline the surface's objects are this process's: no prefix.
    tManager left(nTouchScreen::Left);
    tManager right(nTouchScreen::Right);
    tManager other(nTouchScreen::Other);
    // Still empty here, so the names checked below come from the enquiry call and not from the
    // constructor.
    EXPECT_STREQ(left.GetExternalControlNetObjectName(), "");
    for (tManager* manager : {&left, &right, &other})
    {
        manager->InitialEnquiryComplete();
    }
    EXPECT_STREQ(left.GetExternalControlNetObjectName(), "Control Surface Left TFT Rotary");
    EXPECT_STREQ(right.GetExternalControlNetObjectName(), "Control Surface Right TFT Rotary");
    EXPECT_STREQ(other.GetExternalControlNetObjectName(), "");
}

TEST_F(cExternalControllerManagerEnquiryTest, ARemoteSurfacesRotaryIsNamedBehindItsHostUnlessItsObjectsAreLocal)
{
    ConnectSurface("FOH Desk", DISABLE_LOCAL_OBJECTS);
    tManager left(nTouchScreen::Left);
    tManager other(nTouchScreen::Other);
    left.InitialEnquiryComplete();
    other.InitialEnquiryComplete();
    EXPECT_STREQ(left.GetExternalControlNetObjectName(), "FOH Desk/Control Surface Left TFT Rotary");
    EXPECT_STREQ(other.GetExternalControlNetObjectName(), "");

    // Same host as before; only the local-objects setting differs, so the missing prefix comes
    // from that.
    ConnectSurface("FOH Desk", ENABLE_LOCAL_OBJECTS);
    tManager right(nTouchScreen::Right);
    right.InitialEnquiryComplete();
    EXPECT_STREQ(right.GetExternalControlNetObjectName(), "Control Surface Right TFT Rotary");
}
} // namespace
