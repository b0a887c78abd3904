// The engine's gang object over a real registry and system builder: the link
// lists its gangs queue reach stand-ins named as the channels' processing
// objects, its gangs are kept in a storage file, and its messages and status
// are read with their faults.
#include "StageBox/Core/ChannelGangingBase.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/StageBox/Core/MixerTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One link as the leader's object sees it: the parameter and whether its value is sent at once.
using tLink = std::pair<UWORD, bool>;

// Runs a cChannelGangingMaster against a storage file in a temporary folder, with recorders
// registered under the names of the processing objects it links. A test sets a gang, calls Build
// to let the builder work through the requests, then reads what the recorders received. The gang
// object reads the fixture's configurations in place, so a test edits those and then tells the
// object of the change.
class ChannelGangingTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mConfiguration = nMixerTest::LRConfiguration().mConfiguration;
        // The gang object is given this copy, so a test can give the engine other mixes while
        // mConfiguration stays as it was set.
        mEngineConfiguration = mConfiguration;
        // The processing objects a test leaves out are given up on at once.
        gSystemBuilder->SetRetryTimeLimit(1);
        // The storage has to be open before Make, which hands a reference to it to the gang
        // object.
        OpenStorage();
        Make();
    }

    // Takes things down in the reverse order of SetUp: the gang object goes before the storage it
    // refers to, and both go before the base fixture ends its own part.
    void TearDown() override
    {
        mObjects.clear();
        mGanging.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Closes the table and opens its storage file for a test to damage; where the table's block begins, or -1.
    int OpenStoredBlock(QFile& file)
    {
        // Both are released first so that the file holds the finished table and no storage object
        // has it open while a test writes to it. The result is -1 if the file does not open and
        // also if the two marker bytes are not found, so callers check for at least 0. The file
        // stays open, with its position at the end after readAll, so a caller seeks before
        // writing.
        mGanging.reset();
        mStorage.reset();
        return file.open(QIODevice::ReadWrite) ? int(file.readAll().indexOf(QByteArray("\x2A\xAB", 2))) : -1;
    }

    // Uses the same path each time, so storage opened again within a test finds what the previous
    // one left in the file.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("GangingNV.dat"), 0x1000, false, true);
    }

    // Needs mStorage open. The delivery at the end works off what constructing the object put in
    // the queue, so a test starts from a quiet registry.
    void Make()
    {
        mGanging = std::make_unique<cChannelGangingMaster>(*mStorage, mEngineConfiguration, mInputConfiguration);
        DeliverAll();
    }

    // Stands in for a power cycle: both objects are gone before the file is opened again, so
    // whatever the new gang object knows can have come from the file alone.
    void Restart()
    {
        mGanging.reset();
        mStorage.reset();
        OpenStorage();
        Make();
    }

    // The name must match the one the gang object asks for to the letter, including the trailing
    // space in the names of mono mixes. The recorder is held by pointer, so the returned reference
    // stays good when later calls make the list grow.
    cRecordingObject& Object(const std::string& name)
    {
        mObjects.push_back(std::make_unique<cRecordingObject>(name.c_str(), 0x60));
        DeliverAll();
        return *mObjects.back();
    }

    // Lets the builder work through everything queued.
    void Build()
    {
        // At least three rounds are run even if the builder looks idle, because a message still in
        // the queue may be what gives it work. The limit of 2000 rounds turns a builder that does
        // not finish into a failed check instead of a hang.
        for (int i = 0; i < 2000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
    }

    // The links, in the order made (method 6) or removed (method 7), that an object was asked for.
    static std::vector<tLink> Links(const cRecordingObject& object, UWORD method = M_OBJECT_ADD_TO_INFORM_LIST)
    {
        std::vector<tLink> links;
        for (const sReceivedMessage& message : object.mReceived)
        {
            if (message.mMethod == method && message.mData.size() >= 8)
            {
                // Bytes 6 and 7 hold the parameter, high byte first: 0x10 and 0x03 give 0x1003.
                // The cast to unsigned keeps a byte of 0x80 or more from being extended with its
                // sign. A message of 8 or 9 bytes carries no flag at byte 9 and counts as not sent
                // at once.
                const auto byte = [&](int i) { return UBYTE(message.mData[i]); };
                const bool sent = message.mData.size() >= 10 && byte(9) != 0;
                links.emplace_back(UWORD(byte(6) << 8 | byte(7)), sent);
            }
        }
        return links;
    }

    // Slots beyond the listed members keep the empty value of a new gang. Fader and mute are
    // ganged by default, so they are switched off here; otherwise their links would be requested
    // along with those of the attribute under test.
    static sChannelGang Gang(eChannelStripType type, std::vector<UBYTE> members)
    {
        sChannelGang gang;
        gang.mChannelStripType = type;
        for (size_t slot = 0; slot < members.size(); ++slot)
        {
            gang.mMembers[slot] = members[slot];
        }
        gang.mAttributes.gangedMainGain = false;
        gang.mAttributes.gangedMainMute = false;
        return gang;
    }

    // Builds the message form: one byte of type, 16 members and 13 attributes, 30 bytes in all.
    // The stored form differs, with four bytes of type and 36 bytes a gang.
    static QByteArray Record(const sChannelGang& gang)
    {
        QByteArray bytes;
        bytes.append(char(gang.mChannelStripType));
        bytes.append(reinterpret_cast<const char*>(gang.mMembers), sChannelGang::kNumberOfMembers);
        // Walks the attributes as a row of bools from the first one, so the order of the fields in
        // sAttributes is the order of the bytes in the message. A field of another type, or one
        // put ahead of gangedGainTrim, would upset this.
        const bool* attributes = &gang.mAttributes.gangedGainTrim;
        for (int a = 0; a < sChannelGang::kNumberOfAttributes; ++a)
        {
            bytes.append(char(attributes[a] ? 1 : 0));
        }
        return bytes;
    }

    // One version byte and then 16 records of 30 bytes make 481. Gang g therefore starts at 1 + 30
    // * g, so gang 6 is at 181, which is where the tests below patch a status.
    QByteArray Status(UBYTE version = 1) const
    {
        QByteArray status(1, char(version));
        for (UBYTE g = 0; g < cChannelGangingBase::kNumberOfGangs; ++g)
        {
            status.append(Record(*mGanging->GetGang(g)));
        }
        return status;
    }

    // A gang's parameter is 0x1000 plus its number, so gang 4 is 0x1004. Subscribing brings the
    // present record at once, and a test that counts later messages has to take that one out
    // first.
    void SubscribeTo(cRecordingObject& object, UBYTE gang)
    {
        Subscribe(*mGanging, kLocalConnection, object.GetHandle(), UWORD(0x1000 + gang), UWORD(0x1000 + gang), true);
    }

    cRecordingObject& Page(const char* name)
    {
        mObjects.push_back(MakeRecorder(name));
        DeliverAll();
        return *mObjects.back();
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    // Changed in place by tests; NewMixerConfiguration then makes the gang object look again at
    // which mixes exist.
    sMixerConfigurationSettings mEngineConfiguration;
    // Indexed by pair, not by input: entry 2 covers inputs 4 and 5, entry 5 covers 10 and 11. The
    // even input is the left side, the odd one the right.
    sInputConfigurationSettings mInputConfiguration;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelGangingBase> mGanging;
    std::vector<std::unique_ptr<cRecordingObject>> mObjects;
};

// Both ends of a run are included, and the runs stay in the order given because the tests compare
// order as well as content. {0x1003, 0x1006} with false becomes four links that are not sent at
// once.
std::vector<tLink> Expand(std::initializer_list<std::pair<std::pair<UWORD, UWORD>, bool>> runs)
{
    std::vector<tLink> links;
    for (const auto& run : runs)
    {
        for (UWORD p = run.first.first; p <= run.first.second; ++p)
        {
            links.emplace_back(p, run.second);
        }
    }
    return links;
}

// ---------------------------------------------------------------- link lists

struct sLinkCase
{
    const char* mName;
    // The one attribute the case switches on, as a pointer to member, so that a single test body
    // can serve all the cases.
    bool sChannelGang::sAttributes::*mAttribute;
    eChannelStripType mType;
    std::vector<UBYTE> mMembers;
    // The leader's and the member's object, and the links the leader is asked for, in order.
    std::vector<std::pair<std::string, std::string>> mObjects;
    // Holds one list for each pair in mObjects, at the same index; the test walks both together,
    // so they must have equal length.
    std::vector<std::vector<tLink>> mLinks;
};

// Lets GoogleTest print a failing case by its name in place of a dump of its bytes.
std::ostream& operator<<(std::ostream& stream, const sLinkCase& c)
{
    return stream << c.mName;
}

// Five links to a member, of which just the last, 0x1001, has its value sent at once. Tests
// further down use the size of this list as the number of links one ganged equaliser needs.
const std::vector<tLink> kPEQ4 = Expand({{{0x1003, 0x1006}, false}, {{0x1001, 0x1001}, true}});
// Adds up to 38 links: 1, 8, 3, 23, 2 and 1 from the six runs. The runs are not in numerical
// order, and the test holds the gang object to this order.
const std::vector<tLink> kCompressor = Expand({{{0x1010, 0x1010}, true}, {{0x1000, 0x1007}, true},
                                               {{0x1028, 0x102A}, true}, {{0x1011, 0x1027}, true},
                                               {{0x102F, 0x1030}, false}, {{0x102E, 0x102E}, true}});

class ChannelGangingLinkTest : public ChannelGangingTest, public ::testing::WithParamInterface<sLinkCase>
{
};

TEST_P(ChannelGangingLinkTest, TheLeadersObjectsAreLinkedToTheMembersInOrder)
{
    const sLinkCase& c = GetParam();
    std::vector<std::pair<cRecordingObject*, cRecordingObject*>> objects;
    for (const auto& names : c.mObjects)
    {
        // The recorders are registered before the gang is set. With the short retry limit from
        // SetUp, a link to an object that is not there yet would be given up.
        cRecordingObject* leader = &Object(names.first);
        objects.emplace_back(leader, &Object(names.second));
    }
    sChannelGang gang = Gang(c.mType, c.mMembers);
    // Gang has left the other attributes it touches off, so each recorded link can be put down to
    // this one.
    gang.mAttributes.*c.mAttribute = true;
    ASSERT_TRUE(mGanging->NewChannelGang(3, gang));
    Build();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The leader's list is compared link by link, order and flag included; for the member the
        // number of links has to agree.
        EXPECT_EQ(c.mLinks[i], Links(*objects[i].first)) << c.mObjects[i].first;
        // Two-way: the member's object informs the leader's of the same parameters.
        EXPECT_EQ(c.mLinks[i].size(), Links(*objects[i].second).size()) << c.mObjects[i].second;
    }

    // A new setting unlinks the old membership first, parameter by parameter.
    ASSERT_TRUE(mGanging->NewChannelGang(3, Gang(NO_CHANNEL, {})));
    Build();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The recorders still hold the earlier requests, and picking by method separates the
        // removals from them. As many links must go as were made, or a former member would still
        // follow the leader.
        EXPECT_EQ(c.mLinks[i].size(), Links(*objects[i].first, M_OBJECT_REMOVE_FROM_INFORM_LIST).size())
            << c.mObjects[i].first;
    }
}

using A = sChannelGang::sAttributes;
// Members count from 0 and names from 1, so member 4 is Channel 05. The first member listed leads:
// {1, 0} makes Stereo Group Channel 02 the leader. Input numbers from 96 up stand for the same
// strip as the number less 96, which is why member 100 in the filter case reaches Channel 05. An
// attribute may cover two objects, as the filters and the gate do, and then has two pairs and two
// lists.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ChannelGangingLinkTest,
    ::testing::Values(
        sLinkCase{"InputTrim", &A::gangedGainTrim, INPUT_CHANNEL, {4, 9},
                  {{"Digital Attenuator Input Channel 05", "Digital Attenuator Input Channel 10"}},
                  {{{0x1000, true}}}},
        sLinkCase{"InputPolarity", &A::gangedPolarity, INPUT_CHANNEL, {4, 9},
                  {{"Digital Attenuator Input Channel 05", "Digital Attenuator Input Channel 10"}},
                  {{{0x1001, true}}}},
        sLinkCase{"InputFilters", &A::gangedFilter, INPUT_CHANNEL, {100, 9},
                  {{"Highpass Filter Input Channel 05", "Highpass Filter Input Channel 10"},
                   {"Lowpass Filter Input Channel 05", "Lowpass Filter Input Channel 10"}},
                  {{{0x1000, false}, {0x1003, true}}, {{0x1003, false}, {0x1001, true}}}},
        sLinkCase{"InputGate", &A::gangedGate, INPUT_CHANNEL, {4, 9},
                  {{"SCF Gate, Input Channel 05", "SCF Gate, Input Channel 10"},
                   {"Gate, Input Channel 05", "Gate, Input Channel 10"}},
                  {{{0x1004, false}, {0x1005, false}, {0x1003, true}},
                   {{0x100C, true}, {0x1000, true}, {0x1001, true}, {0x1002, true}, {0x1003, true}, {0x1006, true},
                    {0x1004, true}, {0x1007, true}, {0x1005, true}, {0x1008, true}, {0x1009, true}}}},
        sLinkCase{"InputPEQ", &A::gangedPEQ, INPUT_CHANNEL, {4, 9},
                  {{"Parametric EQ, Input Channel 05", "Parametric EQ, Input Channel 10"}}, {kPEQ4}},
        sLinkCase{"InputCompressor", &A::gangedCompressor, INPUT_CHANNEL, {4, 9},
                  {{"Compressor, Input Channel 05", "Compressor, Input Channel 10"}}, {kCompressor}},
        sLinkCase{"InputDelay", &A::gangedDelay, INPUT_CHANNEL, {4, 9},
                  {{"Delay, Input Channel 05", "Delay, Input Channel 10"}}, {{{0x1000, true}, {0x1001, true}}}},
        sLinkCase{"StereoGroupPEQOnTheLeftSides", &A::gangedPEQ, STEREO_GROUP_CHANNEL, {1, 0},
                  {{"Parametric EQ, Stereo Group Channel 02 Left", "Parametric EQ, Stereo Group Channel 01 Left"}},
                  {kPEQ4}},
        sLinkCase{"MonoAuxGEQ", &A::gangedGEQ, MONO_AUX_CHANNEL, {0, 3},
                  {{"Graphic EQ, Mono Aux Channel 01 ", "Graphic EQ, Mono Aux Channel 04 "}},
                  {Expand({{{0x100A, 0x1025}, false}, {{0x1045, 0x1050}, false}, {{0x1000, 0x1000}, false},
                           {{0x1008, 0x1008}, false}, {{0x1044, 0x1044}, false}, {{0x1043, 0x1043}, false},
                           {{0x1007, 0x1007}, true}})}},
        sLinkCase{"MonoMatrixDelay", &A::gangedDelay, MONO_MATRIX_CHANNEL, {0, 1},
                  {{"Mix Delay, Mono Matrix Channel 01 ", "Mix Delay, Mono Matrix Channel 02 "}},
                  {{{0x1000, true}, {0x1001, true}}}},
        sLinkCase{"StereoAuxCompressor", &A::gangedCompressor, STEREO_AUX_CHANNEL, {0, 1},
                  {{"Compressor, Stereo Aux Channel 01 Left", "Compressor, Stereo Aux Channel 02 Left"}},
                  {kCompressor}}),
    [](const ::testing::TestParamInfo<sLinkCase>& info) { return std::string(info.param.mName); });

TEST_F(ChannelGangingTest, AGangOfOneOrOfMissingMixesLinksNothingUntilTheMixesExist)
{
    cRecordingObject& first = Object("Parametric EQ, Mono Group Channel 01 ");
    cRecordingObject& fifth = Object("Parametric EQ, Mono Group Channel 05 ");
    cRecordingObject& sixth = Object("Parametric EQ, Mono Group Channel 06 ");
    // One member has nobody to be linked to, yet the gang is accepted and stored.
    sChannelGang single = Gang(INPUT_CHANNEL, {7});
    single.mAttributes.gangedPEQ = true;
    ASSERT_TRUE(mGanging->NewChannelGang(0, single));
    // Four mono groups: 5 and 6 do not exist, so 5 cannot lead and 6 is not linked.
    sChannelGang groups = Gang(MONO_GROUP_CHANNEL, {4, 0, 5});
    groups.mAttributes.gangedPEQ = true;
    ASSERT_TRUE(mGanging->NewChannelGang(1, groups));
    Build();
    // Of members 4, 0 and 5 only 0 exists at this point, which leaves a single usable member and
    // so no link at all.
    EXPECT_TRUE(Links(first).empty());
    EXPECT_TRUE(Links(fifth).empty());
    EXPECT_TRUE(Links(sixth).empty());

    // The stored gang is not sent again. The new configuration alone has to bring in groups 5 and
    // 6, which shows that missing members are kept in the gang and not thrown out.
    mEngineConfiguration = nMixerTest::Configuration(6, 2, 2, 2, 4, 2, 2, 2, 1, nMixerConfig::LR);
    mGanging->NewMixerConfiguration();
    Build();
    // The leader is asked for the full list once for each other member, one member after the
    // other: 5 links for group 1 and 5 for group 6. Each member has the 5 links back to the
    // leader.
    std::vector<tLink> twice = kPEQ4;
    twice.insert(twice.end(), kPEQ4.begin(), kPEQ4.end());
    EXPECT_EQ(twice, Links(fifth)) << "the first existing member now leads both others";
    EXPECT_EQ(kPEQ4.size(), Links(first).size());
    EXPECT_EQ(kPEQ4.size(), Links(sixth).size());
}

TEST_F(ChannelGangingTest, PreventedLinkingUnlinksHidesTheGangsAndLinksAgainWhenLifted)
{
    cRecordingObject& leader = Object("Delay, Input Channel 01");
    Object("Delay, Input Channel 03");
    sChannelGang gang = Gang(INPUT_CHANNEL, {0, 2});
    gang.mAttributes.gangedDelay = true;
    ASSERT_TRUE(mGanging->NewChannelGang(2, gang));
    Build();
    EXPECT_TRUE(mGanging->IsInputInGang(2));

    mGanging->SetPreventGangLinking(true);
    // The repeated call must change nothing. A delay has two links, so a second round of unlinking
    // would show as 4 removals where 2 are expected below.
    mGanging->SetPreventGangLinking(true);
    Build();
    EXPECT_EQ(2u, Links(leader, M_OBJECT_REMOVE_FROM_INFORM_LIST).size()) << "unlinked once";
    EXPECT_FALSE(mGanging->IsInputInGang(2));
    EXPECT_EQ(2, mGanging->GetInputGangNumber(2)) << "the number query still answers";

    mGanging->SetPreventGangLinking(false);
    Build();
    // The recorder keeps everything since it was made: 2 links from the first setting and 2 more
    // from linking again.
    EXPECT_EQ(4u, Links(leader).size());
    EXPECT_TRUE(mGanging->IsInputInGang(2));
}

TEST_F(ChannelGangingTest, StereoMainsLinkOnlyTheirLeftSides)
{
    // Surround mains as stereo strips: 0 and 4 are left sides, addressed as such; 1 and 5 are never linked.
    mEngineConfiguration = nMixerTest::SurroundConfiguration().mConfiguration;
    mGanging->NewMixerConfiguration();
    cRecordingObject& front = Object("Parametric EQ, Main Channel 01 Left");
    cRecordingObject& centre = Object("Parametric EQ, Main Channel 03 ");
    cRecordingObject& surround = Object("Parametric EQ, Main Channel 05 Left");
    cRecordingObject& frontRight = Object("Parametric EQ, Main Channel 02 ");
    // Members 1 and 5 are right sides and fall out, leaving 0, 2 and 4. The front leads two others
    // and gets the list twice, while the centre and the surround get it once each. The centre has
    // no right side, so its name ends in a space and not in Left.
    sChannelGang gang = Gang(MAIN_CHANNEL, {0, 1, 2, 4, 5});
    gang.mAttributes.gangedPEQ = true;
    ASSERT_TRUE(mGanging->NewChannelGang(0, gang));
    Build();
    std::vector<tLink> twice = kPEQ4;
    twice.insert(twice.end(), kPEQ4.begin(), kPEQ4.end());
    EXPECT_EQ(twice, Links(front));
    EXPECT_EQ(kPEQ4.size(), Links(centre).size());
    EXPECT_EQ(kPEQ4.size(), Links(surround).size());
    EXPECT_TRUE(Links(frontRight).empty());
}

TEST_F(ChannelGangingTest, AGangOfFXSendsLinksNoProcessingAndIsTraced)
{
    const std::string traces = CaptureErrors([&] {
        sChannelGang gang = Gang(MONO_FX_SEND_CHANNEL, {0, 1});
        gang.mAttributes.gangedPEQ = true;
        ASSERT_TRUE(mGanging->NewChannelGang(0, gang));
    });
    EXPECT_NE(std::string::npos, traces.find("Unknown mChannelStripType = 6")) << traces;
    // An idle builder shows that no link was queued, although the gang itself was accepted.
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    // The mix queries take one number that runs over all kinds of mix, so the type and the index
    // within it are converted first. A gang number of 0 is also the answer for a channel in no
    // gang, so the check of IsMixInGang is what gives the number its meaning.
    const UBYTE send = mEngineConfiguration.GetNumberOfMixChannel(MONO_FX_SEND_CHANNEL, 1);
    EXPECT_TRUE(mGanging->IsMixInGang(send));
    EXPECT_EQ(0, mGanging->GetMixGangNumber(send));
}

// ---------------------------------------------------------------- storage

// Where the storage's block rule puts the table and the end guard after the begin guard.
constexpr int kTable = 8;
// The table is 16 gangs of 36 bytes, 576 in all, which puts the end guard at 584.
constexpr int kEndGuard = kTable + 576;

TEST_F(ChannelGangingTest, AResetBlockHoldsEmptyGangsWithFaderAndMuteGangedAndASetGangIsKept)
{
    for (UBYTE g = 0; g < cChannelGangingBase::kNumberOfGangs; ++g)
    {
        EXPECT_TRUE(*mGanging->GetGang(g) == sChannelGang()) << int(g);
    }
    sChannelGang gang = Gang(STEREO_AUX_CHANNEL, {1, 0});
    gang.mAttributes.gangedRouting = true;
    gang.mAttributes.gangedDeessLimiter = true;
    // Uses the last gang, so a table saved or loaded short would show up after the restart.
    ASSERT_TRUE(mGanging->NewChannelGang(15, gang));
    Restart();
    EXPECT_TRUE(*mGanging->GetGang(15) == gang);

    // A broken end sentinel resets the whole table.
    {
        // The inner block closes the file, and so flushes the write, before the storage is opened
        // on it again. The length 2 is passed explicitly because the string starts with a zero
        // byte and would otherwise count as empty.
        QFile file(mFolder.filePath("GangingNV.dat"));
        const int begin = OpenStoredBlock(file);
        ASSERT_GE(begin, 0);
        ASSERT_TRUE(file.seek(begin + kEndGuard));
        file.write("\0\0", 2);
    }
    OpenStorage();
    Make();
    EXPECT_TRUE(*mGanging->GetGang(15) == sChannelGang());
}

TEST_F(ChannelGangingTest, TheStoredRecordHasTheTypeMembersAndAttributesInPlace)
{
    sChannelGang gang = Gang(INPUT_CHANNEL, {6, 2});
    gang.mAttributes.gangedRouting = true;
    ASSERT_TRUE(mGanging->NewChannelGang(1, gang));
    mGanging.reset();
    mStorage.reset();
    QFile file(mFolder.filePath("GangingNV.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    const int begin = all.indexOf(QByteArray("\x2A\xAB", 2));
    ASSERT_GE(begin, 0);
    const QByteArray bytes = all.mid(begin);
    ASSERT_GE(bytes.size(), kEndGuard + 2);
    // Stored low byte first, so the file has 0xCE and then 0x31.
    EXPECT_EQ(0x31CE, UBYTE(bytes[kEndGuard]) | UBYTE(bytes[kEndGuard + 1]) << 8);
    // Gang 1 begins at 8 + 36 = 44. Within it the type takes 4 bytes, the members the 16 from
    // offset 4, and the attributes the 13 from offset 20.
    const int record = kTable + 36;
    EXPECT_EQ(1, UBYTE(bytes[record]));
    EXPECT_EQ(6, UBYTE(bytes[record + 4]));
    EXPECT_EQ(2, UBYTE(bytes[record + 5]));
    EXPECT_EQ(255, UBYTE(bytes[record + 6]));
    EXPECT_EQ(1, UBYTE(bytes[record + 20 + 12])) << "routing is the last attribute";
    EXPECT_EQ(0, UBYTE(bytes[record + 20 + 9]));
}

// ---------------------------------------------------------------- messages

TEST_F(ChannelGangingTest, ARightInputOfAPairIsDroppedAndOnlyTheSenderMissesTheRecordAsSent)
{
    mInputConfiguration.mIsStereo[2] = true; // inputs 4 and 5
    cRecordingObject& sender = Page("Gang page");
    cRecordingObject& other = Page("Other page");
    SubscribeTo(sender, 4);
    SubscribeTo(other, 4);
    const std::vector<sReceivedMessage> first = TakeParameters(sender);
    ASSERT_EQ(1u, first.size()) << "a new subscriber is told the gang at once";
    EXPECT_EQ(Record(sChannelGang()), first[0].mData);
    TakeParameters(other);

    // With inputs 4 and 5 paired, 5 is a right side, and so is 101, which is 5 plus 96. Both slots
    // become 255 where they are and 6 stays in the fourth slot: members are not moved up to close
    // a gap.
    sChannelGang sent = Gang(INPUT_CHANNEL, {4, 5, 101, 6});
    sender.Send(0, mGanging->GetHandle(), 0x1004, Record(sent));
    DeliverAll();
    sChannelGang corrected = Gang(INPUT_CHANNEL, {4, 255, 255, 6});
    EXPECT_TRUE(*mGanging->GetGang(4) == corrected);
    const std::vector<sReceivedMessage> toSender = TakeParameters(sender);
    const std::vector<sReceivedMessage> toOther = TakeParameters(other);
    ASSERT_EQ(1u, toSender.size());
    EXPECT_EQ(Record(corrected), toSender[0].mData);
    ASSERT_EQ(2u, toOther.size());
    EXPECT_EQ(Record(corrected), toOther[0].mData);
    EXPECT_EQ(Record(sent), toOther[1].mData);
}

TEST_F(ChannelGangingTest, ShortRecordsAndStatusesAndOtherVersionsAreTracedAndChangeNothing)
{
    cRecordingObject& sender = Page("Gang page");
    ASSERT_TRUE(mGanging->NewChannelGang(0, Gang(MONO_AUX_CHANNEL, {0, 1})));
    const sChannelGang before = *mGanging->GetGang(0);
    const QByteArray longer = Status();
    QByteArray otherVersion = Status(2);
    // Byte 1 is the type of gang 0. It is altered so that, if this status were taken in spite of
    // its version, gang 0 would differ from what it was before.
    otherVersion[1] = char(INPUT_CHANNEL);
    // The lengths are one byte under what is needed: 29 of 30 for a record and 480 of 481 for a
    // status. The empty messages cover reading a first byte that is not there.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } cases[] = {
        {0x1000, Record(Gang(INPUT_CHANNEL, {1, 2})).left(29), "Channel Ganging"},
        {M_ALL_SET_CURRENT_STORE, longer.left(480), "Channel Ganging"},
        {M_ALL_SET_CURRENT_STORE, QByteArray(), "Channel Ganging"},
        {M_ALL_SET_CURRENT_STORE, otherVersion,
         "Mismatched version numbers, V: 2 != CHANNEL_GANGING_VERSION: 1"},
        {M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(), "Channel Ganging"},
    };
    for (const auto& c : cases)
    {
        // Delivery happens inside the capture because the fault is found when the message is
        // handled, not when it is sent.
        const std::string traces = CaptureErrors([&] {
            sender.Send(0, mGanging->GetHandle(), c.mMethod, c.mData);
            DeliverAll();
        });
        EXPECT_NE(std::string::npos, traces.find(c.mTrace)) << c.mMethod << ": " << traces;
        EXPECT_TRUE(*mGanging->GetGang(0) == before) << c.mMethod;
    }
    EXPECT_FALSE(gSystemBuilder->IsBusy());
}

TEST_F(ChannelGangingTest, StatusRoundTripsAndAnIdenticalOneLinksNothingButCountsAsAChange)
{
    cRecordingObject& store = Page("Scene store");
    cRecordingObject& leader = Object("Delay, Input Channel 01");
    Object("Delay, Input Channel 02");
    sChannelGang gang = Gang(INPUT_CHANNEL, {0, 1});
    gang.mAttributes.gangedDelay = true;
    ASSERT_TRUE(mGanging->NewChannelGang(6, gang));
    Build();
    // Taken as the baseline: the count must stay the same after the identical status, and the
    // later removals must equal it.
    const size_t linked = Links(leader).size();

    store.Send(0, mGanging->GetHandle(), M_ALL_GET_CURRENT_STORE);
    DeliverAll();
    ASSERT_EQ(1u, store.mReceived.size());
    const QByteArray status = store.mReceived[0].mData;
    EXPECT_EQ(M_REPLY_OK, store.mReceived[0].mMethod);
    ASSERT_EQ(481, status.size());
    EXPECT_EQ(1, status[0]);
    EXPECT_EQ(Record(gang), status.mid(1 + 30 * 6, 30));

    // Tracking: nothing changed since it was switched on, so an empty refusal.
    store.Send(0, mGanging->GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    store.Send(0, mGanging->GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    DeliverAll();
    ASSERT_EQ(2u, store.mReceived.size());
    EXPECT_EQ(M_REPLY_FAIL, store.mReceived[1].mMethod);
    EXPECT_TRUE(store.mReceived[1].mData.isEmpty());

    store.Send(0, mGanging->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    Build();
    EXPECT_EQ(linked, Links(leader).size());
    EXPECT_TRUE(Links(leader, M_OBJECT_REMOVE_FROM_INFORM_LIST).empty());
    EXPECT_TRUE(mGanging->GetChanged());

    // A recalled change unlinks the old gang and links the new one; a filtered recall is refused.
    QByteArray recalled = status;
    // The new gang has a single input, so the old links are removed and none take their place.
    recalled.replace(1 + 30 * 6, 30, Record(Gang(INPUT_CHANNEL, {0})));
    // The filter stays on to the end of the test. It holds back the IF_NOT_SAFED message, while
    // the plain set that follows still goes through.
    mGanging->mRecallFilter = true;
    store.Send(0, mGanging->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, recalled);
    Build();
    EXPECT_TRUE(*mGanging->GetGang(6) == gang);
    store.Send(0, mGanging->GetHandle(), M_ALL_SET_CURRENT_STORE, recalled);
    Build();
    EXPECT_EQ(linked, Links(leader, M_OBJECT_REMOVE_FROM_INFORM_LIST).size());
    EXPECT_TRUE(*mGanging->GetGang(6) == Gang(INPUT_CHANNEL, {0}));
}

// No gang is set here, so both number queries answer 0, the same value as for gang 0; the trace is
// what tells the two apart. Gang 16 is the first number past the table of 16.
TEST_F(ChannelGangingTest, QueriesForNoGangAndBeyondTheTableAreTraced)
{
    const struct
    {
        std::function<void()> mQuery;
        const char* mTrace;
    } cases[] = {
        {[&] { EXPECT_EQ(0, mGanging->GetInputGangNumber(40)); }, "Channel is not in an input gang"},
        {[&] { EXPECT_EQ(0, mGanging->GetMixGangNumber(3)); }, "Channel is not in an Mix gang"},
        {[&] { EXPECT_EQ(nullptr, mGanging->GetGang(16)); }, "GangNumber - out-of-bounds"},
        {[&] { EXPECT_FALSE(mGanging->NewChannelGang(16, sChannelGang())); }, "GangNumber - out-of-bounds"},
    };
    for (const auto& c : cases)
    {
        const std::string traces = CaptureErrors(c.mQuery);
        EXPECT_NE(std::string::npos, traces.find(c.mTrace)) << traces;
    }
}

TEST_F(ChannelGangingTest, ANewStereoPairDropsItsRightInputFromInputGangsAndTellsSubscribers)
{
    cRecordingObject& page = Page("Gang page");
    ASSERT_TRUE(mGanging->NewChannelGang(9, Gang(INPUT_CHANNEL, {10, 11, 12})));
    ASSERT_TRUE(mGanging->NewChannelGang(10, Gang(MONO_GROUP_CHANNEL, {1, 3})));
    SubscribeTo(page, 9);
    TakeParameters(page);
    // Pair 5 is inputs 10 and 11, so 11 turns into a right side and its slot is emptied. The gang
    // of groups is there to show that pairing inputs leaves other types of strip alone.
    mInputConfiguration.mIsStereo[5] = true;
    mGanging->NewInputStereoConfiguration();
    DeliverAll();
    EXPECT_TRUE(*mGanging->GetGang(9) == Gang(INPUT_CHANNEL, {10, 255, 12}));
    EXPECT_TRUE(*mGanging->GetGang(10) == Gang(MONO_GROUP_CHANNEL, {1, 3}));
    const std::vector<sReceivedMessage> told = TakeParameters(page);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(Record(*mGanging->GetGang(9)), told[0].mData);
}
// ---------------------------------------------------------------- one gang a channel

// A channel in two gangs, or twice in one, would close a ring of two-way links round which a change
// passes for ever.
struct sOverlapCase
{
    const char* mName;
    // Gang 0 as it stands, then what is asked of gang 1.
    sChannelGang mStanding;
    sChannelGang mAsked;
    // True if the request for gang 1 must be turned down, leaving both gangs as they were.
    bool mRefused;
};

std::ostream& operator<<(std::ostream& stream, const sOverlapCase& c)
{
    return stream << c.mName;
}

// Unlike the fixture's Gang, this leaves fader and mute ganged as in a new gang. It is a free
// function so that the case table, which is outside the fixture, can call it.
sChannelGang PEQGang(eChannelStripType type, std::vector<UBYTE> members)
{
    sChannelGang gang;
    gang.mChannelStripType = type;
    for (size_t slot = 0; slot < members.size(); ++slot)
    {
        gang.mMembers[slot] = members[slot];
    }
    gang.mAttributes.gangedPEQ = true;
    return gang;
}

class ChannelGangingOverlapTest : public ChannelGangingTest, public ::testing::WithParamInterface<sOverlapCase>
{
};

TEST_P(ChannelGangingOverlapTest, AChannelJoinsOneGangAtMost)
{
    const sOverlapCase& c = GetParam();
    ASSERT_TRUE(mGanging->NewChannelGang(0, c.mStanding));
    cRecordingObject& sender = Page("Gang page");
    cRecordingObject& other = Page("Other page");
    SubscribeTo(sender, 1);
    SubscribeTo(other, 1);
    Build();
    TakeParameters(sender);
    TakeParameters(other);
    const sChannelGang before = *mGanging->GetGang(1);
    // Read after Build, when the standing gang's links are finished, so any rise in the count
    // comes from the request under test.
    const ULONG requested = gSystemBuilder->GetRequested();
    // Switching tracking on also clears the changed mark, so GetChanged below answers for this
    // request and not for the setting of gang 0.
    sender.Send(0, mGanging->GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, '\1'));
    DeliverAll();

    const std::string traces = CaptureErrors([&] {
        sender.Send(0, mGanging->GetHandle(), 0x1001, Record(c.mAsked));
        Build();
    });
    const std::vector<sReceivedMessage> toSender = TakeParameters(sender);
    const std::vector<sReceivedMessage> toOther = TakeParameters(other);
    if (!c.mRefused)
    {
        EXPECT_TRUE(*mGanging->GetGang(1) == c.mAsked);
        EXPECT_TRUE(mGanging->GetChanged());
        EXPECT_EQ(std::string::npos, traces.find("refused")) << traces;
        // A sender whose record is accepted as it stands hears nothing back; the other subscriber
        // is told the new record.
        EXPECT_TRUE(toSender.empty());
        ASSERT_EQ(1u, toOther.size());
        EXPECT_EQ(Record(c.mAsked), toOther[0].mData);
        return;
    }
    EXPECT_NE(std::string::npos, traces.find("Gang 1 refused")) << traces;
    EXPECT_TRUE(*mGanging->GetGang(1) == before) << "nothing is stored";
    EXPECT_TRUE(*mGanging->GetGang(0) == c.mStanding);
    EXPECT_EQ(requested, gSystemBuilder->GetRequested()) << "nothing is linked or unlinked";
    EXPECT_FALSE(mGanging->GetChanged()) << "nothing is left to store";
    // Every subscriber, the sender too, is shown the gang as it stays, and none the refused record.
    ASSERT_EQ(1u, toSender.size());
    EXPECT_EQ(Record(before), toSender[0].mData);
    ASSERT_EQ(1u, toOther.size());
    EXPECT_EQ(Record(before), toOther[0].mData);
}

// A channel is held by its type together with its number, so group 0 and aux 0 do not clash. Input
// 97 is input 1 again and clashes with it. Mix 40 counts as taken even though there is no such
// mix, since a later configuration could bring it in. Members listed under NO_CHANNEL hold
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Gangs, ChannelGangingOverlapTest,
    ::testing::Values(
        sOverlapCase{"AnInputOfAnotherGang", PEQGang(INPUT_CHANNEL, {0, 1}), PEQGang(INPUT_CHANNEL, {1, 2}), true},
        sOverlapCase{"TheSameInputAboveNinetySix", PEQGang(INPUT_CHANNEL, {0, 1}), PEQGang(INPUT_CHANNEL, {2, 97}),
                     true},
        sOverlapCase{"AnInputListedTwice", PEQGang(INPUT_CHANNEL, {0, 1}), PEQGang(INPUT_CHANNEL, {2, 3, 2}), true},
        sOverlapCase{"TheLeaderListedTwice", sChannelGang(), PEQGang(INPUT_CHANNEL, {4, 4}), true},
        sOverlapCase{"AStripOfAnotherGangOfItsType", PEQGang(MONO_GROUP_CHANNEL, {0, 1}),
                     PEQGang(MONO_GROUP_CHANNEL, {2, 0}), true},
        sOverlapCase{"AMissingMixOfAnotherGang", PEQGang(MONO_AUX_CHANNEL, {0, 40}),
                     PEQGang(MONO_AUX_CHANNEL, {40, 1}), true},
        sOverlapCase{"TheSameNumberInAnotherType", PEQGang(MONO_GROUP_CHANNEL, {0, 1}),
                     PEQGang(MONO_AUX_CHANNEL, {0, 1}), false},
        sOverlapCase{"AnInputAndAGroupOfOneNumber", PEQGang(INPUT_CHANNEL, {0, 1}),
                     PEQGang(MONO_GROUP_CHANNEL, {1, 2}), false},
        sOverlapCase{"MembersOfAnEmptyGangHoldNoChannel", PEQGang(NO_CHANNEL, {0, 1}),
                     PEQGang(INPUT_CHANNEL, {0, 1}), false}),
    [](const ::testing::TestParamInfo<sOverlapCase>& info) { return std::string(info.param.mName); });

TEST_F(ChannelGangingTest, AGangMayTakeNewMembersInPlaceOfItsOwn)
{
    ASSERT_TRUE(mGanging->NewChannelGang(3, PEQGang(INPUT_CHANNEL, {0, 1})));
    // The gang being replaced is left out of the comparison, or 0 and 1 would clash with
    // themselves. Input 2 now belongs to gang 3, so the request for gang 4 is refused.
    EXPECT_TRUE(mGanging->NewChannelGang(3, PEQGang(INPUT_CHANNEL, {1, 0, 2})));
    EXPECT_TRUE(*mGanging->GetGang(3) == PEQGang(INPUT_CHANNEL, {1, 0, 2}));
    EXPECT_FALSE(mGanging->NewChannelGang(4, PEQGang(INPUT_CHANNEL, {5, 2})));
}

TEST_F(ChannelGangingTest, AStatusPuttingAChannelInTwoGangsIsRefusedWhole)
{
    ASSERT_TRUE(mGanging->NewChannelGang(0, PEQGang(MONO_AUX_CHANNEL, {0, 1})));
    cRecordingObject& store = Page("Scene store");
    store.Send(0, mGanging->GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, '\1'));
    DeliverAll();
    ASSERT_FALSE(mGanging->GetChanged());
    // Starts from the present state, so gang 0 is in the status unchanged and the patched gangs
    // are all that differs.
    QByteArray status = Status();
    // Gang 2 is new and valid; gangs 5 and 6 form a ring of inputs 1, 2 and 3 with gang 7.
    status.replace(1 + 30 * 2, 30, Record(PEQGang(INPUT_CHANNEL, {8, 9})));
    status.replace(1 + 30 * 5, 30, Record(PEQGang(INPUT_CHANNEL, {1, 2})));
    status.replace(1 + 30 * 6, 30, Record(PEQGang(INPUT_CHANNEL, {2, 3})));
    status.replace(1 + 30 * 7, 30, Record(PEQGang(INPUT_CHANNEL, {3, 1})));
    const ULONG requested = gSystemBuilder->GetRequested();
    const std::string traces = CaptureErrors([&] {
        store.Send(0, mGanging->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
        Build();
    });
    // Gangs are checked in order: gang 5 takes inputs 1 and 2, so the first clash is input 2 in
    // gang 6. The number in the trace is the channel, as that input sits in the first slot.
    EXPECT_NE(std::string::npos, traces.find("Gang status refused: member 2 of gang 6")) << traces;
    for (UBYTE g = 0; g < cChannelGangingBase::kNumberOfGangs; ++g)
    {
        // The new gang 2 is valid by itself but must be left out too: the whole status is checked
        // before any of it is stored.
        EXPECT_TRUE(*mGanging->GetGang(g) == (g == 0 ? PEQGang(MONO_AUX_CHANNEL, {0, 1}) : sChannelGang())) << int(g);
    }
    EXPECT_EQ(requested, gSystemBuilder->GetRequested());
    EXPECT_FALSE(mGanging->GetChanged());
}

TEST_F(ChannelGangingTest, AStoredTableWithAChannelInTwoGangsKeepsItInTheFirst)
{
    // Written before a channel was held to one gang: inputs 4 and 5 in gang 0, 5 and 6 in gang 1, and 6 twice.
    {
        QFile file(mFolder.filePath("GangingNV.dat"));
        const int begin = OpenStoredBlock(file);
        ASSERT_GE(begin, 0);
        const auto write = [&](int gang, std::vector<UBYTE> members) {
            // Gang 1 begins 44 bytes into the block. The type is written as four bytes, low byte
            // first, and the members follow directly; slots not written keep the empty value of
            // the reset table.
            ASSERT_TRUE(file.seek(begin + kTable + 36 * gang));
            file.write(QByteArray("\x01\0\0\0", 4));
            file.write(reinterpret_cast<const char*>(members.data()), qint64(members.size()));
        };
        write(0, {4, 5});
        write(1, {5, 6, 102});
    }
    OpenStorage();
    // The table is checked while the gang object is being made, so the construction itself has to
    // run inside the capture.
    const std::string traces = CaptureErrors([&] { Make(); });
    EXPECT_NE(std::string::npos, traces.find("Gang 1: member 5 is already in a gang and is dropped")) << traces;
    EXPECT_NE(std::string::npos, traces.find("Gang 1: member 102 is already in a gang and is dropped")) << traces;
    EXPECT_EQ(0, std::memcmp(mGanging->GetGang(0)->mMembers, "\x04\x05\xFF", 3));
    // Gang 0 comes first and keeps 5, so gang 1 loses it. 102 is 6 plus 96 and repeats the 6
    // before it. What is left stays in its slot, with 255 on both sides.
    EXPECT_EQ(0, std::memcmp(mGanging->GetGang(1)->mMembers, "\xFF\x06\xFF", 3));
    // And so it is kept.
    Restart();
    EXPECT_EQ(0, std::memcmp(mGanging->GetGang(1)->mMembers, "\xFF\x06\xFF", 3));
}
} // namespace
