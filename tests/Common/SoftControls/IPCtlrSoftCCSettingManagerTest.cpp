// The controller setting manager of an IP controller through the real
// registry and system builder: the links of each function, a source-select
// controller followed and browsed, scenes browsed and recalled (only by a user
// who may, within the role's scenes), the 500-tick time-out, and what reaches
// the screens. Engine objects, the controller manager, its screens and the
// scene manager are scripted stand-ins.
#include "Common/SoftControls/IPCtlrSoftCCSettingManager.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>

using namespace nSoftControlTest;
using namespace nIPCtlrContinuousController;
using tManager = cIPCtlrSoftCCSettingManager;
using tSetting = cIPCtlrContinuousControllerSetting;

namespace
{
// The same name registers the engine object in SetUp and goes to each manager as the target of its
// links, so the two must stay equal for the echo link to be found.
constexpr const char* kManagerName = "IPC Manager";
// The controller index is added to this to get the method on the controller manager that carries
// that controller's value: controller 6 uses 0x112D + 6 = 0x1133.
constexpr UWORD kEchoBase = 0x112D;

// A screen manager by its name, recording what the setting manager writes on it directly.
class cScreenStandIn : public cFakeEngineObject, public cIPCtlrSoftCCScreen
{
public:
    explicit cScreenStandIn(const char* name) : cFakeEngineObject(name, 17) {}

    void SetLCDChannelColour(UBYTE colour) override
    {
        // The colour is kept as well as noted because the manager can read it back. The scene test
        // depends on this: it starts at colour 4, sees "colour 0" on the press and "colour 4"
        // again after the release.
        mColour = colour;
        Note("colour " + std::to_string(colour));
    }
    UBYTE GetLCDChannelColour() const override { return mColour; }
    void SetNorthTextWidget(const char* text) override { Note(std::string("north ") + text); }
    void SetMidAreaText1(const char* text) override { Note(std::string("mid1 ") + text); }
    void SetMidAreaText2(const char* text) override { Note(std::string("mid2 ") + text); }
    void SetSouthTextWidget(UBYTE alignment, const char* text) override
    {
        Note("south " + std::to_string(alignment) + " " + text);
    }
    void SetView0MidAreaText2(const char* text) override { Note(std::string("view0 ") + text); }
    void ClearTextRestoreCountdown() override { Note("restore cleared"); }
    void CurrentViewChanged(UBYTE view) override { Note("view " + std::to_string(view)); }

    // Swapping empties the log, so each check sees only the calls made since the last Take.
    // Several tests call it just to throw away what a press or the set-up drew.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }

    // Public so that a test can give the screen a starting colour without a "colour" entry
    // appearing in the log.
    UBYTE mColour = 0;
    std::vector<std::string> mCalls;

private:
    void Note(const std::string& call) { mCalls.push_back(call); }
};

// The controller manager as the setting managers see it: six screens, a CY6's.
class cOwnerStandIn : public cIPCtlrSoftCCSettingOwner
{
public:
    UBYTE GetNumberOfScreens() const override { return mScreenCount; }
    // Null for a screen index past the list, so the bounds follow the screens actually added and
    // not mScreenCount.
    cIPCtlrSoftCCScreen* GetCCScreen(UBYTE screen) override
    {
        return screen < mScreens.size() ? mScreens[screen] : nullptr;
    }
    void InformControllerValue(UBYTE controller, UWORD value) override { mValues.emplace_back(controller, value); }
    void InformControllerRange(UBYTE controller, UWORD minimum, UWORD maximum, bool levelType) override
    {
        mRanges.emplace_back(controller, minimum, maximum, levelType);
    }
    // As the real manager does: both controllers of the screen hear it as from the manager.
    void SetCCSwitchState(UBYTE controller, bool on) override
    {
        // Noted before it is passed on, so mSwitches holds only the changes asked for through the
        // owner. Presses a test makes straight on the manager do not appear here, which is how the
        // time-out test tells the two apart.
        mSwitches.emplace_back(controller, on);
        const UBYTE screen = UBYTE(controller % mScreenCount);
        for (tManager* manager : mManagers)
        {
            // Controllers that differ by the screen count share a screen: with six screens,
            // controllers 2 and 8 both give 2.
            if (manager->GetControllerIndex() % mScreenCount == screen)
            {
                // The second argument marks the change as coming from the manager and not from the
                // unit. A release marked this way ends the browsing without selecting a source or
                // recalling a scene.
                manager->RotarySwitchStateChanged(on, true);
            }
        }
    }
    bool GetLocalDeviceLinking() const override { return mLocalLinking; }
    UBYTE GetCurrentLCDView() const override { return mView; }
    const char* GetMeteringRepeaterName() const override { return "Metering Repeater"; }
    bool GetSceneName(UWORD scene, char* name, size_t size) const override
    {
        // Scenes 0 to 499 exist. Beyond them the name buffer is left untouched and false is the
        // only answer, which the tests use both for the missing neighbour of scene 499 and for a
        // selection of 500.
        if (scene >= 500)
        {
            return false;
        }
        snprintf(name, size, "Scene%03d", int(scene));
        return true;
    }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        // Each question is recorded, so a test can check which permission was asked for and that
        // it was asked once.
        mAsked.push_back(permission);
        return mMayRecall;
    }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    sRoleProfile GetCurrentRoleProfile() const override { return mRole; }

    // Divisor in SetCCSwitchState, so it must not be zero.
    UBYTE mScreenCount = 6;
    // Plain pointers here and in mManagers: the fixture owns the objects, and a test that destroys
    // managers midway must clear mManagers as well, or the next switch change would call through
    // dead pointers.
    std::vector<cScreenStandIn*> mScreens;
    std::vector<tManager*> mManagers;
    std::vector<std::pair<UBYTE, UWORD>> mValues;
    std::vector<std::tuple<UBYTE, UWORD, UWORD, bool>> mRanges;
    std::vector<std::pair<UBYTE, bool>> mSwitches;
    bool mLocalLinking = true;
    UBYTE mView = 1;
    bool mMayRecall = true;
    // Mutable because the permission query that fills it is const.
    mutable std::vector<nPermissions::eUserPermissions> mAsked;
    int mBlocked = 0;
    // The first and last scene of the role bound what may be recalled; the recall test sets both
    // for each of its cases.
    sRoleProfile mRole;
};

class cIPCtlrSoftCCSettingManagerTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        cSoftControlTest::SetUp();
        mControllerManager = &Engine(kManagerName, 0x200);
        for (int screen = 1; screen <= 6; ++screen)
        {
            // Screen names count from 01 while the owner's list counts from 0, so Screen(2) is the
            // one named "IPC LCD Screen Manager 03". The fixed "0" in front suits single digits
            // only.
            const std::string name = "IPC LCD Screen Manager 0" + std::to_string(screen);
            mScreens.push_back(std::make_unique<cScreenStandIn>(name.c_str()));
            mOwner.mScreens.push_back(mScreens.back().get());
        }
    }
    void TearDown() override
    {
        // The managers go first, since they were given the owner, through which they reach the
        // screens, and the helpers. The base's teardown comes last.
        mManagers.clear();
        mScreens.clear();
        cSoftControlTest::TearDown();
    }

    // Without makeLinks the links stay queued: for checks that need no engine objects.
    tManager* Make(const tSetting& setting, UBYTE controller = 0, bool makeLinks = true)
    {
        // One-based in the name, zero-based everywhere else: controller 0 is "IPC Continuous
        // Controller Manager 1".
        const std::string name = "IPC Continuous Controller Manager " + std::to_string(controller + 1);
        mManagers.push_back(std::make_unique<tManager>(name.c_str(), setting, kManagerName,
                                                       UWORD(kEchoBase + controller), "IPC", &mOwner, 0, 0,
                                                       controller, mHelpers.get()));
        // The owner learns of the manager only after it is built. Without this entry a time-out
        // would be noted in mSwitches but the release would not come back to the manager.
        mOwner.mManagers.push_back(mManagers.back().get());
        if (makeLinks)
        {
            MakeLinks();
        }
        return mManagers.back().get();
    }

    void Ticks(tManager* manager, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->ActionTick();
        }
        // Messages are delivered once, after the last tick, so whatever a tick sends is not
        // answered between ticks of the same call.
        DeliverAll();
    }

    cScreenStandIn& Screen(int index) { return *mScreens[size_t(index)]; }

    cFakeEngineObject* mControllerManager = nullptr;
    // Declared before the screens and managers, so it is destroyed after them even without
    // TearDown.
    cOwnerStandIn mOwner;
    std::vector<std::unique_ptr<cScreenStandIn>> mScreens;
    std::vector<std::unique_ptr<tManager>> mManagers;
};

// ---------------------------------------------------------------- links by function

TEST_F(cIPCtlrSoftCCSettingManagerTest, EachFunctionLinksItsEngineValueNameColourAndMeter)
{
    // Says which helper gives the parameter the link is expected on; NONE marks the settings that
    // must link nothing and report no range.
    enum eSource
    {
        GAIN,
        SEND_GAIN,
        PAN,
        ZERO_DB,
        NONE,
    };
    // One setting with the links it should produce. A null nameColourObject means no name or
    // colour link at all, and twoWay tells whether the controller manager's echo method is linked
    // back to the source.
    struct sCase
    {
        const char* what;
        eFunction function;
        sChannelStripKey key;
        sChannelStripKey to;
        UBYTE controller;
        bool audioTaper;
        eSource source;
        const char* object;
        bool twoWay;
        const char* nameColourObject;
        bool meter;
    };
    // Controller 6 shares screen 0 with controller 0, and as the lower of the two it gets its
    // value link but no name, colour or meter. The last two rows, a function without a link and a
    // channel number that does not exist, must leave everything untouched.
    const sCase cases[] = {
        {"input level", INPUT_LEVEL, Key(1, 3), Key(0, 0), 0, false, GAIN, "Input Mixer", true,
         "Input Channel Name Colour Manager", true},
        {"audio taper", INPUT_LEVEL, Key(1, 3), Key(0, 0), 1, true, GAIN, "Input Mixer", true,
         "Input Channel Name Colour Manager", true},
        {"lower controller", INPUT_LEVEL, Key(1, 3), Key(0, 0), 6, false, GAIN, "Input Mixer", true, nullptr, false},
        {"DCA level", DCA_LEVEL, Key(12, 1), Key(0, 0), 2, false, GAIN, "DCA Levels and Mutes", true,
         "DCA Channel Name Colour Manager", false},
        {"mix level", MIX_LEVEL, Key(4, 1), Key(0, 0), 3, false, GAIN, "Mix Mixer", true,
         "Mono Aux Channel Name Colour Manager", true},
        {"aux send level", AUX_SEND_LEVEL, Key(1, 0), Key(4, 1), 4, false, SEND_GAIN, "Input Mixer", true,
         "Input Channel Name Colour Manager", true},
        {"channel pan", CHANNEL_PAN, Key(1, 2), Key(0, 0), 5, false, PAN, "Input Mixer", true,
         "Input Channel Name Colour Manager", false},
        {"unused", UNUSED, Key(0, 0), Key(0, 0), 0, false, ZERO_DB, "Zero dB Mic-Pre", false, nullptr, false},
        {"gain level", GAIN_LEVEL, Key(1, 3), Key(0, 0), 0, false, NONE, nullptr, false, nullptr, false},
        {"missing channel", INPUT_LEVEL, Key(1, 200), Key(0, 0), 0, false, NONE, nullptr, false, nullptr, false},
    };
    // All objects exist before the first case, so a link that is absent was not asked for, rather
    // than failing for want of a target.
    for (const char* object : {"Input Mixer", "Mix Mixer", "DCA Levels and Mutes", "Zero dB Mic-Pre",
                               "Input Channel Name Colour Manager", "Mono Aux Channel Name Colour Manager",
                               "DCA Channel Name Colour Manager", "Metering Repeater"})
    {
        Engine(object);
    }
    const auto find = [&](const char* name) -> cFakeEngineObject*
    {
        for (auto& engine : mEngine)
        {
            if (name != nullptr && strcmp(engine->GetName(), name) == 0)
            {
                return engine.get();
            }
        }
        return nullptr;
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mOwner.mRanges.clear();
        const tSetting setting(c.function, c.key, c.to, 0x1000, 0x8A00, true, 0, c.audioTaper);
        const UWORD echo = UWORD(kEchoBase + c.controller);
        UWORD parameter = c.source == GAIN        ? mHelpers->GetGainParameter(c.key)
                          : c.source == SEND_GAIN ? mHelpers->GetSendGainParameter(c.key, c.to)
                          : c.source == PAN       ? mHelpers->GetPanParameter(c.key)
                          : c.source == ZERO_DB   ? UWORD(0x1004)
                                                  : UWORD(0);
        cFakeEngineObject* source = find(c.object);
        if (source != nullptr)
        {
            // Set before the manager is made, because the new link asks for the current value at
            // once. That 0x7700 is then expected on the controller manager's echo method.
            source->mValues[parameter] = Word(0x7700);
        }
        // The engine objects outlive the cases, so what the last case sent must be cleared here.
        mControllerManager->mReceived.clear();
        tManager* manager = Make(setting, c.controller);

        if (c.source == NONE)
        {
            EXPECT_TRUE(mOwner.mRanges.empty());
            EXPECT_EQ(mControllerManager->GetNumberOfInformListItems(echo), 0);
            EXPECT_TRUE(mControllerManager->mReceived.empty());
            // Both lists are emptied together: this one destroys the manager, the owner's holds a
            // plain pointer to it.
            mManagers.clear();
            mOwner.mManagers.clear();
            continue;
        }
        ASSERT_NE(source, nullptr);
        // An audio-taper controller reports 0 to 255 and no level type, whatever range its setting
        // holds. The other linked cases report the setting's own 0x1000 to 0x8A00.
        const auto range = c.function == UNUSED ? std::make_tuple(c.controller, UWORD(0x1000), UWORD(0x8A00), true)
                           : c.audioTaper       ? std::make_tuple(c.controller, UWORD(0), UWORD(255), false)
                                                : std::make_tuple(c.controller, UWORD(0x1000), UWORD(0x8A00), true);
        ASSERT_EQ(mOwner.mRanges.size(), 1u);
        EXPECT_EQ(mOwner.mRanges[0], range);
        EXPECT_EQ(source->GetNumberOfInformListItems(parameter), 1);
        EXPECT_EQ(mControllerManager->Sent(echo), std::vector<QByteArray>{Word(0x7700)});
        EXPECT_EQ(mControllerManager->GetNumberOfInformListItems(echo), c.twoWay ? 1 : 0);

        const sChannelStripKey key = c.key;
        const UWORD n = key.mChannelStripTypeNumber;
        cFakeEngineObject* names = find(c.nameColourObject);
        // Counted over every name-colour object and methods 0x1000 to 0x107F, so a link to the
        // wrong object or channel shows up too. The expected total is 2, one for the name and one
        // for the colour.
        int nameLinks = 0;
        for (auto& engine : mEngine)
        {
            if (strstr(engine->GetName(), "Name Colour") != nullptr)
            {
                for (UWORD method = 0x1000; method < 0x1080; ++method)
                {
                    nameLinks += engine->GetNumberOfInformListItems(method);
                }
            }
        }
        EXPECT_EQ(nameLinks, names != nullptr ? 2 : 0);
        if (names != nullptr)
        {
            // The name method is 0x1000 plus the channel number: channel 3 is linked on 0x1003.
            EXPECT_EQ(names->GetNumberOfInformListItems(UWORD(0x1000 + n)), 1);
        }
        cFakeEngineObject* meters = find("Metering Repeater");
        const UWORD meter = mHelpers->GetMeterParameter(key);
        EXPECT_EQ(meters->GetNumberOfInformListItems(meter), c.meter ? 1 : 0);
        EXPECT_EQ(meters->mSyncs[meter], 0) << "the meter link asks for no current value";

        // Taking the links down leaves none of them behind.
        manager->ConfigureFromSetting(1);
        // Taking links down is queued just as making them is, so the counts drop to zero only
        // after this.
        MakeLinks();
        EXPECT_EQ(source->GetNumberOfInformListItems(parameter), 0);
        EXPECT_EQ(mControllerManager->GetNumberOfInformListItems(echo), 0);
        EXPECT_EQ(meters->GetNumberOfInformListItems(meter), 0);
        if (names != nullptr)
        {
            EXPECT_EQ(names->GetNumberOfInformListItems(UWORD(0x1000 + n)), 0);
        }
        // Later cases use controller 0 again and so the same object name; the old manager has to
        // be gone before the next one is made.
        mManagers.clear();
        mOwner.mManagers.clear();
    }
}

TEST_F(cIPCtlrSoftCCSettingManagerTest, NameAndColourGoToTheUpperControllersScreenManager)
{
    cFakeEngineObject& names = Engine("Input Channel Name Colour Manager");
    // Name and colour of a channel sit 0x60 apart: channel 3 has its name on 0x1003 and its colour
    // on 0x1063. The explicit length keeps the closing NUL in the message.
    names.mValues[0x1000 + 3] = QByteArray("Vox\0", 4);
    names.mValues[0x1060 + 3] = Bytes({4});
    cFakeEngineObject& iem = Engine("Monitor Channel Name Colour Manager");
    iem.mValues[0x1001] = QByteArray("IEM\0", 4);
    Engine("Input Mixer");
    Engine("Monitor Mixer");
    Engine("Metering Repeater");

    Make(tSetting(INPUT_LEVEL, Key(1, 3)), 2);
    // These arrive as messages, the name on 0x100F and the colour on 0x100D, so they are read with
    // Sent; Take lists only the direct calls.
    EXPECT_EQ(Screen(2).Sent(0x100F), std::vector<QByteArray>{QByteArray("Vox\0", 4)});
    EXPECT_EQ(Screen(2).Sent(0x100D), std::vector<QByteArray>{Bytes({4})});
    // The in-ear's name and colour are one pair whatever its number.
    Make(tSetting(INPUT_LEVEL, Key(14, 0)), 4);
    // The channel number is 0, yet the name is linked on 0x1001 and the colour on 0x1003, so
    // neither method is worked out from the number.
    EXPECT_EQ(iem.GetNumberOfInformListItems(0x1001), 1);
    EXPECT_EQ(iem.GetNumberOfInformListItems(0x1003), 1);
}

TEST_F(cIPCtlrSoftCCSettingManagerTest, UnusedControllerBlanksTheScreenColour)
{
    Engine("Zero dB Mic-Pre").mValues[0x1004] = Word(0);
    // Any colour other than 0 will do here; it makes the blanking a visible change.
    Screen(1).mColour = 5;
    Make(tSetting(UNUSED), 1);
    EXPECT_EQ(Screen(1).Take(), std::vector<std::string>{"colour 0"});
    // A setting given only its function keeps the full range, 0 to 0xFFFF, and is not a level.
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(1), UWORD(0), UWORD(0xFFFF), false));
    EXPECT_EQ(mControllerManager->Sent(kEchoBase + 1), std::vector<QByteArray>{Word(0)});
}

TEST_F(cIPCtlrSoftCCSettingManagerTest, DependsOnTheConfigurationsItsKeysAndFunctionNeed)
{
    struct sCase
    {
        eFunction function;
        sChannelStripKey key;
        sChannelStripKey to;
        bool mixer;
        bool input;
    };
    // An aux send needs both configurations, as its source is an input and its target a mix. The
    // zone functions have empty keys and still depend on the mixer, so the function itself must
    // decide for them.
    const sCase cases[] = {
        {INPUT_LEVEL, Key(1, 0), Key(0, 0), false, true},  {AUX_SEND_LEVEL, Key(1, 0), Key(4, 0), true, true},
        {MIX_LEVEL, Key(10, 0), Key(0, 0), true, false},   {DCA_LEVEL, Key(12, 0), Key(0, 0), false, false},
        {ZONE_CONTROL_LEVEL, Key(0, 0), Key(0, 0), true, false},
        {ZONE_CONTROL_SOURCE, Key(0, 0), Key(0, 0), true, false},
        {SCENE_SELECT, Key(0, 0), Key(0, 0), false, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        // The answers come from the setting alone, so the links are left queued and no engine
        // objects are needed.
        tManager* manager = Make(tSetting(c.function, c.key, c.to), 0, false);
        EXPECT_EQ(manager->MixerConfigurationDependent(), c.mixer);
        EXPECT_EQ(manager->InputConfigurationDependent(), c.input);
    }
}

// ---------------------------------------------------------------- zone source and zone level

class cZoneSourceTest : public cIPCtlrSoftCCSettingManagerTest
{
protected:
    void SetUp() override
    {
        cIPCtlrSoftCCSettingManagerTest::SetUp();
        // The settings below pick this object with selector index 1: the index counts from 0, the
        // name from 01.
        mSelector = &Engine("Source Select Controller 02", 70);
        // 0x1040 holds the number of sources and 0x1041 the current one, counted from 0, so the
        // selector starts with four sources and "Lobby" chosen.
        mSelector->mValues[0x1040] = Bytes({4});
        mSelector->mValues[0x1041] = Bytes({1});
        const char* names[] = {"Bar", "Lobby", "Terrace", "Garden"};
        for (int k = 0; k < 4; ++k)
        {
            // Names start at 0x1016 and colours at 0x102A, which is 20 methods later: there is
            // room for 20 names before the first colour.
            mSelector->mValues[UWORD(0x1016 + k)] = QByteArray(names[k]) + '\0';
            // Colours 1 to 4 differ from each other and from the blank colour 0, so a check can
            // tell whose colour was shown.
            mSelector->mValues[UWORD(0x102A + k)] = Bytes({k + 1});
        }
    }
    tManager* MakeZoneSource() { return Make(tSetting(ZONE_CONTROL_SOURCE, Key(0, 0), Key(0, 0), 0, 0, false, 1), 2); }

    cFakeEngineObject* mSelector = nullptr;
};

TEST_F(cZoneSourceTest, FollowsTheSelectorsSourcesAndItsRangeIsTheSourceCount)
{
    tManager* manager = MakeZoneSource();
    EXPECT_EQ(manager->GetNumberOfSources(), 4);
    // Each source takes 256 steps of the controller, so four sources give 4 * 256 - 1 = 1023 as
    // the top.
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(2), UWORD(0), UWORD(1023), false));
    EXPECT_STREQ(manager->GetSourceName(3), "Garden");
    EXPECT_EQ(manager->GetCurrentSource(), 1);
    // The source number is the high byte of the value: source 1 is 0x0100.
    EXPECT_EQ(mOwner.mValues.back(), std::make_pair(UBYTE(2), UWORD(0x0100)));
    // Released display of the current source, in its colour.
    const std::vector<std::string> shown = Screen(2).Take();
    // Only the last six calls are compared, since the links deliver count, names and colours one
    // after another and the screen may be redrawn on the way. At least six calls must have been
    // made.
    const std::vector<std::string> tail(shown.end() - 6, shown.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"north ", "mid1 ", "mid2 Lobby", "view0 Lobby", "south 1 ", "colour 2"}));

    // A colour change of the current source recolours the screen; another source's does not.
    mSelector->Inform(0x102A + 1, Bytes({7}));
    // Source 3 is not the current one, so its new colour must add no call; the single "colour 7"
    // below comes from source 1.
    mSelector->Inform(0x102A + 3, Bytes({6}));
    DeliverAll();
    EXPECT_EQ(Screen(2).Take(), std::vector<std::string>{"colour 7"});
}

TEST_F(cZoneSourceTest, BrowsingWhileHeldAndReleasingOnTheUnitSelectsTheSource)
{
    tManager* manager = MakeZoneSource();
    manager->RotarySwitchStateChanged(true, false);
    Screen(2).Take();
    // 0x0280 is halfway through the steps of source 2; the low byte does not matter.
    manager->CCValueChanged(0x0280);
    EXPECT_EQ(manager->GetBrowsedSource(), 2);
    // While browsing, the previous source is on the upper middle line, the browsed one below it
    // and the next one at the south. Source 2 therefore stands between "Lobby" and "Garden", in
    // its own colour 3.
    EXPECT_EQ(Screen(2).Take(), (std::vector<std::string>{"north Source Sel", "mid1 Lobby", "south 1 Garden",
                                                          "mid2 Terrace", "colour 3"}));
    manager->RotarySwitchStateChanged(false, false);
    DeliverAll();
    EXPECT_EQ(manager->GetCurrentSource(), 2);
    // The new source goes to the selector on 0x1041, the method its current source is read from.
    // Only the release sends it; turning alone does not.
    EXPECT_EQ(mSelector->Sent(0x1041), std::vector<QByteArray>{Bytes({2})});
    // Ends of the list show no neighbour.
    manager->RotarySwitchStateChanged(true, false);
    manager->CCValueChanged(0x0300);
    const std::vector<std::string> last = Screen(2).Take();
    // Counted from the end because the press drew on the screen too. A redraw ends with south,
    // middle and colour, so the third from last is the next source's name, empty after source 3.
    EXPECT_EQ(last[last.size() - 3], "south 1 ");
    manager->CCValueChanged(0x0000);
    EXPECT_EQ(Screen(2).Take()[1], "mid1 ");
}

TEST_F(cZoneSourceTest, TimeOutReleasesFromTheManagerAndSelectsNothing)
{
    tManager* manager = MakeZoneSource();
    manager->RotarySwitchStateChanged(true, false);
    manager->CCValueChanged(0x0300);
    Ticks(manager, 300);
    // Every movement starts the time-out again.
    manager->CCValueChanged(0x0200);
    // Together with the 300 ticks before the movement this makes 799, well past 500, so still
    // being held proves that the count started again.
    Ticks(manager, 499);
    EXPECT_TRUE(mOwner.mSwitches.empty());
    EXPECT_TRUE(manager->GetPushSwitchState());
    // Cleared so that the only value left below is the one the release reports.
    mOwner.mValues.clear();
    Ticks(manager, 1);
    EXPECT_EQ(mOwner.mSwitches, (std::vector<std::pair<UBYTE, bool>>{{2, false}}));
    EXPECT_FALSE(manager->GetPushSwitchState());
    // The controller is put back to the current source, 1 as 0x0100, and not left on the browsed
    // source 2.
    EXPECT_EQ(mOwner.mValues, (std::vector<std::pair<UBYTE, UWORD>>{{2, 0x0100}}));
    EXPECT_EQ(manager->GetCurrentSource(), 1);
    EXPECT_TRUE(mSelector->Sent(0x1041).empty());
    // Released, the tick counts nothing down.
    Ticks(manager, 600);
    EXPECT_EQ(mOwner.mSwitches.size(), 1u);
}

TEST_F(cZoneSourceTest, FewerSourcesDropTheLinksOfTheOnesGoneAndANewSettingTakesTheRestDown)
{
    tManager* manager = MakeZoneSource();
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x1016 + 3), 1);
    // With two sources the range shrinks to 2 * 256 - 1 = 511, and the name and colour links of
    // sources 2 and 3 must go while those of 0 and 1 stay.
    mSelector->Inform(0x1040, Bytes({2}));
    MakeLinks();
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(2), UWORD(0), UWORD(511), false));
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x1016 + 1), 1);
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x1016 + 2), 0);
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x102A + 3), 0);

    manager->NewSetting(tSetting(GAIN_LEVEL));
    MakeLinks();
    // The span covers the output channel, names, colours, count and current source, so no link of
    // the old setting can remain unnoticed.
    for (UWORD method = 0x1000; method < 0x1046; ++method)
    {
        EXPECT_EQ(mSelector->GetNumberOfInformListItems(method), 0) << method;
    }
    // A name arriving now reaches nothing on the screen.
    Screen(2).Take();
    mSelector->Inform(0x1016 + 3, QByteArray("Stage\0", 6));
    DeliverAll();
    EXPECT_TRUE(Screen(2).Take().empty());
}

TEST_F(cZoneSourceTest, ShortOrOversizedSelectorMessagesAreCutOrRefused)
{
    tManager* manager = MakeZoneSource();
    const UWORD self = manager->GetHandle();
    // Delivers straight to the manager as if from the selector, so no link is needed, and returns
    // the error text that was traced; an empty result means nothing was traced.
    const auto send = [&](UWORD method, const QByteArray& data)
    { return CaptureErrors([&] { Deliver(kLocalConnection, mSelector->GetHandle(), self, method, data); }); };

    // Each of these four messages is shorter than what its method reads; the output channel needs
    // two bytes. They must be traced and leave source and count as they were.
    EXPECT_NE(send(tManager::CURRENT_SOURCE, QByteArray()), "");
    EXPECT_NE(send(tManager::M_ZONE_OUTPUT_CHANNEL, Bytes({1})), "");
    EXPECT_NE(send(tManager::M_NUMBER_OF_SOURCES, QByteArray()), "");
    EXPECT_NE(send(tManager::FIRST_SOURCE_COLOUR + 2, QByteArray()), "");
    EXPECT_EQ(manager->GetCurrentSource(), 1);
    EXPECT_EQ(manager->GetNumberOfSources(), 4);

    // A name without its NUL keeps 8 characters and reads no further.
    send(tManager::FIRST_SOURCE_NAME + 1, QByteArray(40, 'x'));
    EXPECT_STREQ(manager->GetSourceName(1), "xxxxxxxx");
    // More sources than there are names are cut to 20, with a trace.
    EXPECT_NE(send(tManager::M_NUMBER_OF_SOURCES, Bytes({50})), "");
    EXPECT_EQ(manager->GetNumberOfSources(), 20);
    MakeLinks();
    // The cut count is used throughout: the range ends at 20 * 256 - 1 = 5119, and the last colour
    // link is on 0x102A + 19.
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(2), UWORD(0), UWORD(20 * 256 - 1), false));
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x102A + 19), 1);
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x102A + 20), 0);
    // A source beyond the count is not shown, with the trace.
    EXPECT_NE(send(tManager::CURRENT_SOURCE, Bytes({30})).find("Invalid Source, Source = 30, mNumberOfSources = 20"),
              std::string::npos);
    // No sources: an empty range, and nothing to trace.
    send(tManager::M_NUMBER_OF_SOURCES, Bytes({0}));
    // Zero sources need a case of their own, as 0 * 256 - 1 would wrap to 0xFFFF in a UWORD.
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(2), UWORD(0), UWORD(0), false));
    EXPECT_EQ(send(tManager::CURRENT_SOURCE, Bytes({3})), "");
}

TEST_F(cZoneSourceTest, ZoneLevelFollowsTheSelectorsOutputChannel)
{
    cFakeEngineObject& inputs = Engine("Input Mixer");
    inputs.mValues[mHelpers->GetGainParameter(Key(1, 2))] = Word(0x8000);
    cFakeEngineObject* meters = &Engine("Metering Repeater");
    // The selector gives the zone's output channel as two bytes, strip type and number: here input
    // strip 2, which the level then follows as if the setting had named it.
    mSelector->mValues[0x1001] = Bytes({1, 2});
    tManager* manager = Make(tSetting(ZONE_CONTROL_LEVEL, Key(0, 0), Key(0, 0), 0, 0xFFFF, false, 1), 1);
    EXPECT_EQ(manager->GetZoneOutputChannel().mChannelStripTypeNumber, 2);
    EXPECT_EQ(inputs.GetNumberOfInformListItems(mHelpers->GetGainParameter(Key(1, 2))), 1);
    EXPECT_EQ(mControllerManager->GetNumberOfInformListItems(kEchoBase + 1), 1);
    EXPECT_EQ(mControllerManager->Sent(kEchoBase + 1), std::vector<QByteArray>{Word(0x8000)});
    EXPECT_EQ(meters->GetNumberOfInformListItems(mHelpers->GetMeterParameter(Key(1, 2))), 1);

    // A new output channel moves the link; one that does not exist blanks the screen.
    Screen(1).Take();
    // The type is valid but channel 200 does not exist. The old level and meter links must still
    // go, and no new ones take their place.
    mSelector->Inform(0x1001, Bytes({1, 200}));
    MakeLinks();
    EXPECT_EQ(inputs.GetNumberOfInformListItems(mHelpers->GetGainParameter(Key(1, 2))), 0);
    EXPECT_EQ(meters->GetNumberOfInformListItems(mHelpers->GetMeterParameter(Key(1, 2))), 0);
    EXPECT_EQ(Screen(1).Take(), (std::vector<std::string>{"mid1 ", "mid2 ", "view0 ", "south 1 ", "colour 0"}));
}

// ---------------------------------------------------------------- scenes

class cSceneSelectTest : public cIPCtlrSoftCCSettingManagerTest
{
protected:
    void SetUp() override
    {
        cIPCtlrSoftCCSettingManagerTest::SetUp();
        mSceneManager = &Engine("Scene Manager", 8);
    }
    // A hundred steps make one scene, so the top value 49900 stands for scene 499, the last one.
    tManager* MakeSceneSelect() { return Make(tSetting(SCENE_SELECT, Key(0, 0), Key(0, 0), 0, 49900), 3); }
    // Presses, turns to the value and releases on the unit.
    void Choose(tManager* manager, UWORD value)
    {
        manager->RotarySwitchStateChanged(true, false);
        manager->CCValueChanged(value);
        manager->RotarySwitchStateChanged(false, false);
        // The recall is a message to the scene manager, so it can be checked there only after
        // delivery.
        DeliverAll();
    }

    cFakeEngineObject* mSceneManager = nullptr;
};

TEST_F(cSceneSelectTest, BrowsesSceneNamesWithEmptyEndsAndShowsNothingBeyondTheLast)
{
    tManager* manager = MakeSceneSelect();
    EXPECT_EQ(mOwner.mRanges.back(), std::make_tuple(UBYTE(3), UWORD(0), UWORD(49900), false));
    // Lets the test see that the press blanks the colour and that the release puts this one back.
    Screen(3).mColour = 4;
    manager->RotarySwitchStateChanged(true, false);
    EXPECT_EQ(Screen(3).Take(), (std::vector<std::string>{"colour 0", "restore cleared", "north Scene Sel", "mid1 ",
                                                          "south 1 Scene001", "mid2 Scene000"}));
    manager->CCValueChanged(49900);
    // Scene 499 has no successor, so the south text is empty, just as the upper line was for scene
    // 0.
    EXPECT_EQ(Screen(3).Take(),
              (std::vector<std::string>{"north Scene Sel", "mid1 Scene498", "south 1 ", "mid2 Scene499"}));
    manager->CCValueChanged(50000);
    // The selection follows the value, 50000 / 100 = 500, although no such scene exists. It is the
    // missing name that keeps the screen from being redrawn.
    EXPECT_EQ(manager->GetSceneSelection(), 500);
    EXPECT_TRUE(Screen(3).Take().empty());
    // A time-out release recalls nothing and gives the screen back.
    Ticks(manager, 500);
    EXPECT_TRUE(mSceneManager->Sent(0x1000).empty());
    EXPECT_EQ(Screen(3).Take(), (std::vector<std::string>{"colour 4", "mid1 ", "view 1"}));
}

TEST_F(cSceneSelectTest, ReleaseOnTheUnitRecallsOnlyPermittedScenesOfTheRole)
{
    struct sCase
    {
        const char* what;
        bool mayRecall;
        UWORD first;
        UWORD last;
        UWORD value;
        bool recalled;
    };
    // Values are scene times 100, and both ends of the role are included: with 20 to 40, value
    // 4000 recalls scene 40, while 1900 and 4100 give 19 and 41 and are refused. The last row
    // allows scene 500 by role, so only the missing scene stops it.
    const sCase cases[] = {
        {"within the role", true, 0, 499, 1200, true},
        {"no permission", false, 0, 499, 1200, false},
        {"below the role", true, 20, 40, 1900, false},
        {"above the role", true, 20, 40, 4100, false},
        {"role's last scene", true, 20, 40, 4000, true},
        {"no stored scene", true, 0, 600, 50000, false},
    };
    // One manager serves all cases, so the records and the owner's answers are set afresh at the
    // top of each.
    tManager* manager = MakeSceneSelect();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSceneManager->mReceived.clear();
        mOwner.mMayRecall = c.mayRecall;
        mOwner.mBlocked = 0;
        mOwner.mAsked.clear();
        mOwner.mRole.mStartScene = c.first;
        mOwner.mRole.mEndScene = c.last;
        Choose(manager, c.value);
        const std::vector<QByteArray> expected =
            c.recalled ? std::vector<QByteArray>{Word(UWORD(c.value / 100))} : std::vector<QByteArray>{};
        EXPECT_EQ(mSceneManager->Sent(0x1000), expected);
        // Only a missing permission is reported to the user as blocked; a scene outside the role
        // or one that does not exist is passed over without it.
        EXPECT_EQ(mOwner.mBlocked, c.mayRecall ? 0 : 1);
        // Asked exactly once in each case, also when the role or the missing scene is what refuses
        // the recall.
        EXPECT_EQ(mOwner.mAsked, std::vector<nPermissions::eUserPermissions>{nPermissions::SCENE_RECALL});
        // The screen comes back whatever was refused.
        EXPECT_EQ(Screen(3).Take().back(), "view 1");
    }
}

TEST_F(cSceneSelectTest, WithoutLocalLinkingTheUnitDrivesNothing)
{
    tManager* manager = MakeSceneSelect();
    // Switched off only after the manager is built, so the links and the range are in place and
    // only the unit's actions are affected.
    mOwner.mLocalLinking = false;
    Screen(3).Take();
    Choose(manager, 1200);
    EXPECT_TRUE(Screen(3).Take().empty());
    EXPECT_TRUE(mSceneManager->Sent(0x1000).empty());
    EXPECT_EQ(manager->GetSceneSelection(), 0);
    // The switch is held, but nothing counts down.
    manager->RotarySwitchStateChanged(true, false);
    // More than the 500 ticks of the time-out, so a running count would have shown itself as a
    // switch change.
    Ticks(manager, 600);
    EXPECT_TRUE(mOwner.mSwitches.empty());
}

TEST_F(cSceneSelectTest, NewSettingKeepsTheSwitchAndClearsSelectionsAndRebuildMark)
{
    tManager* manager = MakeSceneSelect();
    manager->RotarySwitchStateChanged(true, false);
    manager->CCValueChanged(1500);
    manager->SetRebuildMark(true);
    // This link hangs on the manager's own list: the scene to recall is something it sends out,
    // not something it follows.
    EXPECT_EQ(manager->GetNumberOfInformListItems(tManager::SCENE_TO_RECALL), 1);
    manager->NewSetting(tSetting(SCENE_SELECT, Key(0, 0), Key(0, 0), 700, 49900));
    // The selection restarts at the low end of the new range, 700 / 100 = 7, and the browsed scene
    // 15 is dropped, although the switch is still held.
    EXPECT_EQ(manager->GetSceneSelection(), 7);
    EXPECT_TRUE(manager->GetPushSwitchState());
    EXPECT_FALSE(manager->GetRebuildMark());
    manager->NewSetting(tSetting(GAIN_LEVEL, Key(1, 0)));
    MakeLinks();
    EXPECT_EQ(manager->GetSceneSelection(), 0);
    EXPECT_EQ(manager->GetCurrentSource(), 0);
    // The scene link went with the old setting.
    EXPECT_EQ(manager->GetNumberOfInformListItems(tManager::SCENE_TO_RECALL), 0);
}
} // namespace
