// The automatic mic mixer page's own widgets without a console: the meter's lit length, inversion,
// repaint requests and bypassed look; the picture catalogue's sharing and sizes; a channel
// overview's messages, short ones included, and its look without an input. Offscreen widgets
// beside a real registry, messages delivered by the test's own polls.
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

namespace
{
// One flat colour per picture, so that a single pixel of a grabbed meter tells which picture was
// painted there.
QPixmap Filled(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The meter is exactly as large as its pictures, so a row of the widget is the same row of the
// picture and no scaling blurs the colours that the tests read.
class cAMMMeterTest : public ::testing::Test
{
protected:
    // A vertical meter 10 x 100 of pictures 10 x 100, margins far 1 and near 1 (the overview's).
    void SetUp() override
    {
        mMeter.setFixedSize(10, 100);
        // Dark grey is the unlit picture, green the lit one and yellow the one for the bypassed
        // meter. The last argument makes the meter vertical, filling from the bottom.
        mMeter.Init(Filled(10, 100, Qt::darkGray), Filled(10, 100, Qt::green), Filled(10, 100, Qt::yellow), 1, 1,
                    true);
        mMeter.show();
    }
    cUserControlMeter mMeter{cControlData().GetFlags(), nullptr};
};

TEST_F(cAMMMeterTest, PositionsBeyondTheEndsStopAtTheMarginsLevels)
{
    struct sCase
    {
        float mPosition;
        float mStored;
        int mLevel;
    };
    // 98 pixels between the margins: level = int(p * 98 + 1).
    const sCase cases[] = {{1.5f, 1.0f, 99}, {-0.2f, 0.0f, 1}, {0.5f, 0.5f, 50}, {1.0f, 1.0f, 99}, {0.0f, 0.0f, 1}};
    for (const sCase& c : cases)
    {
        // The position itself is limited, not only the level: 1.5 is stored as 1 and -0.2 as 0, so
        // a later reading never sees the value that was passed in.
        mMeter.UpdateToPos(c.mPosition);
        EXPECT_FLOAT_EQ(mMeter.GetPosition(), c.mStored) << c.mPosition;
        EXPECT_EQ(mMeter.GetLevel(), c.mLevel) << c.mPosition;
    }
}

TEST_F(cAMMMeterTest, OnlyTheChangedStripIsRequestedOnceAndInvertingShowsTheOtherEnd)
{
    // At its near margin first: level 1.
    mMeter.UpdateToPos(0.0f);
    // Connected after the first update, so that the counts below start from a known level and hold
    // only what the following calls cause.
    QSignalSpy rects(&mMeter, &cUserControlMeter::UpdateThisRect);
    QSignalSpy positions(&mMeter, &cUserControl::PositionChanged);
    // 0.25 * 98 + 1 is 25.5, cut to level 25. Only the strip between the old level and the new one
    // is asked for, not the whole meter.
    mMeter.SetCurrentPos(0.25f);
    ASSERT_EQ(rects.count(), 1);
    // From level 1 to 25: rows 100 - 25 .. 100 - 1.
    EXPECT_EQ(rects.at(0).at(0).toRect(), QRect(QPoint(0, 75), QPoint(9, 99)));
    EXPECT_EQ(positions.count(), 1);
    // The same position again must cost nothing: no repaint request and no signal.
    mMeter.SetCurrentPos(0.25f);
    EXPECT_EQ(rects.count(), 1);
    EXPECT_EQ(positions.count(), 1);
    mMeter.SetInverted(true);
    // Inversion changes what is drawn and not what is stored: the level is taken from 1 - 0.25 and
    // becomes 74, while the position stays 0.25.
    EXPECT_EQ(mMeter.GetLevel(), int(0.75f * 98 + 1));
    EXPECT_FLOAT_EQ(mMeter.GetPosition(), 0.25f);
}

TEST_F(cAMMMeterTest, ABypassedMeterShowsOnlyTheDisabledPicture)
{
    // Half way is level 50, so the lower 50 rows are lit: row 95 is green and row 5 still shows
    // the unlit picture.
    mMeter.UpdateToPos(0.5f);
    const QImage lit = mMeter.grab().toImage();
    EXPECT_EQ(lit.pixelColor(5, 95), QColor(Qt::green));
    EXPECT_EQ(lit.pixelColor(5, 5), QColor(Qt::darkGray));
    // Position 0.5 is kept, but neither the lit nor the unlit picture may show through at either
    // end.
    mMeter.SetBypassed(true);
    const QImage bypassed = mMeter.grab().toImage();
    EXPECT_EQ(bypassed.pixelColor(5, 95), QColor(Qt::yellow));
    EXPECT_EQ(bypassed.pixelColor(5, 5), QColor(Qt::yellow));
}

TEST(cAMMImagesTest, PicturesAndSetsAreSharedAndShippedAtTheirSizes)
{
    cAMMImages images;
    // The same pointer twice: the set is made once and handed out again, so a caller must not
    // delete it.
    EXPECT_EQ(images.GetOnSwitch(), images.GetOnSwitch());
    const QImage first = images.GetTopPanel();
    const QImage second = images.GetTopPanel();
    // Equal addresses mean that both images share one block of pixels. constBits is used because
    // it does not detach; bits could copy the pixels and hide the sharing.
    EXPECT_EQ(first.constBits(), second.constBits());
    struct sCase
    {
        cAMMImages::ePicture mPicture;
        QSize mSize;
    };
    // The expected sizes are those of the shipped pictures, so a picture that is replaced by one
    // of another size fails here. Note that the two big meter backgrounds differ by one pixel in
    // width.
    const sCase cases[] = {
        {cAMMImages::TOP_PANEL, {1134, 68}},         {cAMMImages::OVERVIEW_NOM_1, {1135, 217}},
        {cAMMImages::BOTTOM_PANEL, {1134, 434}},     {cAMMImages::CONTROL_BACKGROUND_ACTIVE, {138, 438}},
        {cAMMImages::BIG_METER_ON, {13, 204}},       {cAMMImages::BIG_METER_BACKGROUND_AMM1, {31, 222}},
        {cAMMImages::BIG_METER_BACKGROUND_AMM2, {32, 222}}, {cAMMImages::SMALL_METER_ON, {10, 173}},
        {cAMMImages::ORBITAL_MASK, {158, 161}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(images.GetPicture(c.mPicture).size(), c.mSize) << cAMMImages::PathOf(c.mPicture);
    }
    // A bypassed small meter looks empty.
    EXPECT_EQ(images.GetSmallMeterDisabled(), images.GetSmallMeterOff());
    EXPECT_EQ(images.GetChairSwitch()->GetNumberOfStates(), 2);
    EXPECT_EQ(images.GetChairSwitch()->GetDisabledPixmap(1).size(), QSize(88, 36));
    EXPECT_EQ(images.GetAssignSwitch()->GetNumberOfStates(), 1);
    // PICTURE_COUNT is one past the last picture; asking for it gives a null image.
    EXPECT_TRUE(images.GetPicture(cAMMImages::PICTURE_COUNT).isNull());
}

// Follows one picture through its life in the catalogue: not loaded, loaded on the first request,
// kept while a caller shares it, dropped once nobody does, and loaded again on the next request.
TEST(cAMMImagesTest, APictureNobodyHoldsIsDroppedOnRequestAndComesBackTheSame)
{
    cAMMImages images;
    EXPECT_FALSE(images.Holds(cAMMImages::OVERVIEW_NOM_2));
    QImage shown = images.GetPicture(cAMMImages::OVERVIEW_NOM_2);
    ASSERT_FALSE(shown.isNull());
    // Read from the path separately, so it shares no pixels with the catalogue and does not count
    // as a holder. It serves as the reference for the picture that is loaded again below.
    const QImage decoded(QString::fromLatin1(cAMMImages::PathOf(cAMMImages::OVERVIEW_NOM_2)));
    // Held by a caller: kept, the caller's pixels untouched.
    images.DropIfUnheld(cAMMImages::OVERVIEW_NOM_2);
    EXPECT_TRUE(images.Holds(cAMMImages::OVERVIEW_NOM_2));
    EXPECT_EQ(images.GetPicture(cAMMImages::OVERVIEW_NOM_2).constBits(), shown.constBits());
    // Gives up the only reference outside the catalogue; from here on the picture counts as
    // unheld.
    shown = QImage();
    images.DropIfUnheld(cAMMImages::OVERVIEW_NOM_2);
    EXPECT_FALSE(images.Holds(cAMMImages::OVERVIEW_NOM_2));
    // This request loads the picture anew. The comparison is by content, as the pixels may now lie
    // elsewhere.
    EXPECT_EQ(images.GetPicture(cAMMImages::OVERVIEW_NOM_2), decoded);
    // Out of range, or never loaded: nothing happens.
    images.DropIfUnheld(cAMMImages::PICTURE_COUNT);
    images.DropIfUnheld(cAMMImages::OVERVIEW_NOM_4);
    EXPECT_FALSE(images.Holds(cAMMImages::PICTURE_COUNT));
    EXPECT_FALSE(images.Holds(cAMMImages::OVERVIEW_NOM_4));
}

// An overview for channel index 3 with no input behind it, registered in the fixture's registry,
// so that messages reach it through the router by its handle.
class cAMMChannelOverviewTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        // The registry has to exist before the overview is made, and the logger is set before it
        // too, so that its traces are caught from the start.
        cRegistryFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mLogger);
        // Held while the overview is made, so that no poll delivers messages to a half-built
        // object.
        cSyscallMessagesPollLocker pollLock;
        mOverview = new cAMMChannelOverview("Le AMM Channel Overview Widget 3", 3, cControlData(), nullptr);
    }
    void TearDown() override
    {
        {
            // The inner block gives the lock back before the base class takes the registry down,
            // and the overview is gone by then.
            cSyscallMessagesPollLocker pollLock;
            delete mOverview;
        }
        // The logger is a member of this fixture and dies with it, so the global pointer is
        // cleared first.
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }
    void Send(UWORD method, const QByteArray& payload)
    {
        // The message is put into the router's buffer, delivered by the test's own poll, and the
        // events it queued are then run, so a caller can check the result on the next line.
        gRegistryRouter->AddMessageToMessageBuffer(
            MakeMessage(kLocalConnection, UWORD(77), mOverview->GetHandle(), method, payload));
        DeliverAll();
        QCoreApplication::processEvents();
    }

    cRecordingEventLogger mLogger;
    cAMMChannelOverview* mOverview = nullptr;
};

TEST_F(cAMMChannelOverviewTest, StatesAreStoredAndAShortMessageIsDroppedAndTraced)
{
    EXPECT_TRUE(mOverview->IsWaitingForMode());
    Send(cAMMChannelOverview::P_MUTE, Bytes({1}));
    EXPECT_TRUE(mOverview->GetState(cAMMChannelOverview::P_MUTE));
    // Until the mode comes the overview only stores.
    EXPECT_TRUE(mOverview->IsWaitingForMode());
    Send(cAMMChannelOverview::P_NOM_MODE, Bytes({1}));
    EXPECT_FALSE(mOverview->IsWaitingForMode());
    EXPECT_TRUE(mOverview->GetState(cAMMChannelOverview::P_NOM_MODE));
    // Mute was set to true before, so reading the missing byte as 0 would show. The stored state
    // must survive and the drop must be traced.
    Send(cAMMChannelOverview::P_MUTE, QByteArray());
    EXPECT_TRUE(mOverview->GetState(cAMMChannelOverview::P_MUTE));
    EXPECT_TRUE(mLogger.HasErrorContaining("without its byte; dropped"));
}

TEST_F(cAMMChannelOverviewTest, WithoutAnInputItShowsTheDimEmptySquareWhateverArrives)
{
    // Walks the methods by number, which relies on P_ON to P_NOM_MODE being consecutive. Each one
    // is sent with a 1, the value that would switch something on if there were an input.
    for (UWORD method = cAMMChannelOverview::P_ON; method <= cAMMChannelOverview::P_NOM_MODE; ++method)
    {
        Send(method, Bytes({1}));
    }
    EXPECT_FALSE(mOverview->IsActive());
    // The base colour made one and a half times as bright and then given an alpha of 150 out of
    // 255.
    QColor dim = QColor(9, 26, 31).lighter(150);
    dim.setAlpha(150);
    EXPECT_EQ(mOverview->GetStateColour(), dim);
    EXPECT_EQ(mOverview->GetAMMNumber(), cAMMChannelOverview::kNoAMM);
}
} // namespace
