// Online against the console stand-in: after the show recall the editor's
// application has its own soft-key manager, named for the console's surface
// and linked to that surface's user keys, and its own copy/paste/reset
// objects, whose manager copies from the console's engine objects; a stop
// deletes them.
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Editor/Application.h"
#include "Editor/OnlineSurfaceManagers.h"
#include "Editor/SurfaceSideObjects.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"
#include "Surface/Core/SurfaceSoftKeys.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/OnlineConsoleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
constexpr UBYTE kInputStripType = 1;
constexpr UBYTE kGateTarget = 21;
constexpr UBYTE kGateDataType = 7;
// The soft-key manager's LED colour parameters, one a key.
constexpr UWORD kLEDColourMethod = 0x1018;

class cOnlineSurfaceManagersTest : public cOnlineTest
{
protected:
    // Connects and waits for the released interface; the managers then exist.
    cOnlineSurfaceManagers* Attach()
    {
        Connect(kConsoleAddress);
        EXPECT_TRUE(WaitUntil(
            [] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); }, 60000))
            << mConsole.Dump();
        EXPECT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }, 60000));
        return cApplication::Instance() != nullptr ? cApplication::Instance()->GetOnlineSurfaceManagers() : nullptr;
    }
};

TEST_F(cOnlineSurfaceManagersTest, TheManagersAreMadeWithTheirNamesAndGoWithTheStop)
{
    cOnlineSurfaceManagers* const managers = Attach();
    ASSERT_NE(managers, nullptr);
    struct sCase
    {
        const cNetObject* mObject;
        const char* mName;
    };
    const sCase cases[] = {
        {dynamic_cast<const cNetObject*>(managers->GetSoftKeys()), "Surface Soft Controls"},
        {managers->GetCopyPasteResetManager(), "Copy Paste Reset Manager"},
        {managers->GetMixAssignmentsCopyPasteResetManager(), "Mix Assignments Copy Paste Reset Manager"},
        {managers->GetCopyPasteResetSwitchInterpreter(), "Copy Paste Reset Switch Interpreter"},
    };
    for (const sCase& c : cases)
    {
        ASSERT_NE(c.mObject, nullptr) << c.mName;
        EXPECT_STREQ(c.mObject->GetName(), c.mName);
        EXPECT_TRUE(c.mObject->IsRegistered()) << c.mName;
    }
    // The stage-box objects the side objects hold are still there; the managers went first.
    cApplication::Instance()->StopApplication();
    EXPECT_EQ(cApplication::Instance()->GetOnlineSurfaceManagers(), nullptr);
    EXPECT_FALSE(cApplication::Instance()->HasSurfaceObjects());
}

// The keys' LED colours go to the console surface's LEDs by its prefix: every one of the surface's keys
// has its link, and no key name failed to resolve.
TEST_F(cOnlineSurfaceManagersTest, TheSoftKeysLinkToTheConsoleSurfacesUserKeysByItsPrefix)
{
    cOnlineSurfaceManagers* const managers = Attach();
    ASSERT_NE(managers, nullptr);
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(std::string(surface->GetHostPrefix()), std::string(kConsoleAddress) + "/");
    auto* const keys = dynamic_cast<cNetObject*>(managers->GetSoftKeys());
    ASSERT_NE(keys, nullptr);
    // A full-size console has 24 user keys.
    for (UWORD key : {UWORD(0), UWORD(23)})
    {
        EXPECT_TRUE(WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            return keys->GetNumberOfInformListItems(UWORD(kLEDColourMethod + key)) > 0;
        })) << "key " << key;
    }
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("Control Surface User")) << mConsole.Dump();
}

// A copy request from this process reaches the console's gate of input 1 through the name table: the
// manager holds the gate's status and reports the copy done.
TEST_F(cOnlineSurfaceManagersTest, ACopyRequestReachesTheConsolesEngineObject)
{
    cOnlineSurfaceManagers* const managers = Attach();
    ASSERT_NE(managers, nullptr);
    cCopyPasteResetManager* const copyPasteReset = managers->GetCopyPasteResetManager();
    ASSERT_NE(copyPasteReset, nullptr);
    std::unique_ptr<cRecallRequester> requester;
    {
        cSyscallMessagesPollLocker pollLock;
        requester = std::make_unique<cRecallRequester>();
    }
    ASSERT_TRUE(QueueLink("Online Recall Requester", 0x1000, cCopyPasteResetManager::kName,
                          cCopyPasteResetManager::COPY_PARAMETER));
    ASSERT_TRUE(WaitUntil([&] { return requester->IsLinked(0x1000); }));
    requester->Inform(0x1000, {kGateTarget, kInputStripType, 0});
    EXPECT_TRUE(WaitUntil(
        [&] {
            cSyscallMessagesPollLocker pollLock;
            return copyPasteReset->GetCopiedStatus(kGateDataType).has_value();
        },
        30000))
        << mConsole.Dump();
    {
        cSyscallMessagesPollLocker pollLock;
        requester.reset();
    }
}
// A mixer configuration set on the console reaches the editor's own soft keys: their channel helpers
// number the mixes by the console's new layout. The side objects' bank switcher manager, with no engine
// in this process, copies the console engine's follow-pan list, which the new stereo buses fill.
TEST_F(cOnlineSurfaceManagersTest, AConsolesNewMixerConfigurationReachesTheSoftKeysAndTheFollowPanList)
{
    cOnlineSurfaceManagers* const managers = Attach();
    ASSERT_NE(managers, nullptr);
    auto* const keys = dynamic_cast<cSurfaceSoftControlManager*>(managers->GetSoftKeys());
    ASSERT_NE(keys, nullptr);
    const cSurfaceSideObjects* const sideObjects = cApplication::Instance()->GetSurfaceSideObjects();
    ASSERT_NE(sideObjects, nullptr);
    const cBankSwitcherManager* const banks = sideObjects->GetBankSwitcherManager();
    ASSERT_NE(banks, nullptr);
    const sMixerConfigurationSettings sample = nVXBoxTest::SampleMixerConfiguration();
    const sChannelStripKey secondAux{STEREO_AUX_CHANNEL, 1};
    const UBYTE expected = sample.GetBusNumberForMix(secondAux);
    const auto mixNumber = [&] {
        cSyscallMessagesPollLocker pollLock;
        return keys->GetHelpers().GetMixChannelNumber(secondAux);
    };
    ASSERT_NE(mixNumber(), expected) << "the console starts with the sample layout already";

    std::unique_ptr<cRecallRequester> requester;
    {
        cSyscallMessagesPollLocker pollLock;
        requester = std::make_unique<cRecallRequester>();
    }
    ASSERT_TRUE(QueueLink("Online Recall Requester", 0x1000, std::string(kConsoleAddress) + "/VX Box Identification",
                          cVXIdentification::SET_MIXER_CONFIGURATION));
    ASSERT_TRUE(WaitUntil([&] { return requester->IsLinked(0x1000); }));
    cJVNetMessage wire(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    sample.PackJVNetMessage(wire, 0);
    wire.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    requester->Inform(0x1000, std::vector<UBYTE>(wire.GetDataBuffer(), wire.GetDataBuffer() + wire.GetLength()));
    EXPECT_TRUE(WaitUntil([&] { return mixNumber() == expected; }, 30000)) << mConsole.Dump();
    EXPECT_TRUE(WaitUntil(
        [&] {
            cSyscallMessagesPollLocker pollLock;
            const cSurfaceFollowPanSettings::containerType& list = banks->GetFollowPanSettings().GetSettings();
            return std::any_of(list.begin(), list.end(), [&](const sFollowPanSetting& setting) {
                return IsSameStripKey(setting.mChannelStripKey, secondAux);
            });
        },
        30000))
        << mConsole.Dump();
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("Follow Pan Settings"));
    {
        cSyscallMessagesPollLocker pollLock;
        requester.reset();
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
