// The Setup and Utility screens in the editor's window in a real X server, reached as a user
// reaches them: an offline run, then the left screen's main tabs and the tabs under them, pressed
// by real mouse clicks. Each tab back end and page back end comes the first time its tab shows, a
// page not built yet shows a placeholder named by its tab, screen states reach their tab, and the
// setup back end's DestroyDrivers reaches only what has been built. Checked on screenshots.
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"
#include "TouchScreen/Forms/Setup/Memory/MemoryFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cSetupUtilityScreensTest : public cSetupPagesTest
{
protected:
    // The button shows its text, in a colour that stands out from its face (a contrast of at least
    // 3 to 1, the ratio of relative luminances each plus 0.05, as for large text), enabled or not.
    ::testing::AssertionResult TextStandsOut(const char* name, const char* text)
    {
        QQuickItem* const button = Named(mScreen, QString::fromLatin1(name));
        if (button == nullptr)
        {
            return ::testing::AssertionFailure() << "no " << name;
        }
        const auto* const label = button->property("contentItem").value<QQuickItem*>();
        const auto* const face = button->property("background").value<QQuickItem*>();
        if (label == nullptr || face == nullptr || !label->isVisible())
        {
            return ::testing::AssertionFailure() << name << " has no label or face shown";
        }
        const auto luminance = [](QColor colour) {
            const auto linear = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        const QColor ink = label->property("color").value<QColor>();
        const QColor paper = face->property("color").value<QColor>();
        const qreal a = luminance(ink) + 0.05;
        const qreal b = luminance(paper) + 0.05;
        const qreal contrast = std::max(a, b) / std::min(a, b);
        if (button->property("text").toString() != QLatin1String(text) || contrast < 3.0)
        {
            return ::testing::AssertionFailure()
                   << name << " shows \"" << button->property("text").toString().toStdString() << "\" in "
                   << ink.name().toStdString() << " on " << paper.name().toStdString() << ", contrast " << contrast;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cSetupUtilityScreensTest, TheSetupTabsBuildTheirBackEndsAsTheyAreFirstShown)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "setupForm") != nullptr; }));
    cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
    ASSERT_NE(setup, nullptr);
    // The bar shows the seven tabs; the first one's back end alone has come.
    const char* const names[] = {"Control", "Audio", "Config", "Talkback", "Mute Groups", "SigGen", "Controllers"};
    for (int tab = 0; tab < 7; ++tab)
    {
        const std::string button = "setupTab" + std::to_string(tab);
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, QString::fromStdString(button)) != nullptr; })) << button;
        EXPECT_EQ(Named(mScreen, QString::fromStdString(button))->property("text").toString(),
                  QLatin1String(names[tab]));
    }
    ASSERT_TRUE(WaitUntil([&] { return setup->GetBuiltTabs() == QList<int>({cSetupFormBackend::CONTROL}); }));
    // Control: "Strip Assign" first; its "Dimmer" and "DCA Spills" pages come with their tabs.
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "stripAssignmentsForm");
        return page != nullptr && page->isVisible();
    }));
    ASSERT_TRUE(Press("controlTab3"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "brightnessSetupForm");
        return page != nullptr && page->isVisible();
    }));
    EXPECT_EQ(CurrentTabId(setup->GetControlFormBackend()->GetTabModel()), int(cControlFormBackend::DIMMER));
    ASSERT_TRUE(Press("controlTab4"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "dcaSpillsSetupForm");
        return page != nullptr && page->isVisible();
    }));
    Shot("setup-control-dca-spills.png");

    // Config: the mixer configuration first; "Input Stereos"; the name-and-colour page comes with its tab.
    ASSERT_TRUE(Press("setupTab2"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "mixerConfigScreen");
        return page != nullptr && page->isVisible();
    }));
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::CONTROL, cSetupFormBackend::CONFIG}));
    cConfigFormBackend* const config = setup->GetConfigFormBackend();
    cMixerConfigForm* const mixer = config->GetMixerConfigFormBackend();
    EXPECT_EQ(Named(mScreen, "mixerConfigScreen")->property("backend").value<QObject*>(), static_cast<QObject*>(mixer));
    // One more stereo group: two buses fewer left, Apply asks first; No leaves it all.
    EXPECT_TRUE(TextStandsOut("Mixer Config Apply Button", "Apply"));
    EXPECT_TRUE(TextStandsOut("Mixer Config Cancel Button", "Cancel"));
    const int left = mixer->GetMixesRemaining().toInt();
    EXPECT_TRUE(mixer->GetSavedConfiguration());
    ASSERT_TRUE(Press("Mixer Config Group Stereo Up"));
    ASSERT_TRUE(WaitUntil([&] { return mixer->GetMixesRemaining().toInt() == left - 2; }));
    EXPECT_EQ(Named(mScreen, "mixesRemaining")->property("text").toString(), mixer->GetMixesRemaining());
    EXPECT_TRUE(TextStandsOut("Mixer Config Apply Button", "Apply"));
    ASSERT_TRUE(Press("Mixer Config Apply Button"));
    QObject* const confirm = Named(mScreen, "mixerConfigScreen")->findChild<QObject*>("mixerConfigConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
    Shot("setup-config-mixer-config-confirm.png");
    ASSERT_TRUE(QMetaObject::invokeMethod(confirm->findChild<QObject*>("mixerConfigConfirmNo"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return !confirm->property("opened").toBool(); }));
    EXPECT_EQ(mixer->GetApplyState(), cMixerConfigForm::IDLE);
    ASSERT_TRUE(Press("Mixer Config Cancel Button"));
    ASSERT_TRUE(WaitUntil([&] { return mixer->GetSavedConfiguration(); }));
    ASSERT_TRUE(Press("configTab1"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const form = Named(mScreen, "stereoConfigForm");
        return form != nullptr && form->isVisible();
    }));
    EXPECT_TRUE(TextStandsOut("Input Stereo Config Apply Button", "Apply"));
    EXPECT_TRUE(TextStandsOut("Input Stereo Config Cancel Button", "Cancel"));
    EXPECT_FALSE(config->IsNameAndColourBuilt());
    ASSERT_TRUE(Press("configTab2"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const form = Named(mScreen, "nameAndColourForm");
        return form != nullptr && form->isVisible();
    }));
    EXPECT_TRUE(config->IsNameAndColourBuilt());
    // The tab draws its name as it is, ampersand and all, and whole.
    QQuickItem* const nameTab = Named(mScreen, "configTab2");
    EXPECT_EQ(nameTab->property("text").toString(), QStringLiteral("Name & Colour"));
    std::vector<QQuickItem*> drawn;
    nEditorWindowItems::Collect(
        nameTab, [](QQuickItem* item) { return item->inherits("QQuickText") && item->isVisible(); }, drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front()->property("text").toString(), QStringLiteral("Name & Colour"));
    // A shortcut-marking label draws "&" as a mark under the next character instead.
    EXPECT_FALSE(drawn.front()->inherits("QQuickMnemonicLabel")) << drawn.front()->metaObject()->className();
    EXPECT_FALSE(drawn.front()->property("truncated").toBool());
    EXPECT_LE(drawn.front()->property("contentWidth").toReal(), drawn.front()->width() + 0.5);
    EXPECT_EQ(Named(mScreen, "nameAndColourForm")->property("backend").value<QObject*>(),
              setup->GetNameAndColourFormBackend());
    Shot("setup-config-name-and-colour.png");

    // Mute Groups: the eight groups' bar over the group's page.
    ASSERT_TRUE(Press("setupTab4"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "muteGroupsTab7") != nullptr; }));
    ASSERT_TRUE(Press("muteGroupsTab7"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const header = Named(mScreen, "muteGroupHeader");
        return header != nullptr && header->isVisible() && header->property("text").toString() == "Mute Group 8";
    }));
    // Talkback and SigGen: their own pages.
    ASSERT_TRUE(Press("setupTab3"));
    EXPECT_NE(Shown("talkbackForm"), nullptr);
    ASSERT_TRUE(Press("setupTab5"));
    EXPECT_NE(Shown("sigGenForm"), nullptr);
    EXPECT_EQ(setup->GetBuiltTabs(),
              QList<int>({cSetupFormBackend::CONTROL, cSetupFormBackend::CONFIG, cSetupFormBackend::TALKBACK,
                          cSetupFormBackend::MUTE_GROUPS, cSetupFormBackend::SIGGEN}));
    Shot("setup-siggen.png");

    // Its drivers: only what exists, twice, and nothing more is built.
    setup->DestroyDrivers();
    setup->DestroyDrivers();
    EXPECT_FALSE(setup->GetBuiltTabs().contains(cSetupFormBackend::AUDIO));
    EXPECT_FALSE(setup->GetBuiltTabs().contains(cSetupFormBackend::CONTROLLERS));
}

TEST_F(cSetupUtilityScreensTest, ScreenStatesOpenTheirScreenAndTab)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    // The SIP state: Setup, Audio, "SIP" -- only the Audio tab's back end is built.
    mLeft->setScreenState(cScreen::SIP_SETUP_STATE);
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "audioTab1") != nullptr; }));
    cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
    EXPECT_EQ(CurrentTabId(setup->GetTabModel()), int(cSetupFormBackend::AUDIO));
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::AUDIO}));
    // Its page, with its back end built and nothing else of the tab's.
    EXPECT_NE(Shown("sipScreen"), nullptr);
    EXPECT_TRUE(setup->GetAudioFormBackend()->IsSIPBuilt());
    EXPECT_FALSE(setup->GetAudioFormBackend()->IsMeteringBallisticsBuilt());
    // The external-devices state: Config, "RF Devices".
    mLeft->setScreenState(cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE);
    EXPECT_NE(Shown("externalDeviceBrowserForm"), nullptr);
    EXPECT_EQ(CurrentTabId(setup->GetTabModel()), int(cSetupFormBackend::CONFIG));

    // An event-log state: Utility, "Utilities", "History" with the dialog's event-log page.
    mLeft->setScreenState(cScreen::EVENT_LOG_SURFACE_ERROR_STATE);
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "eventLogPage");
        return page != nullptr && page->isVisible();
    }));
    cUtilityFormBackend* const utility = mLeft->GetUtilityFormBackend();
    EXPECT_EQ(CurrentTabId(utility->GetTabModel()), int(cUtilityFormBackend::UTILITIES));
    EXPECT_EQ(Named(mScreen, "eventLogPage")->property("backend").value<QObject*>(),
              static_cast<QObject*>(mLeft->GetEventLogFormBackend()));
    EXPECT_FALSE(utility->IsMemoryBuilt());
    // "Date/Time" and "Calibration" show but cannot be chosen; "Firmware" is the version list.
    QQuickItem* const dateTime = Named(mScreen, "utilitiesTab1");
    ASSERT_NE(dateTime, nullptr);
    EXPECT_FALSE(dateTime->isEnabled());
    ASSERT_TRUE(Press("utilitiesTab3"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "firmwareScreen");
        return page != nullptr && page->isVisible();
    }));
    Shot("utility-firmware.png");

    // The home state: "Status", the system status page. Then "Memory", a real click.
    mLeft->showHomeScreen();
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "systemStatusPage");
        return page != nullptr && page->isVisible();
    }));
    EXPECT_EQ(CurrentTabId(utility->GetTabModel()), int(cUtilityFormBackend::STATUS));
    ASSERT_TRUE(Press("utilityTab1"));
    EXPECT_NE(Shown("showManagerForm"), nullptr);
    EXPECT_TRUE(utility->IsMemoryBuilt());
    EXPECT_TRUE(utility->GetMemoryFormBackend()->IsShowManagerBuilt());
    EXPECT_FALSE(utility->GetMemoryFormBackend()->IsLibraryManagerBuilt());
    ASSERT_TRUE(Press("memoryTab1"));
    EXPECT_NE(Shown("libraryManagerForm"), nullptr);
    EXPECT_TRUE(utility->GetMemoryFormBackend()->IsLibraryManagerBuilt());
    // "MIDI" has its page.
    ASSERT_TRUE(Press("utilityTab3"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "midiScreen");
        return page != nullptr && page->isVisible();
    }));
    EXPECT_TRUE(utility->IsMIDIBuilt());
    Shot("utility-midi.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
