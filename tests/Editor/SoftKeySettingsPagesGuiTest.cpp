// The soft-key settings pages of the Control tab's "SoftKeys" page in the editor's window in a
// real X server, reached as a user reaches them: an offline run, the left screen's Setup tab,
// "Control", "SoftKeys", a key, a function. Each page is filled by real clicks and applied; what
// the in-process surface's soft-control object then holds is checked field by field, and the page
// shows nothing left to apply (it reads back what the surface kept). The half-size unit's one
// screen gives Sel and PAFL combo one button; the MIDI bytes come from the pop-up keyboard.
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/Surface.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;
using tSetting = std::unique_ptr<cSoftSetting>;

// Strip numbers count from zero, so number 1 is the second strip of its type. Type and number must
// both match, because the same number occurs under several types.
bool IsKey(const sChannelStripKey& key, eChannelStripType type, int number)
{
    return key.mChannelStripType == type && int(key.mChannelStripTypeNumber) == number;
}

// One page filled by clicks on one key: the function's button, the page, the presses in order
// and what the surface must then hold.
struct sPageCase
{
    // Object name of the key's button. Its number is one above mIndex: "Soft 6" goes with index 5.
    // Drive fails if the two disagree, since it waits for the selection to reach mIndex after
    // clicking mKey.
    const char* mKey;
    UWORD mIndex;
    const char* mFunctionButton;
    const char* mPage;
    // Object names clicked in this order once the page shows. The order matters where one choice
    // decides what the next one offers. An empty list applies the page just as it opens.
    std::vector<const char*> mPresses;
    // The function the surface must report, which the button alone does not settle: "Function
    // Assign On/Off" ends as SEND_ASSIGN_FUNCTION, or as SEND_ASSIGN_INVERT_FUNCTION once "Invert"
    // is pressed.
    nSoftKey::eFunction mFunction;
    eRGBLEDColours mColour;
    // Checks the fields of the setting's own class. Drive calls it only after the surface reports
    // mFunction, so it need not test the function itself.
    std::function<::testing::AssertionResult(const cSoftSetting&)> mHeld;
};

// Each entry stands for one click on the same item, so a count of 9 gives nine clicks. The count
// must not be negative, as the cast to size_t would turn it into a huge one.
std::vector<const char*> Repeated(const char* press, int times)
{
    return std::vector<const char*>(size_t(times), press);
}
// Takes the first list by value, so it can be extended and returned without touching the caller's.
// Nine repeated presses followed by {"Invert"} give ten, with "Invert" last.
std::vector<const char*> Then(std::vector<const char*> first, const std::vector<const char*>& next)
{
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

// T has to be named at the call, since it cannot be deduced from a lambda. The cast is done on a
// pointer, so a setting of another class gives null and a failure with its own message instead of
// an exception.
template <class T>
::testing::AssertionResult As(const cSoftSetting& setting, const std::function<bool(const T&)>& check)
{
    const T* const typed = dynamic_cast<const T*>(&setting);
    if (typed == nullptr)
    {
        return ::testing::AssertionFailure() << "held setting is of another class";
    }
    // The shift binds tighter than the conditional, so the message belongs to the failure branch
    // only.
    return check(*typed) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "held values differ";
}

// The tests share one path: OpenSoftKeys starts the editor and fills mLeft and mScreen, the clicks
// then work on that screen, and SurfaceSetting reads the result from the surface instead of from
// the page. Nothing that looks up items on mScreen may run before OpenSoftKeys has succeeded.
class cSoftKeySettingsPagesGuiTest : public cSetupPagesTest
{
protected:
    cSoftkeySetupFormBackend* OpenSoftKeys(eUnitType unit = TRELON_FULL)
    {
        if (unit == TRELON_FULL)
        {
            RunOfflineToTheLeftScreen(mLeft, mScreen);
        }
        else
        {
            RunOffline(unit);
        }
        // A fatal assertion leaves only the function it stands in, so a failed start comes back
        // here as if it had finished. Without this check the presses below would run on a screen
        // that never opened.
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        // These are EXPECTs because ASSERT needs a function returning void, and this one returns a
        // pointer. The presses go from the outer tab to the inner one, each opening the page that
        // holds the next.
        EXPECT_TRUE(Press("tab6"));
        EXPECT_TRUE(Press("setupTab0"));
        EXPECT_TRUE(Press("controlTab1"));
        EXPECT_NE(Shown("softKeysSetupForm"), nullptr);
        // Any missing link in the chain gives null, which the tests assert against before they
        // click a key.
        cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
        cControlFormBackend* const control = setup != nullptr ? setup->GetControlFormBackend() : nullptr;
        return control != nullptr ? control->GetSoftKeySetupBackend() : nullptr;
    }
    // The steps wait on each other: the recall question is answered, the surface interface reaches
    // its status, the left dialog reports ready, and only then is the tab looked for. It returns
    // void so that ASSERT can be used; the caller has to check for a fatal failure.
    void RunOffline(eUnitType unit)
    {
        mProgram.GetLauncher()->runOfflineSlot(unit);
        ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
        // This invokes the button's "clicked" directly, so unlike the page presses it does not
        // depend on where the button is drawn.
        ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
        ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
        mLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mLeft->IsReady(); }));
        mScreen = Item(Window(), "leftScreenPage");
        // The tab is looked up again on each poll, because it may not exist yet when the wait
        // begins.
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "tab6") != nullptr && Named(mScreen, "tab6")->isVisible(); }));
    }
    // A copy of what the surface holds for the key; null when it has no soft keys.
    static tSetting SurfaceSetting(UWORD index)
    {
        // Held until the function returns, so it covers both the lookup and the copying. Callers
        // then examine their own copy after the lock has gone.
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        auto* const keys = surface != nullptr ? dynamic_cast<cSurfaceSoftControlManager*>(surface->GetSoftKeys())
                                              : nullptr;
        // The unique_ptr takes over the new copy, so each call yields a separate object that later
        // changes on the surface do not alter.
        return keys != nullptr ? tSetting(keys->GetSetting(index).CreateNewCopy()) : nullptr;
    }
    // A click on an item anywhere in the window, pop-ups included (they hang off the window's
    // own content item, not off the screen page).
    ::testing::AssertionResult PressInWindow(const char* name)
    {
        QQuickItem* item = nullptr;
        QQuickItem* const content = Window().quickWindow()->contentItem();
        // Being enabled is part of the wait because a click on a disabled item would do nothing,
        // and a width above zero shows that the item has been laid out and has a centre to hit.
        if (!WaitUntil([&] {
                item = Named(content, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        // The centre is taken in the item's own coordinates and mapped to the scene's, which are
        // the window's. An unscaled item of 100 by 40 at (200, 300) is clicked at (250, 320).
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        // Success means only that the click was sent. Whether it had the intended effect shows in
        // what the surface holds later.
        return ::testing::AssertionSuccess();
    }
    // Every function's name is drawn whole on its button: broken between words only, inside it.
    void ExpectFunctionNamesWhole()
    {
        std::vector<QQuickItem*> names;
        nEditorWindowItems::Collect(
            mScreen,
            [](QQuickItem* item) {
                // Picks the label items by name, such as "Function Sel Text", and leaves out the
                // buttons themselves, whose names lack the ending.
                return item->isVisible() && item->objectName().startsWith(QLatin1String("Function ")) &&
                       item->objectName().endsWith(QLatin1String(" Text"));
            },
            names);
        // Without a lower bound, a renamed label would leave the list empty and the loop below
        // would pass without checking anything.
        EXPECT_GT(names.size(), 20u);
        for (QQuickItem* name : names)
        {
            const QString text = name->property("text").toString();
            SCOPED_TRACE(text.toStdString());
            EXPECT_FALSE(name->property("truncated").toBool());
            // Breaking only between words gives at most one line per word: a text of four words
            // may take up to four lines, and a fifth could only come from a break inside a word.
            EXPECT_LE(name->property("lineCount").toInt(), text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            // Half a pixel is allowed for fractional text metrics.
            EXPECT_LE(name->property("contentWidth").toReal(), name->width() + 0.5);
            EXPECT_LE(name->property("contentHeight").toReal(), name->height() + 0.5);
        }
    }
    // Fills and applies one case; the surface then holds it and the page has nothing to apply.
    void Drive(cSoftkeySetupFormBackend* backend, const sPageCase& page)
    {
        SCOPED_TRACE(page.mPage);
        ASSERT_TRUE(Press(page.mKey));
        // The selection has to have moved to this key before a function is picked for it.
        ASSERT_TRUE(WaitUntil([&] { return backend->GetSoftkeySelectionDriver()->GetIntegerValue() == page.mIndex; }));
        ASSERT_TRUE(Press(page.mFunctionButton));
        ASSERT_NE(Shown(page.mPage), nullptr);
        for (const char* press : page.mPresses)
        {
            // PressInWindow searches the whole window, which the MIDI page needs: its keyboard
            // keys are not below mScreen.
            ASSERT_TRUE(PressInWindow(press));
        }
        // Taken before Apply, so the picture shows the page as filled. Spaces become dashes: "Sel
        // Settings" is saved as "Sel-Settings.png".
        Shot((QString::fromLatin1(page.mPage).replace(' ', '-') + ".png").toLatin1().constData());
        ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
        // The setting does not reach the surface at the moment of the click, so a fresh copy is
        // fetched on each poll until the function matches.
        ASSERT_TRUE(WaitUntil([&] {
            const tSetting held = SurfaceSetting(page.mIndex);
            return held != nullptr && held->GetFunction() == page.mFunction;
        })) << int(SurfaceSetting(page.mIndex)->GetFunction());
        // The copies made while polling are gone, so one more is taken. Colour and fields are
        // compared once with no wait of their own, and so must have arrived together with the
        // function.
        const tSetting held = SurfaceSetting(page.mIndex);
        EXPECT_EQ(held->GetLEDColour(), page.mColour);
        EXPECT_TRUE(page.mHeld(*held));
        // The page's own list of keys is checked apart from the surface and has its own wait,
        // since it may follow later.
        EXPECT_TRUE(WaitUntil([&] { return backend->GetSoftKeys()->at(page.mIndex)->GetFunction() == page.mFunction; }));
        EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "SoftKey Setup Apply Button")->isEnabled(); }))
            << "the page reads back what the surface kept";
    }
};

TEST_F(cSoftKeySettingsPagesGuiTest, EachPageFilledByClicksLandsOnTheSurfaceAsShown)
{
    cSoftkeySetupFormBackend* const backend = OpenSoftKeys();
    ASSERT_NE(backend, nullptr);
    // Each case has a key of its own, so no case overwrites another's result and all of them can
    // share one editor run. A new case needs an unused key, with an index one below the key's
    // number.
    const std::vector<sPageCase> cases = {
        {"Soft 6", 5, "Function Sel", "Sel Settings",
         {"Channel Type Next", "Channel Number Next", "Right Sel"}, nSoftKey::SEL_FUNCTION, RGB_LED_GREEN,
         [](const cSoftSetting& s) {
             // Only "Right Sel" is pressed, yet both flags must be on: the left one is expected to
             // be on when the page opens.
             return As<cSelSoftSetting>(s, [](const cSelSoftSetting& t) {
                 return IsKey(t.GetChannelStripKey(), INPUT_CHANNEL, 1) && t.GetLeftSel() && t.GetRightSel();
             });
         }},
        {"Soft 7", 6, "Function PAFL", "PAFL Settings", {"PAFL Number Next"}, nSoftKey::PAFL_FUNCTION,
         RGB_LED_YELLOW,
         [](const cSoftSetting& s) {
             // One press of Next takes the PAFL number from 0 to 1. The strip and the follow flag
             // are not touched, so they check the page's starting values.
             return As<cPAFLSoftSetting>(s, [](const cPAFLSoftSetting& t) {
                 return IsKey(t.GetChannelStripKey(), DCA_CHANNEL, 0) && t.GetPAFLNumber() == 1 &&
                        !t.GetFollowSurface();
             });
         }},
        {"Soft 8", 7, "Function PAFL Mix Sel Scene", "PAFLCombo Settings",
         {"Mix PAFL", "Right Sel PAFL", "Scene Number Next", "Scene Number Next"}, nSoftKey::PAFL_COMBO_FUNCTION, RGB_LED_YELLOW,
         [](const cSoftSetting& s) {
             // Two presses of Next take the scene number from 0 to 2. The PAFL number and the left
             // flag must stay as the page opened.
             return As<cPAFLComboSoftSetting>(s, [](const cPAFLComboSoftSetting& t) {
                 return t.GetMixPAFL() && !t.GetLeftSelPAFL() && t.GetRightSelPAFL() && t.GetSceneNumber() == 2 &&
                        t.GetPAFLNumber() == 0;
             });
         }},
        // "Min" from off to the lowest gain, "Max" one step down from the top.
        {"Soft 9", 8, "Function Level Up", "Level Settings", {"Min Up", "Max Down"}, nSoftKey::LEVEL_UP_FUNCTION,
         RGB_LED_OFF,
         [](const cSoftSetting& s) {
             return As<cLevelSoftSetting>(s, [](const cLevelSoftSetting& t) {
                 // One press of "Max Down" takes 256 off 35328, so 35072 must be held.
                 return t.GetMinGain() == 7424 && t.GetMaxGain() == 35328 - 256;
             });
         }},
        // A matrix receives: the senders are the matrix's, whose second kind is the stereo group.
        {"Soft 10", 9, "Function Send Level Down", "SendLevel Settings",
         {"Receive Channel Type Type Next", "Receive Channel Type Type Next", "Receive Channel Type Type Next",
          "Receive Channel Type Type Next", "Send Channel Type Type Next"},
         nSoftKey::SEND_LEVEL_DOWN_FUNCTION, RGB_LED_OFF,
         [](const cSoftSetting& s) {
             // The receiver is chosen first because it decides which sender kinds are offered.
             // Four presses reach the mono matrix; the single sender press then counts from the
             // first kind that a matrix accepts.
             return As<cSendLevelSoftSetting>(s, [](const cSendLevelSoftSetting& t) {
                 return IsKey(t.GetToChannelStripKey(), MONO_MATRIX_CHANNEL, 0) &&
                        IsKey(t.GetChannelStripKey(), STEREO_GROUP_CHANNEL, 0);
             });
         }},
        {"Soft 11", 10, "Function Scene Controls", "SceneControls Settings", {"Scene Function Update", "Screen Left"},
         nSoftKey::SCENE_CONTROL_FUNCTION, RGB_LED_GREEN,
         [](const cSoftSetting& s) {
             return As<cSceneControlSoftSetting>(s, [](const cSceneControlSoftSetting& t) {
                 return t.GetMode() == cSceneControlSoftSetting::UPDATE_SCENE_MODE && t.GetScreen() == nTouchScreen::Left;
             });
         }},
        {"Soft 12", 11, "Function AMM Control", "AMM Settings", {"AMM Number Next", "AMM Number Next"},
         nSoftKey::AMM_FUNCTION, RGB_LED_GREEN,
         [](const cSoftSetting& s) {
             // Two presses of Next go from the first AMM to the third. No mode is pressed, so
             // global bypass is what the page starts with.
             return As<cAMMSoftSetting>(s, [](const cAMMSoftSetting& t) {
                 return t.GetMode() == cAMMSoftSetting::GLOBAL_BYPASS_MODE && t.GetAMMNumber() == AMM_NUMBER_3;
             });
         }},
        // A DCA receives: every audio strip can send, the first an input; inverted.
        {"Soft 13", 12, "Function Assign On/Off", "SendAssign Settings",
         Then(Repeated("Receive Channel Type Type Next", 9), {"Invert"}),
         nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, RGB_LED_RED,
         [](const cSoftSetting& s) {
             // The inversion does not show in these fields. It is covered by the case's function
             // and colour, which differ from the plain assign case on "Soft 17".
             return As<cSendToggleSoftSetting>(s, [](const cSendToggleSoftSetting& t) {
                 return IsKey(t.GetToChannelStripKey(), DCA_CHANNEL, 0) && IsKey(t.GetChannelStripKey(), INPUT_CHANNEL, 0);
             });
         }},
        // The mute group kind of the receivers numbers its strips on from the DCAs: the second is
        // DCA strip 17; the senders are every audio strip's.
        {"Soft 17", 16, "Function Assign On/Off", "SendAssign Settings",
         Then(Repeated("Receive Channel Type Type Next", 12),
              {"Receive Channel Type Number Next", "Send Channel Type Type Next"}),
         nSoftKey::SEND_ASSIGN_FUNCTION, RGB_LED_BLUE,
         [](const cSoftSetting& s) {
             // Nine type presses reach the DCAs, as in the case above, and three more reach the
             // mute groups. Those begin at strip 16 of the DCA type, so one press of the number's
             // Next gives 17.
             return As<cSendToggleSoftSetting>(s, [](const cSendToggleSoftSetting& t) {
                 return IsKey(t.GetToChannelStripKey(), DCA_CHANNEL, 17) &&
                        IsKey(t.GetChannelStripKey(), MONO_GROUP_CHANNEL, 0);
             });
         }},
        // A mono group has no gate: its blocks are the mix strip's.
        {"Soft 14", 13, "Function Channel Processing", "ChannelProcessing Settings",
         {"Channel Type Next", "Channel Processing Function Compressor In"}, nSoftKey::CHANNEL_PROCESSING_FUNCTION, RGB_LED_GREEN,
         [](const cSoftSetting& s) {
             return As<cChannelProcessingSoftSetting>(s, [](const cChannelProcessingSoftSetting& t) {
                 return t.GetMode() == cChannelProcessingSoftSetting::COMP_IN &&
                        IsKey(t.GetChannelStripKey(), MONO_GROUP_CHANNEL, 0);
             });
         }},
        // Bytes typed on the pop-up keyboard: 90 45 on press, B0 on release after a wrong digit.
        {"Soft 15", 14, "Function Custom MIDI", "CustomMIDI Settings",
         {"Press MIDI String", "MIDI Key 9", "MIDI Key 0", "MIDI Key 4", "MIDI Key 5", "MIDI Key OK",
          "Release MIDI String", "MIDI Key B", "MIDI Key 1", "MIDI Key Del", "MIDI Key 0", "MIDI Key OK"},
         nSoftKey::CUSTOM_MIDI_FUNCTION, RGB_LED_OFF,
         [](const cSoftSetting& s) {
             // Two digits make a byte, so 9, 0, 4, 5 become 0x90 and 0x45. In the second string
             // Del removes the 1, and B with the following 0 makes 0xB0. Comparing whole vectors
             // also catches an extra byte.
             return As<cCustomMIDISoftSetting>(s, [](const cCustomMIDISoftSetting& t) {
                 return t.GetPressMIDIString() == std::vector<UBYTE>{0x90, 0x45} &&
                        t.GetReleaseMIDIString() == std::vector<UBYTE>{0xB0};
             });
         }},
        // Offline there is no player: the mode stays "Stop Playback" and only the function changes.
        {"Soft 16", 15, "Function USB Play/Record", "USBMediaTransport Settings", {},
         nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION, RGB_LED_GREEN,
         [](const cSoftSetting& s) {
             return As<cUSBMediaTransportSoftSetting>(s, [](const cUSBMediaTransportSoftSetting& t) {
                 return t.GetControl() == cUSBMediaTransportSoftSetting::STOP && t.GetName().isEmpty();
             });
         }},
    };
    for (const sPageCase& page : cases)
    {
        Drive(backend, page);
        // An ASSERT inside Drive ends only Drive. Stopping here keeps the following cases from
        // reporting failures that merely follow from the first.
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        // The loop variable is a reference, so comparing addresses picks out the first case. The
        // names are checked only once, when the first page has been driven and the function
        // buttons are on screen.
        if (&page == &cases.front())
        {
            ExpectFunctionNamesWhole();
        }
    }
    // Unlike the pictures taken in Drive, this one comes after Apply and shows the last case once
    // it has been read back.
    Shot("softkey-pages-usb.png");
}

TEST_F(cSoftKeySettingsPagesGuiTest, AScenePageSwitchesBetweenRecallGoAndControlAndKeepsEach)
{
    cSoftkeySetupFormBackend* const backend = OpenSoftKeys();
    ASSERT_NE(backend, nullptr);
    // Recall of the fourth scene, then the same key made "Go" with auto increment.
    Drive(backend, {"Soft 2", 1, "Function Scene Controls", "SceneControls Settings",
                    {"Scene Number Next", "Scene Number Next", "Scene Number Next"}, nSoftKey::SCENE_RECALL_FUNCTION, RGB_LED_GREEN,
                    [](const cSoftSetting& s) {
                        // Three presses of Next take the scene number from 0 to 3, which is the
                        // fourth scene.
                        return As<cSceneRecallSoftSetting>(
                            s, [](const cSceneRecallSoftSetting& t) { return t.GetSceneNumber() == 3; });
                    }});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The page shows the number counted from one: the held 3 appears as "4".
    EXPECT_EQ(Named(mScreen, "Scene Number")->property("text").toString(), QStringLiteral("4"));
    // Beside the number, the scene list's entry of that scene.
    auto* const client = dynamic_cast<cSceneManagerIntermediateClient*>(cUIManagerHolder::Instance()->sceneManager());
    ASSERT_NE(client, nullptr);
    const cSceneInfo* const fourth = client->GetAllScenes()->at(3);
    // A scene's number is a text and may be empty. Number "4" with name "Verse" gives "4) Verse",
    // while a scene without a number shows its name alone.
    const QString entry = fourth->GetNumber().isEmpty() ? fourth->GetName()
                                                        : fourth->GetNumber() + QStringLiteral(") ") + fourth->GetName();
    EXPECT_EQ(Named(mScreen, "Scene Number Text")->property("text").toString(), entry);
    EXPECT_TRUE(Named(mScreen, "Scene Function Specific Scene Recall")->property("checked").toBool());
    ASSERT_TRUE(Press("Scene Function Go"));
    // An enabled Apply button shows that the page has taken the switch to Go as a change, before
    // "Auto Increment" is pressed.
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "SoftKey Setup Apply Button")->isEnabled(); }));
    ASSERT_TRUE(Press("Auto Increment"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    ASSERT_TRUE(WaitUntil([] { return SurfaceSetting(1)->GetFunction() == nSoftKey::SCENE_GO_FUNCTION; }));
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "SoftKey Setup Apply Button")->isEnabled(); }));
    // Read only after Apply has gone disabled again, so the tick reflects the applied state and
    // not just the click.
    EXPECT_TRUE(Named(mScreen, "Auto Increment")->property("checked").toBool());
    // Store: no screen row, and Cancel after picking it leaves Go on the surface.
    ASSERT_TRUE(Press("Scene Function Store"));
    EXPECT_FALSE(Named(mScreen, "Screen Left")->isVisible());
    ASSERT_TRUE(Press("SoftKey Setup Cancel Button"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "Scene Function Go")->property("checked").toBool(); }));
    // Apply was never pressed for Store, so Go must still be there. Waiting for the page to return
    // to Go first makes this a check made after Cancel has taken effect.
    EXPECT_EQ(SurfaceSetting(1)->GetFunction(), nSoftKey::SCENE_GO_FUNCTION);
    Shot("softkey-pages-scene.png");
}

TEST_F(cSoftKeySettingsPagesGuiTest, TheHalfSizeUnitsOneScreenGivesSelAndPAFLComboOneButton)
{
    // The half-size unit starts through RunOffline, and from there the clicks are the same as on
    // the full-size one.
    cSoftkeySetupFormBackend* const backend = OpenSoftKeys(TRELON_HALF);
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(Press("Soft 4"));
    ASSERT_TRUE(Press("Function Sel"));
    ASSERT_NE(Shown("Sel Settings"), nullptr);
    // The two per-screen buttons still exist on the page and are only hidden, so visibility is
    // tested and not a missing item.
    EXPECT_FALSE(Named(mScreen, "Left Sel")->isVisible());
    EXPECT_FALSE(Named(mScreen, "Right Sel")->isVisible());
    EXPECT_EQ(Named(mScreen, "Sel Enabled")->property("text").toString(), QStringLiteral("Enabled"));
    // Sel of the first strip with its screen off.
    ASSERT_TRUE(Press("Sel Enabled"));
    EXPECT_EQ(Named(mScreen, "Sel Enabled")->property("text").toString(), QStringLiteral("Disabled"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    ASSERT_TRUE(WaitUntil([] { return SurfaceSetting(3)->GetFunction() == nSoftKey::SEL_FUNCTION; }));
    // The temporary copy lives until the end of the whole statement, so passing a reference into
    // it is valid here. The wait above has already seen a setting for this key.
    EXPECT_TRUE(As<cSelSoftSetting>(*SurfaceSetting(3), [](const cSelSoftSetting& t) {
        // The one button has to clear both flags, the right one included, although this unit shows
        // no button for it.
        return !t.GetLeftSel() && !t.GetRightSel();
    }));
    Shot("softkey-pages-half-sel.png");

    // "Soft 4" is still selected, so the key that has just been given Sel is now changed to the
    // combo.
    ASSERT_TRUE(Press("Function PAFL Mix Sel Scene"));
    ASSERT_NE(Shown("PAFLCombo Settings"), nullptr);
    EXPECT_NE(Shown("Sel PAFL"), nullptr);
    EXPECT_FALSE(Named(mScreen, "Right Sel PAFL")->isVisible());
    ASSERT_TRUE(Press("Sel PAFL"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    ASSERT_TRUE(WaitUntil([] { return SurfaceSetting(3)->GetFunction() == nSoftKey::PAFL_COMBO_FUNCTION; }));
    EXPECT_TRUE(As<cPAFLComboSoftSetting>(*SurfaceSetting(3), [](const cPAFLComboSoftSetting& t) {
        // The single button stands for the left flag here; the right one must stay off because its
        // button is hidden.
        return t.GetLeftSelPAFL() && !t.GetRightSelPAFL();
    }));
}
} // namespace

int main(int argc, char** argv)
{
    // The result of RunEditorTests becomes the process's exit code, so a failed run is visible to
    // whatever started it.
    return RunEditorTests(argc, argv);
}
