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
#include "tests/Editor/EnginePeerProcess.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <vector>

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
// The "Attributes" pane: empty for an unused gang; two groups marked by touch make a group gang
// (a second group could not be marked before: its button stayed disabled), whose pane shows the
// buttons a group's members can follow each other by; touched and applied, the gang reaches the
// engine as a peer over the network sees it, and the peer's change comes back to the buttons.
TEST_F(cDelayGangingPagesTest, AGroupGangsMembersAndAttributesReachTheEngineAndFollowAPeer)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    const auto touch = [&](QQuickItem* item) {
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            return false;
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    ASSERT_TRUE(touch(Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("tab5"))));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Find("GangingForm");
        return page != nullptr && page->isVisible();
    }));
    cGangingFormBackend* const ganging = left->GetGangingFormBackend();
    ASSERT_NE(ganging, nullptr);
    // The tab bar laid out across the page before a finger goes to it.
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const first = Find("Gang Tab 1");
        QQuickItem* const last = Find("Gang Tab 16");
        return first != nullptr && last != nullptr && first->width() > 0 &&
               last->mapToScene(QPointF()).x() > first->mapToScene(QPointF()).x() + 15 * first->width() &&
               Window().rect().contains(last->mapToScene(QPointF(last->width() / 2, last->height() / 2)).toPoint());
    }));
    ASSERT_TRUE(touch(Find("Gang Tab 4")));
    ASSERT_TRUE(WaitUntil([&] { return ganging->GetCurrentGangIndex() == 3; }));
    QQuickItem* const pane = Find("GangAttributesPanel");
    ASSERT_NE(pane, nullptr);
    struct sButton
    {
        const char* mName;
        const char* mLabel;
        bool mForAGroup;
    };
    const sButton buttons[] = {
        {"Gang Trims Button", "Trim", true},          {"Gang Filters Button", "Filter", false},
        {"Gang Gates Button", "Gate", false},         {"Gang PEQs Button", "PEQ", true},
        {"Gang GEQs Button", "NEQ", true},            {"Gang Compressors Button", "Compressor", true},
        {"Gang Delays Button", "Delay", true},        {"Gang Faders Button", "Fader", true},
        {"Gang Mutes Button", "Mute", true},          {"Gang Pans Button", "Pans", true},
        {"Gang Routing Button", "Routing", true},
    };
    for (const sButton& button : buttons)
    {
        // Not shown: not made at all until a gang is first in use.
        QQuickItem* const shown = Named(pane, QString::fromLatin1(button.mName));
        EXPECT_TRUE(shown == nullptr || !shown->isVisible()) << button.mName << ": the gang is unused";
    }

    // A peer follows the engine's gang from the start: its watch is answered before any edit, which an
    // answer would otherwise replace.
    const std::string gangs = nDiscoveryPrefixes::StageBox() + cChannelGangingBase::kName;
    const UWORD parameter = UWORD(cChannelGangingBase::kFirstGangParameter + 3);
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(gangs, {parameter})) << peer.Dump();
    // Two groups marked by touch on the members' Mix tab: a group gang, whose attributes show by kind.
    ASSERT_TRUE(touch(Find("Gang Mix Channels Tab")));
    // Two shown groups of one strip type: the configuration's mono groups, or else its stereo ones.
    std::vector<cChannel*> groups;
    for (eChannelStripType type : {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL})
    {
        groups.clear();
        for (cChannel* const channel : cUIManagerHolder::Instance()->GetChannelManager()->GetChannels(type))
        {
            if (channel != nullptr && channel->IsVisible() && groups.size() < 2)
            {
                groups.push_back(channel);
            }
        }
        if (groups.size() == 2)
        {
            break;
        }
    }
    ASSERT_EQ(groups.size(), 2u);
    const eChannelStripType groupType = groups.front()->GetChannelStripType();
    int marked = 0;
    for (cChannel* const group : groups)
    {
        QQuickItem* button = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            button = Find(("Gang Channel " + group->ShortName()).toLatin1().constData());
            return button != nullptr && button->isVisible();
        })) << group->ShortName().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return button->isEnabled(); }))
            << group->ShortName().toStdString() << " not enabled, opacity " << button->opacity();
        ASSERT_TRUE(touch(button));
        ++marked;
        EXPECT_TRUE(WaitUntil([&] { return ganging->GetNumberOfChannelsInCurrentGang() == marked; }))
            << group->ShortName().toStdString() << " marks " << int(ganging->GetNumberOfChannelsInCurrentGang());
        EXPECT_TRUE(WaitUntil([&] { return button->property("checked").toBool(); }));
    }
    for (const sButton& button : buttons)
    {
        QQuickItem* const item = Named(pane, QString::fromLatin1(button.mName));
        EXPECT_TRUE(WaitUntil([&] { return item->isVisible() == button.mForAGroup; })) << button.mName;
        EXPECT_EQ(Text(item), QString::fromLatin1(button.mLabel));
    }

    // Laid out before a finger goes to them: a frame drawn, so that the grid has placed the buttons
    // it shows now, each inside the pane and none over another.
    QImage laidOut;
    ASSERT_TRUE(Frame(laidOut));
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<QRectF> shown;
        for (const sButton& button : buttons)
        {
            QQuickItem* const item = Named(pane, QString::fromLatin1(button.mName));
            if (!item->isVisible())
            {
                continue;
            }
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            for (const QRectF& other : shown)
            {
                if (other.intersects(rect))
                {
                    return false;
                }
            }
            if (!pane->mapRectToScene(QRectF(0, 0, pane->width(), pane->height())).contains(rect))
            {
                return false;
            }
            shown.push_back(rect);
        }
        return true;
    }));

    // A new gang follows faders and mutes; touched, the fader goes and routing comes.
    constexpr int kFader = cGangDriverQObject::kAttributesOffset + 9;
    constexpr int kMute = cGangDriverQObject::kAttributesOffset + 10;
    constexpr int kRouting = cGangDriverQObject::kAttributesOffset + 12;
    QQuickItem* const fader = Named(pane, QStringLiteral("Gang Faders Button"));
    QQuickItem* const mute = Named(pane, QStringLiteral("Gang Mutes Button"));
    QQuickItem* const routing = Named(pane, QStringLiteral("Gang Routing Button"));
    EXPECT_TRUE(fader->property("checked").toBool() && mute->property("checked").toBool());
    EXPECT_FALSE(routing->property("checked").toBool());
    ASSERT_TRUE(touch(fader));
    ASSERT_TRUE(touch(routing));
    EXPECT_TRUE(WaitUntil([&] {
        return !ganging->GetCurrentGangSettings()->property("gangedMainGain").toBool() &&
               ganging->GetCurrentGangSettings()->property("gangedRouting").toBool();
    }));

    // Applied: the engine's gang holds the group type, both members and those attributes, as the
    // peer sees it.
    EXPECT_EQ(ganging->GetNumberOfChannelsInCurrentGang(), 2);
    ASSERT_TRUE(touch(Find("Apply Gang Button")));
    const QList<UBYTE> members{groups[0]->GetChannelNumber(), groups[1]->GetChannelNumber()};
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray gang = peer.Last(gangs, parameter);
        return gang.size() == cGangDriverQObject::kSettingsLength &&
               gang[cGangDriverQObject::kStripTypeOffset] == char(groupType) &&
               UBYTE(gang[cGangDriverQObject::kMembersOffset]) == members[0] &&
               UBYTE(gang[cGangDriverQObject::kMembersOffset + 1]) == members[1] && gang[kFader] == 0 &&
               gang[kMute] == 1 && gang[kRouting] == 1;
    })) << peer.Last(gangs, parameter).toHex().toStdString();

    // The peer has the members follow their faders again and not their mutes: the buttons show it.
    QByteArray changed = peer.Last(gangs, parameter);
    ASSERT_EQ(changed.size(), cGangDriverQObject::kSettingsLength);
    changed[kFader] = 1;
    changed[kMute] = 0;
    peer.SendBytes(gangs, parameter, changed);
    EXPECT_TRUE(WaitUntil([&] {
        return fader->property("checked").toBool() && !mute->property("checked").toBool() &&
               routing->property("checked").toBool();
    }));
    QImage drawn;
    ASSERT_TRUE(Drawn("GangingForm", drawn));
    drawn.save(EditorTestFolder() + "/ganging-attributes.png");
}
} // namespace
