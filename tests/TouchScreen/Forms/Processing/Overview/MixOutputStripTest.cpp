// The mix-output overview strip beside the in-process engine and the holder's channels: its
// drivers' names, its links on the mix's engine objects (each made once whatever the configuration
// changes in between, all taken away by a removal), the pan type and pan link per current mix,
// meters by source point, and the right leg of a stereo mix.
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
typedef cMultiChannelMixOutputStripBackEnd tStrip;

// Strips made through Make stay in mStrips until Drop or TearDown ends them. Each must have
// DestroyDrivers called before it is freed, and all must be gone before the base fixture's
// TearDown, because they hold channels that come from the fixture.
class MixOutputStripTest : public cOverviewFixture
{
protected:
    void TearDown() override
    {
        for (auto& strip : mStrips)
        {
            strip->DestroyDrivers();
        }
        mStrips.clear();
        cOverviewFixture::TearDown();
    }
    // The returned reference stays valid while further strips are made, since the vector moves the
    // owning pointers and not the strips themselves. It dangles once Drop or TearDown has run.
    // Passing false for connect leaves the strip without its Connect call, for tests that look at
    // the drivers alone.
    tStrip& Make(cChannel* channel, bool connect = true)
    {
        mStrips.push_back(std::make_unique<tStrip>(channel));
        if (connect)
        {
            mStrips.back()->Connect();
        }
        return *mStrips.back();
    }
    std::string Repeater() const { return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater"; }
    // The source point is read from the manager on each call, so the same number gives another
    // parameter after setMixMeterSourcePoint. A value needed for comparison across such a change
    // has to be stored first.
    UWORD MixMeter(UBYTE number) const
    {
        return cMeteringUtility::GetParamPoint(mHolder->GetMeteringSourcesManager()->GetMixMeterSourcePoint(), number);
    }

    // The left leg of the first stereo channel of a type; null when there is none.
    cChannel* LeftLeg(eChannelStripType type)
    {
        // Numbers 0 to 15 are tried in turn. Missing numbers, mono channels and right legs are
        // passed over, and the null test comes first because Channel can return null for a number.
        for (UBYTE n = 0; n < 16; ++n)
        {
            cChannel* const channel = Channel(type, n);
            if (channel != nullptr && channel->IsStereo() && channel->LeftHandSide())
            {
                return channel;
            }
        }
        return nullptr;
    }
    // One back end a channel at a time, as the strip manager keeps them: names are not doubled.
    void Drop()
    {
        // Needs at least one strip in mStrips and ends the newest one. References to that strip,
        // or to its links, must not be used afterwards.
        mStrips.back()->DestroyDrivers();
        mStrips.pop_back();
        Settle();
    }

    // Owning pointers rather than strips by value: a test may hold references to several strips
    // while the vector grows.
    std::vector<std::unique_ptr<tStrip>> mStrips;
};

// The strip is left unconnected, so the names must already be set when the drivers are
// constructed. Number 1 is used instead of 0, so a name built from a number left at zero would not
// match.
TEST_F(MixOutputStripTest, DriversAreNamedByStripTypeNumberAndControl)
{
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 1);
    ASSERT_NE(aux, nullptr);
    tStrip& strip = Make(aux, false);
    // Where the strip is asked through property(), the name and the pointer type must both match
    // what the strip declares. Otherwise value() yields null and the netObjectName call has no
    // object to work on.
    const std::vector<std::pair<QString, const char*>> names = {
        {strip.GetPreampDriver()->netObjectName(), "MultiChannel 4,1 Preamp"},
        {strip.property("padDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(), "MultiChannel 4,1 Pad"},
        {strip.property("phantomPowerDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(),
         "MultiChannel 4,1 48V"},
        {strip.GetPolDriver()->netObjectName(), "MultiChannel 4,1 Pol"},
        {strip.property("srcBypassDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(),
         "MultiChannel 4,1 SRC Bypass"},
        {strip.GetGEQTypeDriver()->netObjectName(), "MultiChannel 4,1 GEQ Type"},
        {strip.GetPanDriver()->netObjectName(), "MultiChannel 4,1 Pan"},
        {strip.GetPreampMeterLeftDriver()->netObjectName(), "MultiChannel 4,1 Preamp Meter Left"},
        {strip.GetPreampMeterRightDriver()->netObjectName(), "MultiChannel 4,1 Preamp Meter Right"},
        {strip.GetCompGRMeterDriver()->netObjectName(), "MultiChannel 4,1 Comp GR Meter"},
        {strip.GetChannelMeterLeftDriver()->netObjectName(), "MultiChannel 4,1 Channel Meter Left"},
        {strip.GetChannelMeterRightDriver()->netObjectName(), "MultiChannel 4,1 Channel Meter Right"},
    };
    for (const auto& name : names)
    {
        EXPECT_EQ(name.first.toStdString(), name.second);
    }
    // Without the registration the property read could hand back an invalid variant. That also
    // converts to a null pointer, so the hub expectations below would pass without having read the
    // property.
    qRegisterMetaType<cMeterHubDriver*>();
    for (const char* hub : {"channelMeterHubLeftDriver", "channelMeterHubRightDriver", "preampMeterHubLeftDriver",
                            "preampMeterHubRightDriver", "compGRMeterHubDriver"})
    {
        EXPECT_EQ(strip.property(hub).value<QObject*>(), nullptr) << hub;
    }
    EXPECT_EQ(strip.GetStripType(), cMultiChannelStripBackEnd::MixOutput);
    EXPECT_FALSE(strip.IsUsingNEQ12());
    EXPECT_FALSE(strip.HasSRCBypass());
}

// Engine objects may have other subscribers, so the test works with differences. Counts are taken
// before the strip exists and each later stage is compared with them: a row that starts at 2 must
// read 3 after the connection, still 3 after the configuration changes, and 2 after the removal.
TEST_F(MixOutputStripTest, EachLinkIsMadeOnceWhateverTheConfigurationChangesAndARemovalTakesThemAll)
{
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_TRUE(tStrip::IsValidChannel(aux));
    // A row is identified by object and parameter together. The PEQ and compressor rows share
    // 0x1000 on different objects, the two compressor rows share an object and differ in
    // parameter, and the three meter rows differ only in their parameter on the repeater.
    const std::vector<sSubscribed> rows = {
        {"polarity", aux->GetDigitalAttenuatorName().toStdString(), tStrip::kPolarityParameter},
        {"PEQ bypass", aux->GetPEQIntermediateName(), 0x1000},
        {"compressor threshold", aux->GetCompIntermediateName(), 0x1000},
        {"compressor type", aux->GetCompIntermediateName(), 0x1009},
        {"channel meter", Repeater(), MixMeter(aux->GetChannelNumber())},
        {"preamp meter", Repeater(), cMeteringUtility::GetParamPoint(aux->GetPostDigitalAttenMeterPoint())},
        {"compressor GR meter", Repeater(), cMeteringUtility::GetParamPoint(aux->GetCompGRMeterPoint())},
    };
    std::vector<UWORD> before;
    // A fatal assertion inside a called function returns from that function alone. The wrapper
    // ends the test as well, so it cannot go on with an incomplete list of counts.
    ASSERT_NO_FATAL_FAILURE(CountSubscribers(rows, before));
    tStrip& strip = Make(aux);
    Links();
    const auto expect = [&](int added, const char* when) { ExpectSubscribers(rows, before, added, when); };
    expect(1, "after the first connection");
    // The partial removal keeps the trim, EQ, insert and compressor links; the second pass makes
    // them again over what each remembers, so none is doubled.
    for (int i = 0; i < 3; ++i)
    {
        // Three rounds make a leak add up: a link made again on each pass without its predecessor
        // being taken away would stand at 4 above the starting count instead of 1.
        emit mHolder->mixerConfigurationChanged(false);
        Settle();
    }
    Links();
    expect(1, "after configuration changes");
    // Channel numbers count from zero while the engine's object names count from one with two
    // digits, so number 0 gives "Mix Channel 01" and number 11 gives "Mix Channel 12".
    EXPECT_EQ(strip.GetLink(tStrip::LINK_INSERT).mObject,
              cUIManagerHolder::GetStageBoxPrefix() + "Insert, Mix Channel " +
                  QString::asprintf("%02d", aux->GetChannelNumber() + 1).toStdString() + " - Intermediate");
    // The graphic EQ is named after the mix bus number, whereas the insert above goes by the
    // channel number. The two must not be swapped.
    EXPECT_EQ(strip.GetLink(tStrip::LINK_GEQ).mObject,
              cUIManagerHolder::GetStageBoxPrefix() + "Graphic EQ, Mix Channel " +
                  QString::asprintf("%02d", aux->GetMixBusNumber() + 1).toStdString() + " - Intermediate");
    // True as the first argument asks for removal; false, as in the call after DestroyDrivers,
    // asks for the links to be made.
    strip.CreateRemoveAllAssignments(true, false);
    Links();
    expect(0, "after the removal");
    // This walks the strip's own records, and so also covers links that have no row in the
    // subscriber table, such as the insert and the graphic EQ.
    for (int link = 0; link < tStrip::LINK_COUNT; ++link)
    {
        EXPECT_FALSE(strip.GetLink(tStrip::eLink(link)).mMade) << link;
    }
    // Nothing a signal brings after the drivers have gone makes a link.
    strip.DestroyDrivers();
    // The calls below go through the different ways in which a link could come back: a direct
    // request, the holder's signal, and the three refreshes.
    strip.CreateRemoveAllAssignments(false, false);
    emit mHolder->mixerConfigurationChanged(false);
    strip.RefreshMeterPoint();
    strip.RefreshSocketPreamp();
    strip.RefreshSocketSRCBypass();
    Links();
    expect(0, "once destroyed");
}

TEST_F(MixOutputStripTest, AMonoMixLinksNoRightMetersAndAStereoMixsRightLegLinksNothing)
{
    // Even counts of mono mixes keep each stereo pair on an even and an odd channel number.
    ChannelsTake(Configuration(0, 1, 2, 1, 0, 0, 2, 1, nMixerConfig::LR));
    // The channels are looked up after ChannelsTake, because LeftLeg chooses by the stereo state a
    // channel has at that moment.
    cChannel* const mono = Channel(MONO_AUX_CHANNEL, 0);
    cChannel* const left = LeftLeg(STEREO_AUX_CHANNEL);
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(left->IsStereo());
    cChannel* const right = left->GetPairedChannel();
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(right->LeftHandSide());

    tStrip& monoStrip = Make(mono);
    tStrip& leftStrip = Make(left);
    tStrip& rightStrip = Make(right);
    Links();
    EXPECT_TRUE(monoStrip.GetLink(tStrip::LINK_CHANNEL_METER_LEFT).mMade);
    EXPECT_FALSE(monoStrip.GetLink(tStrip::LINK_CHANNEL_METER_RIGHT).mMade);
    EXPECT_FALSE(monoStrip.GetLink(tStrip::LINK_PREAMP_METER_RIGHT).mMade);
    // The left leg's strip serves the whole pair: its right-hand meters take their parameters from
    // the paired channel, not from its own.
    EXPECT_EQ(leftStrip.GetLink(tStrip::LINK_CHANNEL_METER_RIGHT).mParameter, MixMeter(right->GetChannelNumber()));
    EXPECT_EQ(leftStrip.GetLink(tStrip::LINK_PREAMP_METER_RIGHT).mParameter,
              cMeteringUtility::GetParamPoint(right->GetPostDigitalAttenMeterPoint()));
    // The right leg's strip was connected like the others, yet none of its links may be made; the
    // left strip already carries the meters of both legs.
    for (int link = 0; link < tStrip::LINK_COUNT; ++link)
    {
        EXPECT_FALSE(rightStrip.GetLink(tStrip::eLink(link)).mMade) << link;
    }
    EXPECT_EQ(rightStrip.GetSendLinkedMix(), nullptr);
}

TEST_F(MixOutputStripTest, ChangingTheMixMeterSourceRelinksOnlyTheChannelMeters)
{
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    tStrip& strip = Make(aux);
    Links();
    cMeteringSourcesManager* const sources = mHolder->GetMeteringSourcesManager();
    const eMeterType first = sources->GetMixMeterSourcePoint();
    // These are copies of the parameters, taken before the source changes, because relinking
    // rewrites the strip's link record.
    const UWORD oldMeter = strip.GetLink(tStrip::LINK_CHANNEL_METER_LEFT).mParameter;
    const UWORD compGR = strip.GetLink(tStrip::LINK_COMP_GR_METER).mParameter;
    const UWORD preamp = strip.GetLink(tStrip::LINK_PREAMP_METER_LEFT).mParameter;
    ASSERT_EQ(oldMeter, MixMeter(aux->GetChannelNumber()));
    const UWORD oldSubscribers = Subscribers(Repeater(), oldMeter);
    // Another source point whose parameter differs for this mix.
    eMeterType other = first;
    // The search stops at the first type whose parameter is neither zero nor the current one. The
    // present source point can't be chosen, since its parameter for this mix equals oldMeter. If
    // none of the sixteen fits, other stays equal to first and the assertion below ends the test.
    for (int type = 0; type < 16 && other == first; ++type)
    {
        if (cMeteringUtility::GetParamPoint(eMeterType(type), aux->GetChannelNumber()) != 0 &&
            cMeteringUtility::GetParamPoint(eMeterType(type), aux->GetChannelNumber()) != oldMeter)
        {
            other = eMeterType(type);
        }
    }
    ASSERT_NE(other, first);
    sources->setMixMeterSourcePoint(other);
    Settle();
    Links();
    const UWORD newMeter = strip.GetLink(tStrip::LINK_CHANNEL_METER_LEFT).mParameter;
    EXPECT_EQ(newMeter, cMeteringUtility::GetParamPoint(other, aux->GetChannelNumber()));
    // Exactly one subscriber leaves the old meter; others that were already on it are not
    // disturbed.
    EXPECT_EQ(Subscribers(Repeater(), oldMeter), oldSubscribers - 1);
    EXPECT_EQ(strip.GetLink(tStrip::LINK_COMP_GR_METER).mParameter, compGR);
    EXPECT_EQ(strip.GetLink(tStrip::LINK_PREAMP_METER_LEFT).mParameter, preamp);
    // The source point belongs to the holder's manager and not to the strip, so it is put back to
    // what the test found.
    sources->setMixMeterSourcePoint(first);
    Settle();
}

// A table of strip and mix pairs comes first, each on a fresh strip, then one connected strip is
// taken from the main to no mix and back.
TEST_F(MixOutputStripTest, ThePanTypeAndLinkFollowTheCurrentMix)
{
    // Even counts of mono mixes keep each stereo pair on an even and an odd channel number.
    ChannelsTake(Configuration(0, 1, 2, 1, 0, 0, 2, 1, nMixerConfig::LR));
    cChannel* const stereoGroup = LeftLeg(STEREO_GROUP_CHANNEL);
    cChannel* const stereoAux = LeftLeg(STEREO_AUX_CHANNEL);
    cChannel* const stereoMatrix = LeftLeg(STEREO_MATRIX_CHANNEL);
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    for (cChannel* const c : {stereoGroup, stereoAux, stereoMatrix, main})
    {
        ASSERT_NE(c, nullptr);
    }
    // Read after ChannelsTake, so the expected routing below is worked out for the configuration
    // now in force.
    const nMixerConfig::eMainMixMode mode = mChannels->GetMixerConfiguration().mMainMixMode;
    // A null mMix means no current mix. An empty mObject with a zero mParameter means that no pan
    // link is expected.
    struct sCase
    {
        const char* mWhat;
        cChannel* mStrip;
        cChannel* mMix;
        std::string mObject;
        UWORD mParameter;
    };
    // A group's route to the main is asked for with a null destination plus the main mix mode,
    // while a matrix is passed as the destination itself. The main's own pan is the base parameter
    // plus its bus number, so bus 0 uses the base unchanged; the cast is there because the sum is
    // an int and braces refuse to narrow it.
    const std::vector<sCase> cases = {
        {"group to the main", stereoGroup, main, stereoGroup->GetMixerName(),
         cRoutingManager::GetRoutingInfo(stereoGroup, nullptr, mode).mPanParam},
        {"the main itself", main, main, main->GetMixerName(), UWORD(tStrip::kMainPanParameter + main->GetMixBusNumber())},
        {"aux to a stereo matrix", stereoAux, stereoMatrix, stereoAux->GetMixerName(),
         cRoutingManager::GetRoutingInfo(stereoAux, stereoMatrix, mode).mPanParam},
        {"no mix", stereoGroup, nullptr, "", 0},
    };
    for (const sCase& c : cases)
    {
        tStrip& strip = Make(c.mStrip);
        strip.SetMixChannel(c.mMix);
        Links();
        // The expected type is worked out from the two channels' types. The null case is handled
        // separately, since there is no mix whose type could be asked for.
        const nPanTypes::ePanType type =
            c.mMix != nullptr ? GetStripPanType(c.mStrip->GetChannelStripType(), c.mStrip->IsStereo(),
                                                c.mMix->GetChannelStripType())
                              : nPanTypes::None;
        EXPECT_EQ(strip.GetPanType(), int(type)) << c.mWhat;
        const sMultiChannelStripLink& pan = strip.GetLink(tStrip::LINK_PAN);
        EXPECT_EQ(strip.GetSendLinkedMix(), c.mMix) << c.mWhat;
        if (type == nPanTypes::None)
        {
            EXPECT_FALSE(pan.mMade) << c.mWhat;
        }
        else
        {
            // A zero parameter stands for no send to pan: the strip may still report a pan type,
            // but then the link must be unmade and its object name empty.
            EXPECT_EQ(pan.mMade, c.mParameter != 0) << c.mWhat;
            EXPECT_EQ(pan.mObject, c.mParameter != 0 ? c.mObject : "") << c.mWhat;
            EXPECT_EQ(pan.mParameter, c.mParameter) << c.mWhat;
        }
        // The stereo group is in both the first and the last case, so its earlier strip has to be
        // gone before another is made under the same driver names.
        Drop();
    }
    // A change of mix while connected moves the pan link and the send, one link each.
    tStrip& strip = Make(stereoGroup);
    strip.SetMixChannel(main);
    Links();
    // A copy, unlike the reference in the loop above: clearing the mix changes the strip's record,
    // and the old object and parameter are still needed to count subscribers.
    const sMultiChannelStripLink first = strip.GetLink(tStrip::LINK_PAN);
    ASSERT_TRUE(first.mMade);
    const UWORD linked = Subscribers(first.mObject, first.mParameter);
    // The spy starts after the first SetMixChannel, so that change is not in its count.
    QSignalSpy mixes(&strip, &tStrip::mixChannelChanged);
    strip.SetMixChannel(nullptr);
    Links();
    // The strip's pan link went (its send cell's own pan on the same send with it).
    EXPECT_LT(Subscribers(first.mObject, first.mParameter), linked);
    EXPECT_FALSE(strip.GetLink(tStrip::LINK_PAN).mMade);
    EXPECT_EQ(strip.GetPanType(), int(nPanTypes::None));
    EXPECT_EQ(strip.GetSendLinkedMix(), nullptr);
    strip.SetMixChannel(main);
    strip.SetMixChannel(main);
    Links();
    // Being back at exactly the earlier count shows both that the link returned and that setting
    // the same mix twice did not add another.
    EXPECT_EQ(Subscribers(first.mObject, first.mParameter), linked);
    // Three calls follow the spy: null, main and main again. The last changes nothing and must not
    // signal, which leaves 2.
    EXPECT_EQ(mixes.count(), 2);
}
} // namespace
