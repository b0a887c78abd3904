// The metering page's back end and its meter strips as the holder builds them beside the in-process
// engine: the strips' drivers by channel kind, their links on the engine's metering repeater, the
// source points chosen through the list boxes and echoed by the engine's "Global Metering Sources",
// the four user views from the custom-metering client, mixer configuration changes, the tab models
// and the tear-down; bad view entries and indexes with their traces.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "StageBox/Core/MeteringSourcesGlobal.h"
#include "TouchScreen/Forms/Processing/MeterStripBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

namespace
{
// Drives the metering back end beside a live engine and checks each change from two sides: the
// parameter numbers the strips say they follow, and the subscriber counts and settings held by the
// engine's own objects. The fixture sets up a known mixer layout and waits for the builder,
// because links are made through its queue and not at once. The tests then change a source point,
// a user view or the mixer configuration, wait for the effect to come back, and look strips up
// again by key. A strip's parameter of 0 means that it is linked to nothing.
constexpr const char* kRepeater = "Metering Repeater";

// The number counts from zero within its type and is narrowed to a UBYTE, so Key(INPUT_CHANNEL, 5)
// names the strip the cases call "input 6".
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// The subscribers of one parameter of a local object; -1 when there is no such object.
int Subscribers(const char* object, UWORD parameter)
{
    // The lock is held until the return, so the object found cannot be changed by message handling
    // between the lookup and the reading of its inform list.
    cSyscallMessagesPollLocker pollLock;
    const cNetObject* const found = nVXBoxTest::FindLocal(object);
    return found != nullptr ? found->GetNumberOfInformListItems(parameter) : -1;
}

int EngineSetting(UBYTE index)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const sources =
        dynamic_cast<const cMeteringSourcesGlobal*>(nVXBoxTest::FindLocal(cMeteringSourcesGlobal::kName));
    // A missing object and one of another class both give -1 here, as the cast yields null for
    // either. A wait on a setting then simply goes on until the engine's object answers.
    return sources != nullptr ? sources->GetSetting(index) : -1;
}

// Copies the row pointers into a vector, in row order. Two lists can then be compared as a whole,
// and the copy stays as it was when the model is rebuilt later. The strips themselves are shared,
// not copied.
std::vector<cMeterStripBackend*> Strips(const MetersModel* list)
{
    std::vector<cMeterStripBackend*> strips;
    for (int row = 0; row < list->count(); ++row)
    {
        strips.push_back(list->at(row));
    }
    return strips;
}

QString DriverName(QObject* driver)
{
    // A driver without the property gives an empty string just as a null driver does, so an empty
    // name stands for "no named driver" in the tear-down test.
    return driver != nullptr ? driver->property("netObjectName").toString() : QString();
}
} // namespace

class cMeteringFormBackendTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a holder that may not have been made.
        if (HasFatalFailure())
        {
            return;
        }
        // Two mono and three stereo groups, two mono and one stereo aux, two mono and one stereo FX
        // send, a mono and a stereo matrix, left and right mains.
        ChannelsFollow(Configuration(2, 3, 2, 1, 2, 1, 1, 1, nMixerConfig::LR));
        mForm = qobject_cast<cMeteringFormBackend*>(mHolder->meteringFormBackend());
        mSources = mHolder->GetMeteringSourcesManager();
        ASSERT_NE(mForm, nullptr);
        ASSERT_NE(mSources, nullptr);
        // The strips' links go through the system builder's queue. A test that read parameters or
        // subscriber counts before the queue had run could still see the state from before the
        // links.
        ASSERT_TRUE(BuilderSettled());
    }

    cMeterStripBackend* Strip(const MetersModel* list, sChannelStripKey key) const
    {
        // A linear search that returns the first strip with the key. Strips without a channel,
        // such as the spacer, are passed over before their key would be read. Null means that this
        // list has no such strip, which the callers also use to tell the tabs apart.
        for (cMeterStripBackend* strip : Strips(list))
        {
            if (strip->GetChannel() != nullptr && IsSameStripKey(strip->GetChannel()->GetKey(), key))
            {
                return strip;
            }
        }
        return nullptr;
    }

    // A user view as the surface's custom metering manager would send it.
    void ReceiveView(UBYTE view, const tCustomMeterStrips& strips)
    {
        // Calls the client directly with the outer list as the view's rows and the inner lists as
        // the strips along a row. The view counts from zero, so view 0 fills the Tab1 models.
        // Settle comes after it so that callers can read the models at once.
        mHolder->GetCustomMeteringManagerClient()->NewCustomMeteringSet(strips, view);
        Settle();
    }

    cMeteringFormBackend* mForm = nullptr;
    cMeteringSourcesManager* mSources = nullptr;
};

TEST_F(cMeteringFormBackendTest, StripsHaveTheDriversOfTheirChannelsKind)
{
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mKey;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. It lets the table pick a list from a form that is handed over when the case
        // runs.
        const MetersModel* (*mList)(const cMeteringFormBackend&);
        const char* mKeyText;
        bool mComp;
        bool mGate;
    };
    const auto inputs = [](const cMeteringFormBackend& f) -> const MetersModel* { return f.GetInputMeters(); };
    const auto mixesAndFX = [](const cMeteringFormBackend& f) -> const MetersModel* { return f.GetMixAndFXMeters(); };
    const sCase cases[] = {
        {"input 6", Key(INPUT_CHANNEL, 5), inputs, "0,5", true, true},
        {"mono group 1", Key(MONO_GROUP_CHANNEL, 0), mixesAndFX, "1,", true, false},
        {"FX return 1", Key(FX_RETURN_CHANNEL, 0), mixesAndFX, "2,0", false, false},
    };
    for (const sCase& c : cases)
    {
        cMeterStripBackend* const strip = Strip(c.mList(*mForm), c.mKey);
        ASSERT_NE(strip, nullptr) << c.mLabel;
        const std::string key = cMeterStripBackend::ChannelKeyText(*strip->GetChannel());
        // rfind with position 0 can match only at the start, so this is a prefix test. The group's
        // "1," leaves its number open, while the driver names below are checked against the
        // strip's full key text.
        EXPECT_EQ(key.rfind(c.mKeyText, 0), 0u) << c.mLabel << ": " << key;
        EXPECT_EQ(DriverName(strip->GetLeftMeterBackend()), QString::fromStdString(key + "_left_meter")) << c.mLabel;
        EXPECT_EQ(DriverName(strip->GetRightMeterBackend()), QString::fromStdString(key + "_stereo_meter")) << c.mLabel;
        // The compressor's meter and its in/out switch come as a pair, and so do the gate's. An
        // input has both pairs, a group the compressor's alone and an FX return neither, so null
        // is a normal answer here that callers must allow for.
        EXPECT_EQ(strip->GetCompGRMeterBackend() != nullptr, c.mComp) << c.mLabel;
        EXPECT_EQ(strip->GetCompInBackend() != nullptr, c.mComp) << c.mLabel;
        EXPECT_EQ(strip->GetGateGRMeterBackend() != nullptr, c.mGate) << c.mLabel;
        EXPECT_EQ(strip->GetGateInBackend() != nullptr, c.mGate) << c.mLabel;
        if (c.mComp)
        {
            EXPECT_EQ(DriverName(strip->GetCompGRMeterBackend()), QString::fromStdString(key + "_meterCompGR_meter"));
            EXPECT_EQ(DriverName(strip->GetCompInBackend()), QString::fromStdString(key + "_compIn_meter"));
        }
        if (c.mGate)
        {
            EXPECT_EQ(DriverName(strip->GetGateGRMeterBackend()), QString::fromStdString(key + "_meterGateGR_meter"));
            EXPECT_EQ(DriverName(strip->GetGateInBackend()), QString::fromStdString(key + "_gateIn_meter"));
        }
    }
    // The level meters' scale and the gain-reduction meters' start.
    cMeterStripBackend* const input = Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 5));
    EXPECT_EQ(input->GetLeftMeterBackend()->GetBottomOfMeter(), -12288);
    EXPECT_EQ(input->GetLeftMeterBackend()->GetTopOfMeter(), 0);
    // The two kinds of meter rest at different values: a level meter starts at kOff, while a
    // gain-reduction meter starts at 0, which is no reduction.
    EXPECT_EQ(input->GetLeftMeterBackend()->GetGainValue(), cQtSignalSlotMeterDriver::kOff);
    EXPECT_EQ(input->GetCompGRMeterBackend()->GetBottomOfMeter(), -6400);
    EXPECT_EQ(input->GetCompGRMeterBackend()->GetGainValue(), 0);
    // The spacer has no driver and links nothing.
    cMeterStripBackend* const spacer = mForm->GetSpacer();
    EXPECT_EQ(spacer->GetChannel(), nullptr);
    EXPECT_EQ(spacer->GetLeftMeterBackend(), nullptr);
    EXPECT_EQ(spacer->GetCompInBackend(), nullptr);
    spacer->LinkMeters(METER_INPUT_POST_DELAY, kRepeater, false);
    EXPECT_EQ(spacer->GetLeftMeterParameter(), 0);
}

TEST_F(cMeteringFormBackendTest, MetersLinkToTheRepeaterAtTheSourcePointsAndTheChannelsOwnPoints)
{
    // Inputs at the engine's input point (post delay), mixes at post fader, gain reduction at the
    // channel's own points.
    cMeterStripBackend* const input = Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 5));
    // A level meter's parameter is the base of its source point plus the channel number: 0x118B +
    // 5 = 0x1190 for this input.
    EXPECT_EQ(input->GetLeftMeterParameter(), 0x118B + 5);
    EXPECT_EQ(input->GetRightMeterParameter(), 0) << "a mono input links only its left meter";
    EXPECT_EQ(input->GetCompGRMeterParameter(),
              cMeteringUtility::GetParamPoint(input->GetChannel()->GetCompGRMeterPoint()));
    EXPECT_EQ(input->GetGateGRMeterParameter(),
              cMeteringUtility::GetParamPoint(input->GetChannel()->GetGateGRMeterPoint()));
    // The strip's own number shows what it asked for; this count shows that the engine's repeater
    // really has the link, and has it once.
    EXPECT_EQ(Subscribers(kRepeater, UWORD(0x118B + 5)), 1);

    cMeterStripBackend* const group = Strip(mForm->GetMixMeters(), Key(STEREO_GROUP_CHANNEL, 0));
    ASSERT_NE(group, nullptr);
    cChannel* const left = group->GetChannel();
    ASSERT_TRUE(left->IsStereo());
    ASSERT_NE(left->GetPairedChannel(), nullptr);
    // Each leg adds its own channel number to the same post-fader base, so one stereo strip
    // follows two parameters. With legs numbered 4 and 5 they would be 0x1487 and 0x1488.
    EXPECT_EQ(group->GetLeftMeterParameter(), 0x1483 + left->GetChannelNumber());
    EXPECT_EQ(group->GetRightMeterParameter(), 0x1483 + left->GetPairedChannel()->GetChannelNumber());
    EXPECT_NE(group->GetCompGRMeterParameter(), 0) << "a mix with a compressor links its gain reduction";
    EXPECT_EQ(group->GetGateGRMeterBackend(), nullptr) << "and never a gate meter";

    // The right leg of the pair is in no tab and links nothing of its own.
    cMeterStripBackend* rightLeg = nullptr;
    for (cMeterStripBackend* strip : Strips(mForm->GetMixAndFXMeters()))
    {
        // Compares channel pointers and not keys, because a right leg's key names the pair and
        // could not tell the two legs apart. This list holds both legs, whereas the mix tab shows
        // the left one for the pair.
        rightLeg = strip->GetChannel() == left->GetPairedChannel() ? strip : rightLeg;
    }
    ASSERT_NE(rightLeg, nullptr);
    EXPECT_EQ(rightLeg->GetLeftMeterParameter(), 0);
    rightLeg->LinkMeters(METER_MIX_POST_FADER, kRepeater, false);
    EXPECT_EQ(rightLeg->GetLeftMeterParameter(), 0);
    EXPECT_EQ(mForm->GetMixMeters()->indexOf(rightLeg), -1);

    // A type of 0 links and unlinks nothing.
    mForm->LinkMeters(mForm->GetInputMeters(), METER_TYPE_NONE, true);
    EXPECT_EQ(input->GetLeftMeterParameter(), 0x118B + 5);
}

TEST_F(cMeteringFormBackendTest, AChosenSourcePointGoesToTheEngineAndRelinksTheInputsOnItsEcho)
{
    // The spy must exist before the list box is changed, since it counts only what is emitted
    // after it was connected.
    QSignalSpy described(mSources, &cMeteringSourcesManager::inputMeterSourcePointChanged);
    cMeterStripBackend* const input = Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 3));
    cMeterStripBackend* const mix = Strip(mForm->GetMixMeters(), Key(MONO_AUX_CHANNEL, 0));
    ASSERT_NE(mix, nullptr);
    // Kept to show later that a new input point leaves the mixes' links as they were: the two
    // source points are separate settings, 0 for inputs and 1 for mixes.
    const UWORD mixBefore = mix->GetLeftMeterParameter();
    EXPECT_EQ(mForm->GetInputMeteringSourcePointDriver()->GetTypedValue(), METER_INPUT_POST_DELAY);

    // "Post Gate/PEQ" is the second row.
    mForm->GetInputMeteringSourcePointDriver()->setCurrentIndex(1);
    // Both halves are needed: the engine may hold the new value before its echo has reached the
    // form, and the form relinks on the echo. The events are processed inside the wait because
    // this thread has to run its own Qt loop for the echo to arrive.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return EngineSetting(0) == METER_INPUT_POST_GATE_PEQ && mForm->GetInputMeterType() == METER_INPUT_POST_GATE_PEQ;
    }));
    // The form's type changes before the builder has worked through the relinking, so the counts
    // below are read only after the queue is empty.
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(mSources->GetInputMeterSourcePoint(), METER_INPUT_POST_GATE_PEQ);
    EXPECT_EQ(mSources->GetInputMeterSourcePointDescription(), QStringLiteral("Post Gate/PEQ"));
    EXPECT_GE(described.count(), 1);
    // The same channel number on the new point's base: 0x10CB + 3 = 0x10CE, where it was 0x118B +
    // 3 = 0x118E. The old parameter must fall to 0 subscribers, or the strip would be fed from two
    // points.
    EXPECT_EQ(input->GetLeftMeterParameter(), 0x10CB + 3);
    EXPECT_EQ(Subscribers(kRepeater, UWORD(0x10CB + 3)), 1);
    EXPECT_EQ(Subscribers(kRepeater, UWORD(0x118B + 3)), 0) << "the post-delay link is gone";
    EXPECT_EQ(mix->GetLeftMeterParameter(), mixBefore) << "the mixes keep their point";

    // The same type again queues nothing.
    mForm->setInputMeteringSourceType(METER_INPUT_POST_GATE_PEQ);
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_EQ(input->GetLeftMeterParameter(), 0x10CB + 3);

    // The mix list: "Post Insert Return" is second and selects 16.
    mForm->GetMixMeteringSourcePointDriver()->setCurrentIndex(1);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mForm->GetMixMeterType() == METER_MIX_POST_INSERT_RETURN;
    }));
    EXPECT_EQ(EngineSetting(1), METER_MIX_POST_INSERT_RETURN);
    EXPECT_EQ(mix->GetLeftMeterParameter(),
              cMeteringUtility::GetParamPoint(METER_MIX_POST_INSERT_RETURN, mix->GetChannel()->GetChannelNumber()));
    EXPECT_EQ(mSources->GetMixMeterSourcePointDescription(), QStringLiteral("Post Insert Return"));
}

TEST_F(cMeteringFormBackendTest, SourcePointListsOfferTheirRowsInTheirOrder)
{
    // The strings and the points are parallel lists joined by row index, so an entry added to or
    // moved in one must be changed in the other too. The wording does not follow the enum names:
    // the mixes' "Post Preamp" row selects METER_MIX_POST_DIGITAL_ATTENUATION.
    EXPECT_EQ(cMeteringFormBackend::InputMeteringSourcePointStrings(),
              QStringList({"Post Preamp", "Post Gate/PEQ", "Post Compressor", "Post Delay"}));
    EXPECT_EQ(cMeteringFormBackend::InputMeteringSourcePoints(),
              QList<eMeterType>({METER_INPUT_POST_PREAMP, METER_INPUT_POST_GATE_PEQ, METER_INPUT_POST_COMPRESSOR,
                                 METER_INPUT_POST_DELAY}));
    EXPECT_EQ(cMeteringFormBackend::MixMeteringSourcePointStrings(),
              QStringList({"Post Preamp", "Post Insert Return", "Post PEQ", "Post NEQ", "Post Compressor",
                           "Post Fader"}));
    EXPECT_EQ(cMeteringFormBackend::MixMeteringSourcePoints(),
              QList<eMeterType>({METER_MIX_POST_DIGITAL_ATTENUATION, METER_MIX_POST_INSERT_RETURN, METER_MIX_POST_PEQ,
                                 METER_MIX_POST_GEQ, METER_MIX_POST_COMPRESSOR, METER_MIX_POST_FADER}));
    EXPECT_EQ(mForm->GetInputMeteringSourcePointDriver()->GetCount(), 4);
    EXPECT_EQ(mForm->GetMixMeteringSourcePointDriver()->GetCount(), 6);
    EXPECT_EQ(DriverName(mForm->GetInputMeteringSourcePointDriver()->GetDriver()),
              QStringLiteral("Input Metering Source Points"));
    EXPECT_EQ(mForm->objectName(), QStringLiteral("MeteringFormBackend"));
}

TEST_F(cMeteringFormBackendTest, TabsListVisibleChannelsFXSendsBeforeReturnsAndNoFXSendAmongTheMixes)
{
    const std::vector<cMeterStripBackend*> fx = Strips(mForm->GetFXMeters());
    ASSERT_FALSE(fx.empty());
    bool returns = false;
    for (cMeterStripBackend* strip : fx)
    {
        const cChannel* const channel = strip->GetChannel();
        EXPECT_TRUE(channel->IsVisible());
        EXPECT_FALSE(returns && channel->IsFXSend()) << "an FX send after an FX return";
        // Stays true from the first FX return on, so a send met later fails the check above: send,
        // send, return passes, while send, return, send does not.
        returns = returns || channel->isFXReturn();
    }
    // Without a return in the list, the order check in the loop would pass while testing nothing.
    EXPECT_TRUE(returns);
    // Two mono sends and one stereo send, once each.
    int sends = 0;
    for (cMeterStripBackend* strip : fx)
    {
        sends += strip->GetChannel()->IsFXSend() ? 1 : 0;
    }
    // Two mono sends and one stereo send give 2 + 1 = 3 strips. A result of 4 would mean that the
    // stereo send's right leg had got a strip in the tab as well.
    EXPECT_EQ(sends, 3);
    for (cMeterStripBackend* strip : Strips(mForm->GetMixMeters()))
    {
        EXPECT_FALSE(strip->GetChannel()->IsFXSend());
        EXPECT_TRUE(strip->GetChannel()->IsVisible());
    }
    EXPECT_EQ(mForm->GetInputMeters()->count(), cChannelManager::kNumberOfInputs);
}

TEST_F(cMeteringFormBackendTest, UserViewsShowTheirEntriesInOrderAndTraceTheOnesNamingNoStrip)
{
    ReceiveView(0, {{Key(INPUT_CHANNEL, 5), Key(NO_CHANNEL, 0), Key(STEREO_GROUP_CHANNEL, 2)},
                    {Key(MONO_FX_SEND_CHANNEL, 1), Key(MONO_WEDGE_CHANNEL, 0)}});
    const std::vector<cMeterStripBackend*> row1 = Strips(mForm->GetUserMetersTab1Row1());
    ASSERT_EQ(row1.size(), 3u);
    // Pointers are compared: a user view shows the very strip of the input tab and not a second
    // one, so both places share its drivers and links.
    EXPECT_EQ(row1[0], Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 5)));
    // NO_CHANNEL is a deliberate gap. It takes a place in the row through the shared spacer and
    // keeps the strips after it in position, unlike an unknown type, which is left out and closes
    // up.
    EXPECT_EQ(row1[1], mForm->GetSpacer());
    EXPECT_EQ(row1[2], Strip(mForm->GetMixMeters(), Key(STEREO_GROUP_CHANNEL, 2)));
    const std::vector<cMeterStripBackend*> row2 = Strips(mForm->GetUserMetersTab1Row2());
    ASSERT_EQ(row2.size(), 2u);
    EXPECT_EQ(row2[0], Strip(mForm->GetFXMeters(), Key(MONO_FX_SEND_CHANNEL, 1)));
    EXPECT_EQ(row2[1], Strip(mForm->GetMonitorMeters(), Key(MONO_WEDGE_CHANNEL, 0)));
    EXPECT_EQ(mForm->GetUserMetersTab2Row1()->count(), 0);

    // A DCA names no strip: traced and left out; the other views keep theirs.
    ReceiveView(1, {{Key(DCA_CHANNEL, 3), Key(INPUT_CHANNEL, 0)}});
    // The trace gives the strip type and then the number within it. A count of exactly one also
    // shows that the valid entry beside it was not traced.
    EXPECT_EQ(mLog.Count("Unknown strip type 12 3"), 1u);
    ASSERT_EQ(mForm->GetUserMetersTab2Row1()->count(), 1);
    EXPECT_EQ(mForm->GetUserMetersTab2Row1()->at(0), Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 0)));
    EXPECT_EQ(mForm->GetUserMetersTab1Row1()->count(), 3);

    // A view index beyond the four: traced, nothing shown or cleared.
    cCustomMeterConfig* const first = mHolder->GetCustomMeteringManagerClient()->GetView(0);
    // The view itself is valid, so the index alone is refused. 0 to 3 are accepted, and 4 is the
    // first one past the end.
    mForm->CustomMeteringChanged(first, 4);
    EXPECT_GE(mLog.Count("Invalid CustomViewIndex"), 1u);
    // kAllViews has a meaning only for UnconfigureCustomMeters below. The function for a single
    // view takes it as an index out of range and leaves the views as they are.
    mForm->UnconfigureCustomMeterForViewIndex(cMeteringFormBackend::kAllViews);
    EXPECT_GE(mLog.Count("Invalid CustomViewIndex"), 2u);
    EXPECT_EQ(mForm->GetUserMetersTab1Row1()->count(), 3);
    EXPECT_EQ(mForm->GetUserMetersTab2Row1()->count(), 1);
    // 255 clears every view; a shared strip stays in its tab.
    mForm->UnconfigureCustomMeters(cMeteringFormBackend::kAllViews);
    EXPECT_EQ(mForm->GetUserMetersTab1Row1()->count(), 0);
    EXPECT_EQ(mForm->GetUserMetersTab2Row1()->count(), 0);
    EXPECT_NE(Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 5)), nullptr);
}

TEST_F(cMeteringFormBackendTest, AMixerConfigurationThatDropsMixesRebuildsTheViewsAndUnlinksTheirStrips)
{
    // A view of every mix strip, then an input.
    const std::vector<cMeterStripBackend*> mixes = Strips(mForm->GetMixMeters());
    QList<sChannelStripKey> keys;
    std::vector<UWORD> linked;
    // What follows each strip's parameter besides the page's strips.
    std::vector<int> others;
    for (cMeterStripBackend* strip : mixes)
    {
        keys.append(strip->GetChannel()->GetKey());
        linked.push_back(strip->GetLeftMeterParameter());
        // A strip shown in the mix tab must be linked at this point. With a parameter of 0 the
        // subscriber count taken next would say nothing about the strip.
        ASSERT_NE(linked.back(), 0);
        // Takes off the strip's own link. If 2 objects follow the parameter now, 1 of them is
        // something else and must still be there after the strip has let go.
        others.push_back(Subscribers(kRepeater, linked.back()) - 1);
    }
    keys.append(Key(INPUT_CHANNEL, 2));
    ReceiveView(2, {keys});
    ASSERT_EQ(mForm->GetUserMetersTab3Row1()->count(), keys.size());
    // Marks where the log stands before the change, so that the last loop looks only at errors
    // logged by the rebuild.
    const size_t errors = mLog.Errors().size();

    // One stereo group and one mono aux fewer.
    ChannelsFollow(Configuration(2, 2, 1, 1, 2, 1, 1, 1, nMixerConfig::LR));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        // A shorter row shows that the view has been rebuilt. The unlinking of the dropped strips
        // may still be queued then, hence the wait for the builder that follows.
        return mForm->GetUserMetersTab3Row1()->count() < keys.size();
    }));
    ASSERT_TRUE(BuilderSettled());
    // The view is rebuilt from its entries' channels: the hidden ones are gone, the others stay in order.
    std::vector<cMeterStripBackend*> expected;
    int hidden = 0;
    for (size_t i = 0; i < mixes.size(); ++i)
    {
        const cChannel* const channel = mixes[i]->GetChannel();
        if (!channel->IsVisible())
        {
            EXPECT_EQ(mForm->GetMixMeters()->indexOf(mixes[i]), -1);
            // The strip that left the tab lets its link go, though its channel is hidden now: what
            // still follows its parameter is a shown strip's right meter.
            EXPECT_EQ(mixes[i]->GetLeftMeterParameter(), 0);
            int users = 0;
            std::vector<cMeterStripBackend*> shownStrips = Strips(mForm->GetMixMeters());
            for (cMeterStripBackend* fx : Strips(mForm->GetFXMeters()))
            {
                shownStrips.push_back(fx);
            }
            for (cMeterStripBackend* shown : shownStrips)
            {
                // Each comparison adds 0 or 1, so users is the number of shown meters that now
                // follow the dropped strip's old parameter. With others at 1 and one such right
                // meter, the repeater must have 1 + 1 = 2 subscribers.
                users += (shown->GetLeftMeterParameter() == linked[i]) + (shown->GetRightMeterParameter() == linked[i]);
            }
            EXPECT_EQ(Subscribers(kRepeater, linked[i]), others[i] + users) << "parameter " << linked[i];
        }
        // Not the same question as IsVisible above. A channel can be hidden and still valid, as
        // the right leg of a pair is, and its entry then stays in the view under the pair's strip.
        // Only an invalid channel loses its entry.
        if (!channel->IsValid())
        {
            ++hidden;
            continue;
        }
        // Entries are matched by strip key: a channel now the right leg of a pair names the pair.
        expected.push_back(channel->IsFXSend() ? Strip(mForm->GetFXMeters(), channel->GetKey())
                                               : Strip(mForm->GetMixMeters(), channel->GetKey()));
    }
    expected.push_back(Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 2)));
    // Makes sure that the new configuration really took a channel away; otherwise the comparison
    // below would not test dropping at all.
    EXPECT_GE(hidden, 1);
    // Compares the pointers in order, so a missing, repeated or misplaced strip fails. The input
    // added last shows that entries after the dropped ones survive.
    EXPECT_EQ(Strips(mForm->GetUserMetersTab3Row1()), expected);
    const std::vector<std::string> after = mLog.Errors();
    for (size_t i = errors; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].find("strip"), std::string::npos) << "dropped silently: " << after[i];
    }
}

TEST_F(cMeteringFormBackendTest, BothScreensShareTheListsButKeepTheirOwnTabs)
{
    cTabModel* const left = mForm->GetLeftFormTabModel();
    cTabModel* const right = mForm->GetRightFormTabModel();
    ASSERT_EQ(left->tabs()->count(), 8);
    const char* const names[] = {"Inputs", "FX", "Mix", "User 1", "User 2", "User 3", "User 4", "RTA"};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(left->tabs()->at(i)->property("name").toString(), QString::fromLatin1(names[i]));
        // A tab's id equals its position, which is why User_2, the fifth name in the table, is
        // found at index 4 below.
        EXPECT_EQ(right->tabs()->at(i)->property("tabId").toInt(), i);
    }
    left->setCurrentTabId(cMeteringFormBackend::User_2);
    EXPECT_EQ(left->currentIndex(), 4);
    // The models are separate objects, so a choice on the left screen leaves the right one on its
    // first tab.
    EXPECT_EQ(right->currentIndex(), 0);
    EXPECT_EQ(mHolder->meteringFormBackend(), mForm) << "one back end for both screens";
}

TEST_F(cMeteringFormBackendTest, TornDownTheBackEndIgnoresChangesAndItsDriversHaveGone)
{
    cMeterStripBackend* const input = Strip(mForm->GetInputMeters(), Key(INPUT_CHANNEL, 1));
    mForm->DestroyDrivers();
    // The strip itself outlives its drivers and can still be asked, but its meters no longer carry
    // a net object name.
    EXPECT_TRUE(DriverName(input->GetLeftMeterBackend()).isEmpty());
    EXPECT_TRUE(DriverName(input->GetGateInBackend()).isEmpty());
    mForm->setInputMeteringSourceType(METER_INPUT_POST_PREAMP);
    // The type keeps its value from before the tear-down, so a late change can neither start new
    // links nor leave the form showing a point it does not follow.
    EXPECT_EQ(mForm->GetInputMeterType(), METER_INPUT_POST_DELAY);
    mForm->MixerConfigChanged();
    EXPECT_EQ(input->GetLeftMeterParameter(), 0);
    // A queued view still arriving is shown from the lists, without links.
    ReceiveView(3, {{Key(INPUT_CHANNEL, 1)}});
    // View 3 fills the Tab4 models. The row is built from strips that still exist, so it needs
    // neither drivers nor links.
    EXPECT_EQ(mForm->GetUserMetersTab4Row1()->count(), 1);
}
