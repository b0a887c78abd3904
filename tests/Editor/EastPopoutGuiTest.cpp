// The left screen's east popout in the editor's window in a real X server, in an offline run: a
// channel selected by a touch on its south LCD, the popout pinned open by its key, its three
// soft-rotary blocks (the surface's defaults follow the selected channel's compressor) show the
// channel and each control's value in its units; a peer's change of the threshold shows in its
// block, and a turn of the surface's soft rotary beside the screen changes it on the engine.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Editor/Application.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <map>
#include <string>

namespace
{
using nEditorWindowItems::Named;

constexpr UWORD kCompThreshold = 0x1000;

class cEastPopoutTest : public cOfflineLeftScreenTest
{
protected:
    void Touch(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // A turn of the offline surface's soft rotary (0 to 5), as its board reports one.
    static void TurnSoftRotary(UBYTE rotary, SBYTE detents)
    {
        cSyscallMessagesPollLocker pollLock;
        cRotaryUSBDriver* const rotaries = cApplication::Instance()->GetSurface()->GetRotaryDriver();
        rotaries->AddRotaryDelta(rotaries->GetSoftRotary(rotary)->GetDeltaIndex(), detents);
    }
    static QString TextOf(QQuickItem* below, const char* name)
    {
        QQuickItem* const text = Named(below, QString::fromLatin1(name));
        return text != nullptr ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // The block shown for that control label, its row in the popout, or null.
    QQuickItem* Block(QQuickItem* popout, const QString& label, int* row = nullptr)
    {
        for (int at = 0; at < 3; ++at)
        {
            QQuickItem* const block = Named(popout, QStringLiteral("eastBlock%1").arg(at));
            QQuickItem* const rotary = block != nullptr ? Named(block, "blockRotary") : nullptr;
            if (rotary != nullptr && rotary->property("label").toString() == label)
            {
                if (row != nullptr)
                {
                    *row = at;
                }
                return block;
            }
        }
        return nullptr;
    }

    cUserInterfaceDialog* mLeft = nullptr;
    QQuickItem* mLeftScreen = nullptr;
};

TEST_F(cEastPopoutTest, TheBlocksShowTheSelectedChannelsValuesAndFollowAPeerAndTheSurfacesRotary)
{
    RunOfflineToTheLeftScreen(mLeft, mLeftScreen);
    ASSERT_FALSE(HasFatalFailure());
    // The first strip's channel selected as a user selects it, on its south LCD.
    QQuickItem* lcd = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (lcd = Named(mLeftScreen, "southLCD0")) != nullptr && lcd->isVisible(); }));
    // Its channel, once the surface's display driver has given it.
    cChannel* channel = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (channel = qobject_cast<cChannel*>(lcd->property("channel").value<QObject*>())) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] {
        if (mLeft->GetSelectedChannel() != channel)
        {
            Touch(lcd);
        }
        return mLeft->GetSelectedChannel() == channel;
    }));
    // Pinned open by its key, as a user keeps it open.
    QQuickItem* const popout = Named(mLeftScreen, "eastPopout");
    ASSERT_NE(popout, nullptr);
    Touch(Named(mLeftScreen, "eastPopoutPin"));
    ASSERT_TRUE(WaitUntil([&] { return popout->isVisible(); }));

    // The surface's default blocks: the compressor's ratio, threshold and gain of the selected channel.
    const std::map<QString, QString> units = {
        {QStringLiteral("Ratio"), QStringLiteral(" : 1")},
        {QStringLiteral("Thres"), QStringLiteral(" dB")},
        {QStringLiteral("Gain"), QStringLiteral(" dB")},
    };
    for (const auto& control : units)
    {
        QQuickItem* block = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            block = Block(popout, control.first);
            return block != nullptr && TextOf(block, "blockTitle") == QLatin1String("Comp") &&
                   TextOf(block, "blockChannelName") == channel->GetName() &&
                   TextOf(block, "blockRotary Value").endsWith(control.second);
        })) << control.first.toStdString() << ": "
            << (block != nullptr ? (TextOf(block, "blockTitle") + " / " + TextOf(block, "blockChannelName") + " / " +
                                    TextOf(block, "blockRotary Value")).toStdString()
                                 : std::string("no block"));
    }
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    const QImage shown = nEditorWindowItems::Region(frame, popout);
    EXPECT_GT(nImageContent::DistinctColours(shown), 8);
    shown.save(EditorTestFolder() + "/east-popout-blocks.png");
    if (!qEnvironmentVariableIsEmpty("OSTRAND_KEEP_SCREENSHOTS"))
    {
        shown.save(qEnvironmentVariable("OSTRAND_KEEP_SCREENSHOTS") + "/east-popout-blocks.png");
    }

    // A peer's threshold of -30 dB shows in the threshold's block.
    int row = -1;
    QQuickItem* const threshold = Block(popout, QStringLiteral("Thres"), &row);
    ASSERT_NE(threshold, nullptr);
    ASSERT_TRUE(BuilderSettled());
    const std::string compressor = channel->GetCompIntermediateName();
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(compressor, {kCompThreshold})) << peer.Dump();
    const QByteArray minusThirty = QByteArray::fromHex("6200");
    peer.SendBytes(compressor, kCompThreshold, minusThirty);
    const auto minusThirtyShown = [&] {
        const QString text = TextOf(threshold, "blockRotary Value");
        return text.startsWith(QLatin1String("-30")) && text.endsWith(QLatin1String(" dB"));
    };
    EXPECT_TRUE(WaitUntil(minusThirtyShown)) << TextOf(threshold, "blockRotary Value").toStdString();

    // The surface's soft rotary of that row (the top row is the screen's third rotary) turned up:
    // the engine's threshold rises and the block shows it.
    const UBYTE rotary = UBYTE(2 - row);
    bool turned = false;
    for (int turn = 0; turn < 20 && !turned; ++turn)
    {
        TurnSoftRotary(rotary, 4);
        turned = WaitUntil([&] { return peer.Last(compressor, kCompThreshold) != minusThirty; }, 500);
    }
    EXPECT_TRUE(turned) << "rotary " << int(rotary) << ": " << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return !minusThirtyShown() && TextOf(threshold, "blockRotary Value").endsWith(" dB"); }))
        << TextOf(threshold, "blockRotary Value").toStdString();
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
