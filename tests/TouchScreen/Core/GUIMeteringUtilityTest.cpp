// The touch screen's meter descriptions, read through a translator that tags
// its context, and stereo-ready meter pairs linked by meter point to a
// stand-in metering repeater over a real registry and system builder.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"
#include "TouchScreen/Core/GUIMeteringUtility.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTranslator>

#include <map>
#include <memory>
#include <string>

namespace
{
// The error lines traced with exactly this message.
int CountErrors(const std::string& texts, const std::string& message)
{
    // The closing tab makes the match exact. Without it, a search for "Invalid Meter Type: 1"
    // would also count the line for type 10.
    const std::string start = "ERROR: " + message + "\t";
    int count = 0;
    for (size_t at = texts.find(start); at != std::string::npos; at = texts.find(start, at + 1))
    {
        // A hit counts at the very start of the text or right after a line break, so the same
        // words quoted inside another line are passed over.
        count += at == 0 || texts[at - 1] == '\n' ? 1 : 0;
    }
    return count;
}

// Every meter type with a description; all others have none.
const std::map<int, const char*> kDescriptions = {
    {1, "Post Digital Attenuation"},  {2, "Post Preamp"},         {3, "Post Gate/PEQ"},
    {4, "Post Compressor"},           {5, "Post Delay"},          {6, "Post Gate Sidechain"},
    {7, "Post Compressor Sidechain"}, {10, "Post Preamp"},        {11, "Post Mix Matrix"},
    {12, "Post PEQ"},                 {13, "Post NEQ"},           {14, "Post Compressor"},
    {15, "Post Fader"},               {16, "Post Insert Return"}, {17, "Post Compressor Sidechain"},
};

// Answers every text of every context, tagged with the context it was asked in.
class cTaggingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString::fromLatin1(context) + "|" + QString::fromLatin1(sourceText);
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator returns false
    // for an empty one, so without this override the test's ASSERT would fail.
    bool isEmpty() const override { return false; }
};

class GUIMeteringUtilityDescriptionTest : public cErrorRecorderFixture
{
};

TEST_F(GUIMeteringUtilityDescriptionTest, EveryTypeHasItsDescriptionOrAnEmptyTextAndTheTrace)
{
    // The range runs past the described types at both ends and crosses the gap at 8 and 9, so
    // types with no description are met below, between and above the others.
    for (int type = -1; type <= 70; ++type)
    {
        SCOPED_TRACE(type);
        const QString description = cGUIMeteringUtility::GetMeterSourceDescription(eMeterType(type));
        // Taken on each pass, so the error of type 9 is not held against type 10, which must have
        // none.
        const std::string errors = mRecorder.Take();
        const auto row = kDescriptions.find(type);
        if (row != kDescriptions.end())
        {
            EXPECT_EQ(description.toStdString(), row->second);
            EXPECT_EQ(errors, "");
        }
        else
        {
            EXPECT_TRUE(description.isEmpty());
            EXPECT_EQ(CountErrors(errors, "Invalid Meter Type: " + std::to_string(type)), 1) << errors;
        }
    }
}

TEST_F(GUIMeteringUtilityDescriptionTest, DescriptionsAreTranslatedInTheMeteringSourcePointsContext)
{
    cTaggingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString input = cGUIMeteringUtility::GetMeterSourceDescription(METER_INPUT_POST_PREAMP);
    const QString mix = cGUIMeteringUtility::GetMeterSourceDescription(METER_MIX_POST_DIGITAL_ATTENUATION);
    const QString none = cGUIMeteringUtility::GetMeterSourceDescription(METER_INPUT_GATE_GAIN_REDUCTION);
    // Removed before the local translator is destroyed and before the comparisons, which work on
    // the strings already fetched.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(input, "Metering Source Points|Post Preamp");
    EXPECT_EQ(mix, "Metering Source Points|Post Preamp");
    // The tagging translator would turn even an empty text into "Metering Source Points|", so an
    // empty result shows that it was not asked.
    EXPECT_TRUE(none.isEmpty()) << "a type without a description is not handed to the translator";
}

// ---------------------------------------------------------------- linking

constexpr UWORD kRepeaterParameters = 0xB00; // methods 0x1000 to 0x1AFF

// The engine side: takes the meters' subscriptions.
class cRepeaterStandIn : public cNetObject
{
public:
    explicit cRepeaterStandIn(const char* name) : cNetObject(name, kRepeaterParameters) {}
    // Unregisters while the object is still whole, before the base class destructor starts.
    ~cRepeaterStandIn() override { Unregister(); }
    // Left empty because the tests count subscriptions and need no meter values.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    // The methods with a subscriber, and how many each.
    std::map<UWORD, int> Subscribed() const
    {
        std::map<UWORD, int> subscribed;
        for (UWORD parameter = 0; parameter < kRepeaterParameters; ++parameter)
        {
            const int count = GetNumberOfInformListItems(UWORD(0x1000 + parameter));
            // Methods without a subscriber are left out, so one comparison of maps catches both a
            // link that was not made and one too many.
            if (count != 0)
            {
                subscribed[UWORD(0x1000 + parameter)] = count;
            }
        }
        return subscribed;
    }
};

class GUIMeteringUtilityLinkTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mRepeater = std::make_unique<cRepeaterStandIn>("Metering Repeater");
        mWindow = std::make_unique<QWidget>();
        // A raw pointer, because the window is the pair's parent and deletes it.
        mPair = new cStereoReadyMeterContainer(mWindow.get());
        mPair->Init(-12288, 0);
        mWrapper = std::make_unique<cStereoReadyMeterDriverWrapper>(mPair, "Probe ");
    }
    void TearDown() override
    {
        // The wrapper works on the pair, so it goes before the window that owns the pair. What is
        // still queued is then delivered while the repeater exists.
        mWrapper.reset();
        mWindow.reset();
        DeliverAll();
        mRepeater.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Returns all the repeater's subscriptions, not just the new ones, so links left over from an
    // earlier point show up in the result.
    std::map<UWORD, int> Link(const sMeterPoint& point)
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mWrapper.get(), point);
        DeliverAll();
        return mRepeater->Subscribed();
    }

    std::unique_ptr<cRepeaterStandIn> mRepeater;
    std::unique_ptr<QWidget> mWindow;
    cStereoReadyMeterContainer* mPair = nullptr;
    std::unique_ptr<cStereoReadyMeterDriverWrapper> mWrapper;
};

// mSubscribed maps a repeater method to its expected number of subscribers. A stereo pair whose
// point has a partner gives two entries of 1.
struct sLinkCase
{
    const char* mWhat;
    bool mStereo;
    sMeterPoint mPoint;
    std::map<UWORD, int> mSubscribed;
};

TEST_F(GUIMeteringUtilityLinkTest, LeftMeterTakesThePointAndAStereoPairsRightMeterItsPartner)
{
    // The right meter's method is not simply the next one. It is for the input, mix and dynamics
    // pairs, as in 0x1011 and 0x1012. The in-ear right side lies 8 higher, 0x18C5 to 0x18CD, and
    // the mono FX send's partner 16 lower, 0x19ED to 0x19DD.
    const sLinkCase cases[] = {
        {"mono pair, stereo point: left only", false, {METER_INPUT_POST_PREAMP, 6}, {{0x1011, 1}}},
        {"stereo pair, input pair", true, {METER_INPUT_POST_PREAMP, 6}, {{0x1011, 1}, {0x1012, 1}}},
        {"stereo pair, mix pair", true, {METER_MIX_POST_FADER, 2}, {{0x1485, 1}, {0x1486, 1}}},
        {"mono FX send: the stereo send's right side", true, {METER_FX_SEND_MONO, 4}, {{0x19ED, 1}, {0x19DD, 1}}},
        {"in-ear left and right", true, {METER_IN_EAR_LEFT, 1}, {{0x18C5, 1}, {0x18CD, 1}}},
        {"dynamics output pair", true, {eMeterType(65), 3}, {{0x1887, 1}, {0x1888, 1}}},
        {"stereo pair, side chain without a partner", true, {METER_INPUT_GATE_SIDECHAIN, 0}, {{0x11EB, 1}}},
    };
    // The rows share one wrapper, so each after the first starts with the links of the row before
    // it, and those have to disappear.
    for (const sLinkCase& link : cases)
    {
        SCOPED_TRACE(link.mWhat);
        // Set before linking, because the mode decides whether the right meter gets a link.
        mWrapper->SetStereo(link.mStereo);
        EXPECT_EQ(Link(link.mPoint), link.mSubscribed) << "an earlier point's links are gone";
        EXPECT_EQ(mErrors.Take(), "");
    }
}

TEST_F(GUIMeteringUtilityLinkTest, APointWithoutAMeterOnlyRemovesTheEarlierLinks)
{
    mWrapper->SetStereo(true);
    // Links both sides first, so that there is something to remove.
    ASSERT_EQ(Link({METER_MIX_POST_FADER, 0}).size(), 2u);
    EXPECT_TRUE(Link(sMeterPoint{}).empty());
    EXPECT_FALSE(mWrapper->IsLeftLinked());
    EXPECT_FALSE(mWrapper->IsRightLinked());
    EXPECT_EQ(mErrors.Take(), "") << "no meter is not a mistake";

    // A type that names no meter is traced by the lookup and links nothing either.
    ASSERT_EQ(Link({METER_MIX_POST_FADER, 0}).size(), 2u);
    // Unlike the default point above, this leaves an error line, but it clears the two links in
    // the same way.
    EXPECT_TRUE(Link({eMeterType(68), 0}).empty());
    EXPECT_EQ(CountErrors(mErrors.Take(), "Unhandled eMeterType:68, TypeNumber:0"), 1);
}

TEST_F(GUIMeteringUtilityLinkTest, NumberOutOfRangeLinksNumberZeroWithTheRangeTrace)
{
    // The highest number is 95, so 96 is the first one out of range. The meter is still linked, to
    // the method of number 0, and the trace is what tells the two apart.
    EXPECT_EQ(Link({METER_INPUT_POST_DIGITAL_ATTENUATION, 96}), (std::map<UWORD, int>{{0x106B, 1}}));
    EXPECT_EQ(CountErrors(mErrors.Take(), "TypeNumber out of range, eMeterType:1,  TypeNumber:96,  Max:96"), 1);
}

TEST_F(GUIMeteringUtilityLinkTest, NoPairIsTracedAndNothingIsQueued)
{
    // Read before the call, so an unchanged count shows that the null pair was turned away before
    // anything reached the system builder.
    const ULONG requested = gSystemBuilder->GetRequested();
    cGUIMeteringUtility::LinkToMeteringRepeater(nullptr, {METER_INPUT_POST_DELAY, 0});
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested);
    EXPECT_EQ(CountErrors(mErrors.Take(), "No meter pair to link to meter type 5, number 0"), 1);
}

TEST_F(GUIMeteringUtilityLinkTest, TheRepeaterIsNamedWithTheStageBoxPrefix)
{
    // Without a stage box discovery object the name has no prefix. The same call is made again
    // below, once one named "Console" is in place.
    EXPECT_EQ(cGUIMeteringUtility::MeteringRepeaterName(), "Metering Repeater");
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(
        []
        {
            return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                cStageBoxDiscoveryObject::kObjectName, "Console", false, 1, false,
                                                nullptr);
        });
    EXPECT_EQ(cGUIMeteringUtility::MeteringRepeaterName(), "Console/Metering Repeater");
    cGUIMeteringUtility::LinkToMeteringRepeater(mWrapper.get(), {METER_INPUT_POST_DELAY, 0});
    // The request is read at the head of the queue before any delivery. The fixture's repeater has
    // the name without the prefix, so this link would find no source here.
    EXPECT_STREQ(gSystemBuilder->GetHead().mSourcePath, "Console/Metering Repeater");
    EXPECT_EQ(gSystemBuilder->GetHead().mSourceParameter, 0x118B);
    // Drops the waiting link, which has no source in this test, so that it does not stay behind
    // for the teardown.
    gSystemBuilder->AbortAllLinksAndExitbusy();
    // The discovery instance is shared by the whole process. Left in place, it would put the
    // prefix on the repeater's name in later tests.
    cDiscovery::DeleteInstance();
    DeliverAll();
}
} // namespace
