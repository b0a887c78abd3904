// The automatic mic mixer's strip pictures and drag sources over real channels in the X server: the
// colour table and its alpha, the mixer overlay of an assigned input, the disabled look of a stereo
// pair and of a key without a channel, the drawn "Spacer", and a drag source's draggability
// following the holder's AMM manager.
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDraggable.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"

#include <memory>

namespace
{
typedef cUIAutoMicMixerManager tManager;

class AMMChannelStripsTest : public cChannelStripsTest
{
protected:
    void SetUp() override
    {
        cChannelStripsTest::SetUp();
        mManager = cUIManagerHolder::Instance()->ammManager();
        ASSERT_NE(mManager, nullptr);
        ShowWindow(QSize(400, 300));
    }
    void TearDown() override
    {
        if (mManager != nullptr)
        {
            // Whatever a case assigned goes again, for the cases after it.
            QList<tManager::sInputToAMMAssignTask> tasks;
            const int share = 64 / mManager->GetNumberOfAMMs();
            for (int slot = 0; slot < 64; ++slot)
            {
                tasks.append({tManager::eAMMNumber(slot / share), UBYTE(slot % share), sChannelStripKey()});
            }
            mManager->PerformInputToAMMAssignTasks(tasks);
            Settle();
        }
        cChannelStripsTest::TearDown();
    }
    cAMMChannelStripWidget* Strip(sChannelStripKey key)
    {
        auto* const strip = new cAMMChannelStripWidget(key, nAMMChannelStripStyle::Get(), mWindow);
        strip->move(10, 10);
        strip->show();
        Settle();
        return strip;
    }

    tManager* mManager = nullptr;
};

TEST_F(AMMChannelStripsTest, ChannelColoursUseTheTableAndItsAlpha)
{
    const sChannelStripKey key = Key(INPUT_CHANNEL, 2);
    cChannel* const channel = Channel(key);
    ASSERT_NE(channel, nullptr);
    const eRGBLEDColours before = channel->GetColour();
    cAMMChannelStripWidget* const strip = Strip(key);
    struct sCase
    {
        eRGBLEDColours mColour;
        int mAlpha;
    };
    const sCase cases[] = {{RGB_LED_OFF, 84}, {RGB_LED_RED, 127}, {RGB_LED_CYAN, 127}, {RGB_LED_WHITE, 127}};
    for (const sCase& c : cases)
    {
        strip->SetColour(c.mColour);
        EXPECT_EQ(strip->GetBackgroundAlpha(), c.mAlpha) << "colour " << int(c.mColour);
    }
    QColor rgb;
    int alpha = 0;
    ASSERT_TRUE(cAMMChannelStripWidget::ColourOf(RGB_LED_BLUE, rgb, alpha));
    EXPECT_EQ(rgb, QColor(0, 112, 225));
    // Outside the table: traced, black, the alpha kept.
    TakeErrors();
    strip->SetColour(eRGBLEDColours(9));
    EXPECT_TRUE(HasTrace(TakeErrors(), "Unknown colour: 9"));
    EXPECT_EQ(strip->GetBackgroundAlpha(), 127);
    EXPECT_EQ(strip->GetColour().rgb(), QColor(0, 0, 0).rgb());
    // The channel's own colour changes reach the picture.
    channel->SetColour(RGB_LED_OFF);
    Settle();
    EXPECT_EQ(strip->GetBackgroundAlpha(), 84);
    channel->SetColour(before);
}

TEST_F(AMMChannelStripsTest, AnAssignedInputIsTealUnderItsMixersOverlayAndNoLongerDraggable)
{
    const sChannelStripKey key = Key(INPUT_CHANNEL, 3);
    auto* const source = new cAMMChannelStripDragSource(mManager, key, mWindow);
    source->move(60, 10);
    source->show();
    Settle();
    EXPECT_TRUE(source->IsDraggable());
    EXPECT_TRUE(source->GetAMMStripWidget()->isEnabled());
    EXPECT_FALSE(source->GetAMMStripWidget()->GetDisabledLayer()->isVisibleTo(source));
    // An overlay not shown holds no picture.
    EXPECT_TRUE(source->GetAMMStripWidget()->GetDisabledLayer()->GetImage().isNull());

    mManager->SetNumberOfAMMs(4);
    ASSERT_EQ(mManager->GetNumberOfAMMs(), 4);
    mManager->SetAMMInput(tManager::AMM_3, 0, key);
    // The manager's report reaches the source queued.
    ASSERT_TRUE(WaitUntil([&] { return !source->IsDraggable(); }));
    cAMMChannelStripWidget* const strip = source->GetAMMStripWidget();
    EXPECT_EQ(strip->GetAMMNumber(), 2);
    EXPECT_EQ(strip->GetColour().red(), 20);
    EXPECT_EQ(strip->GetColour().green(), 60);
    EXPECT_EQ(strip->GetColour().blue(), 70);
    ASSERT_TRUE(strip->GetDisabledLayer()->isVisibleTo(source));
    const QImage overlay = strip->GetDisabledLayer()->GetImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(overlay.isNull());
    EXPECT_EQ(overlay.size(), strip->GetDisabledLayer()->size());
    const QColor centre = overlay.pixelColor(overlay.width() / 2, overlay.height() / 2);
    const QColor expected = QColor(206, 0, 174).lighter(120);
    EXPECT_EQ(centre.alpha(), 110);
    // Stored premultiplied: compared within rounding.
    EXPECT_NEAR(centre.redF(), expected.redF(), 0.02);
    EXPECT_NEAR(centre.blueF(), expected.blueF(), 0.02);
    // The corners are rounded off.
    EXPECT_EQ(overlay.pixelColor(0, 0).alpha(), 0);

    // Taken off the mixer again: draggable, own colour, no overlay.
    mManager->SetAMMInput(tManager::AMM_3, 0, sChannelStripKey());
    ASSERT_TRUE(WaitUntil([&] { return source->IsDraggable(); }));
    EXPECT_EQ(strip->GetAMMNumber(), cAMMChannelStripWidget::kNoAMM);
    EXPECT_FALSE(strip->GetDisabledLayer()->isVisibleTo(source));
    EXPECT_TRUE(strip->GetDisabledLayer()->GetImage().isNull());

    // Its drag image carries the AMM picture where the strip sits in it.
    std::unique_ptr<QWidget> image(source->CreateDraggableWidget(QPoint()));
    auto* const draggable = qobject_cast<cAMMChannelStripDraggable*>(image.get());
    ASSERT_NE(draggable, nullptr);
    EXPECT_EQ(draggable->GetAMMStripWidget()->pos(), QPoint(26, 26));
    EXPECT_EQ(draggable->GetStripWidget(), draggable->GetAMMStripWidget());
    EXPECT_TRUE(IsSameStripKey(draggable->GetAMMStripWidget()->GetRequestedKey(), key));
}

TEST_F(AMMChannelStripsTest, StereoChannelsAndKeysWithoutAChannelAreDisabled)
{
    // Input pair 5 is stereo here.
    auto* const stereo = new cAMMChannelStripDragSource(mManager, Key(INPUT_CHANNEL, 10), mWindow);
    Settle();
    EXPECT_FALSE(stereo->IsDraggable());
    EXPECT_FALSE(stereo->GetAMMStripWidget()->isEnabled());
    EXPECT_TRUE(stereo->GetAMMStripWidget()->GetDisabledLayer()->isVisibleTo(stereo));
    // The holder's input configuration report makes it check again (queued); still stereo, still disabled.
    emit cUIManagerHolder::Instance()->inputConfigurationChanged();
    Settle();
    EXPECT_FALSE(stereo->IsDraggable());

    TakeErrors();
    auto* const stray = new cAMMChannelStripDragSource(mManager, Key(INPUT_CHANNEL, 200), mWindow);
    Settle();
    EXPECT_FALSE(stray->IsDraggable());
    EXPECT_FALSE(stray->GetAMMStripWidget()->isEnabled());
    TakeErrors();
}

TEST_F(AMMChannelStripsTest, AStripWithoutAChannelDrawsTheOutlineFillAndSpacer)
{
    cAMMChannelStripWidget* const strip = Strip(sChannelStripKey());
    const QImage image = Grab(strip);
    // The fill in the middle band, the outline at the edge.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 4).rgb(), QColor(60, 90, 100).rgb());
    int text = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            text += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 20) << "the white \"Spacer\" text";
}
} // namespace
