// The routing page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, a channel selected on the left screen and its Routing tab. Each kind of channel
// brings its page (Routes Out for an input, Routes In for an aux, the matrix page, the group
// members, the DCA members, "No Channel Selected" for none); the follow-main-pan dialog is driven
// through its states by its buttons; the DCA's and the input's routing options and the direct
// outputs' pick-off point and level, touched, reach the engine, and a peer's level comes back;
// every page shows drawn content.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

constexpr int kRoutingTab = 8;

cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

// What the engine's DCA object holds of a DCA's force to 0 dB.
int ForcedToZero(int dca)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const levels = dynamic_cast<cDCALevelsAndMutes*>(
        nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + cDCALevelsAndMutes::kName));
    return levels != nullptr ? levels->GetDCAAttributes(UBYTE(dca)).mForceTo0dB : -1;
}

// What the engine's global direct-output settings hold: the point (0) or a switch (1 to 4).
int DirectOutSetting(UBYTE item)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const global = dynamic_cast<cDirectOutputGlobal*>(
        nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + cDirectOutputGlobal::kName));
    return global != nullptr ? global->GetValue(item) : -1;
}

// The first channel of the run's configuration among these strip types.
cChannel* First(std::initializer_list<eChannelStripType> types)
{
    for (eChannelStripType type : types)
    {
        for (cChannel* const channel : cUIManagerHolder::Instance()->GetChannelManager()->GetChannels(type))
        {
            if (channel != nullptr && channel->IsVisible())
            {
                return channel;
            }
        }
    }
    return nullptr;
}

class cRoutingPageTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToTheLeftScreen(mDialog, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        // A console with an aux, a matrix and a group, whatever the run's data folder kept.
        auto* const stageBox =
            dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        ASSERT_NE(stageBox, nullptr);
        auto complete = [] {
            // Follow pan is for stereo mixes.
            return First({STEREO_AUX_CHANNEL}) != nullptr &&
                   First({MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}) != nullptr &&
                   First({MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}) != nullptr;
        };
        if (!complete())
        {
            sMixerConfigurationSettings mixer = stageBox->GetMixerConfiguration();
            mixer.mNumberOfStereoAuxes = std::max<UBYTE>(mixer.mNumberOfStereoAuxes, 1);
            mixer.mNumberOfMonoMatrices = std::max<UBYTE>(mixer.mNumberOfMonoMatrices, 1);
            mixer.mNumberOfMonoGroups = std::max<UBYTE>(mixer.mNumberOfMonoGroups, 1);
            mixer.UpdateCache();
            stageBox->SendMixerConfigurationSetMessage(&mixer, false);
            ASSERT_TRUE(WaitUntil(complete, 30000));
        }
        // A channel first: the Routing tab shows only with one selected.
        mDialog->RequestChannelChange(Channel(INPUT_CHANNEL, 0));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "tab8") != nullptr && Named(mScreen, "tab8")->isVisible(); }));
        ASSERT_TRUE(Click(Named(mScreen, "tab8")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "routingScreen") != nullptr; }));
        mPage = Named(mScreen, "routingScreen");
        mBackend = mDialog->GetRoutingFormBackend();
        ASSERT_NE(mBackend, nullptr);
    }
    // The page of a channel: the back end's type follows, and the named sub-page shows.
    bool Show(cChannel* channel, const char* subPage)
    {
        // Asked again while the run is still busy with its start: a recall or a configuration
        // change may let the selection go, and the tab with it.
        return WaitUntil([&] {
            if (mDialog->GetSelectedChannel() != channel)
            {
                mDialog->RequestChannelChange(channel);
                return false;
            }
            if (mDialog->GetMainTabModel()->currentTab() == nullptr ||
                mDialog->GetMainTabModel()->currentTab()->tabId() != kRoutingTab)
            {
                Click(Named(mScreen, "tab8"));
                return false;
            }
            // The page is made again when the tab comes back.
            mPage = Named(mScreen, "routingScreen");
            QQuickItem* const item = mPage != nullptr ? Named(mPage, subPage) : nullptr;
            return mBackend->GetCurrentChannel() == channel && item != nullptr && item->isVisible();
        }) || (ADD_FAILURE() << subPage << " not shown; type " << int(mBackend->GetType()), false);
    }
    // A finger's tap where the item is drawn, once a frame has laid the page out.
    ::testing::AssertionResult Touch(QQuickItem* item)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0; }))
        {
            return ::testing::AssertionFailure() << (item != nullptr ? item->objectName().toStdString() : "nothing")
                                                 << " is not shown enabled";
        }
        QImage frame;
        if (!Frame(frame))
        {
            return ::testing::AssertionFailure() << "no frame drawn";
        }
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(&Window(), at);
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        return ::testing::AssertionSuccess();
    }
    // The page's routing options shown, opened by their button where they are not.
    QQuickItem* RoutingOptions(const char* subPage)
    {
        QQuickItem* const page = Named(mPage, subPage);
        QQuickItem* const options = page != nullptr ? Named(page, "routingOptionsPopup") : nullptr;
        if (options == nullptr)
        {
            return nullptr;
        }
        if (!options->isVisible() && !Touch(Named(page, "routingOptionsButton")))
        {
            return nullptr;
        }
        return WaitUntil([&] { return options->isVisible(); }) ? options : nullptr;
    }
    bool Drawn(const char* name)
    {
        QImage frame;
        if (!Frame(frame) || nImageContent::DistinctColours(frame) < 4)
        {
            return false;
        }
        frame.save(EditorTestFolder() + "/" + name + ".png");
        // For a look: the tour's pictures folder when one is given.
        if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
        {
            QDir().mkpath(qEnvironmentVariable("OSTRAND_PAGE_SHOTS"));
            frame.save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") + "/" + name + ".png");
        }
        return true;
    }

    cUserInterfaceDialog* mDialog = nullptr;
    QQuickItem* mScreen = nullptr;
    QQuickItem* mPage = nullptr;
    cRoutingFormBackend* mBackend = nullptr;
};

TEST_F(cRoutingPageTest, EachKindOfChannelBringsItsPage)
{
    ASSERT_TRUE(Show(Channel(INPUT_CHANNEL, 0), "routesOut"));
    EXPECT_EQ(mBackend->GetType(), cRoutingType::Input);
    // One headed block per destination type; the cells in view are made (each with its pan blocker),
    // the others as the page is flicked to them, down to the last.
    ASSERT_TRUE(WaitUntil([&] { return mBackend->outCount() > 0; }));
    QQuickItem* const flick = Named(mPage, "routesOutFlick");
    ASSERT_NE(flick, nullptr);
    const auto blockers = [&] {
        std::vector<QQuickItem*> panels;
        nEditorWindowItems::Collect(mPage, [](QQuickItem* item) { return item->objectName() == "panBlocker"; }, panels);
        return panels;
    };
    EXPECT_TRUE(Drawn("routing-routes-out"));
    const std::vector<QQuickItem*> shown = blockers();
    EXPECT_GT(int(shown.size()), 0);
    EXPECT_LT(int(shown.size()), mBackend->outCount()) << "cells out of view are made";
    for (QQuickItem* const blocker : shown)
    {
        // Its cell (the blocker lies along its foot) reaches into the view.
        const qreal at = blocker->mapToItem(flick, QPointF(0, 0)).y();
        EXPECT_LT(at, flick->height() + 100);
        EXPECT_GT(at, -100.0);
    }
    const qreal end = flick->property("contentHeight").toReal() - flick->height();
    ASSERT_GT(end, 0);
    for (qreal y = 0; y < end + flick->height() / 2; y += flick->height() / 2)
    {
        flick->setProperty("contentY", std::min(y, end));
        QImage frame;
        ASSERT_TRUE(Frame(frame));
    }
    EXPECT_TRUE(WaitUntil([&] { return int(blockers().size()) == mBackend->outCount(); })) << blockers().size();
    std::vector<QQuickItem*> headers;
    nEditorWindowItems::Collect(mPage, [](QQuickItem* item) { return item->objectName().startsWith("outHeader_"); },
                                headers);
    const auto shownHeader = std::find_if(headers.rbegin(), headers.rend(), [](QQuickItem* h) { return h->isVisible(); });
    ASSERT_NE(shownHeader, headers.rend());
    // The last block's foot comes into view at the end.
    QQuickItem* const last = (*shownHeader)->parentItem();
    EXPECT_LE(last->mapToItem(flick, QPointF(0, last->height())).y(), flick->height() + 1);
    flick->setProperty("contentY", 0);

    ASSERT_TRUE(Show(First({MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}), "routesIn"));
    EXPECT_NE(Named(mPage, "sourcePoint2"), nullptr) << "an aux's sends have a source point";
    ASSERT_TRUE(Click(Named(mPage, "sourcePoint2")));
    EXPECT_EQ(mBackend->auxSendSourceBackend()->GetValue(), int(INPUT_SOURCE_POST_PEQ));
    EXPECT_TRUE(Drawn("routing-routes-in"));

    ASSERT_TRUE(Show(First({MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}), "routesInToMatrix"));
    EXPECT_TRUE(Drawn("routing-matrix"));
    ASSERT_TRUE(Show(First({MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}), "groupMembers"));
    ASSERT_TRUE(Show(Channel(DCA_CHANNEL, 0), "dcaMembers"));
    EXPECT_TRUE(Drawn("routing-dca"));
}

TEST_F(cRoutingPageTest, TheFollowPanDialogAppliesDiscardsAndAsksBeforeMovingPans)
{
    ASSERT_TRUE(Show(First({STEREO_AUX_CHANNEL}), "routesIn"));
    QQuickItem* const dialog = Named(mPage, "followPanSetupDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Click(Named(mPage, "followMainPanButton")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->property("phase").toString(), "clean");
    cUIFollowPanSettings* const client = cUIManagerHolder::Instance()->GetFollowPanSettings();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !client->GetFollowPanSettings().empty(); })) << "the engine's list";
    ASSERT_TRUE(WaitUntil([&] { return mBackend->followPanSettings()->count() > 0; }));
    QQuickItem* const tile = Named(dialog, "followPanTile0");
    ASSERT_NE(tile, nullptr);
    const bool following = mBackend->followPanSettings()->at(0)->follow();

    // Turning follow on moves pans: Apply asks first; Cancel keeps the edit.
    if (following)
    {
        ASSERT_TRUE(Click(Named(tile, "follow")));
        ASSERT_TRUE(Click(Named(dialog, "applyButton")));
        ASSERT_TRUE(WaitUntil([&] { return dialog->property("phase").toString() == "clean"; }));
    }
    ASSERT_TRUE(Click(Named(tile, "follow")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->property("phase").toString() == "dirty"; }));
    EXPECT_TRUE(mBackend->followPanSettingsDestructiveChange());
    ASSERT_TRUE(Click(Named(dialog, "applyButton")));
    EXPECT_EQ(dialog->property("phase").toString(), "applyConfirmation");
    EXPECT_EQ(Named(dialog, "confirmText")->property("text").toString(),
              "Applying changes will change existing pan values.\nConfirm Apply?");
    EXPECT_TRUE(Drawn("routing-follow-pan-confirm"));
    ASSERT_TRUE(Click(Named(dialog, "confirmCancel")));
    EXPECT_EQ(dialog->property("phase").toString(), "dirty");
    ASSERT_TRUE(Click(Named(dialog, "applyButton")));
    ASSERT_TRUE(Click(Named(dialog, "confirmApply")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->property("phase").toString() == "clean"; }));
    EXPECT_FALSE(mBackend->followPanSettingsDirty());
    EXPECT_TRUE(mBackend->followPanSettings()->at(0)->follow());

    // An edit closed unsaved asks; Discard restores and closes.
    ASSERT_TRUE(Click(Named(tile, "invert")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->property("phase").toString() == "dirty"; }));
    ASSERT_TRUE(Click(Named(dialog, "closeButton")));
    EXPECT_EQ(dialog->property("phase").toString(), "saveChanges");
    EXPECT_EQ(Named(dialog, "confirmTitle")->property("text").toString(), "Unsaved Changes");
    ASSERT_TRUE(Click(Named(dialog, "confirmDiscard")));
    EXPECT_EQ(dialog->property("phase").toString(), "closed");
    EXPECT_FALSE(mBackend->followPanSettings()->at(0)->invert());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(cRoutingPageTest, TheFollowPanDialogClosesUnsavedWhenTheAssignmentPermissionGoes)
{
    ASSERT_TRUE(Show(First({STEREO_AUX_CHANNEL}), "routesIn"));
    QQuickItem* const dialog = Named(mPage, "followPanSetupDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Click(Named(mPage, "followMainPanButton")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return mBackend->followPanSettings()->count() > 0; }));
    const bool inverted = mBackend->followPanSettings()->at(0)->invert();
    ASSERT_TRUE(Click(Named(Named(dialog, "followPanTile0"), "invert")));
    ASSERT_TRUE(WaitUntil([&] { return dialog->property("phase").toString() == "dirty"; }));

    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, false);
    EXPECT_EQ(dialog->property("phase").toString(), "closed");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(mBackend->followPanSettingsDirty()) << "the edit is discarded, not applied";
    EXPECT_EQ(mBackend->followPanSettings()->at(0)->invert(), inverted);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, true);
}

// The DCA page's routing options: "DCA Fader\nto Zero dB" touched forces the selected DCA's fader to
// 0 dB on the engine and lights; touched again it lets the fader go; the switch follows the DCA
// selected, so the next DCA's touch forces that one and leaves the first alone.
TEST_F(cRoutingPageTest, TheDCAsRoutingOptionForcesTheSelectedDCAsFaderToZeroDB)
{
    for (const int dca : {0, 1})
    {
        SCOPED_TRACE(dca);
        ASSERT_TRUE(Show(Channel(DCA_CHANNEL, dca), "dcaMembers"));
        ASSERT_TRUE(BuilderSettled());
        QQuickItem* const options = RoutingOptions("dcaMembers");
        ASSERT_NE(options, nullptr);
        QQuickItem* const zero = Named(options, "dcaFaderToZero");
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->property("text").toString(), QStringLiteral("DCA Fader\nto Zero dB"));
        ASSERT_EQ(ForcedToZero(dca), 0);
        EXPECT_FALSE(zero->property("checked").toBool());
        ASSERT_TRUE(Touch(zero));
        EXPECT_TRUE(WaitUntil([&] { return ForcedToZero(dca) == 1; })) << "the engine holds " << ForcedToZero(dca);
        EXPECT_TRUE(WaitUntil([&] { return zero->property("checked").toBool(); }));
        if (dca == 1)
        {
            EXPECT_EQ(ForcedToZero(0), 0) << "the first DCA moved with the second's switch";
        }
        EXPECT_TRUE(Drawn(dca == 0 ? "routing-dca-options" : "routing-dca-options-2"));
        ASSERT_TRUE(Touch(zero));
        EXPECT_TRUE(WaitUntil([&] { return ForcedToZero(dca) == 0; }));
        EXPECT_TRUE(WaitUntil([&] { return !zero->property("checked").toBool(); }));
    }
}

// An input's routing page: the direct outputs' pick-off point is chosen from the eight the menu
// offers, in their names, and the engine's global direct outputs take it; the routing options'
// follow switches each switch the engine's own setting and light as it holds.
TEST_F(cRoutingPageTest, AnInputsDirectOutSourceAndFollowOptionsReachTheGlobalDirectOutputs)
{
    ASSERT_TRUE(Show(Channel(INPUT_CHANNEL, 0), "routesOut"));
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const out = Named(mPage, "routesOut");
    QQuickItem* const source = Named(out, "directOutSource");
    ASSERT_NE(source, nullptr);
    const QStringList points{QStringLiteral("Post Preamp"), QStringLiteral("Post LPF"),     QStringLiteral("Post Gate"),
                             QStringLiteral("Post Ins A Ret"), QStringLiteral("Post PEQ"),  QStringLiteral("Post Comp"),
                             QStringLiteral("Post Ins B Ret"), QStringLiteral("Post Delay")};
    ASSERT_TRUE(WaitUntil([&] { return DirectOutSetting(0) >= 0 && DirectOutSetting(0) < points.size(); }));
    EXPECT_TRUE(WaitUntil([&] { return source->property("text").toString() == points[DirectOutSetting(0)]; }))
        << qPrintable(source->property("text").toString());
    QQuickItem* const menu = Named(out, "directOutSourceMenu");
    ASSERT_NE(menu, nullptr);
    for (const int wanted : {4, 7, 0})
    {
        SCOPED_TRACE(wanted);
        ASSERT_TRUE(Touch(source));
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
        for (int row = 0; row < points.size(); ++row)
        {
            QQuickItem* const entry = Named(menu, QStringLiteral("directOutSource%1").arg(row));
            ASSERT_NE(entry, nullptr) << row;
            EXPECT_EQ(entry->property("text").toString(), points[row]);
        }
        EXPECT_EQ(Named(menu, QStringLiteral("directOutSource8")), nullptr) << "more than eight points";
        if (wanted == 4)
        {
            EXPECT_TRUE(Drawn("routing-direct-out-source"));
        }
        ASSERT_TRUE(Touch(Named(menu, QStringLiteral("directOutSource%1").arg(wanted))));
        EXPECT_TRUE(WaitUntil([&] { return DirectOutSetting(0) == wanted; })) << "the engine holds " << DirectOutSetting(0);
        EXPECT_TRUE(WaitUntil([&] { return !menu->isVisible(); })) << "a choice leaves the menu open";
        EXPECT_TRUE(WaitUntil([&] { return source->property("text").toString() == points[wanted]; }))
            << qPrintable(source->property("text").toString());
    }

    QQuickItem* const options = RoutingOptions("routesOut");
    ASSERT_NE(options, nullptr);
    const struct
    {
        const char* mButton;
        const char* mText;
        UBYTE mItem;
    } switches[] = {{"directOutFollowFader", "Follow Fader", 1},
                    {"directOutFollowMute", "Follow Mute", 2},
                    {"directOutFollowTotalMainGain", "Follow Total Main Gain", 4}};
    for (const auto& s : switches)
    {
        SCOPED_TRACE(s.mButton);
        QQuickItem* const button = Named(options, s.mButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("text").toString(), QString::fromLatin1(s.mText));
        const int held = DirectOutSetting(s.mItem);
        ASSERT_TRUE(held == 0 || held == 1) << held;
        EXPECT_TRUE(WaitUntil([&] { return button->property("checked").toBool() == (held == 1); }));
        for (const int next : {1 - held, held})
        {
            ASSERT_TRUE(Touch(button));
            EXPECT_TRUE(WaitUntil([&] { return DirectOutSetting(s.mItem) == next; }))
                << "the engine holds " << DirectOutSetting(s.mItem);
            EXPECT_TRUE(WaitUntil([&] { return button->property("checked").toBool() == (next == 1); }));
        }
    }
    EXPECT_TRUE(Drawn("routing-input-options"));
    ASSERT_TRUE(Touch(Named(out, "routingOptionsButton")));

    // The input's direct output level, in dB: turned, the engine's trim follows as a peer over the
    // network sees it; the peer's trim shows.
    QQuickItem* const level = Named(out, "Ip Direct Out");
    QQuickItem* const dial = Named(out, "Ip Direct Out Rotary");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(dial, nullptr);
    char name[64];
    std::snprintf(name, sizeof(name), "%sDirect Output, Input Channel 01", cUIManagerHolder::GetStageBoxPrefix().c_str());
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    constexpr UWORD kTrim = 0x1001;
    ASSERT_TRUE(peer.Watch(name, {kTrim})) << peer.Dump();
    const QRegularExpression decibels(QStringLiteral("^(-?\\d+\\.\\d dB|-Inf)$"));
    EXPECT_TRUE(WaitUntil([&] { return decibels.match(level->property("valueText").toString()).hasMatch(); }))
        << level->property("valueText").toString().toStdString();
    const QByteArray before = peer.Last(name, kTrim);
    const QPointF centre(dial->width() / 2, dial->height() / 2);
    const QPoint from = dial->mapToScene(centre + QPointF(-dial->width() / 3, dial->height() / 3)).toPoint();
    const QPoint to = dial->mapToScene(centre + QPointF(dial->width() / 3, -dial->height() / 3)).toPoint();
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
    {
        QTest::mouseMove(&Window(), from + (to - from) * step / 8);
    }
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_TRUE(WaitUntil([&] { return peer.Last(name, kTrim) != before; })) << "the engine's trim stays " << before.toHex().toStdString();
    peer.SendBytes(name, kTrim, QByteArray::fromHex("7a00"));
    EXPECT_TRUE(WaitUntil([&] { return level->property("valueText").toString() == QStringLiteral("-6.0 dB"); }))
        << level->property("valueText").toString().toStdString();
    EXPECT_TRUE(Drawn("routing-direct-out-level"));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
