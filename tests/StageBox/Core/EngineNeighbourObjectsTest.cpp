// The engine's neighbouring objects as the engine box and the audio core
// build them: each registered under its name with its parameters and gone
// with it, each one's storage block (guards, defaults, what a restart reads
// back, a damaged guard), the board drivers' registration, the meter-to-dB
// table and its global pointer, and the RTA and role objects' handles.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include "Common/KessrinStatusManager.h"
#include "Common/Misc/ZerodBInput.h"
#include "Common/OptionCardDiscoveryNetObject.h"
#include "Common/PortBPlusManager.h"
#include "Common/PortBSocketType.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/AESModeSelector.h"
#include "StageBox/Core/AESModeSelectorDriver.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/ExpansionModule.h"
#include "StageBox/Core/ExternalDeviceController.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/LastShowRecalledManager.h"
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "StageBox/Core/PZDigiOutModeShowHelper.h"
#include "StageBox/Core/PlaybackManager.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RTAControlNetObject.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SennheiserMediaControlDeviceController.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/UserProfileManager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
// The external device controller's worker thread wants an application object, as in the program.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("StageBoxEngineNeighbourTest"));

// The members are public because the case functions reach them through a reference to this class,
// while each test body belongs to a class derived from it; protected access through such a
// reference would not compile.
class EngineNeighbourObjectsTest : public cEngineNeighbourFixture
{
public:
    // The storage is the only collaborator that is not null, which is enough for registering and
    // for the stored channel. The call uses the storage open at that moment, so the storage cases
    // can call it again after each reopening.
    cStageBoxMIDIManager& MakeMIDIManager()
    {
        return Make<cStageBoxMIDIManager>(cStageBoxMIDIManager::kName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, *mStorage);
    }
    // Handed to the port-B manager as its array of socket types. Only the registration case fills
    // it in; the board driver tests pass the null entries. Each test has a fixture of its own, so
    // nothing carries over.
    cPortBSocketType* mSocketTypes[2] = {nullptr, nullptr};
    // Both entries stay null; the show helper is made without any port-B driver behind it.
    cPortBPlusKessrinDriver* mPortBDrivers[2] = {nullptr, nullptr};
};

// ---------------------------------------------------------------- names and parameters

struct sRegistration
{
    std::string mName;
    UWORD mParameters;
};

struct sRegistrationCase
{
    const char* mWhat;
    // Makes the objects through the fixture it is given, which owns them until DeleteObjects.
    std::function<void(EngineNeighbourObjectsTest&)> mMake;
    // Names the objects to look for, not everything the case makes: the scene store and the
    // external device controllers are made too but are not listed.
    std::vector<sRegistration> mRegistered;
};

TEST_F(EngineNeighbourObjectsTest, EachObjectRegistersUnderItsNameWithItsParametersAndGoesWithIt)
{
    typedef EngineNeighbourObjectsTest T;
    const sRegistrationCase cases[] = {
        {"RTA control",
         [](T& t) { t.Make<cRTAControlDriver>(cRTAControlDriver::kName, nullptr, *t.mStorage); },
         {{"RTA Control Manager", 13}}},
        {"playback", [](T& t) { t.Make<cPlaybackManager>(*t.mStorage); }, {{"Playback Manager", 14}}},
        {"scene manager",
         [](T& t) {
             // The store comes first because the scene manager is given its address.
             auto& store = t.Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
             t.Make<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, &store);
         },
         {{"StageBox Scene Manager", 21}}},
        {"global scene safes",
         [](T& t) { t.Make<cSceneSafeManager>(cSceneSafeManager::kGlobalName, *t.mStorage); },
         {{"Scene safe manager", 628}}},
        {"roles",
         [](T& t) { t.Make<cRoleManager>(*t.mStorage); },
         {{"Role Manager", 5},
          {"Role Scene Safe Manager 1", 628},
          {"Role Scene Safe Manager 2", 628},
          {"Role Scene Safe Manager 3", 628},
          {"Role Scene Safe Manager 4", 628},
          {"Role Scene Safe Manager 5", 628}}},
        {"user profiles", [](T& t) { t.Make<cUserProfileManager>(false); }, {{"User Profile Manager", 10}}},
        {"last show", [](T& t) { t.Make<cLastShowRecalledManager>(t.mFolder.filePath("StageBoxLastShowRecalled.dat")); }, {{"Last Show Recalled Manager", 2}}},
        {"MIDI manager", [](T& t) { t.MakeMIDIManager(); }, {{"MIDI Manager", 5}}},
        {"MMC mediator", [](T& t) { t.Make<cMIDIMMCMediatorNetObj>(); }, {{"MIDI MMC Mediator", 8}}},
        {"tap tempo",
         [](T& t) { t.Make<cFXGlobalTapTempo>(nullptr, cFXGlobalTapTempo::kName, *t.mStorage); },
         {{"FX Global Tap Tempo", 2}}},
        {"expander status",
         [](T& t) {
             // Two managers of the same class live side by side here, told apart by location and
             // by registered name, so neither may take the other's place in the registry.
             t.Make<cKessrinStatusManager>(nullptr, cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT,
                                           cKessrinStatusManager::kStageBoxName,
                                           cKessrinStatusManager::kNumberOfParameters);
             t.Make<cKessrinStatusManager>(nullptr, cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1,
                                           "Stagebox PortB Kessrin Status Manager, 1",
                                           cKessrinStatusManager::kNumberOfParameters);
         },
         {{"Stagebox Kessrin Status Manager", 10}, {"Stagebox PortB Kessrin Status Manager, 1", 10}}},
        {"port-B socket types and manager",
         [](T& t) {
             // Both socket types must exist before the manager is made, because it is handed the
             // array that points to them. The discovery object in the list below is not made here;
             // it comes with the manager.
             t.mSocketTypes[0] = &t.Make<cPortBSocketType>("Stagebox Port B Plus Socket Type, 01");
             t.mSocketTypes[1] = &t.Make<cPortBSocketType>("Stagebox Port B Plus Socket Type, 02");
             t.Make<cPortBPlusManager>(t.mUSB.get(), 2, 0, 25, 49, 53, 26, 52, 7, 37,
                                       cPortBPlusManager::kStageBoxDiscoveryName, nullptr, t.mSocketTypes);
         },
         {{"Stagebox Port B Plus Socket Type, 01", 128},
          {"Stagebox Port B Plus Socket Type, 02", 128},
          {"Stagebox Option Card Discovery", 1}}},
        {"AES mode", [](T& t) { t.Make<cAESModeSelectorDriver>(t.mUSB.get(), *t.mStorage); }, {{"AES Mode Setup", 1}}},
        {"output-mode show helper",
         [](T& t) { t.Make<cPZDigiOutModeShowHelper>(nullptr, t.mPortBDrivers); },
         {{"Digital Output Mode Show Helper", 0}}},
        {"zero dB input", [](T& t) { t.Make<cZerodBInput>(cZerodBInput::kEngineName); }, {{"Zero dB Mic-Pre", 5}}},
        {"metering repeater",
         [](T& t) { t.Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *t.mStorage); },
         {{"Metering Repeater", 2877}}},
        {"custom controller",
         [](T& t) { t.Make<CustomController::cConfigManagerQRM>(nullptr, nullptr); },
         {{"Custom Controller Config Manager", 3}}},
        {"external devices",
         [](T& t) {
             // Each controller takes the address of its manager, so the manager is made first.
             // Only the managers are looked up by name.
             auto& shure = t.Make<cExternalDeviceManager>(*t.mStorage);
             t.Make<cExternalDeviceController>(&shure);
             auto& mediaControl = t.Make<cSennheiserMediaControlManager>(*t.mStorage);
             t.Make<cSennheiserMediaControlDeviceController>(&mediaControl);
         },
         {{"External Device Manager", 9}, {"Sennheiser Media Control Manager", 15}}},
    };
    for (const sRegistrationCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Making the objects must not trace anything, even with the null collaborators passed
        // above.
        const std::string errors = CaptureErrors([&] { c.mMake(*this); });
        EXPECT_EQ("", errors);
        for (const sRegistration& registered : c.mRegistered)
        {
            SCOPED_TRACE(registered.mName);
            const UWORD handle = gRegistryRouter->GetHandle(registered.mName.c_str());
            // A missing object ends the whole test here, with the remaining cases not run, because
            // the checks below need a valid handle and a valid pointer.
            ASSERT_NE(kNoHandle, handle);
            const cNetObject* object = gRegistryRouter->GetObject(handle);
            ASSERT_NE(nullptr, object);
            EXPECT_EQ(registered.mName, object->GetName());
            EXPECT_EQ(registered.mParameters, object->GetNumberOfParameters());
        }
        // Everything a case made is destroyed before its names are looked up again and before the
        // next case starts, so the registry holds no leftovers from one case to the next.
        DeleteObjects();
        for (const sRegistration& registered : c.mRegistered)
        {
            EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle(registered.mName.c_str())) << registered.mName;
        }
        // Construction was captured separately above, so this covers what was traced since then,
        // the destruction included.
        EXPECT_EQ("", mErrors.Take());
    }
}

// ---------------------------------------------------------------- storage blocks

struct sPlant
{
    // Counted from the start of the file, like the end guard's offset. This works because the
    // tested block is the only one in a fresh file.
    qint64 mOffset;
    QByteArray mBytes;
};

struct sStorageCase
{
    const char* mWhat;
    // Makes the object and describes what it read from storage.
    std::function<std::string(EngineNeighbourObjectsTest&)> mMakeAndRead;
    // The guards are 16-bit words, and each class has its own pair.
    UWORD mBeginGuard;
    UWORD mEndGuard;
    // Blocks lie on 8-byte boundaries: the begin guard at 0, the pieces from 8, then the end guard.
    qint64 mEndGuardOffset;
    // The expected text both for a fresh file and after a guard has been damaged.
    std::string mDefaults;
    std::vector<sPlant> mPlanted;
    // The expected text once the planted bytes are in place. It equals the defaults where the
    // planted value is one the object refuses.
    std::string mReadBack;
};

// Brings the differing number types of the getters to one form and keeps the sign, so a fall step
// of -384 reads as "-384".
std::string Text(long a)
{
    return std::to_string(a);
}

TEST_F(EngineNeighbourObjectsTest, EachKeepsItsSettingsBetweenItsGuardsAndStartsFromItsDefaultsWhenAGuardIsWrong)
{
    typedef EngineNeighbourObjectsTest T;
    // Describes both pieces in one text, so the fresh block reads "500 off" and the planted one
    // "1234 on".
    const auto tapTempo = [](T& t) {
        auto& tempo = t.Make<cFXGlobalTapTempo>(nullptr, cFXGlobalTapTempo::kName, *t.mStorage);
        return Text(tempo.GetGlobalMs()) + (tempo.GetSwitch() ? " on" : " off");
    };
    const auto repeater = [](T& t) {
        auto& r = t.Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *t.mStorage);
        return Text(r.GetRiseStep()) + " " + Text(r.GetFallStep()) + " " + Text(r.GetPeakHoldCount());
    };
    // Two roles are enough: role 0 shows that its planted profile is ignored, role 1 that a
    // planted profile is read.
    const auto roles = [](T& t) {
        auto& r = t.Make<cRoleManager>(*t.mStorage);
        std::string text;
        for (UBYTE role = 0; role < 2; ++role)
        {
            const sRoleProfile profile = r.GetRoleProfile(role);
            text += Text(profile.mStartScene) + "-" + Text(profile.mEndScene) + " '" + profile.mRoleName + "' ";
        }
        return text;
    };
    // One stored profile is 14 bytes: two words for the scenes and 10 bytes for the name. Role 0
    // starts at 8 and role 1 at 8 + 14 = 22; five roles end at 8 + 70 = 78, and the next 8-byte
    // boundary is 80, where the end guard lies.
    const auto profile = [](UWORD start, UWORD end, const char* name) {
        QByteArray bytes = StoredWord(start) + StoredWord(end) + QByteArray(name);
        bytes.resize(14);
        return bytes;
    };
    // The offsets follow from the pieces: the tap tempo has its word at 8 and its switch at 16, so
    // its end guard is at 24. Good guards do not make a value acceptable: a stored channel of 12
    // still gives 11. The ballistics are signed words, so 0x8001 reads as -32767.
    const sStorageCase cases[] = {
        {"MIDI base channel", [](T& t) { return Text(t.MakeMIDIManager().GetBaseChannel()); }, 0xFEC2, 0x203A, 16,
         "11", {{8, Bytes({5})}}, "5"},
        {"MIDI base channel out of range",
         [](T& t) { return Text(t.MakeMIDIManager().GetBaseChannel()); }, 0xFEC2, 0x203A, 16, "11",
         {{8, Bytes({12})}}, "11"},
        {"play-list mode", [](T& t) { return Text(t.Make<cPlaybackManager>(*t.mStorage).GetPlaylistMode()); }, 44795,
         39197, 16, "0", {{8, Bytes({3})}}, "3"},
        {"global tap tempo", tapTempo, 16993, 25897, 24, "500 off", {{8, StoredWord(1234)}, {16, Bytes({1})}},
         "1234 on"},
        {"AES mode",
         [](T& t) { return Text(t.Make<cAESModeSelectorDriver>(t.mUSB.get(), *t.mStorage).GetSelector()->GetAESMode()); },
         0xAAAA, 0xBBBB, 16, "0", {{8, Bytes({2, 0, 0, 0})}}, "2"},
        {"metering ballistics", repeater, cMeteringRepeater::SENTINEL_BEGINNING, cMeteringRepeater::SENTINEL_END, 32,
         "10240 -384 25", {{8, StoredWord(0x7FFF)}, {16, StoredWord(0x8001)}, {24, StoredWord(0)}}, "32767 -32767 0"},
        {"role profiles, role 0 fixed", roles, 18644, 29686, 80, "0-499 '' 0-499 '' ",
         {{8, profile(5, 6, "Zero")}, {22, profile(10, 20, "Band")}}, "0-499 '' 10-20 'Band' "},
        {"Shure system active",
         [](T& t) { return std::string(t.Make<cExternalDeviceManager>(*t.mStorage).GetSystemActive() ? "on" : "off"); },
         0x9365, 0xB3A7, 24, "off", {{8, Bytes({1})}}, "on"},
        {"media-control system enabled",
         [](T& t) {
             return std::string(t.Make<cSennheiserMediaControlManager>(*t.mStorage).GetSystemEnabled() ? "on" : "off");
         },
         0xCB48, 0x519A, 16, "off", {{8, Bytes({1})}}, "on"},
    };
    for (const sStorageCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The storage is closed before its file is removed. Without a new file the block of an
        // earlier case would lie at the front, and the offsets in the table would no longer fit.
        CloseStorage();
        QFile::remove(StoragePath());

        // A fresh file: the defaults and both guards.
        OpenStorage();
        EXPECT_EQ(c.mDefaults, c.mMakeAndRead(*this));
        // The file's bytes are read or changed only while the storage is closed; this holds for
        // every step below.
        CloseStorage();
        EXPECT_EQ(StoredWord(c.mBeginGuard), StoredBytes(0, 2));
        EXPECT_EQ(StoredWord(c.mEndGuard), StoredBytes(c.mEndGuardOffset, 2));

        // What lies between the guards is what the next start reads.
        for (const sPlant& plant : c.mPlanted)
        {
            // The guards written by the first start stay untouched, so the block still counts as
            // good and the planted values are read.
            PlantBytes(plant.mOffset, plant.mBytes);
        }
        OpenStorage();
        EXPECT_EQ(c.mReadBack, c.mMakeAndRead(*this));
        CloseStorage();

        // A damaged guard: the defaults again, and good guards.
        PlantBytes(c.mEndGuardOffset, Bytes({0x55, 0x55}));
        OpenStorage();
        EXPECT_EQ(c.mDefaults, c.mMakeAndRead(*this));
        CloseStorage();
        // The start that found the damage has also written the guard anew, so the following start
        // would accept the block again.
        EXPECT_EQ(StoredWord(c.mEndGuard), StoredBytes(c.mEndGuardOffset, 2));
        // Empties the error record without checking it, so that traces from this case do not reach
        // the next one.
        mErrors.Take();
    }
}

// ---------------------------------------------------------------- board drivers

TEST_F(EngineNeighbourObjectsTest, ThePortBManagerAndTheAESDriverStayRegisteredWhileTheyLive)
{
    // The entries in the socket type array are null here; registering with the board host does not
    // depend on them.
    Make<cPortBPlusManager>(mUSB.get(), 2, 0, 25, 49, 53, 26, 52, 7, 37, cPortBPlusManager::kStageBoxDiscoveryName,
                            nullptr, mSocketTypes);
    Make<cAESModeSelectorDriver>(mUSB.get(), *mStorage);
    // The loop and the comparison below rely on two entries, so any other count ends the test
    // here.
    ASSERT_EQ(2, mUSB->GetDriverCount());
    std::vector<eUSBDriverIdentifier> identifiers;
    for (UBYTE entry = 0; entry < mUSB->GetDriverCount(); ++entry)
    {
        identifiers.push_back(mUSB->GetDriverEntry(entry).mIdentifier);
        EXPECT_EQ(21, mUSB->GetDriverEntry(entry).mPriority);
        EXPECT_EQ(0, mUSB->GetDriverEntry(entry).mKickPeriod);
    }
    // Both entries have priority 21 and stand in the order in which the drivers were made. The
    // comparison is by sequence, so making them the other way round would fail.
    EXPECT_EQ((std::vector<eUSBDriverIdentifier>{USB_DRIVER_PORT_B_PLUS_MANAGER, USB_DRIVER_AES_MODE_SELECTOR}),
              identifiers);
    DeleteObjects();
    // Destroying the drivers must take their entries out, or the board host would be left with
    // entries for objects that are gone.
    EXPECT_EQ(0, mUSB->GetDriverCount());
}

TEST_F(EngineNeighbourObjectsTest, TheExpansionModuleFindsNoModuleAndLeavesTheBoardHostAtOnce)
{
    const cExpansionModule& module = Make<cExpansionModule>(mUSB.get());
    EXPECT_EQ(EXPANSION_MODULE_NONE, module.GetExpansionModuleType());
    // The module is still alive at this point and yet not listed, unlike the port-B manager and
    // the AES driver, which keep their entries until they are destroyed.
    EXPECT_EQ(0, mUSB->GetDriverCount());
}

TEST_F(EngineNeighbourObjectsTest, EveryPortBSlotIsEmptyAndASlotBeyondThemIsTraced)
{
    cPortBPlusManager& manager = Make<cPortBPlusManager>(mUSB.get(), 2, 0, 25, 49, 53, 26, 52, 7, 37,
                                                         cPortBPlusManager::kStageBoxDiscoveryName, nullptr,
                                                         mSocketTypes);
    EXPECT_EQ(0, manager.GetCardID(0));
    EXPECT_EQ(0, manager.GetCardID(1));
    EXPECT_EQ(0, manager.GetHardwareFailure());
    EXPECT_EQ(0, manager.GetPortBPresence());
    // The discovery object holds one card ID for each of the two slots, and 0 stands for an empty
    // slot.
    EXPECT_EQ((std::vector<UBYTE>{0, 0}), manager.GetDiscoveryNetObject()->GetCardIDs());
    // Slots 0 and 1 exist, so 2 is the first one beyond them. It answers 0 just like an empty
    // slot, so only the trace tells the two apart.
    EXPECT_TRUE(Contains(CaptureErrors([&] { EXPECT_EQ(0, manager.GetCardID(2)); }), "Invalid SlotNumber"));
}

TEST_F(EngineNeighbourObjectsTest, TheAESModeFlagFollowsModeOneAndAnUnknownModeIsTraced)
{
    cAESModeSelectorDriver& driver = Make<cAESModeSelectorDriver>(mUSB.get(), *mStorage);
    EXPECT_FALSE(driver.GetAESModeFlag());
    driver.SetAESModeConfigByte(AES_MODE_1);
    EXPECT_TRUE(driver.GetAESModeFlag());
    // The flag is true from mode 1 when the unknown mode arrives. It drops to false and does not
    // keep its last state.
    EXPECT_TRUE(Contains(CaptureErrors([&] { driver.SetAESModeConfigByte(eAESMode(2)); }), "Unhandled eAESMode"));
    EXPECT_FALSE(driver.GetAESModeFlag());
    EXPECT_FALSE(driver.USBSetup()) << "no transfer is ever started";
}

// ---------------------------------------------------------------- the meter-to-dB table

TEST_F(EngineNeighbourObjectsTest, TheMeterTableFollowsItsCurvesAndGoesFromTheGlobalPointerWithItsObject)
{
    // Held by its own pointer and not made through the fixture, because the test has to choose the
    // moment at which the table is destroyed.
    auto lookup = std::make_unique<cMeterLevelTodBConvertLookup>();
    // Exact values at chosen points, in 1/256 dB: entry 8192 holds -1531, which is about -5.98 dB.
    // Entry 0 has no logarithm and holds -32767.
    const std::pair<int, SWORD> entries[] = {
        {0, -32767}, {1, -21551}, {62, -12397}, {4096, -3067}, {8192, -1531}, {16383, 14},
    };
    for (const auto& entry : entries)
    {
        EXPECT_EQ(entry.second, lookup->GetEntry(entry.first)) << "entry " << entry.first;
    }
    // About 20 log10 of the level, in 1/256 dB, to within 0.3 dB over the curves.
    for (int i = 63; i < cMeterLevelTodBConvertLookup::kNumberOfEntries - 1; i += 97)
    {
        // The factor 5120 is 20 times 256. For entry 8192 the formula gives about -1541 against
        // -1531 in the table, a difference of 10 where 0.3 * 256 = 76.8 is allowed.
        EXPECT_NEAR(5120.0 * std::log10(i / 16384.0), lookup->GetEntry(i), 0.3 * 256) << "entry " << i;
    }
    // The reading is halved to find its entry, so 8193 leads to 4096, the same entry as 8192
    // would.
    EXPECT_EQ(lookup->GetEntry(4096), lookup->GetdBFromMeter(8193)) << "the reading's lowest bit is dropped";
    // 0x8000 halves to 16384, the level that the formula above takes as 0 dB.
    EXPECT_EQ(0, lookup->GetdBFromMeter(0x8000));

    // The test sets the pointer itself. A table clears it on destruction only if it points to that
    // table: destroying the other one leaves it as it is, destroying this one makes it null, so no
    // reader is left with a dead table.
    gMeterTodBLookup = lookup.get();
    auto other = std::make_unique<cMeterLevelTodBConvertLookup>();
    other.reset();
    EXPECT_EQ(lookup.get(), gMeterTodBLookup) << "another table leaves the pointer alone";
    lookup.reset();
    EXPECT_EQ(nullptr, gMeterTodBLookup);
}

// ---------------------------------------------------------------- RTA and roles

TEST_F(EngineNeighbourObjectsTest, TheRTAControlGivesItsObjectsHandleForTheRawFramesAndKeepsItsRecallFilter)
{
    cRTAControlDriver& rta = Make<cRTAControlDriver>(cRTAControlDriver::kName, nullptr, *mStorage);
    // The driver gives out the handle of its net object, the same one the registry finds under the
    // name.
    EXPECT_EQ(gRegistryRouter->GetHandle("RTA Control Manager"), rta.GetRTAMeterDataProcessor());
    EXPECT_FALSE(rta.GetNetObject()->GetRecallSafe());
    // Set on the driver but read from its net object, which starts out not recall safe.
    rta.SetRecallFilter(true);
    EXPECT_TRUE(rta.GetNetObject()->GetRecallSafe());
}

TEST_F(EngineNeighbourObjectsTest, RoleSafesSetRBelongsToRoleRAndThereAreFive)
{
    const cRoleManager& roles = Make<cRoleManager>(*mStorage);
    for (UBYTE index = 0; index < cRoleManager::kNumberOfRoles; ++index)
    {
        // The name is read through this pointer on the next line, so a null one must end the test
        // first.
        ASSERT_NE(nullptr, roles.GetRoleSceneSafeManager(index));
        // The index counts from 0 and the names from 1: index 0 is "Role Scene Safe Manager 1" and
        // index 4 is number 5.
        EXPECT_EQ("Role Scene Safe Manager " + std::to_string(index + 1),
                  roles.GetRoleSceneSafeManager(index)->GetName());
    }
    // An index one past the last role gives null, so a caller with an unchecked index has to test
    // the result.
    EXPECT_EQ(nullptr, roles.GetRoleSceneSafeManager(cRoleManager::kNumberOfRoles));
    // Asking for the profile of a role that does not exist gives the full default range of scenes,
    // 0 to 499, where the safe manager getter gives null.
    EXPECT_EQ(0, roles.GetRoleProfile(9).mStartScene);
    EXPECT_EQ(499, roles.GetRoleProfile(9).mEndScene);
}
} // namespace
