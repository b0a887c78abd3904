// The Control tab's "SoftKeys" and "Surface Prefs" pages in the editor's window in a real X server,
// reached as a user reaches them: an offline run (full-size, and half-size for the marked keys), the
// left screen's Setup tab, "Control", then each page's tab. A key given a function by clicks lands on
// the in-process surface's soft-control object; picking a function and pressing "Cancel" changes
// nothing; a key changed elsewhere updates only its dot. A preference pressed reaches the surface's
// bank switcher manager; the layer link links both banks; the first three custom rotaries have no
// panel. Each page is checked on a screenshot.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Surface.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SurfacePreferences/SurfacePreferencesForm.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QMetaProperty>
#include <QQuickItem>

#include <utility>

namespace
{
using nEditorWindowItems::Named;

// What the in-process surface holds for a soft key: function and colour.
struct sSurfaceKey
{
    int mFunction = -1;
    int mColour = -1;
};

// The latching flag of the value QML is shown for the key.
bool GadgetLatching(const cSoftKey* key)
{
    const QVariant value = key->property("softSetting");
    const QMetaObject* const meta = QMetaType::metaObjectForType(value.userType());
    const int index = meta != nullptr ? meta->indexOfProperty("latching") : -1;
    return index >= 0 && meta->property(index).readOnGadget(value.constData()).toBool();
}

class cSoftKeysSurfacePrefsGuiTest : public cSetupPagesTest
{
protected:
    bool IsShown(const char* name)
    {
        QQuickItem* const item = Named(mScreen, name);
        return item != nullptr && item->isVisible();
    }
    cControlFormBackend* OpenControl(eUnitType unit = TRELON_FULL)
    {
        if (unit == TRELON_FULL)
        {
            RunOfflineToTheLeftScreen(mLeft, mScreen);
        }
        else
        {
            RunOffline(unit);
        }
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        EXPECT_TRUE(Press("tab6"));
        EXPECT_TRUE(Press("setupTab0"));
        cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
        return setup != nullptr ? setup->GetControlFormBackend() : nullptr;
    }
    // As the shared start, for another unit type.
    void RunOffline(eUnitType unit)
    {
        using nEditorWindowItems::Item;
        using nEditorWindowItems::Object;
        mProgram.GetLauncher()->runOfflineSlot(unit);
        ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
        ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
        ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
        mLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mLeft->IsReady(); }));
        mScreen = Item(Window(), "leftScreenPage");
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "tab6") != nullptr && Named(mScreen, "tab6")->isVisible(); }));
    }
    static sSurfaceKey SurfaceKey(UWORD index)
    {
        sSurfaceKey key;
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        auto* const keys = surface != nullptr ? dynamic_cast<cSurfaceSoftControlManager*>(surface->GetSoftKeys())
                                              : nullptr;
        if (keys != nullptr)
        {
            key.mFunction = int(keys->GetSetting(index).GetFunction());
            key.mColour = int(keys->GetSetting(index).GetLEDColour());
        }
        return key;
    }
    // The surface applies a key's setting on a tick while the system builder is idle (applying makes
    // and removes links), one a tick; beside a loaded run the builder can stay busy with the page's
    // own links for longer than the usual bound, so the bound runs from the builder's last move.
    static bool SurfaceKeyBecomes(UWORD index, int function)
    {
        return WaitWhileMoving([index, function] { return SurfaceKey(index).mFunction == function; },
                               [] {
                                   cSyscallMessagesPollLocker pollLock;
                                   return std::make_pair(gSystemBuilder->IsBusy(), gSystemBuilder->GetQueued());
                               });
    }
    static bool SurfaceSingleSelect()
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
        return manager != nullptr && manager->GetSingleChannelSelectMode();
    }
    QQuickItem* OpenSoftKeys(cControlFormBackend* control)
    {
        EXPECT_FALSE(control->IsSoftKeySetupBuilt());
        EXPECT_TRUE(Press("controlTab1"));
        QQuickItem* const page = Shown("softKeysSetupForm");
        EXPECT_TRUE(control->IsSoftKeySetupBuilt());
        return page;
    }
};

TEST_F(cSoftKeysSurfacePrefsGuiTest, AKeyGivenAFunctionByClicksLandsOnTheSurfaceAndCancelChangesNothing)
{
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    QQuickItem* const page = OpenSoftKeys(control);
    ASSERT_NE(page, nullptr);
    cSoftkeySetupFormBackend* const backend = control->GetSoftKeySetupBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    ASSERT_NE(Shown("Soft 24"), nullptr);
    EXPECT_FALSE(IsShown("Softkey Unavailable Text")) << "the full-size unit has all 24";

    // "Soft 3": Mute, inverted, of the chooser's first strip; Apply sends it.
    ASSERT_TRUE(Press("Soft 3"));
    ASSERT_TRUE(WaitUntil([&] { return backend->GetSoftkeySelectionDriver()->GetIntegerValue() == 2; }));
    ASSERT_TRUE(Press("Function Mute"));
    ASSERT_NE(Shown("Mute Settings"), nullptr);
    ASSERT_TRUE(Press("Invert"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    ASSERT_TRUE(SurfaceKeyBecomes(2, nSoftKey::ON_FUNCTION))
        << SurfaceKey(2).mFunction;
    EXPECT_EQ(SurfaceKey(2).mColour, int(RGB_LED_GREEN));
    EXPECT_NE(Shown("Soft 3 Dot"), nullptr);
    // The key shows On: the list stands on "Mute", the Mute page with Invert on, nothing to apply.
    EXPECT_EQ(backend->GetFunctionSelectDriver()->GetTypedValue(), nSoftKey::MUTE_FUNCTION);
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "SoftKey Setup Apply Button")->isEnabled(); }));
    EXPECT_TRUE(Named(mScreen, "Invert")->property("checked").toBool());
    Shot("softkeys-mute.png");

    // Picking another function and pressing Cancel leaves the key and the surface as they were.
    ASSERT_TRUE(Press("Function Talkback"));
    ASSERT_NE(Shown("Talkback Settings"), nullptr);
    ASSERT_TRUE(Press("SoftKey Setup Cancel Button"));
    ASSERT_TRUE(WaitUntil(
        [&] { return backend->GetFunctionSelectDriver()->GetTypedValue() == nSoftKey::MUTE_FUNCTION; }));
    EXPECT_EQ(SurfaceKey(2).mFunction, int(nSoftKey::ON_FUNCTION));
    EXPECT_EQ(backend->GetSoftKeys()->at(2)->GetFunction(), nSoftKey::ON_FUNCTION);

    // Talkback, latching off, on "Soft 5".
    ASSERT_TRUE(Press("Soft 5"));
    ASSERT_TRUE(Press("Function Talkback"));
    ASSERT_TRUE(Press("Enable Latching"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    ASSERT_TRUE(SurfaceKeyBecomes(4, nSoftKey::TALKBACK_GROUP_FUNCTION));
    EXPECT_FALSE(GadgetLatching(backend->GetSoftKeys()->at(4)));
}

TEST_F(cSoftKeysSurfacePrefsGuiTest, AKeyChangedElsewhereUpdatesOnlyItsDot)
{
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(OpenSoftKeys(control), nullptr);
    cSoftkeySetupFormBackend* const backend = control->GetSoftKeySetupBackend();
    ASSERT_TRUE(Press("Soft 1"));
    ASSERT_TRUE(WaitUntil([&] { return backend->GetFunctionSelectDriver()->GetTypedValue() == nSoftKey::NO_FUNCTION; }));
    EXPECT_FALSE(IsShown("Soft 11 Dot"));
    // Another screen's page sets "Soft 11" through the client, once the client's links have brought
    // the surface's keys: the client may be made only now, and a setting sent before its links are
    // made reaches nothing and is undone by the surface's own when they come.
    cUISoftControlManager* const client = cUIManagerHolder::Instance()->GetSoftControlManager();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(BuilderSettled());
    const cChannelBasedSoftSetting mix(nSoftKey::MIX_FUNCTION, sChannelStripKey{STEREO_AUX_CHANNEL, 0}, RGB_LED_BLUE);
    client->SetSoftSwitchSetting(10, &mix);
    ASSERT_NE(Shown("Soft 11 Dot"), nullptr);
    EXPECT_EQ(backend->GetFunctionSelectDriver()->GetTypedValue(), nSoftKey::NO_FUNCTION);
    EXPECT_EQ(backend->GetSoftkeySelectionDriver()->GetIntegerValue(), 0);
    EXPECT_TRUE(SurfaceKeyBecomes(10, nSoftKey::MIX_FUNCTION)) << SurfaceKey(10).mFunction;
    Shot("softkeys-elsewhere.png");
}

TEST_F(cSoftKeysSurfacePrefsGuiTest, OnTheHalfSizeUnitTheLastSixKeysAreMarkedButCanStillBeSet)
{
    cControlFormBackend* const control = OpenControl(TRELON_HALF);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(OpenSoftKeys(control), nullptr);
    ASSERT_TRUE(Press("Soft 18"));
    EXPECT_FALSE(IsShown("Softkey Unavailable Text"));
    ASSERT_TRUE(Press("Soft 20"));
    EXPECT_NE(Shown("Softkey Unavailable Text"), nullptr);
    ASSERT_TRUE(Press("Function DCA Spill Active"));
    ASSERT_TRUE(Press("SoftKey Setup Apply Button"));
    cSoftKey* const key = control->GetSoftKeySetupBackend()->GetSoftKeys()->at(19);
    ASSERT_TRUE(WaitUntil([&] { return key->GetFunction() == nSoftKey::SPILL_ACTIVE_FUNCTION; }));
    EXPECT_EQ(key->GetSoftSetting().GetLEDColour(), RGB_LED_MAGENTA);
    Shot("softkeys-half-size.png");
}

TEST_F(cSoftKeysSurfacePrefsGuiTest, SurfacePrefsReachTheBankSwitcherManagerAndLinkBothBanks)
{
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsSurfacePreferencesBuilt());
    ASSERT_TRUE(Press("controlTab2"));
    QQuickItem* const page = Shown("surfacePreferencesForm");
    ASSERT_NE(page, nullptr);
    cSurfacePreferencesForm* const backend = control->GetSurfacePreferencesBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    EXPECT_EQ(backend->GetTargetName(), "Bank Switcher Manager") << "offline, no prefix";

    // Single select: the button inverts the surface's mode and shows it.
    const bool before = SurfaceSingleSelect();
    ASSERT_TRUE(WaitUntil([&] { return backend->GetSingleSelectModeSwitchDriver()->GetValue() == before; }));
    ASSERT_TRUE(Press("Single Select Button"));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceSingleSelect() != before; }));
    EXPECT_TRUE(WaitUntil([&] {
        return Named(mScreen, "Single Select Button")->property("text").toString() ==
               QString::fromLatin1(before ? "OFF" : "ON");
    }));

    // Banks one linked and two not: the button shows OFF and one press links both.
    cUIBankSwitcherManager* const switcher = cUIManagerHolder::Instance()->bankSwitcher();
    ASSERT_NE(switcher, nullptr);
    ASSERT_GE(switcher->GetBanks()->count(), 2);
    cBank* const first = switcher->GetBanks()->at(0);
    cBank* const second = switcher->GetBanks()->at(1);
    first->setLayerLinked(true);
    second->setLayerLinked(false);
    ASSERT_TRUE(WaitUntil([&] { return first->layerLinked() && !second->layerLinked(); }));
    EXPECT_TRUE(WaitUntil(
        [&] { return Named(mScreen, "Layer Link Button")->property("text").toString() == QStringLiteral("OFF"); }));
    // Its face as drawn, beside its label: grey while off, blue while on.
    const auto faceIsBlue = [&] {
        QImage frame;
        QQuickItem* const button = Named(mScreen, "Layer Link Button");
        if (button == nullptr || !Frame(frame))
        {
            return false;
        }
        const QPointF at = button->mapToScene(QPointF(8, button->height() / 2)) * frame.devicePixelRatio();
        const QColor face = frame.pixelColor(at.toPoint());
        return face.blue() > face.red() + 60;
    };
    EXPECT_FALSE(faceIsBlue());
    ASSERT_TRUE(Press("Layer Link Button"));
    ASSERT_TRUE(WaitUntil([&] { return first->layerLinked() && second->layerLinked(); }));
    EXPECT_TRUE(WaitUntil(
        [&] { return Named(mScreen, "Layer Link Button")->property("text").toString() == QStringLiteral("ON"); }));
    EXPECT_TRUE(WaitUntil(faceIsBlue));

    // The custom rotaries from the fourth on have a panel, titled from "Function 1".
    cUICustomRotaryManager* const rotaries = cUIManagerHolder::Instance()->customRotaryManager();
    ASSERT_NE(rotaries, nullptr);
    const int panels = rotaries->GetCustomRotariesModel()->count() - 3;
    ASSERT_GT(panels, 0);
    EXPECT_NE(Shown("Function 1"), nullptr);
    EXPECT_EQ(Named(mScreen, QString::fromLatin1("Function %1").arg(panels + 1).toLatin1().constData()), nullptr);
    Shot("surface-prefs.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
