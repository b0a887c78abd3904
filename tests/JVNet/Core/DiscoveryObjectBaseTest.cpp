/*
 * Runs a discovery object through its enquiry against a scripted identification object, with the
 * registry in between. The test class supplies a transition table and the last steps; the frame
 * turns replies and ticks into events, looks up the next state and action, and calls RunAction,
 * which stores an answer and sends the next question. The constructor sends the first find at
 * once, but nothing is answered until messages are delivered, so a test can still prepare things
 * in between. Other tests call the Store methods directly to check cutting and refusal without
 * moving the state machine.
 */
#include "JVNet/Core/DiscoveryObjectBase.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/DiscoveryTestHelpers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Shared by the fake unit, which takes this name, and the discovery object, which asks the
// registry for it. If the two differed, no find would succeed.
constexpr const char* kIdentificationName = "Test Identification";
constexpr const char* kUnitTypeText = "Trelon V1.30 - Rev. 80199";
// The same text as the tail of the unit type, but asked for with its own query and kept in its own
// field.
constexpr const char* kVersionText = "V1.30 - Rev. 80199";
constexpr UWORD kRemoteConnection = 3;
constexpr UWORD kRemoteHandle = 77;

// ---------------------------------------------------------------- answers

// A 48-byte socket answer: three NUL-terminated texts at 0, 16 and 32.
QByteArray SocketSettingsBytes(const char* address, const char* mask, const char* gateway)
{
    // Each replace swaps exactly as many bytes as the text has, so the array stays 48 bytes long
    // and the later offsets hold. A text of up to 15 characters keeps at least one NUL in its
    // 16-byte field.
    QByteArray data(48, '\0');
    data.replace(0, int(strlen(address)), address);
    data.replace(16, int(strlen(mask)), mask);
    data.replace(32, int(strlen(gateway)), gateway);
    return data;
}

// 16 bytes, NUL-padded.
QByteArray UnitNameBytes(const char* name)
{
    return Padded(name, 16);
}

// Stands for a unit's identification object, scripted on request as a healthy console answers.
class cFakeIdentification : public cFakeUnitObject
{
public:
    explicit cFakeIdentification(const char* name = kIdentificationName) : cFakeUnitObject(name, 0) {}

    // A healthy console of this version.
    void AnswerEverything()
    {
        Script(0x100, ANSWER, Text(kUnitTypeText));
        // A QByteArray made from a C string does not count the NUL, so this answer is 18 bytes
        // long and its end is known only from the message length.
        Script(0x102, ANSWER, QByteArray(kVersionText));
        Script(0x103, ANSWER, UnitNameBytes("FOH Console"));
        Script(0x105, ANSWER, NetworkSettingsBytes(0, "192.168.1.80", "255.255.255.0", "192.168.1.254"));
        Script(0x107, ANSWER, SocketSettingsBytes("10.1.1.5", "255.255.0.0", "10.1.1.1"));
        // Boot status 0 differs from the 13 a new object starts with, so a test can tell a stored
        // answer from the default.
        Script(0x101, ANSWER, Bytes({0}));
    }
};

// ---------------------------------------------------------------- a small discovery object

// The smallest enquiry the frame serves: find, unit type with the firmware test, version text, unit
// name, network and socket settings, boot status. A negative reply to the unit type asks again; a
// find answer without a handle counts as not found.
class cTestDiscoveryObject : public cDiscoveryObjectBase
{
public:
    // The values index the rows of kTable, so a new state needs a row at the same position. An
    // object starts in row 0, which must therefore be the state that waits for the first find's
    // answer.
    enum eState
    {
        FINDING = 0,
        WAITING = 1,
        ASKED_UNIT_TYPE,
        ASKED_VERSION,
        ASKED_UNIT_NAME,
        ASKED_NETWORK,
        ASKED_SOCKET,
        ASKED_BOOT,
        DONE,
        NUMBER_OF_STATES
    };
    // The first steps are the frame's own.
    enum eAction
    {
        FIND_AGAIN = ACTION_FIND_AGAIN,
        STORE_ID_ASK_UNIT_TYPE = ACTION_STORE_ID_ASK_UNIT_TYPE,
        ASK_UNIT_TYPE_AGAIN = ACTION_ASK_UNIT_TYPE_AGAIN,
        STORE_UNIT_TYPE_CHECK_FIRMWARE = ACTION_STORE_UNIT_TYPE_CHECK_FIRMWARE,
        STORE_VERSION_ASK_UNIT_NAME = ACTION_STORE_VERSION_ASK_UNIT_NAME,
        STORE_UNIT_NAME_ASK_NETWORK = ACTION_STORE_UNIT_NAME_ASK_NETWORK_SETTINGS,
        // The class's own steps are numbered from kFirstClassAction upwards, which keeps them
        // clear of the steps RunIdentityAction handles.
        STORE_NETWORK_ASK_SOCKET = kFirstClassAction,
        STORE_SOCKET_ASK_BOOT,
        STORE_BOOT_COMPLETE,
        // The upper limit handed to SetStateMachine. A step added behind STORE_BOOT_COMPLETE must
        // move it along, since the frame refuses any action above it.
        LAST_ACTION = STORE_BOOT_COMPLETE
    };
    static const sTransition kTable[NUMBER_OF_STATES][kNumberOfEvents];
    struct sSetup;

    cTestDiscoveryObject();
    explicit cTestDiscoveryObject(const sSetup& setup, const char* name = "Test Discovery Object");

    // Both kinds of reply become events for the table, whether they come from the registry (the
    // answer to a find) or from the unit (the answer to a query). The table tells them apart only
    // by the current state. Replies return early and do not reach the base class; ticks,
    // parameters and the rest do.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
        {
            ProcessEvent(message.mMethod == M_REPLY_OK ? EVENT_REPLY : EVENT_NEGATIVE_REPLY, message);
            return;
        }
        cDiscoveryObjectBase::EntrypointMessage(message);
    }

    void SendChangeBusyMessageMessage(char*) override {}
    // The application messages are replaced by counters, so a test can check that a verdict was
    // given exactly once and that no other was given.
    void SendUnitTypeInvalidMessage() override { ++mUnitTypeInvalid; }
    void SendConnectionTimeoutMessage() override { ++mTimeouts; }
    void SendVersionMismatchMessage() override { ++mVersionMismatches; }

    int mUnitTypeInvalid = 0;
    int mTimeouts = 0;
    int mVersionMismatches = 0;
    // Counts enquiries that ran to their end. State DONE alone does not show this, because a
    // time-out ends in DONE too.
    int mCompleted = 0;

protected:
    // The frame's steps are tried first; a false result means the action is one of this class.
    // Each step stores the answer just received before it asks the next question, so one query is
    // open at a time. The result of a Store call is not looked at here, so an answer that is too
    // short does not hold up the next question.
    void RunAction(int action, cJVNetMessage& message) override
    {
        if (RunIdentityAction(action, message))
        {
            return;
        }
        switch (action)
        {
        case STORE_NETWORK_ASK_SOCKET:
            StoreNetworkSettings(message);
            FindSocketNetworkSettings();
            break;
        case STORE_SOCKET_ASK_BOOT:
            StoreSocketNetworkSettings(message);
            FindBootStatus();
            break;
        case STORE_BOOT_COMPLETE:
            StoreBootStatus(message);
            ++mCompleted;
            break;
        default:
            break;
        }
    }
};

// How a test discovery object is made: the host, the retry limits and the table.
struct cTestDiscoveryObject::sSetup
{
    // An empty or null host name gives no prefix, so the find asks for the bare identification
    // name.
    const char* mHostName = "";
    eForceLocalConnection mForceLocal = DONT_FORCE_LOCAL_CONNECTION;
    // Counts all finds including the constructor's: with 12, the timer adds at most 11 more.
    unsigned mMaximumFinds = 12;
    SWORD mRetryPeriod = 125;
    // A pointer to rows of kNumberOfEvents cells. The type does not carry the number of rows, so
    // whoever replaces the table must set mNumberOfStates to match.
    const sTransition (*mTable)[kNumberOfEvents] = kTable;
    int mNumberOfStates = NUMBER_OF_STATES;
};

cTestDiscoveryObject::cTestDiscoveryObject() : cTestDiscoveryObject(sSetup()) {}

cTestDiscoveryObject::cTestDiscoveryObject(const sSetup& setup, const char* name)
    : cDiscoveryObjectBase(ENABLE_LOCAL_OBJECTS, setup.mForceLocal, name, setup.mHostName, kIdentificationName, 1,
                           true)
{
    // The state machine has to be in place before the find goes out, because the find's answer is
    // looked up in the table and its repeats follow the limits set here.
    SetStateMachine(setup.mTable, setup.mNumberOfStates, LAST_ACTION, DONE, setup.mRetryPeriod,
                    setup.mMaximumFinds);
    // Sends the first find from within the constructor. Every test therefore starts with one find
    // already sent and waiting to be delivered.
    FindVXBoxIdentification();
}

// Each cell holds the next state and the action; the columns are reply, negative reply and the
// retry timer. For an absent unit, FINDING gets a negative reply and goes to WAITING, then the
// timer leads back to FINDING with another find. A reply in FINDING stores the handle and moves on
// to ASKED_UNIT_TYPE. The timer is idle once the unit is found, so its cells in the later rows are
// errors.
const cDiscoveryObjectBase::sTransition cTestDiscoveryObject::kTable[NUMBER_OF_STATES][kNumberOfEvents] = {
    /* FINDING */ {{ASKED_UNIT_TYPE, STORE_ID_ASK_UNIT_TYPE}, {WAITING, ACTION_NOTHING}, {FINDING, ACTION_ERROR}},
    /* WAITING */ {{WAITING, ACTION_ERROR}, {WAITING, ACTION_ERROR}, {FINDING, FIND_AGAIN}},
    /* ASKED_UNIT_TYPE */
    {{ASKED_VERSION, STORE_UNIT_TYPE_CHECK_FIRMWARE}, {ASKED_UNIT_TYPE, ASK_UNIT_TYPE_AGAIN},
     {ASKED_UNIT_TYPE, ACTION_ERROR}},
    /* ASKED_VERSION */
    {{ASKED_UNIT_NAME, STORE_VERSION_ASK_UNIT_NAME}, {ASKED_VERSION, ACTION_NOTHING}, {ASKED_VERSION, ACTION_ERROR}},
    /* ASKED_UNIT_NAME */
    {{ASKED_NETWORK, STORE_UNIT_NAME_ASK_NETWORK}, {ASKED_UNIT_NAME, ACTION_NOTHING}, {ASKED_UNIT_NAME, ACTION_ERROR}},
    /* ASKED_NETWORK */
    {{ASKED_SOCKET, STORE_NETWORK_ASK_SOCKET}, {ASKED_NETWORK, ACTION_NOTHING}, {ASKED_NETWORK, ACTION_ERROR}},
    /* ASKED_SOCKET */
    {{ASKED_BOOT, STORE_SOCKET_ASK_BOOT}, {ASKED_SOCKET, ACTION_NOTHING}, {ASKED_SOCKET, ACTION_ERROR}},
    /* ASKED_BOOT */ {{DONE, STORE_BOOT_COMPLETE}, {ASKED_BOOT, ACTION_NOTHING}, {ASKED_BOOT, ACTION_ERROR}},
    /* DONE */ {{DONE, ACTION_ERROR}, {DONE, ACTION_ERROR}, {DONE, ACTION_ERROR}},
};

// ---------------------------------------------------------------- fixture

// Messages and ticks are delivered on the test's thread; every ordinary send is seen on its way.
class cDiscoveryObjectBaseTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the recorder is hooked into the messaging it sets up.
        cRegistryWithBuilderFixture::SetUp();
        SetSyscallSendMessageCallback(&mSends);
    }

    // The messages a discovery object sent, in order.
    std::vector<sReceivedMessage> SentBy(const cNetObject& object) { return mSends.From(object.GetHandle()); }
    // Picks the finds out of everything the object sent. The retry tests read its size as the
    // number of attempts so far.
    std::vector<sReceivedMessage> FindsBy(const cNetObject& object)
    {
        std::vector<sReceivedMessage> finds;
        for (const sReceivedMessage& message : SentBy(object))
        {
            if (message.mMethod == M_REG_FIND_OBJECT)
            {
                finds.push_back(message);
            }
        }
        return finds;
    }

    // Delivers a message as though the found identification object sent it.
    static void DeliverFrom(const cTestDiscoveryObject& discovery, UWORD method, const QByteArray& data)
    {
        // Uses the connection and handle the object has stored, so it only makes sense after a
        // find was answered. Before that both are 0xFFFF.
        Deliver(discovery.GetFoundConnectionId(), discovery.GetFoundHandle(), discovery.GetHandle(), method, data);
    }

    // A member of the fixture, so each test starts with an empty record.
    cSendRecorder mSends;
};

// ---------------------------------------------------------------- the enquiry

TEST_F(cDiscoveryObjectBaseTest, EnquiryAsksOneQuestionAtATimeAndKeepsEveryAnswer)
{
    cFakeIdentification unit;
    // The answers must be scripted before DeliverAll, which carries the find and the whole chain
    // of queries and replies in one call.
    unit.AnswerEverything();
    cTestDiscoveryObject discovery;
    DeliverAll();

    // The order comes from the table and not from the method numbers: 0x101, the boot status, is
    // asked last.
    EXPECT_EQ(unit.QueryMethods(), (std::vector<UWORD>{0x100, 0x102, 0x103, 0x105, 0x107, 0x101}));
    for (const sReceivedMessage& query : unit.mReceived)
    {
        EXPECT_EQ(query.mSource, discovery.GetHandle());
        EXPECT_EQ(query.mConnectionId, kLocalConnection);
        EXPECT_TRUE(query.mData.isEmpty());
    }
    EXPECT_EQ(discovery.mCompleted, 1);
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::DONE);
    EXPECT_TRUE(discovery.IsFound());
    EXPECT_EQ(discovery.GetFoundConnectionId(), kLocalConnection);
    EXPECT_EQ(discovery.GetFoundHandle(), unit.GetHandle());

    EXPECT_STREQ(discovery.GetUnitTypeText(), kUnitTypeText);
    EXPECT_EQ(discovery.GetUnitType(), TRELON_FULL);
    // The three characters after the V are read one by one: "V1.30" gives major 1, minor 3 and
    // build 0, not minor 30.
    EXPECT_EQ(discovery.GetVersionMajor(), 1);
    EXPECT_EQ(discovery.GetVersionMinor(), 3);
    EXPECT_EQ(discovery.GetVersionBuild(), 0);
    EXPECT_FALSE(discovery.HasBuildLetter());
    EXPECT_EQ(discovery.GetVersionString(), kVersionText);
    EXPECT_EQ(discovery.GetUnitName(), "FOH Console");
    const cDiscoveryObjectBase::sNetworkSettings network = discovery.GetNetworkSettings();
    EXPECT_FALSE(network.mDHCP);
    EXPECT_STREQ(network.mAddress, "192.168.1.80");
    EXPECT_STREQ(network.mSubnetMask, "255.255.255.0");
    EXPECT_STREQ(network.mGateway, "192.168.1.254");
    const cDiscoveryObjectBase::sSocketNetworkSettings socket = discovery.GetSocketNetworkSettings();
    EXPECT_STREQ(socket.mAddress, "10.1.1.5");
    EXPECT_STREQ(socket.mSubnetMask, "255.255.0.0");
    EXPECT_STREQ(socket.mGateway, "10.1.1.1");
    EXPECT_EQ(discovery.GetBootStatus(), 0);
    // Also proves that no cell with ACTION_ERROR was met on the way, as that would have left a
    // trace.
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cDiscoveryObjectBaseTest, StartsWithTheDefaultsOfAnUnknownUnit)
{
    // Nothing is delivered in this test, so the constructor's find stays unanswered and the values
    // are those the object was built with.
    cTestDiscoveryObject discovery;
    EXPECT_EQ(discovery.GetFoundConnectionId(), 0xFFFF);
    EXPECT_EQ(discovery.GetFoundHandle(), 0xFFFF);
    EXPECT_FALSE(discovery.IsFound());
    EXPECT_EQ(discovery.GetUnitType(), UNIT_TYPE_UNKNOWN);
    EXPECT_EQ(discovery.GetBootStatus(), 13);
    EXPECT_EQ(discovery.GetMIDIChannelNumber(), 11);
    // A blank stands for no build letter.
    EXPECT_EQ(discovery.GetBuildLetter(), ' ');
    EXPECT_EQ(discovery.GetEnableLocalObjects(), ENABLE_LOCAL_OBJECTS);
    const cDiscoveryObjectBase::sNetworkSettings& defaults = discovery.GetDefaultNetworkSettings();
    EXPECT_FALSE(defaults.mDHCP);
    EXPECT_STREQ(defaults.mAddress, "192.168.1.80");
    EXPECT_STREQ(defaults.mSubnetMask, "255.255.255.0");
    EXPECT_STREQ(defaults.mGateway, "192.168.1.254");
}

TEST_F(cDiscoveryObjectBaseTest, RemoteUnitIsQueriedOnTheConnectionItAnsweredOn)
{
    // The host must have its connection before the find is delivered, because the registry looks
    // at the prefix then to choose where to pass it on.
    mTransport.mConnections["console1"] = kRemoteConnection;
    cTestDiscoveryObject::sSetup setup;
    setup.mHostName = "console1";
    cTestDiscoveryObject discovery(setup);
    DeliverAll();

    // The registry hands the bare name to the unit's connection.
    ASSERT_EQ(mTransport.mSent.size(), 1u);
    EXPECT_EQ(mTransport.mSent[0].mConnectionId, kRemoteConnection);
    EXPECT_EQ(mTransport.mSent[0].mMethod, M_REG_FIND_OBJECT);
    EXPECT_EQ(mTransport.mSent[0].mData, PathBytes(kIdentificationName));

    // The reply brings only the handle, as two bytes; the connection is the one it arrived on.
    // Both are then used for the next query, so a handle of 77 is addressed on connection 3 and
    // not locally.
    Deliver(kRemoteConnection, kRegistryHandle, discovery.GetHandle(), M_REPLY_OK, Word(kRemoteHandle));
    EXPECT_EQ(discovery.GetFoundConnectionId(), kRemoteConnection);
    EXPECT_EQ(discovery.GetFoundHandle(), kRemoteHandle);
    ASSERT_EQ(mTransport.mSent.size(), 2u);
    EXPECT_EQ(mTransport.mSent[1].mConnectionId, kRemoteConnection);
    EXPECT_EQ(mTransport.mSent[1].mDestination, kRemoteHandle);
    EXPECT_EQ(mTransport.mSent[1].mSource, discovery.GetHandle());
    EXPECT_EQ(mTransport.mSent[1].mMethod, 0x100);
}

struct sPrefixCase
{
    const char* mName;
    eForceLocalConnection mForceLocal;
    const char* mHostName;
    // Serves twice: as the expected prefix itself and as the front of the name the find must
    // carry.
    const char* mHostPrefix;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const sPrefixCase& prefixCase, std::ostream* out)
{
    *out << prefixCase.mName;
}

class cHostPrefixTest : public cDiscoveryObjectBaseTest, public ::testing::WithParamInterface<sPrefixCase>
{
};

TEST_P(cHostPrefixTest, FindAsksForThePrefixedIdentificationName)
{
    const sPrefixCase& prefixCase = GetParam();
    cTestDiscoveryObject::sSetup setup;
    setup.mHostName = prefixCase.mHostName;
    setup.mForceLocal = prefixCase.mForceLocal;
    cTestDiscoveryObject discovery(setup);
    EXPECT_STREQ(discovery.GetHostPrefix(), prefixCase.mHostPrefix);

    // No delivery is needed, as the recorder sees the constructor's find when it is sent. With a
    // host named the find still goes to the local registry, carrying for example "console1/Test
    // Identification".
    const std::vector<sReceivedMessage> finds = FindsBy(discovery);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].mConnectionId, kLocalConnection);
    EXPECT_EQ(finds[0].mDestination, kRegistryHandle);
    EXPECT_EQ(finds[0].mData, PathBytes(std::string(prefixCase.mHostPrefix) + kIdentificationName));
}

// The last two rows sit on and beyond the limit: 16 characters are kept whole, while 21 are cut
// after the p. The slash is added after the cut and does not count towards the 16.
const sPrefixCase kPrefixCases[] = {
    {"EmptyHost", DONT_FORCE_LOCAL_CONNECTION, "", ""},
    {"NoHost", DONT_FORCE_LOCAL_CONNECTION, nullptr, ""},
    {"ForcedLocal", FORCE_LOCAL_CONNECTION, "console1", ""},
    {"Host", DONT_FORCE_LOCAL_CONNECTION, "console1", "console1/"},
    {"SixteenCharacters", DONT_FORCE_LOCAL_CONNECTION, "abcdefghijklmnop", "abcdefghijklmnop/"},
    {"LongHostIsCutToSixteen", DONT_FORCE_LOCAL_CONNECTION, "abcdefghijklmnopqrstu", "abcdefghijklmnop/"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, cHostPrefixTest, ::testing::ValuesIn(kPrefixCases),
                         [](const ::testing::TestParamInfo<sPrefixCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- retries

struct sRetryCase
{
    unsigned mMaximumFinds;
    SWORD mRetryPeriod;
};

void PrintTo(const sRetryCase& retryCase, std::ostream* out)
{
    *out << retryCase.mMaximumFinds << " finds every " << retryCase.mRetryPeriod << " ticks";
}

class cRetryTest : public cDiscoveryObjectBaseTest, public ::testing::WithParamInterface<sRetryCase>
{
};

TEST_P(cRetryTest, AbsentUnitIsSoughtTheMaximumNumberOfTimesOnePeriodApartThenTimesOut)
{
    const sRetryCase& retryCase = GetParam();
    cTestDiscoveryObject::sSetup setup;
    setup.mMaximumFinds = retryCase.mMaximumFinds;
    setup.mRetryPeriod = retryCase.mRetryPeriod;
    cTestDiscoveryObject discovery(setup);
    // Delivers the constructor's find and the registry's negative answer, which puts the object in
    // WAITING before the first tick.
    DeliverAll();

    // The tick on which each find went out (0: the constructor's) and on which the attempt ended.
    std::vector<int> findTicks = {0};
    int timeoutTick = -1;
    // Long enough for all finds with some ticks to spare, so a find too many or a second time-out
    // would show. For 12 finds every 125 ticks this is 1520 ticks, while the last find is due on
    // tick 1375.
    const int ticks = int(retryCase.mMaximumFinds) * retryCase.mRetryPeriod + 20;
    for (int tick = 1; tick <= ticks; ++tick)
    {
        Tick();
        // A loop and not a single test: two finds on one tick would be entered twice with the same
        // tick, and the check of the gaps below would fail.
        while (FindsBy(discovery).size() > findTicks.size())
        {
            findTicks.push_back(tick);
        }
        // Keeps the first tick only, as mTimeouts stays above zero from then on.
        if (discovery.mTimeouts > 0 && timeoutTick < 0)
        {
            timeoutTick = tick;
        }
    }

    ASSERT_EQ(findTicks.size(), size_t(retryCase.mMaximumFinds));
    for (size_t find = 1; find < findTicks.size(); ++find)
    {
        EXPECT_EQ(findTicks[find] - findTicks[find - 1], retryCase.mRetryPeriod) << "find " << find;
    }
    EXPECT_EQ(discovery.mTimeouts, 1);
    // No further period is waited after the last find. With 12 finds every 125 ticks the last goes
    // out on tick 1375 and the time-out follows on 1376.
    EXPECT_EQ(timeoutTick, findTicks.back() + 1);
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::DONE);
    EXPECT_EQ(discovery.mCompleted, 0);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// The row with one find covers the case without any repeat: the constructor's find is the only
// one, there is no gap to check, and the time-out comes on tick 1.
const sRetryCase kRetryCases[] = {
    {12, 125},
    {150, 5},
    {1, 3},
};

INSTANTIATE_TEST_SUITE_P(Limits, cRetryTest, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<sRetryCase>& info)
                         {
                             return std::to_string(info.param.mMaximumFinds) + "Finds" +
                                    std::to_string(info.param.mRetryPeriod) + "Ticks";
                         });

TEST_F(cDiscoveryObjectBaseTest, UnitThatAppearsWhileBeingSoughtIsFoundOnTheNextFind)
{
    cTestDiscoveryObject::sSetup setup;
    setup.mRetryPeriod = 4;
    cTestDiscoveryObject discovery(setup);
    DeliverAll();
    for (int tick = 0; tick < 2 * 4; ++tick)
    {
        Tick();
    }
    // With a period of 4, finds went out at ticks 0, 4 and 8.
    ASSERT_EQ(FindsBy(discovery).size(), 3u);
    ASSERT_EQ(discovery.GetState(), cTestDiscoveryObject::WAITING);

    // The unit is made only now, so the three earlier finds could not see it. The next one is due
    // on tick 12.
    cFakeIdentification unit;
    unit.AnswerEverything();
    for (int tick = 0; tick < 4; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(FindsBy(discovery).size(), 4u);
    EXPECT_EQ(discovery.mCompleted, 1);
    // The counter includes the constructor's find: ticks 0, 4, 8 and 12 make four.
    EXPECT_EQ(discovery.GetRetryCounter(), 4);

    // Found: the retry timer is idle from now on.
    for (int tick = 0; tick < 12 * 4; ++tick)
    {
        Tick();
    }
    // The limit is still the default of 12 finds. A timer left running would have sent more finds
    // in these 48 ticks and then timed out.
    EXPECT_EQ(FindsBy(discovery).size(), 4u);
    EXPECT_EQ(discovery.mTimeouts, 0);
}

TEST_F(cDiscoveryObjectBaseTest, SilentUnitKeepsTheEnquiryWaitingWithoutRetryOrTimeOut)
{
    cFakeIdentification unit;
    unit.AnswerEverything();
    // Replace puts silence in the place of the scripted unit name answer; the other questions keep
    // theirs.
    unit.Replace(0x103, cFakeIdentification::SILENT);
    cTestDiscoveryObject::sSetup setup;
    // Limits this small would be used up within a few ticks, so the 50 ticks below show that
    // neither applies once the unit is found.
    setup.mMaximumFinds = 2;
    setup.mRetryPeriod = 2;
    cTestDiscoveryObject discovery(setup);
    DeliverAll();
    for (int tick = 0; tick < 50; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(unit.QueryMethods(), (std::vector<UWORD>{0x100, 0x102, 0x103}));
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::ASKED_UNIT_NAME);
    EXPECT_EQ(FindsBy(discovery).size(), 1u);
    EXPECT_EQ(discovery.mTimeouts, 0);

    // A late answer picks the enquiry up where it stood.
    DeliverFrom(discovery, M_REPLY_OK, UnitNameBytes("Late"));
    // This one reply is enough to finish, since the unit still has answers for the network, socket
    // and boot questions that follow.
    EXPECT_EQ(discovery.mCompleted, 1);
    EXPECT_EQ(discovery.GetUnitName(), "Late");
}

TEST_F(cDiscoveryObjectBaseTest, NegativeReplyFollowsItsCellOfTheTable)
{
    cFakeIdentification unit;
    // Scripted answers to one method are used up in order: two refusals first, then the answer
    // that AnswerEverything adds behind them. That makes three queries of 0x100.
    unit.Script(0x100, cFakeIdentification::REFUSE);
    unit.Script(0x100, cFakeIdentification::REFUSE);
    unit.AnswerEverything();
    unit.Replace(0x102, cFakeIdentification::REFUSE);
    cTestDiscoveryObject discovery;
    DeliverAll();

    // Refused unit types are asked again; a refused version text leaves the enquiry where it was.
    EXPECT_EQ(unit.QueryMethods(), (std::vector<UWORD>{0x100, 0x100, 0x100, 0x102}));
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::ASKED_VERSION);
    EXPECT_EQ(discovery.mCompleted, 0);
}

TEST_F(cDiscoveryObjectBaseTest, EventsInTheFinalStateOnlyTraceActionError)
{
    cFakeIdentification unit;
    unit.AnswerEverything();
    cTestDiscoveryObject discovery;
    DeliverAll();
    ASSERT_EQ(discovery.GetState(), cTestDiscoveryObject::DONE);
    // Counted before the extra replies, so that the comparison at the end shows they caused no
    // message.
    const size_t sent = SentBy(discovery).size();

    const std::string errors = CaptureErrors(
        [&]
        {
            // The text is a good unit type answer, so it is the state and not the content that
            // keeps it from being stored and followed by a question.
            DeliverFrom(discovery, M_REPLY_OK, Text(kUnitTypeText));
            DeliverFrom(discovery, M_REPLY_FAIL, QByteArray());
        });
    // One trace for each of the two replies, as both cells of the DONE row hold ACTION_ERROR.
    EXPECT_EQ(CountOf(errors, "ACTION_ERROR"), 2u) << errors;
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::DONE);
    EXPECT_EQ(SentBy(discovery).size(), sent);
    EXPECT_EQ(discovery.mCompleted, 1);
}

TEST_F(cDiscoveryObjectBaseTest, ActionBeyondTheLastIsRefusedAfterTheStateIsStored)
{
    // The reply cell of the first row names an action one above the limit, so the registry's good
    // answer to the find leads straight to it.
    static const cDiscoveryObjectBase::sTransition kBadTable[2][cDiscoveryObjectBase::kNumberOfEvents] = {
        {{1, cTestDiscoveryObject::LAST_ACTION + 1}, {1, 0}, {0, 1}},
        {{1, 1}, {1, 1}, {0, 2}},
    };
    cFakeIdentification unit;
    unit.AnswerEverything();
    cTestDiscoveryObject::sSetup setup;
    setup.mTable = kBadTable;
    setup.mNumberOfStates = 2;
    cTestDiscoveryObject discovery(setup);

    const std::string errors = CaptureErrors([] { DeliverAll(); });
    EXPECT_TRUE(Contains(errors, "Unhandle action in VX identification object, " +
                                     std::to_string(cTestDiscoveryObject::LAST_ACTION + 1)))
        << errors;
    // The new state from the cell is kept although its action was refused. The handle was not
    // stored, as that is the work of the action, so no query reached the unit.
    EXPECT_EQ(discovery.GetState(), 1);
    EXPECT_FALSE(discovery.IsFound());
    EXPECT_TRUE(unit.mReceived.empty());
}

TEST_F(cDiscoveryObjectBaseTest, FindAnswerWithoutAHandleCountsAsNotFound)
{
    cTestDiscoveryObject::sSetup setup;
    setup.mRetryPeriod = 3;
    cTestDiscoveryObject discovery(setup);
    const std::string errors = CaptureErrors(
        [&]
        {
            // Queued behind the find, so it arrives before the registry's own (negative) answer.
            gRegistryRouter->AddMessageToMessageBuffer(
                MakeMessage(kLocalConnection, kRegistryHandle, discovery.GetHandle(), M_REPLY_OK, Bytes({0x12})));
            DeliverAll();
        });
    EXPECT_TRUE(Contains(errors, "holds no handle")) << errors;
    EXPECT_FALSE(discovery.IsFound());
    EXPECT_EQ(discovery.GetFoundHandle(), 0xFFFF);
    // One byte is too short for a two-byte handle, so the object ends up where a refused find
    // would have put it, ready for the retry timer. The registry's own negative answer then meets
    // the WAITING row, which keeps the state.
    EXPECT_EQ(discovery.GetState(), cTestDiscoveryObject::WAITING);
}

// ---------------------------------------------------------------- unit type and version

struct sUnitTypeCase
{
    const char* mName;
    const char* mText;
    eUnitType mUnitType;
    UBYTE mMajor;
    UBYTE mMinor;
    UBYTE mBuild;
    // A blank where the text has no letter. With a letter in the third place the build number is
    // 0.
    char mBuildLetter;
    bool mSupported;
    // What the enquiry tells the application: 0 goes on, 1 version mismatch, 2 unit type invalid.
    int mOutcome;
};

void PrintTo(const sUnitTypeCase& unitTypeCase, std::ostream* out)
{
    *out << '"' << unitTypeCase.mText << '"';
}

class cUnitTypeTest : public cDiscoveryObjectBaseTest, public ::testing::WithParamInterface<sUnitTypeCase>
{
};

// Sends each text through the whole enquiry, so that the parsed values and the message to the
// application are checked together.
TEST_P(cUnitTypeTest, UnitTypeTextGivesTypeVersionAndVerdict)
{
    const sUnitTypeCase& unitTypeCase = GetParam();
    cFakeIdentification unit;
    unit.AnswerEverything();
    // Exactly the text's bytes, without a NUL: nothing may be read beyond them.
    unit.Replace(0x100, cFakeIdentification::ANSWER, QByteArray(unitTypeCase.mText));
    cTestDiscoveryObject discovery;
    DeliverAll();

    EXPECT_STREQ(discovery.GetUnitTypeText(), unitTypeCase.mText);
    EXPECT_EQ(discovery.GetUnitType(), unitTypeCase.mUnitType);
    EXPECT_EQ(discovery.GetVersionMajor(), unitTypeCase.mMajor);
    EXPECT_EQ(discovery.GetVersionMinor(), unitTypeCase.mMinor);
    EXPECT_EQ(discovery.GetVersionBuild(), unitTypeCase.mBuild);
    EXPECT_EQ(discovery.GetBuildLetter(), unitTypeCase.mBuildLetter);
    EXPECT_EQ(discovery.HasBuildLetter(), unitTypeCase.mBuildLetter != ' ');
    EXPECT_EQ(discovery.IsFirmwareVersionSupported(), unitTypeCase.mSupported);
    // A mismatch or an unknown type stops the enquiry at its first answer, so only outcome 0 gets
    // as far as the boot status.
    EXPECT_EQ(discovery.mCompleted, unitTypeCase.mOutcome == 0 ? 1 : 0);
    EXPECT_EQ(discovery.mVersionMismatches, unitTypeCase.mOutcome == 1 ? 1 : 0);
    EXPECT_EQ(discovery.mUnitTypeInvalid, unitTypeCase.mOutcome == 2 ? 1 : 0);
}

// The type is decided by how the text begins, so "TrelonUnknown" still counts as full. Only
// version 1.3 with build 0 is supported, with or without a letter. All three characters must be
// there: "V1.3" gives 0.0.0 and not 1.3.0. For an unknown type the version is not read at all, so
// "Mixotron V1.30" leaves zeros and is reported as an invalid type, not as a mismatch.
const sUnitTypeCase kUnitTypeCases[] = {
    {"Full", "Trelon V1.30 - Rev. 80199", TRELON_FULL, 1, 3, 0, ' ', true, 0},
    {"UnknownModelOfTheFamily", "TrelonUnknown V1.30 - Rev. 80199", TRELON_FULL, 1, 3, 0, ' ', true, 0},
    {"Half", "Tarquel Pocra V1.30 - Rev. 80199", TRELON_HALF, 1, 3, 0, ' ', true, 0},
    {"BuildLetterX", "Trelon V1.3X", TRELON_FULL, 1, 3, 0, 'X', true, 0},
    {"BuildLetterB", "Trelon V1.3b", TRELON_FULL, 1, 3, 0, 'b', true, 0},
    {"Build1", "Trelon V1.31", TRELON_FULL, 1, 3, 1, ' ', false, 1},
    {"Minor2", "Trelon V1.20", TRELON_FULL, 1, 2, 0, ' ', false, 1},
    {"Major2", "Tarquel Pocra V2.30", TRELON_HALF, 2, 3, 0, ' ', false, 1},
    {"NoVersion", "Trelon", TRELON_FULL, 0, 0, 0, ' ', false, 1},
    {"VersionCutShort", "Trelon V1.3", TRELON_FULL, 0, 0, 0, ' ', false, 1},
    {"BareV", "Tarquel Pocra V", TRELON_HALF, 0, 0, 0, ' ', false, 1},
    {"OtherMaker", "Mixotron V1.30", UNIT_TYPE_UNKNOWN, 0, 0, 0, ' ', false, 2},
    {"Empty", "", UNIT_TYPE_UNKNOWN, 0, 0, 0, ' ', false, 2},
};

INSTANTIATE_TEST_SUITE_P(Texts, cUnitTypeTest, ::testing::ValuesIn(kUnitTypeCases),
                         [](const ::testing::TestParamInfo<sUnitTypeCase>& info) { return info.param.mName; });

TEST_F(cDiscoveryObjectBaseTest, TextsWithoutAVersionAndOfUnknownUnitsAreTraced)
{
    // The answers are handed straight to StoreUnitType, so the state does not matter and the
    // source and handles can be 0.
    cTestDiscoveryObject discovery;
    std::string errors = CaptureErrors(
        [&] { discovery.StoreUnitType(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray("Trelon V1.3"))); });
    EXPECT_TRUE(Contains(errors, "Unit type text 'Trelon V1.3' holds no version")) << errors;

    errors = CaptureErrors(
        [&] { discovery.StoreUnitType(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray("Mixotron V1.30"))); });
    EXPECT_TRUE(Contains(errors, "Connection to unknown unit type 'Mixotron V1.30' is not supported")) << errors;
}

TEST_F(cDiscoveryObjectBaseTest, UnknownUnitTypeLeavesTypeAndVersionAsTheyWere)
{
    cTestDiscoveryObject discovery;
    EXPECT_TRUE(discovery.StoreUnitType(MakeMessage(0, 0, 0, M_REPLY_OK, Text("Tarquel Pocra V1.3X"))));
    // The return value is the only verdict on this text. The text itself is replaced, but type and
    // version keep the values of the earlier answer, so IsFirmwareVersionSupported still says
    // true.
    EXPECT_FALSE(discovery.StoreUnitType(MakeMessage(0, 0, 0, M_REPLY_OK, Text("Mixotron V2.41"))));
    EXPECT_STREQ(discovery.GetUnitTypeText(), "Mixotron V2.41");
    EXPECT_EQ(discovery.GetUnitType(), TRELON_HALF);
    EXPECT_EQ(discovery.GetVersionMajor(), 1);
    EXPECT_EQ(discovery.GetVersionMinor(), 3);
    EXPECT_EQ(discovery.GetBuildLetter(), 'X');
    EXPECT_TRUE(discovery.IsFirmwareVersionSupported());
}

// ---------------------------------------------------------------- answers that do not fit

TEST_F(cDiscoveryObjectBaseTest, TextAnswersLongerThanTheirFieldsAreCut)
{
    cTestDiscoveryObject discovery;
    const std::string longType = "Trelon V1.30 " + std::string(100, 'x');
    discovery.StoreUnitType(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(longType.c_str())));
    // The answer has 113 characters, of which 65 are kept. The version stands within the first 13,
    // so the cut does not touch it.
    EXPECT_EQ(std::string(discovery.GetUnitTypeText()), longType.substr(0, 65));
    EXPECT_TRUE(discovery.IsFirmwareVersionSupported());

    discovery.StoreUnitName(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray("Twenty characters!!!")));
    EXPECT_EQ(discovery.GetUnitName(), "Twenty character");

    // The version text keeps as many bytes as the low byte of the length says.
    discovery.StoreVersionString(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(300, 'v')));
    // 300 is 0x12C and its low byte 0x2C is 44, so 44 characters are left.
    EXPECT_EQ(std::string(discovery.GetVersionString()), std::string(300 & 0xFF, 'v'));

    // No field holds a NUL here. Each must still end after 15 characters, or reading the address
    // would run on into the mask.
    discovery.StoreSocketNetworkSettings(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(48, '7')));
    const cDiscoveryObjectBase::sSocketNetworkSettings socket = discovery.GetSocketNetworkSettings();
    EXPECT_EQ(std::string(socket.mAddress), std::string(15, '7'));
    EXPECT_EQ(std::string(socket.mGateway), std::string(15, '7'));

    // 49 bytes are the DHCP byte and three fields of 16. The first '8' is the DHCP byte, and being
    // non-zero it reads as on.
    discovery.StoreNetworkSettings(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(49, '8')));
    const cDiscoveryObjectBase::sNetworkSettings network = discovery.GetNetworkSettings();
    EXPECT_TRUE(network.mDHCP);
    EXPECT_EQ(std::string(network.mAddress), std::string(15, '8'));
    EXPECT_EQ(std::string(network.mGateway), std::string(15, '8'));
}

// The syscall thread stores the version text while another thread reads it: every read is one
// whole text, even as the stored one changes between a short and a long, heap-held one.
TEST_F(cDiscoveryObjectBaseTest, VersionStringIsReadWholeWhileANewOneIsStored)
{
    cTestDiscoveryObject discovery;
    const std::string shortText = "V1.30";
    const std::string longText = "V1.30 - Rev. 80199 " + std::string(100, 'r');
    const cJVNetMessage shortAnswer = MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(shortText.c_str()));
    const cJVNetMessage longAnswer = MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(longText.c_str()));
    // Stored before the thread starts, so that the first read cannot find an empty text and count
    // it as torn.
    discovery.StoreVersionString(shortAnswer);

    // Atomic because one thread writes it while the other polls it; with a plain bool that would
    // be a data race.
    std::atomic<bool> done{false};
    std::thread store([&] {
        for (int i = 0; i < 2000; ++i)
        {
            // Even rounds store the long text and odd ones the short. The last round is 1999, so
            // the short text is the one left at the end.
            discovery.StoreVersionString(i % 2 == 0 ? longAnswer : shortAnswer);
        }
        done = true;
    });
    int torn = 0;
    while (!done)
    {
        const std::string text = discovery.GetVersionString();
        torn += text != shortText && text != longText;
    }
    // The thread must be joined before it goes out of scope, as destroying a running std::thread
    // ends the program, and it uses objects of this test.
    store.join();
    EXPECT_EQ(torn, 0);
    // The last one stored.
    EXPECT_EQ(discovery.GetVersionString(), shortText);
}

TEST_F(cDiscoveryObjectBaseTest, ShortAnswersAreRefusedAndKeepWhatWasStored)
{
    cTestDiscoveryObject discovery;
    // Known values that differ from the defaults are stored first, so the checks at the end can
    // tell kept values from defaults.
    discovery.StoreNetworkSettings(
        MakeMessage(0, 0, 0, M_REPLY_OK, NetworkSettingsBytes(1, "10.0.0.2", "255.0.0.0", "10.0.0.1")));
    discovery.StoreSocketNetworkSettings(
        MakeMessage(0, 0, 0, M_REPLY_OK, SocketSettingsBytes("10.1.1.5", "255.255.0.0", "10.1.1.1")));
    discovery.StoreBootStatus(MakeMessage(0, 0, 0, M_REPLY_OK, Bytes({4})));

    const std::string errors = CaptureErrors(
        [&]
        {
            // One byte short of the 49 that a network answer needs. The socket answer below lacks
            // its last field of 16, and the id has one byte of two.
            EXPECT_FALSE(discovery.StoreNetworkSettings(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(48, ' '))));
            EXPECT_FALSE(discovery.StoreSocketNetworkSettings(MakeMessage(0, 0, 0, M_REPLY_OK, QByteArray(32, 0))));
            EXPECT_FALSE(discovery.StoreBootStatus(MakeMessage(0, 0, 0, M_REPLY_OK)));
            EXPECT_FALSE(discovery.StoreMIDIChannelNumber(MakeMessage(0, 0, 0, PARAMETER_BASE)));
            EXPECT_FALSE(discovery.StoreVXBoxId(MakeMessage(0, 0, 0, M_REPLY_OK, Bytes({1}))));
        });
    // Each refusal traces exactly one line, so the line ends are counted.
    EXPECT_EQ(CountOf(errors, "\n"), 5u) << errors;

    const cDiscoveryObjectBase::sNetworkSettings network = discovery.GetNetworkSettings();
    EXPECT_TRUE(network.mDHCP);
    EXPECT_STREQ(network.mAddress, "10.0.0.2");
    EXPECT_STREQ(discovery.GetSocketNetworkSettings().mGateway, "10.1.1.1");
    EXPECT_EQ(discovery.GetBootStatus(), 4);
    // No channel was stored before the refused one, so this is still the value the object was
    // built with.
    EXPECT_EQ(discovery.GetMIDIChannelNumber(), 11);
    EXPECT_FALSE(discovery.IsFound());
}

TEST_F(cDiscoveryObjectBaseTest, AnyNonZeroDHCPByteIsOnWithoutATrace)
{
    cTestDiscoveryObject discovery;
    const std::string errors = CaptureErrors(
        [&]
        {
            // UBYTEToBool would report a 7 as a bad conversion; the DHCP byte has to be read
            // without that trace.
            discovery.StoreNetworkSettings(
                MakeMessage(0, 0, 0, M_REPLY_OK, NetworkSettingsBytes(7, "1.2.3.4", "255.0.0.0", "1.2.3.1")));
        });
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(discovery.GetNetworkSettings().mDHCP);
}

// ---------------------------------------------------------------- commands

TEST_F(cDiscoveryObjectBaseTest, SetNetworkSettingsSendsTheBlankPaddedLayoutAndKeepsTheValues)
{
    cFakeIdentification unit;
    unit.AnswerEverything();
    cTestDiscoveryObject discovery;
    DeliverAll();
    // Drops the queries of the enquiry, so the indexes below count only the commands.
    unit.mReceived.clear();

    discovery.SetNetworkSettings(false, "10.0.0.2", "255.0.0.0", "10.0.0.1");
    DeliverAll();
    ASSERT_EQ(unit.mReceived.size(), 1u);
    EXPECT_EQ(unit.mReceived[0].mMethod, 0x106);
    EXPECT_EQ(unit.mReceived[0].mSource, discovery.GetHandle());
    EXPECT_EQ(unit.mReceived[0].mData, NetworkSettingsBytes(0, "10.0.0.2", "255.0.0.0", "10.0.0.1"));
    // The values are kept at once on sending; no answer from the unit is involved.
    const cDiscoveryObjectBase::sNetworkSettings network = discovery.GetNetworkSettings();
    EXPECT_FALSE(network.mDHCP);
    EXPECT_STREQ(network.mAddress, "10.0.0.2");
    EXPECT_STREQ(network.mSubnetMask, "255.0.0.0");
    EXPECT_STREQ(network.mGateway, "10.0.0.1");

    // Texts beyond 15 characters stay inside their fields.
    discovery.SetNetworkSettings(true, "1234567890123456789", "255.255.255.255", "");
    DeliverAll();
    ASSERT_EQ(unit.mReceived.size(), 2u);
    EXPECT_EQ(unit.mReceived[1].mData, NetworkSettingsBytes(1, "123456789012345", "255.255.255.255", ""));
    EXPECT_STREQ(discovery.GetNetworkSettings().mAddress, "123456789012345");
}

TEST_F(cDiscoveryObjectBaseTest, SetUnitNameSendsSeventeenBytesAndKeepsTheName)
{
    cFakeIdentification unit;
    unit.AnswerEverything();
    cTestDiscoveryObject discovery;
    DeliverAll();
    unit.mReceived.clear();

    discovery.SetUnitName("Monitor Desk");
    // Sent before the first is delivered: both commands wait in the buffer and must arrive in this
    // order.
    discovery.SetUnitName("A name of twenty chars");
    DeliverAll();
    ASSERT_EQ(unit.mReceived.size(), 2u);
    EXPECT_EQ(unit.mReceived[0].mMethod, 0x104);
    // The name takes 16 bytes and a NUL always follows as the seventeenth, so a name that fills
    // all 16 is still terminated. "A name of twenty chars" has 22 characters and keeps the first
    // 16.
    EXPECT_EQ(unit.mReceived[0].mData, UnitNameBytes("Monitor Desk") + Bytes({0}));
    EXPECT_EQ(unit.mReceived[1].mData, QByteArray("A name of twenty") + Bytes({0}));
    EXPECT_EQ(discovery.GetUnitName(), "A name of twenty");
}

TEST_F(cDiscoveryObjectBaseTest, MIDIChannelIsKeptFromItsParameterAndInformedWhenSet)
{
    cTestDiscoveryObject discovery;
    cRecordingObject subscriber("MIDI Subscriber", 1);
    Subscribe(discovery, kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);

    // The subscriber itself sends the new channel, so an echo would come straight back to it.
    Deliver(kLocalConnection, subscriber.GetHandle(), discovery.GetHandle(), 0x1000, Bytes({9}));
    EXPECT_EQ(discovery.GetMIDIChannelNumber(), 9);
    // Storing the parameter does not echo it.
    EXPECT_TRUE(Parameters(subscriber).empty());

    discovery.SetMIDIChannelNumber(4);
    DeliverAll();
    // Sends the kept channel again without changing it, so the subscriber gets the 4 twice: once
    // from the setting and once from this call.
    discovery.InformOtherObjectsOfNewMIDISetting();
    DeliverAll();
    const std::vector<sReceivedMessage> informs = Parameters(subscriber);
    ASSERT_EQ(informs.size(), 2u);
    for (const sReceivedMessage& inform : informs)
    {
        EXPECT_EQ(inform.mMethod, 0x1000);
        EXPECT_EQ(inform.mSource, discovery.GetHandle());
        EXPECT_EQ(inform.mData, Bytes({4}));
    }
}
} // namespace
