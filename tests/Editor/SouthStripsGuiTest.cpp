// The south strips of both screens in the editor's window in a real X server, in an offline run:
// each screen's twelve LCDs name the channels of its bank's strips and draw their meters; the
// surface's preference for fader levels on the LCDs, set by a peer, shows each strip's fader level
// in its units, a fader moved on the on-screen surface changes it, as the Bank page's strip of the
// same channel shows it, and turning the preference off hides it again.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include <string>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

constexpr int kLCDs = 12;
constexpr int kBankTab = 9;
constexpr const char* kBankSwitcherManager = "Bank Switcher Manager";
constexpr UWORD kFaderLevelsOnLCDs = 0x1020;

class cSouthStripsTest : public cOfflineLeftScreenTest
{
protected:
    struct sScreen
    {
        const char* mName;
        cUserInterfaceDialog* mDialog;
        QQuickItem* mPage;
    };

    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToBothScreens(mLeft, mLeftScreen, mRight, mRightScreen);
    }
    std::vector<sScreen> Screens() const { return {{"left", mLeft, mLeftScreen}, {"right", mRight, mRightScreen}}; }

    static QQuickItem* LCD(QQuickItem* screen, int index)
    {
        return Named(Named(screen, "southStrip"), QStringLiteral("southLCD%1").arg(index));
    }
    // The item's text, or what is missing.
    static QString TextOf(QQuickItem* below, const char* name)
    {
        QQuickItem* const text = Named(below, QString::fromLatin1(name));
        return text != nullptr ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // The LCD's fader level while it is shown; empty while it is hidden.
    static QString ShownFaderLevel(QQuickItem* lcd)
    {
        QQuickItem* const level = lcd != nullptr ? Named(lcd, "faderValue") : nullptr;
        return level != nullptr && level->isVisible() ? level->property("text").toString() : QString();
    }
    // Each LCD of a strip with a channel shows its level in dB, or none does; an LCD of a strip with
    // no channel never shows one.
    bool EveryLCDShowsItsFaderLevel(bool shown) const
    {
        for (const sScreen& screen : Screens())
        {
            cSouthChannelStrips* const south = screen.mDialog->GetSouthFormBackend();
            for (int index = 0; index < kLCDs; ++index)
            {
                const QString level = ShownFaderLevel(LCD(screen.mPage, index));
                const bool channel = south->GetDisplays()->at(index)->GetChannel() != nullptr;
                if (shown && channel ? !level.endsWith(QLatin1String(" dB")) : !level.isEmpty())
                {
                    return false;
                }
            }
        }
        return true;
    }
    // Written beside the test's files, and where OSTRAND_KEEP_SCREENSHOTS says to keep them.
    void Keep(QQuickItem* item, const QString& name)
    {
        QImage frame;
        if (!Frame(frame))
        {
            return;
        }
        const QImage image = nEditorWindowItems::Region(frame, item);
        image.save(EditorTestFolder() + "/" + name);
        if (!qEnvironmentVariableIsEmpty("OSTRAND_KEEP_SCREENSHOTS"))
        {
            image.save(qEnvironmentVariable("OSTRAND_KEEP_SCREENSHOTS") + "/" + name);
        }
    }

    cUserInterfaceDialog* mLeft = nullptr;
    cUserInterfaceDialog* mRight = nullptr;
    QQuickItem* mLeftScreen = nullptr;
    QQuickItem* mRightScreen = nullptr;
};

TEST_F(cSouthStripsTest, EachScreensTwelveLCDsNameTheirStripsChannelsAndDrawTheirMeters)
{
    for (const sScreen& screen : Screens())
    {
        cSouthChannelStrips* const south = screen.mDialog->GetSouthFormBackend();
        ASSERT_NE(south, nullptr) << screen.mName;
        ASSERT_EQ(south->GetDisplays()->count(), kLCDs) << screen.mName;
        // The channels the surface's display drivers give the strips, once they have come: the left
        // bank holds inputs on all twelve strips, the right one its masters on some.
        const auto named = [&] {
            int channels = 0;
            for (int index = 0; index < kLCDs; ++index)
            {
                channels += south->GetDisplays()->at(index)->GetChannel() != nullptr ? 1 : 0;
            }
            return channels;
        };
        ASSERT_TRUE(WaitUntil([&] { return screen.mDialog == mLeft ? named() == kLCDs : named() > 0; }))
            << screen.mName << ": " << named();
        for (int index = 0; index < kLCDs; ++index)
        {
            QQuickItem* lcd = nullptr;
            ASSERT_TRUE(WaitUntil([&] { return (lcd = LCD(screen.mPage, index)) != nullptr; }))
                << screen.mName << " " << index;
            cDisplayABackend* const display = south->GetDisplays()->at(index);
            EXPECT_TRUE(WaitUntil([&] {
                const cChannel* const channel = display->GetChannel();
                const QString name = channel == nullptr ? QStringLiteral("-")
                                     : !channel->GetName().isEmpty() ? channel->GetName() : channel->ShortName();
                return TextOf(lcd, "channelName") == name;
            })) << screen.mName << " " << index << ": " << TextOf(lcd, "channelName").toStdString();
            // Both meters, each under its peak LED, inside the LCD beside its texts and its whole
            // status icons, once the page is laid out.
            QQuickItem* const left = Named(lcd, "leftMeter");
            QQuickItem* const right = Named(lcd, "rightMeter");
            QQuickItem* const name = Named(lcd, "channelName");
            QQuickItem* const icons = Named(lcd, "statusIcons");
            ASSERT_TRUE(left != nullptr && right != nullptr && name != nullptr && icons != nullptr)
                << screen.mName << " " << index;
            const auto area = [lcd](QQuickItem* item) {
                return item->mapRectToItem(lcd, QRectF(0, 0, item->width(), item->height()));
            };
            EXPECT_TRUE(WaitUntil([&] {
                const QRectF leftArea = area(left);
                const QRectF rightArea = area(right);
                const bool beside = area(name).right() <= leftArea.left() && area(icons).right() <= leftArea.left();
                // The icons laid out, each its whole width left of the meters.
                int laidOut = 0;
                bool whole = true;
                for (QQuickItem* const icon : icons->childItems())
                {
                    if (icon->width() > 0)
                    {
                        ++laidOut;
                        whole = whole && area(icon).right() <= leftArea.left();
                    }
                }
                whole = whole && laidOut == 4;
                return leftArea.height() > lcd->height() / 2 && rightArea.height() > lcd->height() / 2 &&
                       leftArea.left() >= 0 && rightArea.right() <= lcd->width() && beside && whole;
            })) << screen.mName << " " << index << ": meters " << area(left).height() << " and "
                << area(right).height() << " high at " << area(left).left() << " in " << lcd->width() << " x "
                << lcd->height() << ", name to " << area(name).right() << ", icons to " << area(icons).right();
            EXPECT_NE(Named(left, "peakLED"), nullptr);
            EXPECT_NE(Named(right, "peakLED"), nullptr);
        }
        Keep(Named(screen.mPage, "southStrip"), QStringLiteral("south-%1.png").arg(screen.mName));
    }
    // Until the surface's preference says so, no LCD shows a fader level.
    EXPECT_TRUE(EveryLCDShowsItsFaderLevel(false));

    // A reading and a peak given to the first LCD's left meter, as the surface's display driver
    // passes them on: its bar rises to it and its peak LED lights; the right meter stays down.
    QQuickItem* const lcd = LCD(mLeftScreen, 0);
    ASSERT_NE(lcd, nullptr);
    QQuickItem* const left = Named(Named(lcd, "leftMeter"), "meterLevel");
    QQuickItem* const right = Named(Named(lcd, "rightMeter"), "meterLevel");
    QQuickItem* const peak = Named(Named(lcd, "leftMeter"), "peakLED");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(peak, nullptr);
    ASSERT_TRUE(BuilderSettled());
    const QColor unlit = peak->property("color").value<QColor>();
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    const std::string meter = "Channel LCD 0 Left Meter";
    const std::string peakLED = "Channel LCD 0 Left Meter Peak LED";
    ASSERT_TRUE(peer.Watch(meter, {})) << peer.Dump();
    ASSERT_TRUE(peer.Watch(peakLED, {})) << peer.Dump();
    // -10 dB, level and peak, in 1/256 dB: about half of the meter's -40 to +18 dB.
    peer.SendBytes(meter, 0x1001, QByteArray::fromHex("f600f600"));
    peer.SendBytes(peakLED, 0x1000, QByteArray(1, '\1'));
    const double full = left->parentItem()->height();
    EXPECT_TRUE(WaitUntil([&] { return left->height() > full * 0.4 && left->height() < full * 0.65; }))
        << left->height() << " of " << full;
    EXPECT_TRUE(WaitUntil([&] { return peak->property("color").value<QColor>() != unlit; }));
    EXPECT_LT(right->height(), 1.0);
    Keep(lcd, QStringLiteral("south-lcd-meter.png"));
}

TEST_F(cSouthStripsTest, ThePreferenceShowsEachStripsFaderLevelAndAFaderMoveOnTheSurfaceChangesIt)
{
    // The left screen's Bank page shows the same channels' levels, for the comparison below.
    ASSERT_TRUE(WaitUntil([&] {
        if (mLeft->GetMainTabModel()->currentTab() == nullptr || mLeft->GetMainTabModel()->currentTab()->tabId() != kBankTab)
        {
            Click(Named(mLeftScreen, "tab9"));
            return false;
        }
        return Named(mLeftScreen, "mainMultiChannelWidget") != nullptr;
    }));
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(EveryLCDShowsItsFaderLevel(false));

    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(kBankSwitcherManager, {kFaderLevelsOnLCDs})) << peer.Dump();
    ASSERT_EQ(peer.Last(kBankSwitcherManager, kFaderLevelsOnLCDs), QByteArray(1, '\0'));
    peer.SendBytes(kBankSwitcherManager, kFaderLevelsOnLCDs, QByteArray(1, '\1'));
    EXPECT_TRUE(WaitUntil([&] { return EveryLCDShowsItsFaderLevel(true); }))
        << ShownFaderLevel(LCD(mLeftScreen, 0)).toStdString() << " / "
        << ShownFaderLevel(LCD(mRightScreen, 0)).toStdString();
    Keep(Named(mLeftScreen, "southStrip"), QStringLiteral("south-fader-levels-left.png"));

    // The first strip's fader on the on-screen surface, a quarter of its travel away.
    QQuickItem* const lcd = LCD(mLeftScreen, 0);
    ASSERT_NE(lcd, nullptr);
    QQuickItem* const surface = Item(Window(), "embeddedSurface");
    ASSERT_NE(surface, nullptr);
    QQuickItem* const fader = Named(Named(surface, "strip1"), "fader");
    ASSERT_NE(fader, nullptr);
    const QString before = ShownFaderLevel(lcd);
    const double from = fader->property("from").toDouble();
    const double to = fader->property("to").toDouble();
    const double now = fader->property("value").toDouble();
    fader->setProperty("value", now > (from + to) / 2 ? now - (to - from) / 4 : now + (to - from) / 4);
    ASSERT_TRUE(QMetaObject::invokeMethod(fader, "moved"));
    EXPECT_TRUE(WaitUntil([&] { return ShownFaderLevel(lcd) != before && !ShownFaderLevel(lcd).isEmpty(); }))
        << before.toStdString() << " stays";
    // The same level as the Bank page's strip of that channel shows, the main being the mix.
    QQuickItem* strip = nullptr;
    std::vector<QQuickItem*> places;
    nEditorWindowItems::Collect(
        Named(mLeftScreen, "mainMultiChannelWidget"),
        [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip") && item->isVisible(); },
        places);
    for (QQuickItem* const place : places)
    {
        strip = strip == nullptr && place->property("stripNumber").toInt() == 1 ? place : strip;
    }
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(strip, "faderLevel") == ShownFaderLevel(lcd); }))
        << TextOf(strip, "faderLevel").toStdString() << " on the Bank page, " << ShownFaderLevel(lcd).toStdString()
        << " on the LCD";
    Keep(lcd, QStringLiteral("south-lcd-fader-moved.png"));

    peer.SendBytes(kBankSwitcherManager, kFaderLevelsOnLCDs, QByteArray(1, '\0'));
    EXPECT_TRUE(WaitUntil([&] { return EveryLCDShowsItsFaderLevel(false); }))
        << ShownFaderLevel(lcd).toStdString();
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
