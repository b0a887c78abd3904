// The mute groups page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, the left screen's Setup tab, then "Mute Groups", by real mouse clicks. Group "8"
// heads the page "Mute Group 8"; pressing a member switch assigns that input to mute group 8 on
// the in-process engine, read back by value through a second listener on the input's mixer; the
// mute switch reaches the engine's "DCA Levels and Mutes". Leaving and reopening the tab keeps the
// page's back end; "SoftKey Setup" takes the screen to the soft-key set-up. Checked on screenshots.
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsFormBackend.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <QQuickItem>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

class cMuteGroupsPageTest : public cSetupPagesTest
{
protected:
    // Until the item shows with the text.
    ::testing::AssertionResult Shows(const char* name, const QString& text)
    {
        QString shown;
        if (WaitUntil([&] {
                QQuickItem* const item = Named(mScreen, name);
                shown = item != nullptr && item->isVisible() ? item->property("text").toString() : QString();
                return shown == text;
            }))
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name << " shows \"" << shown.toStdString() << "\"";
    }

};

TEST_F(cMuteGroupsPageTest, GroupEightsMemberSwitchAssignsTheInputOnTheEngine)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    // What the page's QML says when it does not load.
    QStringList warnings;
    const QMetaObject::Connection heard = QObject::connect(
        qmlEngine(mScreen), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
            {
                warnings.append(error.toString());
            }
        });
    ASSERT_TRUE(Press("setupTab4"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const form = Named(mScreen, "muteGroupsPanel");
        return form != nullptr && form->isVisible();
    })) << warnings.join(QLatin1Char('\n')).toStdString();
    QObject::disconnect(heard);
    cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
    ASSERT_NE(setup, nullptr);
    cMuteGroupsFormBackend* const form = setup->GetMuteGroupsFormBackend();
    ASSERT_TRUE(form->IsQuickWidgetBuilt());
    cMuteGroupsQuickWidget* const widget = form->GetMuteGroupsQuickWidget();
    EXPECT_TRUE(Shows("muteGroupHeader", QStringLiteral("Mute Group 1")));
    EXPECT_EQ(widget->muteGroupNumber(), 0);

    // Group "8".
    ASSERT_TRUE(Press("muteGroupsTab7"));
    ASSERT_TRUE(WaitUntil([&] { return widget->muteGroupNumber() == 7; }));
    EXPECT_TRUE(Shows("muteGroupHeader", QStringLiteral("Mute Group 8")));
    EXPECT_EQ(CurrentTabId(form->GetTabModel()), 7);
    EXPECT_TRUE(Shows("Mute Group Mute Button", QStringLiteral("Mute")));
    EXPECT_TRUE(Shows("Mute Group PAFL Button", QStringLiteral("PAFL")));
    EXPECT_TRUE(Shows("Mute Group SoftKey Setup Button", QStringLiteral("SoftKey Setup")));
    EXPECT_EQ(Named(mScreen, "Mute Group Mute Button")->property("styleName").toString(),
              QStringLiteral("LATCHING_GREY_RED"));

    // The first input's switch, watched on the engine by a second listener.
    ASSERT_EQ(widget->tabId(), 0);
    ASSERT_NE(widget->routingDataForMuteGroup(), nullptr);
    ASSERT_GT(widget->routingDataForMuteGroup()->count(), 0);
    cRoutingSendData* const cell = widget->routingDataForMuteGroup()->at(0);
    cChannel* const group = widget->GetMuteGroupChannel();
    ASSERT_NE(group, nullptr);
    const UWORD parameter = cDCAManager::GetRoutingInfo(cell->GetChannel(), group);
    ASSERT_NE(parameter, 0);
    cQtBooleanSwitchDriver watcher("Watcher Mute Group 8 Member", 50, true, nullptr);
    watcher.Link(cell->GetChannel()->GetMixerName(), parameter, 0, 1, true);
    ASSERT_TRUE(WaitUntil([&] { return cell->hasAssign(); }));
    // The run's own links (to a surface that answers late, too) go first: until the builder has
    // made the cell's and the watcher's, a press would be overwritten by the engine's first value.
    ASSERT_TRUE(BuilderSettled());
    const bool before = cell->sendOn();
    ASSERT_TRUE(WaitUntil([&] { return watcher.GetValue() == before; }));
    ASSERT_TRUE(Press("muteGroupMember0"));
    EXPECT_TRUE(WaitUntil([&] { return watcher.GetValue() == !before && cell->sendOn() == !before; }))
        << "the engine's assignment of " << cell->GetChannel()->GetMixerName() << " to mute group 8: cell "
        << cell->sendOn() << ", engine " << watcher.GetValue() << ", permitted "
        << widget->havePermission();
    Shot("setup-mute-groups-8.png");

    // The group's mute switch on the engine.
    cQtBooleanSwitchDriver muteWatcher("Watcher Mute Group 8 Mute", 50, true, nullptr);
    muteWatcher.Link("DCA Levels and Mutes", UWORD(cMuteGroupsQuickWidget::kMuteParameter + 7), 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    const bool muted = widget->muteIntegerSwitchDriver()->GetIntegerValue() != 0;
    ASSERT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == muted; }));
    ASSERT_TRUE(Press("Mute Group Mute Button"));
    EXPECT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == !muted; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "Mute Group Mute Button")->property("checked").toBool() == !muted; }));
    ASSERT_TRUE(Press("Mute Group Mute Button"));
    EXPECT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == muted; }));

    // The Matrix tab shows member type 7.
    ASSERT_TRUE(Press("muteGroupMemberTab6"));
    EXPECT_TRUE(WaitUntil([&] { return widget->tabId() == 7; }));
    const RoutingModel* const matrices = widget->routingDataForMuteGroup();
    ASSERT_NE(matrices, nullptr);
    if (matrices->count() > 0)
    {
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const first = Named(mScreen, "muteGroupMember0");
            return first != nullptr && first->isVisible() &&
                   first->property("cell").value<QObject*>() == static_cast<QObject*>(matrices->at(0));
        }));
        EXPECT_TRUE(matrices->at(0)->GetChannel()->IsMatrix());
    }
    Shot("setup-mute-groups-8-matrix.png");
    // Put back as it was.
    cell->setSendOn(before);
    EXPECT_TRUE(WaitUntil([&] { return watcher.GetValue() == before; }));
    watcher.DestroyDriver();
    muteWatcher.DestroyDriver();

    // Leaving and reopening the tab keeps the page's back end.
    ASSERT_TRUE(Press("setupTab3"));
    ASSERT_TRUE(Press("setupTab4"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const panel = Named(mScreen, "muteGroupsPanel");
        return panel != nullptr && panel->isVisible();
    }));
    EXPECT_EQ(form->GetMuteGroupsQuickWidget(), widget);

    // "SoftKey Setup": the Control tab's "SoftKeys".
    ASSERT_TRUE(Press("Mute Group SoftKey Setup Button"));
    ASSERT_TRUE(WaitUntil([&] { return CurrentTabId(setup->GetTabModel()) == int(cSetupFormBackend::CONTROL); }));
    EXPECT_TRUE(WaitUntil([&] {
        return CurrentTabId(setup->GetControlFormBackend()->GetTabModel()) == int(cControlFormBackend::SOFTKEYS);
    }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
