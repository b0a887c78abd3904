// The PAFL target pop-up's back end beside the in-process engine and the UI manager holder's real
// channels: its counts and lists across mixer configurations, the keys it chooses, the mix types
// its targets select and the signals of each, as tables.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/StripKeys.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace
{
using tBackend = cSelMixToPAFLBackend;

using nTestStripKeys::Key;

// Each test gets a fresh back end on top of the channels that the base fixture keeps. The members
// are declared screen first, back end second, so even plain destruction would take the back end
// down before the screen it was constructed with.
class cSelMixToPAFLBackendTest : public cHolderChannelsFixture
{
protected:
    // The base fixture comes first because ChannelsFollow works on what it sets up. The back end
    // is made last, so it starts against channels that already have this configuration. The tests'
    // row numbers rest on these counts: stereo aux 3 exists, mono group 30 does not.
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // Four stereo auxes, three mono groups, two of each matrix kind.
        ChannelsFollow(Configuration(3, 1, 2, 4, 0, 0, 2, 2, nMixerConfig::LR));
        mBackend = std::make_unique<tBackend>("Le TargetPAFLMixSelectPopup", mScreen, nullptr);
    }
    // Takes things down in the reverse order of SetUp: the back end's drivers, the back end, the
    // screen's control data, then the base fixture with the channels. Changing the order would
    // leave a later step working with something already gone.
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp has failed, so there may be no back end yet.
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    // Picks a type through the list's own value, the way a selection arrives, rather than by a
    // setter on the back end. What follows from a new selection, such as the new limit and count,
    // is therefore tested along with it.
    void Choose(tBackend::eMixSourceType type) { mBackend->GetMixTypes()->setValue(UBYTE(type)); }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<tBackend> mBackend;
};

// Ties three things together: a type's numeric value, its row in the list and its strip type.
// Reordering the enumeration or the list breaks the match.
TEST_F(cSelMixToPAFLBackendTest, TheMixTypesAreListedByTheirStripTypesNames)
{
    cQtListBoxBackend<tBackend::eMixSourceType>* const types = mBackend->GetMixTypes();
    const char* const names[] = {"Mono Group", "Stereo Group", "Mono Aux", "Stereo Aux",
                                 "Main", "Mono Matrix", "Stereo Matrix"};
    ASSERT_EQ(types->GetCount(), 7);
    EXPECT_EQ(types->GetCurrentIndex(), 0);
    for (int row = 0; row < 7; ++row)
    {
        EXPECT_EQ(types->GetDescriptions().value(row), QLatin1String(names[row])) << row;
        EXPECT_EQ(types->dataAt(row).toInt(), row);
    }
    struct sCase
    {
        // A plain int, because the table also holds 7 and -1, which lie outside the seven types.
        int mType;
        eChannelStripType mStrip;
        // Whether the optional lookup finds a strip type. The plain lookup cannot report a miss:
        // for 7 and -1 it answers MAIN_CHANNEL, the same as for the real main type 4, so only the
        // optional one tells them apart.
        bool mHasStrip;
    };
    const sCase cases[] = {{0, MONO_GROUP_CHANNEL, true},    {1, STEREO_GROUP_CHANNEL, true},
                           {2, MONO_AUX_CHANNEL, true},      {3, STEREO_AUX_CHANNEL, true},
                           {4, MAIN_CHANNEL, true},          {5, MONO_MATRIX_CHANNEL, true},
                           {6, STEREO_MATRIX_CHANNEL, true}, {7, MAIN_CHANNEL, false},
                           {-1, MAIN_CHANNEL, false}};
    for (const sCase& c : cases)
    {
        const tBackend::eMixSourceType type = tBackend::eMixSourceType(c.mType);
        EXPECT_EQ(tBackend::GetChannelTypeForMixSourceType(type).has_value(), c.mHasStrip) << c.mType;
        EXPECT_EQ(tBackend::GetChannelStripTypeForMixSourceType(type), c.mStrip) << c.mType;
    }
    // Back from strip types: every type without a mix of its own is a mono group.
    const int reverse[] = {0, 0, 0, 1, 2, 3, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0};
    // The table is indexed by the strip type's number: 3, 4 and 5 give mix types 1, 2 and 3, while
    // 8, 9 and 10 give 4, 5 and 6. The rest give 0, so a 0 alone does not prove that the strip was
    // a mono group. A strip type inserted into the enumeration shifts the whole table.
    for (int strip = 0; strip < 18; ++strip)
    {
        EXPECT_EQ(int(tBackend::GetMixSourceTypeForChannelType(eChannelStripType(strip))), reverse[strip]) << strip;
    }
}

TEST_F(cSelMixToPAFLBackendTest, EachMixTypeGivesItsLimitAndItsConfiguredCountAcrossConfigurations)
{
    struct sConfiguration
    {
        const char* mLabel;
        sMixerConfigurationSettings mSettings;
    };
    // The first entry repeats the configuration of SetUp; the second changes the counts under a
    // living back end, which has to follow without being made anew.
    const sConfiguration configurations[] = {
        {"3 mono groups, 1 stereo group, 2 mono auxes, 4 stereo auxes, 2 + 2 matrices",
         Configuration(3, 1, 2, 4, 0, 0, 2, 2, nMixerConfig::LR)},
        {"8 mono groups, 2 stereo auxes, 2 stereo matrices", nVXBoxTest::SampleMixerConfiguration()},
    };
    for (const sConfiguration& configuration : configurations)
    {
        SCOPED_TRACE(configuration.mLabel);
        ChannelsFollow(configuration.mSettings);
        const sMixerConfigurationSettings& s = configuration.mSettings;
        // The new counts may not be there as soon as ChannelsFollow returns. Mono groups serve as
        // the sign because their number differs between the two entries, 3 and then 8; a count
        // equal in both would end the wait at once and prove nothing.
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetConfiguredMonoGroupsCount() == s.mNumberOfMonoGroups; }));
        struct sCase
        {
            tBackend::eMixSourceType mType;
            // Belongs to the type alone and stays the same in both configurations, unlike
            // mConfigured. The stereo kinds have half the limit of the mono kinds, 21 against 42.
            int mMaximum;
            int mConfigured;
        };
        // Mains are not counted from the configuration: the page sets them.
        const sCase cases[] = {{tBackend::MONO_GROUP, 42, s.mNumberOfMonoGroups},
                               {tBackend::STEREO_GROUP, 21, s.mNumberOfStereoGroups},
                               {tBackend::MONO_AUX, 42, s.mNumberOfMonoAuxes},
                               {tBackend::STEREO_AUX, 21, s.mNumberOfStereoAuxes},
                               {tBackend::MONO_MAIN, 6, 0},
                               {tBackend::MONO_MATRIX, 42, s.mNumberOfMonoMatrices},
                               {tBackend::STEREO_MATRIX, 21, s.mNumberOfStereoMatrices}};
        for (const sCase& c : cases)
        {
            // From another type, so that the list tells of the change.
            Choose(c.mType == tBackend::STEREO_MATRIX ? tBackend::MONO_GROUP : tBackend::STEREO_MATRIX);
            Choose(c.mType);
            EXPECT_EQ(mBackend->GetCurrentMixSourceType(), c.mType);
            EXPECT_EQ(mBackend->GetMaximumMixesCount(), c.mMaximum) << c.mType;
            EXPECT_EQ(mBackend->GetConfiguredMixesCount(), c.mConfigured) << c.mType;
            // One entry a mix, its left-hand channel.
            QQmlObjectListModel<cChannel>* const list = mBackend->getChannelsForType(c.mType);
            ASSERT_NE(list, nullptr);
            // The list of mains is built from channels, while their configured count is still 0
            // here as nobody has set it. The two need not agree, so only the rows are checked
            // below.
            if (c.mType != tBackend::MONO_MAIN)
            {
                EXPECT_EQ(list->count(), c.mConfigured) << c.mType;
            }
            for (int row = 0; row < list->count(); ++row)
            {
                EXPECT_TRUE(list->at(row)->LeftHandSide()) << c.mType << " " << row;
                EXPECT_EQ(list->at(row)->GetChannelStripType(), tBackend::GetChannelStripTypeForMixSourceType(c.mType));
            }
        }
    }
    // A list beyond the types: none.
    EXPECT_EQ(mBackend->getChannelsForType(tBackend::eMixSourceType(7)), nullptr);
}

// The number given to apply is a row in the current type's list. Where the row exists, its channel
// is sent and the chosen key is the channel's; where it does not, a null channel is sent and the
// key is put together from type and number.
TEST_F(cSelMixToPAFLBackendTest, ApplyChoosesTheListedChannelOrTheTypeAndNumber)
{
    QSignalSpy chosen(mBackend.get(), &tBackend::channelChanged);
    struct sCase
    {
        const char* mLabel;
        tBackend::eMixSourceType mType;
        // Counts from zero, so 2 is the third mix.
        int mNumber;
        bool mChannel;
        // Read only where no channel is expected; the other rows leave it empty and are compared
        // with the listed channel's own key.
        sChannelStripKey mKey;
    };
    // With three mono groups and two stereo matrices configured, numbers 30 and 5 have no row. The
    // -1 has none either, and in the key it wraps round to 255.
    const sCase cases[] = {
        {"the third stereo aux", tBackend::STEREO_AUX, 2, true, {}},
        {"a mono group beyond the list", tBackend::MONO_GROUP, 30, false, Key(MONO_GROUP_CHANNEL, 30)},
        {"the first mono group", tBackend::MONO_GROUP, 0, true, {}},
        {"a stereo matrix beyond the configured", tBackend::STEREO_MATRIX, 5, false, Key(STEREO_MATRIX_CHANNEL, 5)},
        {"a negative number", tBackend::MONO_AUX, -1, false, Key(MONO_AUX_CHANNEL, 255)},
    };
    for (const sCase& c : cases)
    {
        Choose(c.mType);
        const int before = chosen.count();
        mBackend->apply(c.mNumber);
        // One signal for each apply, also when there is no channel to send. The assertion stops
        // the test before last() could be called on an empty spy.
        ASSERT_EQ(chosen.count(), before + 1) << c.mLabel;
        auto* const channel = chosen.last().at(0).value<cChannel*>();
        ASSERT_EQ(channel != nullptr, c.mChannel) << c.mLabel;
        const sChannelStripKey key = mBackend->GetChosenKey();
        if (c.mChannel)
        {
            EXPECT_TRUE(channel->LeftHandSide()) << c.mLabel;
            EXPECT_EQ(channel, mBackend->getChannelsForType(c.mType)->at(c.mNumber)) << c.mLabel;
            EXPECT_TRUE(IsSameStripKey(key, channel->GetKey())) << c.mLabel;
        }
        else
        {
            EXPECT_TRUE(IsSameStripKey(key, c.mKey))
                << c.mLabel << ": " << int(key.mChannelStripType) << "," << int(key.mChannelStripTypeNumber);
        }
    }
    // The third stereo aux pair's left leg: its key is the pair's.
    Choose(tBackend::STEREO_AUX);
    mBackend->apply(2);
    EXPECT_EQ(mBackend->GetChosenKey().mChannelStripType, STEREO_AUX_CHANNEL);
}

// Follows a target key through the back end: it sets the mix type and the selected number, and it
// is looked up as a source channel, which may be missing without disturbing the other two.
TEST_F(cSelMixToPAFLBackendTest, ATargetSelectsItsMixTypeAndNumberAndTellsItsSource)
{
    // Inputs 2 and 3 as a stereo pair.
    sInputConfigurationSettings inputs;
    // The index counts pairs, not inputs: pair 1 covers inputs 2 * 1 = 2 and 3, counted from zero.
    inputs.mIsStereo[1] = true;
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
    Settle();
    QSignalSpy sources(mBackend.get(), &tBackend::sourceChannelChanged);
    QSignalSpy numbers(mBackend.get(), &tBackend::selectedMixNumberChanged);
    QSignalSpy texts(mBackend.get(), &tBackend::SelectedSourceText);
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mKey;
        tBackend::eMixSourceType mType;
        // The source's key, or (0, 0) for none.
        sChannelStripKey mSource;
    };
    // The number selected is the target's own, even where the source differs: input 3 selects 3
    // although its source is the left-hand input 2, and stereo matrix 9 selects 9 although only
    // two exist. Inputs, FX sends and DCAs have no mix type of their own and land on MONO_GROUP.
    const sCase cases[] = {
        {"the second stereo aux", Key(STEREO_AUX_CHANNEL, 1), tBackend::STEREO_AUX, Key(STEREO_AUX_CHANNEL, 1)},
        {"a mono matrix", Key(MONO_MATRIX_CHANNEL, 1), tBackend::MONO_MATRIX, Key(MONO_MATRIX_CHANNEL, 1)},
        {"the right-hand input of a pair", Key(INPUT_CHANNEL, 3), tBackend::MONO_GROUP, Key(INPUT_CHANNEL, 2)},
        {"a mono FX send", Key(MONO_FX_SEND_CHANNEL, 0), tBackend::MONO_GROUP, {}},
        {"a stereo FX send", Key(STEREO_FX_SEND_CHANNEL, 0), tBackend::MONO_GROUP, {}},
        {"a DCA", Key(DCA_CHANNEL, 0), tBackend::MONO_GROUP, Key(DCA_CHANNEL, 0)},
        {"a main", Key(MAIN_CHANNEL, 0), tBackend::MONO_MAIN, Key(MAIN_CHANNEL, 0)},
        {"a stereo matrix with no channel", Key(STEREO_MATRIX_CHANNEL, 9), tBackend::STEREO_MATRIX, {}},
    };
    for (const sCase& c : cases)
    {
        // Starts from a type other than the expected one, otherwise the check of the type would
        // pass even if the target changed nothing.
        Choose(c.mType == tBackend::MONO_GROUP ? tBackend::STEREO_GROUP : tBackend::MONO_GROUP);
        const int told = sources.count();
        const int textsBefore = texts.count();
        mBackend->SetTargetChannelStripKey(c.mKey);
        EXPECT_EQ(mBackend->GetCurrentMixSourceType(), c.mType) << c.mLabel;
        EXPECT_EQ(mBackend->GetSelectedMixNumber(), c.mKey.mChannelStripTypeNumber) << c.mLabel;
        ASSERT_EQ(sources.count(), told + 1) << c.mLabel;
        cChannel* const source = sources.last().at(0).value<cChannel*>();
        EXPECT_EQ(source, mBackend->GetSourceChannel()) << c.mLabel;
        // An empty key has the type NO_CHANNEL, which is how the table marks a target without a
        // source.
        if (c.mSource.mChannelStripType == NO_CHANNEL)
        {
            EXPECT_EQ(source, nullptr) << c.mLabel;
        }
        else
        {
            ASSERT_NE(source, nullptr) << c.mLabel;
            EXPECT_TRUE(IsSameStripKey(source->GetKey(), c.mSource))
                << c.mLabel << ": " << int(source->GetKey().mChannelStripTypeNumber);
        }
        ASSERT_EQ(texts.count(), textsBefore + 1) << c.mLabel;
        EXPECT_TRUE(texts.last().at(0).toString().isEmpty());
        // Cancel after picking another type: back to the target's.
        Choose(c.mType == tBackend::STEREO_AUX ? tBackend::MONO_AUX : tBackend::STEREO_AUX);
        // The target is remembered apart from the type picked in the list, so reset can bring its
        // type back after the pick above.
        mBackend->reset();
        EXPECT_EQ(mBackend->GetCurrentMixSourceType(), c.mType) << c.mLabel;
    }
    // Checked only loosely, since neighbouring targets share numbers (1, 1, 3, four times 0, then
    // 9) and the setter signals only a new value. A fixed count for each case would not hold.
    EXPECT_GT(numbers.count(), 0);
    // A new configuration rebuilds the lists and applies the target again.
    const int told = sources.count();
    // Aux 3 is the last of four and disappears when the next configuration leaves only two.
    mBackend->SetTargetChannelStripKey(Key(STEREO_AUX_CHANNEL, 3));
    ChannelsFollow(Configuration(3, 1, 2, 2, 0, 0, 2, 2, nMixerConfig::LR));
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetConfiguredStereoAuxesCount() == 2; }));
    // Setting the target accounts for one signal; anything above that comes from the target being
    // applied again after the configuration changed.
    EXPECT_GT(sources.count(), told + 1);
    EXPECT_EQ(mBackend->getChannelsForType(tBackend::STEREO_AUX)->count(), 2);
    // The type stays with the target although its channel no longer exists.
    EXPECT_EQ(mBackend->GetCurrentMixSourceType(), tBackend::STEREO_AUX);
}

TEST_F(cSelMixToPAFLBackendTest, TheCountsTakeOnlyNewValuesAndTheLimitsOnlyBytes)
{
    struct sSetter
    {
        const char* mLabel;
        void (tBackend::*mSet)(int);
        int (tBackend::*mGet)() const;
        void (tBackend::*mSignal)(int);
        // True for the two counts that refuse a value above 255 and keep the old one; the others
        // take any of the values tried here.
        bool mByte;
    };
    const sSetter setters[] = {
        {"maximum", &tBackend::setMaximumMixesCount, &tBackend::GetMaximumMixesCount,
         &tBackend::maximumMixesCountChanged, true},
        {"configured", &tBackend::setConfiguredMixesCount, &tBackend::GetConfiguredMixesCount,
         &tBackend::configuredMixesCountChanged, true},
        {"selected", &tBackend::setSelectedMixNumber, &tBackend::GetSelectedMixNumber,
         &tBackend::selectedMixNumberChanged, false},
        {"mains", &tBackend::setConfiguredMainsCount, &tBackend::GetConfiguredMainsCount,
         &tBackend::configuredMainsCountChanged, false},
        {"mono groups", &tBackend::setConfiguredMonoGroupsCount, &tBackend::GetConfiguredMonoGroupsCount,
         &tBackend::configuredMonoGroupsCountChanged, false},
        {"stereo matrices", &tBackend::setConfiguredStereoMatrixesCount,
         &tBackend::GetConfiguredStereoMatrixesCount, &tBackend::configuredStereoMatrixesCountChanged, false},
    };
    for (const sSetter& s : setters)
    {
        QSignalSpy spy(mBackend.get(), s.mSignal);
        (mBackend.get()->*s.mSet)(200);
        (mBackend.get()->*s.mSet)(200);
        EXPECT_EQ((mBackend.get()->*s.mGet)(), 200) << s.mLabel;
        (mBackend.get()->*s.mSet)(256);
        EXPECT_EQ((mBackend.get()->*s.mGet)(), s.mByte ? 200 : 256) << s.mLabel;
        // Of the three calls, the first 200 signals, the repeated 200 does not, and 256 signals
        // only where it is accepted. That makes one signal for a byte and two otherwise.
        ASSERT_EQ(spy.count(), s.mByte ? 1 : 2) << s.mLabel;
        EXPECT_EQ(spy.first().at(0).toInt(), 200);
    }
    QSignalSpy text(mBackend.get(), &tBackend::selectedMixTextChanged);
    mBackend->setSelectedMixText(QStringLiteral("Aux 3"));
    mBackend->setSelectedMixText(QStringLiteral("Aux 3"));
    EXPECT_EQ(text.count(), 1);
    // The mains keep the count set here, not the configuration's.
    mBackend->setConfiguredMainsCount(3);
    // Leaving for another type first makes the return to the mains a real change, which loads
    // limit and count afresh. The 200 that the loop left as the maximum gives way to the mains'
    // own 6, and the count becomes the 3 set above.
    Choose(tBackend::MONO_MATRIX);
    Choose(tBackend::MONO_MAIN);
    EXPECT_EQ(mBackend->GetMaximumMixesCount(), 6);
    EXPECT_EQ(mBackend->GetConfiguredMixesCount(), 3);
}
} // namespace
