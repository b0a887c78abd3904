// Meter drivers over a real registry and system builder: meters linked by name to a source
// object's metering parameters take its levels raw or through the ballistics by style; the
// wrapper's link rules, and the stereo pair's layout and links on mono and stereo changes.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"

#include <QPointer>

#include <memory>
#include <string>

namespace
{
// Two distinct parameters of the one source, so that a relink can be seen moving between them and
// a stereo pair can take one for each side.
constexpr UWORD kLevelParameter = 0x1000;
constexpr UWORD kOtherParameter = 0x1001;
// The source registers under this name and the wrappers look it up by the same name, so both sides
// must use this constant.
const char* const kSource = "Probe Meter Source";

// The engine side: an object whose metering parameters its subscribers hear.
class cProbeMeterSource : public cNetObject
{
public:
    cProbeMeterSource() : cNetObject(kSource, 2) {}
    ~cProbeMeterSource() override { Unregister(); }
    void Publish(UWORD parameter, const QByteArray& data)
    {
        InformOtherObjects(MakeMessage(kNoConnection, GetHandle(), kNoHandle, parameter, data));
    }
};

// The three-byte form sent to ballistic meters: the level word, then a flag byte. The UWORD cast
// keeps the bits of a negative level, so -10000 travels as 0xD8F0.
QByteArray Level(GAIN level, UBYTE takeAtOnce = 0)
{
    return Word(UWORD(level)) + Bytes({takeAtOnce});
}

// The four-byte form sent to style 0 meters, with a second word for the peak where Level() has its
// flag byte.
QByteArray LevelAndPeak(GAIN level, GAIN peak)
{
    return Word(UWORD(level)) + Word(UWORD(peak));
}

class MeterDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the source created below needs its registry.
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(300, 200);
        mWindow->show();
        // If this assertion fails, SetUp stops before the source exists, but googletest still
        // calls TearDown. The null initialisers of both pointers make the deletes there harmless.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
        mSource = new cProbeMeterSource();
        Tick();
    }
    void TearDown() override
    {
        // The window takes its child meters with it while the source is still alive. Messages
        // queued by both deletions are then delivered before the base teardown.
        delete mWindow;
        delete mSource;
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }
    // The meter is a child of mWindow, so a test need not delete it. Passing false for init leaves
    // out Init(), which the refused link in LinkRulesOfTheWrapper depends on.
    cMeterWidget* Meter(int style, bool init = true)
    {
        cMeterWidget* const meter = new cMeterWidget(mWindow);
        // A height of 100 leaves a bar of 98 pixels inside the one-pixel border, the basis of the
        // expected pixel values.
        meter->setGeometry(10, 10, 5, 100);
        if (init)
        {
            meter->Init(-10000, 0, style, nullptr, 0);
        }
        meter->show();
        return meter;
    }
    // Queues the link and lets the builder make it.
    void Link(cMeterWidgetDriverWrapper& wrapper, UWORD parameter, UBYTE remove = 0)
    {
        // With remove at 0 the link is made; the tests pass 255 to take it away.
        wrapper.Link(kSource, parameter, remove);
        DeliverAll();
        Tick();
    }
    // Counts links from the source's side, which shows that a subscription really arrived or went,
    // apart from what the wrapper reports about itself.
    UWORD Subscribers(UWORD parameter) const { return mSource->GetNumberOfInformListItems(parameter); }
    void Send(UWORD parameter, const QByteArray& data)
    {
        mSource->Publish(parameter, data);
        // Delivering here lets a test check the meter right after Send().
        DeliverAll();
    }

    QWidget* mWindow = nullptr;
    cProbeMeterSource* mSource = nullptr;
};

TEST_F(MeterDriverTest, RawStylesTakeLevelAndPeakAsSent)
{
    cMeterWidget* const meter = Meter(0);
    // The wrapper is a local, so it is destroyed at the end of the test body, before TearDown
    // deletes the window and the meter.
    cMeterWidgetDriverWrapper wrapper(meter, "Test Raw Meter", 0x7FFF, -384, false, 0);
    EXPECT_EQ(meter->objectName(), QStringLiteral("Test Raw Meter"));
    EXPECT_EQ(meter->GetBasicMeter()->objectName(), QStringLiteral("BasicMeterWidget:Test Raw Meter"));
    EXPECT_STREQ(wrapper.GetObjectName(), "Test Raw Meter");
    EXPECT_TRUE(meter->GetBasicMeter()->IsDisconnected());
    Link(wrapper, kLevelParameter);
    EXPECT_EQ(Subscribers(kLevelParameter), 1);
    EXPECT_FALSE(meter->GetBasicMeter()->IsDisconnected());

    // The peak of -1000 lies 9000 above the bottom of the range of 10000, and 9000 x 98 / 10000 =
    // 88.2, hence the 88 pixels below.
    Send(kLevelParameter, LevelAndPeak(-6000, -1000));
    EXPECT_EQ(meter->GetMeterLevelProperty(), -6000);
    // 98 pixels inside the border.
    EXPECT_EQ(meter->GetBasicMeter()->GetPeakInPixels(), 88);
    // A peak below the level is shown at the level.
    Send(kLevelParameter, LevelAndPeak(-1000, -6000));
    EXPECT_EQ(meter->GetBasicMeter()->GetPeakInPixels(), meter->GetBasicMeter()->GetLevelInPixels());
}

TEST_F(MeterDriverTest, BallisticStylesDecayAndUnlinkingResetsThem)
{
    cMeterWidget* const meter = Meter(1);
    cMeterWidgetDriverWrapper wrapper(meter, "Test Ballistic Meter", 0x7FFF, -384, false, 0);
    Link(wrapper, kLevelParameter);
    Send(kLevelParameter, Level(0));
    EXPECT_EQ(meter->GetMeterLevelProperty(), 0);
    // The fall is held to one decay step per level received: from 0 with a step of -384 the meter
    // shows -384, not -10000.
    Send(kLevelParameter, Level(-10000));
    EXPECT_EQ(meter->GetMeterLevelProperty(), -384);

    Link(wrapper, kLevelParameter, 255);
    EXPECT_EQ(Subscribers(kLevelParameter), 0);
    EXPECT_FALSE(wrapper.IsLinked());
    EXPECT_TRUE(meter->GetBasicMeter()->IsDisconnected());
    Link(wrapper, kLevelParameter);
    // The first level after a new link is shown as it comes. Had the ballistics kept their state,
    // the meter would go on falling from -384 to -768.
    Send(kLevelParameter, Level(-10000));
    EXPECT_EQ(meter->GetMeterLevelProperty(), -10000);

    // A changed step also shows the next level as it comes.
    Send(kLevelParameter, Level(0));
    wrapper.SetDecayStep(-100);
    EXPECT_EQ(wrapper.GetDecayStep(), -100);
    // Plain decay from 0 would show -100 here; the full -5000 shows that setting the step
    // restarted the ballistics. The next level then falls by the new step, -5000 - 100 = -5100.
    Send(kLevelParameter, Level(-5000));
    EXPECT_EQ(meter->GetMeterLevelProperty(), -5000);
    Send(kLevelParameter, Level(-9000));
    EXPECT_EQ(meter->GetMeterLevelProperty(), -5100);
}

TEST_F(MeterDriverTest, LinkRulesOfTheWrapper)
{
    // Before Init: refused, nothing queued.
    cMeterWidget* const unset = Meter(1, false);
    cMeterWidgetDriverWrapper early(unset, "Test Early Meter", 0x7FFF, -384, false, 0);
    EXPECT_EQ(CaptureErrors([&] { Link(early, kLevelParameter); }).find("Don't attempt to Link() before Setup()") !=
                  std::string::npos,
              true);
    EXPECT_EQ(Subscribers(kLevelParameter), 0);
    EXPECT_FALSE(early.IsLinked());

    // Linking again takes the earlier link away first.
    cMeterWidget* const meter = Meter(1);
    cMeterWidgetDriverWrapper wrapper(meter, "Test Relinked Meter", 0x7FFF, -384, false, 0);
    Link(wrapper, kLevelParameter);
    // No Unlink() comes between the two links; the wrapper itself must drop the first
    // subscription.
    Link(wrapper, kOtherParameter);
    EXPECT_EQ(Subscribers(kLevelParameter), 0);
    EXPECT_EQ(Subscribers(kOtherParameter), 1);
    EXPECT_EQ(wrapper.GetLinkedParameter(), kOtherParameter);

    // A name too long to keep is refused and the link in place stays.
    const std::string longName(200, 'n');
    const std::string errors = CaptureErrors([&] {
        // Calls the wrapper directly, since the fixture's Link() has kSource built in.
        wrapper.Link(longName.c_str(), kLevelParameter, 0);
        DeliverAll();
    });
    EXPECT_NE(errors.find("longer than 127 characters"), std::string::npos) << errors;
    EXPECT_TRUE(wrapper.IsLinked());
    EXPECT_EQ(wrapper.GetLinkedParameter(), kOtherParameter);

    wrapper.Unlink();
    DeliverAll();
    EXPECT_EQ(Subscribers(kOtherParameter), 0);
}

TEST_F(MeterDriverTest, DeletedMeterTakesItsDriverFirst)
{
    cMeterWidget* const meter = Meter(0);
    // The wrapper lives on the heap because deleting the meter destroys it too, which a local
    // would not survive. QPointer turns null when that happens.
    QPointer<cMeterWidgetDriverWrapper> wrapper =
        new cMeterWidgetDriverWrapper(meter, "Test Deleted Meter", 0x7FFF, -384, false, 0);
    Link(*wrapper, kLevelParameter);
    delete meter;
    EXPECT_TRUE(wrapper.isNull());
    // The source's next level finds no half-destroyed meter.
    Send(kLevelParameter, LevelAndPeak(-1000, -1000));
}

TEST_F(MeterDriverTest, StereoPairLaysOutAndRelinksOnModeChanges)
{
    cStereoReadyMeterContainer* const pair = new cStereoReadyMeterContainer(mWindow);
    // The odd width of 41 makes the two halves overlap once the pair is stereo.
    pair->setGeometry(10, 10, 41, 100);
    pair->Init(-12288, 0);
    pair->show();
    cStereoReadyMeterDriverWrapper wrapper(pair, "Test Pair ");
    EXPECT_STREQ(wrapper.GetLeftAudioObjectName(), "Test Pair L-M Ch");
    EXPECT_STREQ(wrapper.GetRightAudioObjectName(), "Test Pair R Ch");
    // The pair starts in mono, with the left meter over the full width and the right one hidden.
    EXPECT_EQ(pair->GetLeftMeter()->geometry(), QRect(0, 0, 41, 100));
    EXPECT_FALSE(pair->GetRightMeter()->isVisible());

    // Both sides are linked even in mono. The last argument, false, means that the links do not
    // outlive a mode change.
    wrapper.Link(kSource, kLevelParameter, kOtherParameter, 0, false);
    DeliverAll();
    EXPECT_EQ(Subscribers(kLevelParameter), 1);
    EXPECT_EQ(Subscribers(kOtherParameter), 1);

    // Stereo: both half wide, sharing the middle column of an odd width; the links go.
    wrapper.SetStereo(true);
    DeliverAll();
    // Each half is (41 + 1) / 2 = 21 wide and the right one starts at 41 - 21 = 20, so both cover
    // column 20.
    EXPECT_EQ(pair->GetLeftMeter()->geometry(), QRect(0, 0, 21, 100));
    EXPECT_EQ(pair->GetRightMeter()->geometry(), QRect(20, 0, 21, 100));
    EXPECT_TRUE(pair->GetRightMeter()->isVisible());
    EXPECT_EQ(Subscribers(kLevelParameter), 0);
    EXPECT_EQ(Subscribers(kOtherParameter), 0);
    EXPECT_FALSE(wrapper.IsLeftLinked());
    // A resize alone lays the pair out again. At 40 wide the halves are 20 each and no longer
    // overlap.
    pair->resize(40, 100);
    EXPECT_EQ(pair->GetRightMeter()->geometry(), QRect(20, 0, 20, 100));

    // Kept links survive the change; a right parameter of 0 links the left meter only.
    wrapper.Link(kSource, kLevelParameter, kOtherParameter, 0, true);
    DeliverAll();
    wrapper.SetStereo(false);
    DeliverAll();
    EXPECT_EQ(Subscribers(kLevelParameter), 1);
    EXPECT_EQ(Subscribers(kOtherParameter), 1);
    EXPECT_EQ(pair->GetLeftMeter()->geometry(), QRect(0, 0, 40, 100));
    EXPECT_FALSE(pair->GetRightMeter()->isVisible());
    // This also replaces the kept links, so the right meter's earlier subscription must go
    // although no new one takes its place.
    wrapper.Link(kSource, kLevelParameter, 0, 0, false);
    DeliverAll();
    EXPECT_EQ(Subscribers(kLevelParameter), 1);
    EXPECT_EQ(Subscribers(kOtherParameter), 0);
    EXPECT_FALSE(wrapper.IsRightLinked());

    // Levels reach the left meter raw (style 0).
    Send(kLevelParameter, LevelAndPeak(-6144, -6144));
    EXPECT_EQ(pair->GetLeftMeter()->GetMeterLevelProperty(), -6144);
    wrapper.UnlinkMeters();
    DeliverAll();
    EXPECT_EQ(Subscribers(kLevelParameter), 0);
}
// The registry keeps names of at most 63 characters; a pair whose left name would be longer makes no drivers.
TEST_F(MeterDriverTest, AStereoPairNameOverSixtyThreeCharactersIsRefused)
{
    // The left name adds the six characters of "L-M Ch": 57 + 6 = 63 still fits, 58 + 6 = 64 does
    // not. The right name adds only four and would fit at 58, yet the whole pair is refused.
    const struct
    {
        int mPrefixLength;
        bool mRefused;
    } cases[] = {{57, false}, {58, true}, {120, true}};
    for (const auto& c : cases)
    {
        cStereoReadyMeterContainer* const pair = new cStereoReadyMeterContainer(mWindow);
        pair->Init(-12288, 0);
        const std::string prefix(size_t(c.mPrefixLength), 'p');
        // Declared outside the lambda so that errors from the constructor are captured while the
        // wrapper stays alive for the checks below.
        std::unique_ptr<cStereoReadyMeterDriverWrapper> wrapper;
        const std::string errors = CaptureErrors([&] {
            wrapper = std::make_unique<cStereoReadyMeterDriverWrapper>(pair, prefix.c_str());
            wrapper->Link(kSource, kLevelParameter, kOtherParameter, 0, false);
            DeliverAll();
            Tick();
        });
        EXPECT_EQ(errors.find("its name is longer than 63 characters") != std::string::npos, c.mRefused)
            << c.mPrefixLength << ": " << errors;
        EXPECT_EQ(Subscribers(kLevelParameter), c.mRefused ? 0 : 1) << c.mPrefixLength;
        EXPECT_EQ(Subscribers(kOtherParameter), c.mRefused ? 0 : 1) << c.mPrefixLength;
        // A refused pair reports empty names rather than null, which EXPECT_STREQ tells apart.
        EXPECT_STREQ(wrapper->GetLeftAudioObjectName(), c.mRefused ? "" : (prefix + "L-M Ch").c_str());
        EXPECT_STREQ(wrapper->GetRightAudioObjectName(), c.mRefused ? "" : (prefix + "R Ch").c_str());
        // All cases share one source, so the links must be gone before the next case counts its
        // subscribers from zero.
        wrapper->UnlinkMeters();
        DeliverAll();
        Tick();
        // The wrapper goes before the pair whose meters it drives.
        wrapper.reset();
        delete pair;
    }
}
} // namespace
