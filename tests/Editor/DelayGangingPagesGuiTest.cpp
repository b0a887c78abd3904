// The delay and ganging pages in the editor's window in a real X server, reached as a user reaches
// them: an offline run, a channel selected, the left screen's Processing tab and its "Delay" tab;
// then the Ganging tab. Each page is bound to its back end and drawn; the delay cells' in buttons
// and the gang's channel buttons, Apply and Cancel drive the back ends.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

QString Text(QQuickItem* item)
{
    return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
}

class cDelayGangingPagesTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Find(const char* name) const { return Named(mScreen, QString::fromLatin1(name)); }
    bool Drawn(const char* pageName, QImage& region)
    {
        QImage frame;
        return WaitUntil([&] {
            QQuickItem* const page = Find(pageName);
            if (page == nullptr || !Frame(frame))
            {
                return false;
            }
            region = Region(frame, page);
            return nImageContent::DistinctColours(region) > 8;
        });
    }
    QQuickItem* mScreen = nullptr;
};

TEST_F(cDelayGangingPagesTest, TheDelayTabShowsTheFamilyOfTheSelectedChannelAndSwitchesItsDelays)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    left->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
    ASSERT_TRUE(Click(Find("tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Find("processingForm") != nullptr; }));
    cProcessingFormBackend* const processing = left->GetProcessingFormBackend();
    ASSERT_NE(processing, nullptr);
    // Every file of the page compiles in the window's engine.
    QQmlEngine* const engine = qmlEngine(Find("processingForm"));
    ASSERT_NE(engine, nullptr);
    for (const char* file : {"DelayForm", "DelayChannelGrid", "DelayOptionsPopup"})
    {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/Processing/Delay/%1.qml").arg(file)));
        EXPECT_EQ(component.status(), QQmlComponent::Ready) << file << ": " << component.errorString().toStdString();
    }
    QQuickItem* const tab = Find("processingTab8");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Text(tab), QStringLiteral("Delay"));
    ASSERT_TRUE(Click(tab));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Find("DelayForm");
        return page != nullptr && page->isVisible();
    }));
    cDelayFormBackend* const delay = processing->GetDelayFormBackend();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(Find("DelayForm")->property("backend").value<QObject*>(), delay);
    EXPECT_EQ(delay->GetTabs()->currentTab()->tabId(), int(cDelayFormBackend::Input));
    // An input's page: no family tabs, the input options.
    EXPECT_FALSE(Find("Delay Family Tabs")->isVisible());
    EXPECT_EQ(Text(Find("Delay Options Button")), QStringLiteral("Input Delay Options"));
    EXPECT_EQ(delay->GetInputDelayFormBackend()->GetChannel(), input);
    QImage drawn;
    ASSERT_TRUE(Drawn("DelayForm", drawn));
    drawn.save(EditorTestFolder() + "/processing-delay.png");

    // The first cell's in button reads "In" while the delay is in and switches it out.
    cChannelDelayBackend* const cell = delay->GetInputDelayFormBackend()->GetChannelDelayObjects()->at(0);
    ASSERT_NE(cell, nullptr);
    QQuickItem* const first = Named(Find("Delay Cell 0"), QStringLiteral("Delay In Button"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first), QStringLiteral("In"));
    ASSERT_TRUE(Click(first));
    EXPECT_TRUE(WaitUntil([&] { return cell->GetInOutSwitchDriver()->GetValue(); }));
    EXPECT_TRUE(WaitUntil([&] { return Text(first) == QLatin1String("Out"); }));
    ASSERT_TRUE(Click(first));
    EXPECT_TRUE(WaitUntil([&] { return Text(first) == QLatin1String("In"); }));

    // A group: the family tabs show, on the group family.
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    if (group != nullptr)
    {
        left->RequestChannelChange(group);
        EXPECT_TRUE(WaitUntil([&] { return delay->GetTabs()->currentTab() != nullptr &&
                                           delay->GetTabs()->currentTab()->tabId() == int(cDelayFormBackend::Group); }));
        // The mix tabs have their own "Delay" tab.
        ASSERT_TRUE(WaitUntil([&] { return Text(Find("processingTab8")) == QLatin1String("Delay"); }));
        if (processing->GetTab() != 8)
        {
            ASSERT_TRUE(Click(Find("processingTab8")));
        }
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const tabs = Find("Delay Family Tabs");
            return tabs != nullptr && tabs->isVisible() && Text(Find("Delay Options Button")) == "Mix Delay Options";
        }));
        EXPECT_EQ(delay->GetGroupDelayFormBackend()->GetChannel(), group);
    }
}

TEST_F(cDelayGangingPagesTest, TheGangingTabEditsAGangAndAppliesIt)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    left->GetMainTabModel()->setCurrentTabId(5);
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Find("GangingForm");
        return page != nullptr && page->isVisible();
    }));
    cGangingFormBackend* const ganging = left->GetGangingFormBackend();
    ASSERT_NE(ganging, nullptr);
    EXPECT_EQ(Find("GangingForm")->property("backend").value<QObject*>(), ganging);
    QImage drawn;
    ASSERT_TRUE(Drawn("GangingForm", drawn));
    drawn.save(EditorTestFolder() + "/ganging.png");

    // Gang 3: nothing to apply or cancel yet.
    ASSERT_TRUE(Click(Find("Gang Tab 3")));
    ASSERT_TRUE(WaitUntil([&] { return ganging->GetCurrentGangIndex() == 2; }));
    QQuickItem* const apply = Find("Apply Gang Button");
    QQuickItem* const cancel = Find("Cancel Gang Button");
    ASSERT_NE(apply, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    // Two inputs marked through their buttons: the gang is an input gang, the attributes show.
    for (const int number : {0, 1})
    {
        cChannel* const channel = Channel(INPUT_CHANNEL, number);
        ASSERT_NE(channel, nullptr);
        QQuickItem* const button = Find(("Gang Channel " + channel->ShortName()).toLatin1().constData());
        ASSERT_NE(button, nullptr) << channel->ShortName().toStdString();
        ASSERT_TRUE(Click(button));
        EXPECT_TRUE(WaitUntil([&] { return button->property("checked").toBool(); }));
    }
    EXPECT_EQ(ganging->GetNumberOfChannelsInCurrentGang(), 2);
    EXPECT_TRUE(WaitUntil([&] { return apply->isEnabled() && cancel->isEnabled(); }));
    EXPECT_TRUE(Find("Gang Gates Button")->isVisible());
    EXPECT_FALSE(Find("Gang GEQs Button")->isVisible());
    ASSERT_TRUE(Click(Find("Gang Delays Button")));
    // Cancel takes the edits back; the gang is unused again.
    ASSERT_TRUE(Click(cancel));
    EXPECT_TRUE(WaitUntil([&] { return !apply->isEnabled() && ganging->GetCurrentGangSettings()->IsTypeUnused(); }));
    EXPECT_EQ(ganging->GetNumberOfChannelsInCurrentGang(), 0);
    // Marked again and applied: the driver holds the gang and the tab is highlighted.
    for (const int number : {0, 1})
    {
        ganging->channelAddedtoGang(Channel(INPUT_CHANNEL, number));
    }
    EXPECT_TRUE(WaitUntil([&] { return apply->isEnabled(); }));
    ASSERT_TRUE(Click(apply));
    EXPECT_TRUE(WaitUntil([&] { return ganging->GetMemberChannelNumbers(2) == QList<UBYTE>({0, 1}); }));
    EXPECT_TRUE(ganging->GetGangTab(2)->GetHighlight());
    EXPECT_FALSE(apply->isEnabled());
    QImage after;
    ASSERT_TRUE(Drawn("GangingForm", after));
    EXPECT_NE(after, drawn);
}
} // namespace
