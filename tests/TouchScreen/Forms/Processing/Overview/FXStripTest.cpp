// The FX overview strip beside the in-process engine and the holder's channels and FX rack: the
// effect type its unit runs, a unit number with no unit in the rack, the FX return's PEQ, meters,
// the pan per current mix and the links each made once; and the holder's FX output model.
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Processing/Overview/FXOutputModel.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
// Checks the FX strip against the holder's rack and, for units that do not exist, against small
// racks made in the test. Strips from Make live in mStrips and are taken down before the fixture;
// one built as a local must destroy its own drivers. Program changes on a unit are observed
// through the strip's type and its change signal, links through subscriber counts in the engine
// and the strip's own link records. The last test leaves the strip aside and checks how the FX
// output model lays out a rack.
typedef cMultiChannelFXStripBackEnd tStrip;

class FXStripTest : public cOverviewFixture
{
protected:
    // The base class comes first because it provides mHolder. A failed assertion here makes the
    // test framework skip the test body, so tests may use mRack without checking it.
    void SetUp() override
    {
        cOverviewFixture::SetUp();
        mRack = mHolder->GetFXRack();
        ASSERT_NE(mRack, nullptr);
    }
    // The strips refer to the fixture's channels and to the rack, so they go first.
    void TearDown() override
    {
        for (auto& strip : mStrips)
        {
            strip->DestroyDrivers();
        }
        mStrips.clear();
        cOverviewFixture::TearDown();
    }
    tStrip& Make(cChannel* channel, bool connect = true)
    {
        mStrips.push_back(std::make_unique<tStrip>(channel, *mRack));
        if (connect)
        {
            mStrips.back()->Connect();
        }
        return *mStrips.back();
    }
    std::string Repeater() const { return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater"; }
    // Tries the numbers 0 to 63, passing over gaps and channels that are not on the left-hand
    // side. Returns null when there is none, which the caller has to check.
    cChannel* FirstFXReturn() const
    {
        for (UBYTE n = 0; n < 64; ++n)
        {
            cChannel* const channel = mChannels->GetChannel(FX_RETURN_CHANNEL, n);
            if (channel != nullptr && channel->LeftHandSide())
            {
                return channel;
            }
        }
        return nullptr;
    }

    // Ends the strip made last, so at least one must exist. The reference Make returned for it is
    // dead afterwards.
    void Drop()
    {
        mStrips.back()->DestroyDrivers();
        mStrips.pop_back();
        Settle();
    }

    cFXRack* mRack = nullptr;
    std::vector<std::unique_ptr<tStrip>> mStrips;
};

TEST_F(FXStripTest, DriversAreNamedByStripTypeNumberAndControl)
{
    ChannelsTake(Configuration(0, 0, 1, 0, 2, 1, 0, 0, nMixerConfig::LR));
    cChannel* const send = Channel(MONO_FX_SEND_CHANNEL, 1);
    ASSERT_NE(send, nullptr);
    tStrip& strip = Make(send, false);
    // The second number is the channel's index within its type: send 1 gives "6,1".
    EXPECT_EQ(strip.GetPanDriver()->netObjectName().toStdString(), "MultiChannel 6,1 Pan");
    EXPECT_EQ(strip.GetChannelMeterLeftDriver()->netObjectName().toStdString(), "MultiChannel 6,1 Channel Meter Left");
    EXPECT_EQ(strip.GetChannelMeterRightDriver()->netObjectName().toStdString(),
              "MultiChannel 6,1 Channel Meter Right");
    EXPECT_EQ(strip.GetStripType(), cMultiChannelStripBackEnd::FX);
    EXPECT_EQ(strip.property("channelMeterHubLeftDriver").value<QObject*>(), nullptr);
    EXPECT_EQ(strip.property("channelMeterHubRightDriver").value<QObject*>(), nullptr);
}

TEST_F(FXStripTest, TheTypeFollowsTheStripsUnitAndAMissingUnitConnectsNothing)
{
    ChannelsTake(Configuration(0, 0, 1, 0, 4, 0, 0, 0, nMixerConfig::LR));
    cChannel* const inRack = Channel(MONO_FX_SEND_CHANNEL, 3);
    ASSERT_NE(inRack, nullptr);
    // The test changes programs on unit 3, so the send must really run on that unit for the
    // results to mean anything.
    ASSERT_EQ(inRack->GetFXUnitNumber(), 3);
    cFXUnit* const unit = mRack->GetFXUnit(3);
    ASSERT_NE(unit, nullptr);
    // Set before the strip exists: connecting must pick up the program already running, not just
    // later changes.
    unit->SetProgramType(7);

    // The strip shows the effect of the program: program 7 is the chorus, 9 the symphonic.
    tStrip& strip = Make(inRack);
    EXPECT_EQ(strip.GetFXUnitType(), 3);
    EXPECT_EQ(strip.GetConnectedUnit(), unit);
    // Created after the connection, so the type found on connecting is not counted.
    QSignalSpy types(&strip, &tStrip::fxUnitTypeChanged);
    unit->SetProgramType(9);
    EXPECT_EQ(strip.GetFXUnitType(), 5);
    EXPECT_EQ(types.count(), 1);
    // Linked again and again, the unit is still followed once.
    strip.CreateRemoveAllAssignments(false, false);
    strip.CreateRemoveAllAssignments(false, false);
    unit->SetProgramType(11);
    // One signal for program 9 and one for program 11 make 2.
    EXPECT_EQ(types.count(), 2);
    strip.CreateRemoveAllAssignments(true, false);
    unit->SetProgramType(12);
    // Program 12 comes after the removal, so the count stays at 2.
    EXPECT_EQ(types.count(), 2);
    EXPECT_EQ(strip.GetConnectedUnit(), nullptr);
    // The unit belongs to the holder's rack, not to the strip, so it is put back to program 0.
    unit->SetProgramType(0);
    Drop();

    // A rack of two units has none at the strip's number: no effect shown, nothing followed.
    cFXRack small(2, nullptr);
    // The small rack has units 0 and 1 only, while the strip asks for number 3.
    ASSERT_EQ(small.GetFXUnit(3), nullptr);
    // A local, declared after the rack it refers to, so it is destroyed first. TearDown does not
    // know it, hence its own DestroyDrivers call below.
    tStrip missing(inRack, small);
    missing.Connect();
    EXPECT_EQ(missing.GetFXUnitType(), 0);
    EXPECT_EQ(missing.GetConnectedUnit(), nullptr);
    QSignalSpy none(&missing, &tStrip::fxUnitTypeChanged);
    // Programs change both on a unit of the small rack and on the holder's unit 3: the strip must
    // neither settle for another unit nor look in the other rack.
    small.GetFXUnit(1)->SetProgramType(5);
    unit->SetProgramType(5);
    EXPECT_EQ(none.count(), 0);
    // Removing when no unit was ever connected must work as well and leave the type at 0.
    missing.CreateRemoveAllAssignments(true, false);
    EXPECT_EQ(missing.GetFXUnitType(), 0);
    missing.DestroyDrivers();
    unit->SetProgramType(0);
}

TEST_F(FXStripTest, OnlyAnFXReturnLinksItsPEQAndEachLinkIsMadeOnce)
{
    cChannel* const fxReturn = FirstFXReturn();
    ASSERT_NE(fxReturn, nullptr);
    const std::string peq = fxReturn->GetFXUnitPEQIntermediateName();
    const UWORD meter = cMeteringUtility::GetParamPoint(fxReturn->GetMainMeterPoint());
    ASSERT_TRUE(Exists(peq)) << peq;
    ASSERT_NE(meter, 0);
    // One PEQ parameter stands for the whole PEQ link, and the main meter's parameter for the
    // meter link.
    const UWORD peqBefore = Subscribers(peq, 0x1000);
    const UWORD meterBefore = Subscribers(Repeater(), meter);
    tStrip& strip = Make(fxReturn);
    Links();
    EXPECT_TRUE(strip.IsPEQLinked());
    EXPECT_EQ(Subscribers(peq, 0x1000), peqBefore + 1);
    EXPECT_EQ(Subscribers(Repeater(), meter), meterBefore + 1);
    for (int i = 0; i < 3; ++i)
    {
        // Three repeated requests on a linked strip; if each added links, the counts would end
        // above before + 1.
        strip.CreateRemoveAllAssignments(false, false);
    }
    Links();
    EXPECT_EQ(Subscribers(peq, 0x1000), peqBefore + 1);
    EXPECT_EQ(Subscribers(Repeater(), meter), meterBefore + 1);
    strip.CreateRemoveAllAssignments(true, false);
    Links();
    EXPECT_EQ(Subscribers(peq, 0x1000), peqBefore);
    EXPECT_EQ(Subscribers(Repeater(), meter), meterBefore);
    // A removal also clears the remembered parameter, 0 meaning that no meter is linked.
    EXPECT_EQ(strip.GetChannelMeterLeftParameter(), 0);

    ChannelsTake(Configuration(0, 0, 1, 0, 2, 0, 0, 0, nMixerConfig::LR));
    cChannel* const send = Channel(MONO_FX_SEND_CHANNEL, 0);
    ASSERT_NE(send, nullptr);
    tStrip& sendStrip = Make(send);
    Links();
    EXPECT_FALSE(sendStrip.IsPEQLinked());
    // A mono send has no right side, so its right meter keeps parameter 0.
    EXPECT_EQ(sendStrip.GetChannelMeterRightParameter(), 0);
}

TEST_F(FXStripTest, AMonoFXSendShowsNoPanAndAStereoOneFollowsTheMix)
{
    ChannelsTake(Configuration(0, 1, 1, 0, 1, 1, 0, 0, nMixerConfig::LR));
    cChannel* const mono = Channel(MONO_FX_SEND_CHANNEL, 0);
    cChannel* const stereo = Channel(STEREO_FX_SEND_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const group = Channel(STEREO_GROUP_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    for (cChannel* const c : {mono, stereo, input, group, aux})
    {
        ASSERT_NE(c, nullptr);
    }
    const nMixerConfig::eMainMixMode mode = mChannels->GetMixerConfiguration().mMainMixMode;
    tStrip& monoStrip = Make(mono);
    tStrip& stereoStrip = Make(stereo);
    struct sCase
    {
        cChannel* mMix;
        nPanTypes::ePanType mStereoType;
    };
    // The stereo send's pan type depends on the mix; a mono aux and no mix both give None. The
    // mono send must show None in every row.
    const sCase cases[] = {
        {input, nPanTypes::Input},
        {group, nPanTypes::Group},
        {aux, nPanTypes::None},
        {nullptr, nPanTypes::None},
    };
    for (const sCase& c : cases)
    {
        const std::string what = c.mMix != nullptr ? c.mMix->GetName().toStdString() : "no mix";
        monoStrip.SetMixChannel(c.mMix);
        stereoStrip.SetMixChannel(c.mMix);
        Links();
        EXPECT_EQ(monoStrip.GetPanType(), int(nPanTypes::None)) << what;
        EXPECT_FALSE(monoStrip.GetPanLink().mMade) << what;
        EXPECT_EQ(stereoStrip.GetPanType(), int(c.mStereoType)) << what;
        // Routing is asked only where a pan is expected, which also keeps the null mix out of the
        // call. Parameter 0 stands for no pan link.
        const UWORD parameter =
            c.mStereoType != nPanTypes::None ? cRoutingManager::GetRoutingInfo(stereo, c.mMix, mode).mPanParam : 0;
        EXPECT_EQ(stereoStrip.GetPanLink().mParameter, parameter) << what;
        if (parameter != 0)
        {
            EXPECT_EQ(stereoStrip.GetPanLink().mObject, c.mMix->GetMixerName()) << what;
        }
        // The send link follows the mix on its own: with the mono aux there is no pan, yet the aux
        // is still the linked mix.
        EXPECT_EQ(stereoStrip.GetSendLinkedMix(), c.mMix) << what;
    }
}

TEST_F(FXStripTest, TheHoldersFXOutputModelListsTwoOutputsAUnitInRackOrder)
{
    auto* const model = qobject_cast<cFXOutputModel*>(mHolder->fxOutputModel());
    ASSERT_NE(model, nullptr);
    // Asked for again, the holder must hand out the same model instead of making another.
    EXPECT_EQ(mHolder->fxOutputModel(), model);
    QAbstractItemModelTester tester(model->GetFXOutputs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->GetFXOutputs()->count(), cFXRack::kNumberOfUnits * 2);
    struct sRow
    {
        int mRow;
        int mUnit;
        int mOutput;
        const char* mMono;
        const char* mStereo;
    };
    // A row is unit * 2 + output, so row 23 is unit 11, output 1. The names count from one, so
    // unit 11 reads "FX Unit 12".
    const sRow rows[] = {
        {0, 0, 0, "FX Unit 1\nOP 1", "FX Unit 1\nOP 1/2"},
        {1, 0, 1, "FX Unit 1\nOP 2", "FX Unit 1\nOP 2/3"},
        {2, 1, 0, "FX Unit 2\nOP 1", "FX Unit 2\nOP 1/2"},
        {3, 1, 1, "FX Unit 2\nOP 2", "FX Unit 2\nOP 2/3"},
        {23, 11, 1, "FX Unit 12\nOP 2", "FX Unit 12\nOP 2/3"},
    };
    for (const sRow& r : rows)
    {
        cFXOutput* const output = model->GetFXOutputs()->at(r.mRow);
        ASSERT_NE(output, nullptr) << r.mRow;
        EXPECT_EQ(output->GetFXUnit(), mRack->GetFXUnit(UBYTE(r.mUnit))) << r.mRow;
        EXPECT_EQ(int(output->GetOutput()), r.mOutput) << r.mRow;
        EXPECT_EQ(output->property("reallyShortNameMono").toString().toStdString(), r.mMono) << r.mRow;
        EXPECT_EQ(output->property("reallyShortNameStereo").toString().toStdString(), r.mStereo) << r.mRow;
        EXPECT_EQ(output->GetAudioSendPoint(), output->GetFXUnit()->GetAudioSendPoint(output->GetOutput()));
    }
    // A rack of two units gives four outputs, in unit order.
    cFXRack two(2, nullptr);
    // Declared after its rack, so the model is destroyed before the units its outputs point to.
    cFXOutputModel small(&two);
    ASSERT_EQ(small.GetFXOutputs()->count(), 4);
    const char* const names[][2] = {{"FX Unit 1\nOP 1", "FX Unit 1\nOP 1/2"},
                                    {"FX Unit 1\nOP 2", "FX Unit 1\nOP 2/3"},
                                    {"FX Unit 2\nOP 1", "FX Unit 2\nOP 1/2"},
                                    {"FX Unit 2\nOP 2", "FX Unit 2\nOP 2/3"}};
    for (int row = 0; row < 4; ++row)
    {
        // Integer division gives the unit: rows 0 and 1 belong to unit 0, rows 2 and 3 to unit 1.
        EXPECT_EQ(small.GetFXOutputs()->at(row)->GetFXUnit(), two.GetFXUnit(UBYTE(row / 2))) << row;
        EXPECT_EQ(small.GetFXOutputs()->at(row)->GetReallyShortNameMono().toStdString(), names[row][0]) << row;
        EXPECT_EQ(small.GetFXOutputs()->at(row)->GetReallyShortNameStereo().toStdString(), names[row][1]) << row;
    }
    // A model over no rack holds nothing.
    cFXOutputModel empty(nullptr);
    EXPECT_EQ(empty.GetFXOutputs()->count(), 0);
}
} // namespace
