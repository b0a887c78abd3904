// Unit discovery: the datagram layouts; the finder, the responder and the
// reachability test in this process on loopback; and discovery between this
// process and the unit finder host (UnitFinderHost.cpp), each in a network
// namespace of its own, joined by a veth pair that the test makes. Before
// anything else the program moves itself into a new network namespace with
// only loopback, so nothing it broadcasts can reach the machine's interfaces,
// the fixed ports are its own, and what it makes goes when it ends.
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "JVNet/QT/FindMe.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/TestDottedIPAddress.h"
#include "JVNet/QT/UnitFinder.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "tests/Support/ConnectionTestHelpers.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/NetworkNamespace.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>


#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace nUnitFinderDatagram;

namespace
{
constexpr int kTimeOutMilliseconds = kEventLoopTimeOutMilliseconds;
// A unit is lost five ticks after its last sighting; the wait allows for a loaded sanitiser run.
constexpr int kLossTimeOutMilliseconds = 12000;

// Both ends are created in this namespace; kHostEnd is then moved into the host's. The two names
// must differ, because for a moment they stand side by side here.
constexpr char kThisEnd[] = "vethA";
constexpr char kHostEnd[] = "vethB";
// Both addresses lie in one /24, so each end reaches the other directly over the pair, with no
// route to add.
constexpr char kThisAddress[] = "10.211.0.1";
constexpr char kHostAddress[] = "10.211.0.2";
// The slash is part of the constant because it is appended straight to an address, giving the
// address/length form that the ip program takes.
constexpr char kPrefixLength[] = "/24";
// What the engine box announces as its description.
constexpr char kEngineDescription[] = "{\"V\":[\"1\",\"3\",\"0\"],\"N\":\"Trelon\"}";

// Null once the program runs in a network namespace of its own, else why not.
const char* gOwnNetworkFailure = "not attempted";

using nConnectionTest::NextDatagram;

// Bytes of a literal, its zero bytes included and the final one left out.
template <size_t tLength>
QByteArray Raw(const char (&text)[tLength])
{
    // tLength counts the zero that the compiler adds, so Raw("Desk\0") has a tLength of 6 and
    // gives 5 bytes, while Raw("Desk") gives 4 and no terminator. A literal must not put an octal
    // digit straight after \0, nor a hex digit straight after an escape such as \xFC, or the
    // escape would swallow it.
    return QByteArray(text, int(tLength - 1));
}

// The bytes in a buffer of exactly their length, so that the sanitiser catches any read beyond them.
std::unique_ptr<char[]> Exact(const QByteArray& bytes)
{
    // QByteArray keeps a zero byte after its data, so a reader given constData() would find a
    // terminator that the datagram itself lacks. The copy ends with the last real byte: "Desk"
    // fills four bytes and the fifth is outside the array. An empty datagram still gets an array
    // of one byte.
    std::unique_ptr<char[]> copy(new char[size_t(std::max(bytes.size(), 1))]);
    memcpy(copy.get(), bytes.constData(), size_t(bytes.size()));
    return copy;
}

// Sorted, so that a comparison with a literal list does not depend on the order in which the
// system reports its interfaces; "lo" comes before "vethA".
QStringList InterfaceNames()
{
    QStringList names;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
    {
        names.append(networkInterface.name());
    }
    names.sort();
    return names;
}

// The defaults suit tests that care only about address and name: the unit belongs to "Trelon Find"
// and has an empty description.
sUnit Unit(const char* address, const char* name, const char* findString = "Trelon Find",
           const char* description = "")
{
    return sUnit{QHostAddress(QString::fromLatin1(address)), QString::fromLatin1(name), QString::fromLatin1(findString),
                 QString::fromLatin1(description)};
}

// One line for each unit, in the list's order, so that a failed comparison prints readable text.
// The form is "address name / find string / description"; an empty description leaves the line
// ending in "/ ", and expected strings must keep that last space.
std::vector<std::string> Describe(const QList<sUnit>& units)
{
    std::vector<std::string> texts;
    for (const sUnit& unit : units)
    {
        texts.push_back((unit.mAddress.toString() + " " + unit.mUnitName + " / " + unit.mFindString + " / " +
                         unit.mDescription)
                            .toStdString());
    }
    return texts;
}

// Lets the units recorded from signals and the finder's own list be compared with the same
// expected lines.
std::vector<std::string> Describe(const std::vector<sUnit>& units)
{
    return Describe(QList<sUnit>(units.begin(), units.end()));
}

// ================================================================ datagram layouts

TEST(cUnitFinderDatagramTest, RequestIsTheFindStringAloneOnlyForTheFirstGeneration)
{
    // Walks the finder's own list, so a find string added there is at once checked against both
    // the predicate and the plain request, which is the find string's bytes and nothing more.
    for (const char* findString : cUnitFinder::REQUEST_ONLY_FIND_STRINGS)
    {
        SCOPED_TRACE(findString);
        EXPECT_TRUE(cUnitFinder::IsRequestOnlyFindString(QString::fromLatin1(findString)));
        EXPECT_EQ(WriteRequest(QString::fromLatin1(findString), true), QByteArray(findString));
    }
    // "CY 6 Find" has nine characters, so a size of 9 shows that no zero byte follows them.
    EXPECT_EQ(WriteRequest(QStringLiteral("CY 6 Find"), true).size(), 9);
    // Besides later find strings, the list holds "CY 6 Find" in lower case and with a trailing
    // space: the match is exact.
    for (const char* findString : {"Trelon Find", "QRM Find", "Pellix Find", "cy 6 find", "CY 6 Find "})
    {
        SCOPED_TRACE(findString);
        EXPECT_FALSE(cUnitFinder::IsRequestOnlyFindString(QString::fromLatin1(findString)));
    }
    // A V2 request is the find string, a zero, "V2" and a zero: 11 + 1 + 2 + 1 = 15 bytes.
    EXPECT_EQ(WriteRequest(QStringLiteral("Trelon Find"), false), Raw("Trelon Find\0V2\0"));
}

TEST(cUnitFinderDatagramTest, AnnouncementAndReplyAreWrittenByteForByte)
{
    // The order on the wire is sentinel, find string, unit name, description, each closed by its
    // own zero byte.
    EXPECT_EQ(WriteAnnouncement({QStringLiteral("Trelon Find"), QStringLiteral("Desk"), kEngineDescription}),
              Raw("JV_UFV2\0Trelon Find\0Desk\0{\"V\":[\"1\",\"3\",\"0\"],\"N\":\"Trelon\"}\0"));
    // A null description still takes its place as an empty string. The two zeros at the end close
    // the name and the description; with one fewer, ReadAnnouncement would report a missing
    // string.
    EXPECT_EQ(WriteAnnouncement({QStringLiteral("Trelon Find"), QStringLiteral("Desk"), QString()}),
              Raw("JV_UFV2\0Trelon Find\0Desk\0\0"));
    // A reply has no sentinel and no find string, just the unit name and its zero.
    EXPECT_EQ(WriteReply(QStringLiteral("Desk")), Raw("Desk\0"));
    // The reply is Latin-1 whatever the local encoding.
    EXPECT_EQ(WriteReply(QStringLiteral("B\u00FCro")), Raw("B\xFCro\0"));
}

// One datagram and what reading it must give. The strings matter for good datagrams alone; for a
// fault they stay null and the test checks that the output was left as it was.
struct sAnnouncementCase
{
    const char* mName;
    QByteArray mDatagram;
    eDatagramFault mFault;
    // Expected strings are in UTF-8, though the datagrams are in Latin-1: the byte FC on the wire
    // is written here as C3 BC.
    const char* mFindString = nullptr;
    const char* mUnitName = nullptr;
    // Null in a good case means that the description is not compared, which spares the longest
    // datagram a copy of its filler.
    const char* mDescription = nullptr;
};

TEST(cUnitFinderDatagramTest, ReadsAnnouncementsAndRefusesBadOnesWithinTheirBytes)
{
    // The head is 8 + 12 + 5 = 25 bytes, each string counted with its zero.
    const QByteArray head = Raw("JV_UFV2\0Trelon Find\0Desk\0");
    // Filler and a closing zero bring the datagram to exactly kMaximumLength: with 1024, that is
    // 25 + 998 + 1. This is the largest size accepted, and the last case adds one byte to it.
    const QByteArray longest = head + QByteArray(kMaximumLength - head.size() - 1, 'd') + '\0';
    // Near neighbours mark the borders between faults. A datagram that ends in a zero but holds
    // too few strings misses a string; one whose last string is open has no terminator. Strings
    // after the third are ignored. The case that is one byte too long also ends without a zero,
    // yet must be reported as too long, so the length is judged before the contents.
    const sAnnouncementCase cases[] = {
        {"whole", Raw("JV_UFV2\0Trelon Find\0Desk\0Console\0"), DATAGRAM_GOOD, "Trelon Find", "Desk", "Console"},
        {"empty description", Raw("JV_UFV2\0Trelon Find\0Desk\0\0"), DATAGRAM_GOOD, "Trelon Find", "Desk", ""},
        {"empty unit name", Raw("JV_UFV2\0Trelon Find\0\0Console\0"), DATAGRAM_GOOD, "Trelon Find", "", "Console"},
        {"more strings", Raw("JV_UFV2\0Trelon Find\0Desk\0Console\0More\0"), DATAGRAM_GOOD, "Trelon Find", "Desk",
         "Console"},
        {"Latin-1", Raw("JV_UFV2\0Trelon Find\0B\xFCro\0\0"), DATAGRAM_GOOD, "Trelon Find", "B\xC3\xBCro", ""},
        {"longest", longest, DATAGRAM_GOOD, "Trelon Find", "Desk", nullptr},
        {"no description", Raw("JV_UFV2\0Trelon Find\0Desk\0"), DATAGRAM_MISSING_STRING},
        {"sentinel alone", Raw("JV_UFV2\0"), DATAGRAM_MISSING_STRING},
        {"description without its zero", Raw("JV_UFV2\0Trelon Find\0Desk\0Console"), DATAGRAM_NO_TERMINATOR},
        {"no zero at all", Raw("JV_UFV2 Trelon Find Desk Console"), DATAGRAM_NO_SENTINEL},
        {"sentinel without its zero", Raw("JV_UFV2"), DATAGRAM_NO_SENTINEL},
        {"other sentinel", Raw("JV_UFV1\0Trelon Find\0Desk\0Console\0"), DATAGRAM_NO_SENTINEL},
        {"empty", QByteArray(), DATAGRAM_EMPTY},
        {"one byte too long", longest + 'x', DATAGRAM_TOO_LONG},
    };
    for (const sAnnouncementCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        // Filled beforehand, so that a reader which stores the first strings before it meets a
        // fault in a later one is caught.
        sAnnouncement announcement{QStringLiteral("kept"), QStringLiteral("kept"), QStringLiteral("kept")};
        const std::unique_ptr<char[]> bytes = Exact(testCase.mDatagram);
        // An assertion, because the checks below choose their branch by the expected fault and
        // would mean nothing if the reader had returned another.
        ASSERT_EQ(ReadAnnouncement(bytes.get(), testCase.mDatagram.size(), announcement), testCase.mFault);
        if (testCase.mFault != DATAGRAM_GOOD)
        {
            EXPECT_EQ(announcement.mFindString, QStringLiteral("kept"));
            EXPECT_EQ(announcement.mUnitName, QStringLiteral("kept"));
            EXPECT_EQ(announcement.mDescription, QStringLiteral("kept"));
            continue;
        }
        EXPECT_EQ(announcement.mFindString, QString::fromUtf8(testCase.mFindString));
        EXPECT_EQ(announcement.mUnitName, QString::fromUtf8(testCase.mUnitName));
        if (testCase.mDescription != nullptr)
        {
            EXPECT_EQ(announcement.mDescription, QString::fromUtf8(testCase.mDescription));
        }
    }
}

// Cutting a good announcement at each length from nothing to one byte short covers every place
// where a datagram might break off, without a hand-written case for each.
TEST(cUnitFinderDatagramTest, EveryCutOfAnAnnouncementIsRefused)
{
    // 8 + 12 + 5 bytes of head, 32 of description and the last zero make 58, so the loop below
    // tries lengths 0 to 57.
    const QByteArray whole =
        WriteAnnouncement({QStringLiteral("Trelon Find"), QStringLiteral("Desk"), kEngineDescription});
    for (int length = 0; length < whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        const QByteArray cut = whole.left(length);
        // The order of the conditions matters. Below 8 bytes the sentinel lacks its zero, whatever
        // the cut ends with. From there a cut just behind a zero, at 8, 20 or 25 bytes, has whole
        // strings but too few of them; any other, such as one of 12 bytes, stops inside a string.
        const eDatagramFault expected = length == 0                 ? DATAGRAM_EMPTY
                                        : length < 8                ? DATAGRAM_NO_SENTINEL
                                        : cut.endsWith(char('\0')) ? DATAGRAM_MISSING_STRING
                                                                    : DATAGRAM_NO_TERMINATOR;
        sAnnouncement announcement;
        const std::unique_ptr<char[]> bytes = Exact(cut);
        EXPECT_EQ(ReadAnnouncement(bytes.get(), length, announcement), expected);
    }
    sAnnouncement announcement;
    const std::unique_ptr<char[]> bytes = Exact(whole);
    // The loop stops one short of the full length; this shows that the last zero byte alone turns
    // the refused datagram into a good one.
    EXPECT_EQ(ReadAnnouncement(bytes.get(), whole.size(), announcement), DATAGRAM_GOOD);
}

TEST(cUnitFinderDatagramTest, ReadsRepliesAndRefusesBadOnesWithinTheirBytes)
{
    struct sCase
    {
        const char* mName;
        QByteArray mDatagram;
        eDatagramFault mFault;
        const char* mUnitName;
    };
    // With no sentinel to check, a reply can be empty, too long or unterminated. A lone zero byte
    // is a good reply with an empty name, and bytes after the first zero are ignored. The long
    // case does end in a zero, so its length alone is what refuses it.
    const sCase cases[] = {
        {"name", Raw("Desk\0"), DATAGRAM_GOOD, "Desk"},
        {"bytes after the zero", Raw("Desk\0junk"), DATAGRAM_GOOD, "Desk"},
        {"empty name", Raw("\0"), DATAGRAM_GOOD, ""},
        {"Latin-1", Raw("B\xFCro\0"), DATAGRAM_GOOD, "B\xC3\xBCro"},
        {"no zero", Raw("Desk"), DATAGRAM_NO_TERMINATOR, nullptr},
        {"empty", QByteArray(), DATAGRAM_EMPTY, nullptr},
        {"too long", QByteArray(kMaximumLength, 'n') + '\0', DATAGRAM_TOO_LONG, nullptr},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        QString name = QStringLiteral("kept");
        const std::unique_ptr<char[]> bytes = Exact(testCase.mDatagram);
        ASSERT_EQ(ReadReply(bytes.get(), testCase.mDatagram.size(), name), testCase.mFault);
        // A null mUnitName stands for a refused reply, after which the caller's string must still
        // hold what it held before.
        EXPECT_EQ(name, testCase.mUnitName != nullptr ? QString::fromUtf8(testCase.mUnitName) : QStringLiteral("kept"));
    }
}

TEST(cUnitFinderDatagramTest, TellsPlainFromV2Requests)
{
    // mPlain and mV2 are never both set, but both may be false in a good request: its find string
    // can be read, yet it is neither of the two forms.
    struct sCase
    {
        QByteArray mDatagram;
        eDatagramFault mFault;
        const char* mFindString;
        bool mPlain;
        bool mV2;
    };
    // Plain means no zero byte at all. V2 means that exactly "V2" and one zero follow the find
    // string's zero; a missing zero, a second one or another version leaves both flags false. The
    // datagram is still good, so such a request is not a fault to be traced.
    const sCase cases[] = {
        {Raw("CY 6 Find"), DATAGRAM_GOOD, "CY 6 Find", true, false},
        {Raw("Trelon Find\0V2\0"), DATAGRAM_GOOD, "Trelon Find", false, true},
        {Raw("Trelon Find\0"), DATAGRAM_GOOD, "Trelon Find", false, false},
        {Raw("Trelon Find\0V2"), DATAGRAM_GOOD, "Trelon Find", false, false},
        {Raw("Trelon Find\0V2\0\0"), DATAGRAM_GOOD, "Trelon Find", false, false},
        {Raw("Trelon Find\0V3\0"), DATAGRAM_GOOD, "Trelon Find", false, false},
        {QByteArray(), DATAGRAM_EMPTY, nullptr, false, false},
        {QByteArray(kMaximumLength + 1, 'f'), DATAGRAM_TOO_LONG, nullptr, false, false},
    };
    for (const sCase& testCase : cases)
    {
        // Hex, because the zero bytes would cut a plain label short. Forty digits show the first
        // 20 bytes, enough for all but the overlong case.
        SCOPED_TRACE(testCase.mDatagram.toHex().left(40).toStdString());
        sRequest request;
        const std::unique_ptr<char[]> bytes = Exact(testCase.mDatagram);
        ASSERT_EQ(ReadRequest(bytes.get(), testCase.mDatagram.size(), request), testCase.mFault);
        if (testCase.mFault == DATAGRAM_GOOD)
        {
            EXPECT_EQ(request.mFindString, QString::fromLatin1(testCase.mFindString));
            EXPECT_EQ(request.mPlain, testCase.mPlain);
            EXPECT_EQ(request.mV2, testCase.mV2);
        }
    }
}

// ================================================================ in this process, on loopback

// Every test with sockets: only in the program's own network namespace, where
// loopback is the only interface; error traces recorded.
class cOwnNetworkTest : public cErrorRecorderFixture
{
protected:
    // The reason for skipping is tested before the base is set up. GoogleTest calls TearDown even
    // after a skipped or failed SetUp, so the TearDown of a derived fixture must cope with members
    // that were never made.
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        cErrorRecorderFixture::SetUp();
        // Discovery broadcasts, so a test with sockets must not begin while any interface but
        // loopback is present.
        ASSERT_EQ(InterfaceNames(), QStringList{"lo"});
    }

    // The error traces so far, for a failure message; only while no other thread traces.
    std::string Errors() const
    {
        std::string texts;
        for (const std::string& error : mRecorder.mErrors)
        {
            texts += error + "\n";
        }
        return texts;
    }
};

// A finder for each test, with what it reports.
class cMultiUnitFinderTest : public cOwnNetworkTest
{
protected:
    void SetUp() override
    {
        cOwnNetworkTest::SetUp();
        // A skip or failed assertion in the base's SetUp returns from that function alone. Without
        // this check the finder would start, and bind its port, in a test that is not going to
        // run.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        StartFinder();
    }
    // The finder goes first, while the recorder is still set up and the vectors still exist. As
    // members are destroyed in reverse order, mFound and mLost would otherwise go before it, and a
    // signal sent on its way out would reach a dead vector.
    void TearDown() override
    {
        mFinder.reset();
        cOwnNetworkTest::TearDown();
    }

    // Also called by a test that needs a new finder halfway through; what mFound and mLost already
    // hold is kept.
    void StartFinder()
    {
        // The assignment alone would build the new finder before deleting the old one, and the two
        // would overlap on the announcement port and on the single Instance().
        mFinder.reset();
        mFinder = std::make_unique<cMultiUnitFinder>();
        // With no context object these slots run directly, inside the call that emits. A test may
        // therefore look at mFound straight after UnitSeen, without running the event loop. The
        // slots hold this, so the finder must not outlive the fixture.
        QObject::connect(mFinder.get(), &cMultiUnitFinder::UnitFound, [this](sUnit unit) { mFound.push_back(unit); });
        QObject::connect(mFinder.get(), &cMultiUnitFinder::UnitLost, [this](sUnit unit) { mLost.push_back(unit); });
    }

    // Sends datagram to the announcement port from address, a loopback address of its own.
    static void Announce(const char* address, const QByteArray& datagram)
    {
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QString::fromLatin1(address)), 0));
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), kAnnouncementPort),
                  datagram.size());
    }

    // Ages the units by calling the timer's handler directly, so that a test of several timer
    // periods takes no real time. The tests that count ticks do not run the event loop in between.
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            mFinder->TimerFired();
        }
    }

    std::unique_ptr<cMultiUnitFinder> mFinder;
    std::vector<sUnit> mFound;
    std::vector<sUnit> mLost;
};

TEST_F(cMultiUnitFinderTest, AnnouncedUnitIsFoundAndResolvedByName)
{
    // Constructing the finder is enough to make it the instance that connections resolve through.
    EXPECT_EQ(cUnitFinderInterface::Instance(), mFinder.get());
    EXPECT_TRUE(mFinder->IsDiscoverySocketBound());
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    mFinder->StartFindingUnits(QStringLiteral("CY 6 Find"), false);

    // A find string never started is ignored, without a trace; the units behind it are read afterwards.
    Announce("127.0.0.4", Raw("JV_UFV2\0QRM Find\0Rack\0\0"));
    Announce("127.0.0.2",
             WriteAnnouncement({QStringLiteral("Trelon Find"), QStringLiteral("Desk"), kEngineDescription}));
    Announce("127.0.0.3", Raw("JV_UFV2\0CY 6 Find\0Remote\0\0"));
    // Two units, although three datagrams were sent: the first is for a find string that was not
    // started.
    ASSERT_TRUE(WaitUntil([this] { return mFound.size() == 2; }));
    const std::vector<std::string> expected = {
        "127.0.0.2 Desk / Trelon Find / " + std::string(kEngineDescription),
        "127.0.0.3 Remote / CY 6 Find / ",
    };
    EXPECT_EQ(Describe(mFound), expected);
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), expected);
    EXPECT_EQ(Describe(mFinder->GetFoundUnitsOfFindString(QStringLiteral("CY 6 Find"))),
              std::vector<std::string>{expected[1]});
    // Checked before the look-ups, so it speaks for the datagrams alone: an announcement for
    // someone else's find string is no error.
    EXPECT_EQ(mRecorder.Total(), 0);

    // Find string and name must both match. "Desk" is known under "Trelon Find", so asking for it
    // under "CY 6 Find" gives a null address, as does "Rack", whose announcement was ignored.
    EXPECT_EQ(mFinder->GetHostAddressByUnitName(QStringLiteral("Trelon Find"), QStringLiteral("Desk")),
              QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_TRUE(mFinder->GetHostAddressByUnitName(QStringLiteral("CY 6 Find"), QStringLiteral("Desk")).isNull());
    EXPECT_TRUE(mFinder->GetHostAddressByUnitName(QStringLiteral("Trelon Find"), QStringLiteral("Rack")).isNull());

    // An address that no unit here has, so that the test can tell a result that was written from
    // one left alone: a hit replaces it, a miss must not touch it.
    QHostAddress address(QStringLiteral("192.0.2.1"));
    // This look-up takes a name without a find string, so it searches across all of them.
    ASSERT_TRUE(cUnitFinderInterface::Instance()->FindUnitAddress(QStringLiteral("Remote"), address));
    EXPECT_EQ(address, QHostAddress(QStringLiteral("127.0.0.3")));
    address = QHostAddress(QStringLiteral("192.0.2.1"));
    EXPECT_FALSE(cUnitFinderInterface::Instance()->FindUnitAddress(QStringLiteral("Rack"), address));
    EXPECT_EQ(address, QHostAddress(QStringLiteral("192.0.2.1")));

    // Deleting the finder must also clear the instance, or a later connection by name would reach
    // a dead object.
    mFinder.reset();
    EXPECT_EQ(cUnitFinderInterface::Instance(), nullptr);
}

TEST_F(cMultiUnitFinderTest, BadAnnouncementsAreTracedAndDropped)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    struct sCase
    {
        QByteArray mDatagram;
        const char* mTrace;
    };
    // The sizes in the traces follow from the strings: 8 + 12 + 4 = 24 for the first, 8 + 12 + 5 +
    // 7 = 32 for the second. The last is reported with its full 3026 bytes, although that is far
    // beyond kMaximumLength. The empty case is a real datagram too, as UDP allows one with no
    // payload.
    const sCase cases[] = {
        {Raw("JV_UFV2\0Trelon Find\0Cut\0"), "announcement of 24 bytes from 127.0.0.2 dropped, a string is missing"},
        {Raw("JV_UFV2\0Trelon Find\0Open\0Console"),
         "announcement of 32 bytes from 127.0.0.2 dropped, its last string has no terminating zero byte"},
        {Raw("JV_UFV1\0Trelon Find\0Old\0\0"),
         "announcement of 25 bytes from 127.0.0.2 dropped, it does not begin with the discovery sentinel"},
        {QByteArray(), "announcement of 0 bytes from 127.0.0.2 dropped, it is empty"},
        {Raw("JV_UFV2\0Trelon Find\0Long\0") + QByteArray(3000, 'd') + '\0',
         "announcement of 3026 bytes from 127.0.0.2 dropped, it is too long"},
    };
    for (const sCase& testCase : cases)
    {
        Announce("127.0.0.2", testCase.mDatagram);
    }
    // Read in order: once the good one is found, every bad one has been dealt with.
    Announce("127.0.0.2", Raw("JV_UFV2\0Trelon Find\0Good\0\0"));
    ASSERT_TRUE(WaitUntil([this] { return !mFound.empty(); }));
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), std::vector<std::string>{"127.0.0.2 Good / Trelon Find / "});
    for (const sCase& testCase : cases)
    {
        EXPECT_EQ(mRecorder.Count(testCase.mTrace), 1) << testCase.mTrace << "\n" << Errors();
    }
    // Together with the counts above, this shows one trace for each bad datagram and none for the
    // good one.
    EXPECT_EQ(mRecorder.Total(), int(std::size(cases)));
}

TEST_F(cMultiUnitFinderTest, SilentUnitIsLostOnTheFifthTickAfterItWasLastSeen)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    // UnitSeen is called directly, which leaves out socket and parsing: what is tested is the
    // bookkeeping that follows them.
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk", "Trelon Find", "first"));
    ASSERT_EQ(mFound.size(), 1u);
    // Four ticks, one short of the unit's life. The second sighting starts the count afresh, so
    // the unit lives through eight ticks in all and goes on the ninth, the fifth since it was last
    // seen.
    Ticks(4);
    // Seen again, with another description: the unit is refreshed, not found again, and keeps what it had.
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk", "Trelon Find", "second"));
    EXPECT_EQ(mFound.size(), 1u);
    Ticks(4);
    EXPECT_TRUE(mLost.empty());
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / first"});

    Ticks(1);
    EXPECT_EQ(Describe(mLost), std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / first"});
    EXPECT_TRUE(mFinder->GetFoundUnits().isEmpty());
    // Another whole life passes without a second report, so the loss also removed the entry that
    // was being aged.
    Ticks(5);
    EXPECT_EQ(mLost.size(), 1u);

    // Back again, it is found again.
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk"));
    // The earlier loss leaves nothing behind that would hold back a new UnitFound.
    EXPECT_EQ(mFound.size(), 2u);
}

TEST_F(cMultiUnitFinderTest, NameClaimedFromASecondAddressIsReportedAndStaysWithTheFirst)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    mFinder->StartFindingUnits(QStringLiteral("CY 6 Find"), false);
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk"));
    // The same unit under another find string is no clash.
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk", "CY 6 Find"));
    EXPECT_EQ(mRecorder.Total(), 0);

    // Seen twice from the second address, as a unit that goes on announcing would be. The clash
    // must be traced at the first sighting and not repeated at the next.
    mFinder->UnitSeen(Unit("127.0.0.3", "Desk"));
    mFinder->UnitSeen(Unit("127.0.0.3", "Desk"));
    // Address, name and find string together tell units apart: "Desk" counts once for each of its
    // two find strings at the first address and once at the second.
    EXPECT_EQ(mFound.size(), 3u);
    EXPECT_EQ(mRecorder.Count("unit name \"Desk\" found at 127.0.0.3 (\"Trelon Find\") is already claimed by "
                              "127.0.0.2, which connections by that name keep using"),
              1)
        << Errors();
    EXPECT_EQ(mRecorder.Total(), 1);

    QHostAddress address;
    // Both kinds of look-up must agree on the address that claimed the name first.
    ASSERT_TRUE(mFinder->FindUnitAddress(QStringLiteral("Desk"), address));
    EXPECT_EQ(address, QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(mFinder->GetHostAddressByUnitName(QStringLiteral("Trelon Find"), QStringLiteral("Desk")),
              QHostAddress(QStringLiteral("127.0.0.2")));

    // Only the second goes on announcing: once the first is lost, the name is the second's.
    for (int tick = 0; tick < cMultiUnitFinder::UNIT_LIFE_IN_TIMER_PERIODS; ++tick)
    {
        // The sighting comes before the tick, so the second unit never ages beyond one. The first
        // unit's two entries get no sighting and are both lost on the last of these ticks.
        mFinder->UnitSeen(Unit("127.0.0.3", "Desk"));
        mFinder->TimerFired();
    }
    EXPECT_EQ(Describe(mLost), (std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / ",
                                                         "127.0.0.2 Desk / CY 6 Find / "}));
    // The claim is not kept beyond the loss: once the first unit has gone, the look-up must turn
    // to the one that remains.
    ASSERT_TRUE(mFinder->FindUnitAddress(QStringLiteral("Desk"), address));
    EXPECT_EQ(address, QHostAddress(QStringLiteral("127.0.0.3")));
}

TEST_F(cMultiUnitFinderTest, RenamedUnitIsFoundAnewAndItsOldNameLost)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk"));
    // These two ticks and the three below make five since "Desk" was last seen, so it is lost at
    // the end of the loop. The new name does not refresh the old entry, even though the address is
    // the same.
    Ticks(2);
    for (int tick = 0; tick < 3; ++tick)
    {
        mFinder->UnitSeen(Unit("127.0.0.2", "Stage Desk"));
        mFinder->TimerFired();
    }
    EXPECT_EQ(Describe(mFound), (std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / ",
                                                          "127.0.0.2 Stage Desk / Trelon Find / "}));
    EXPECT_EQ(Describe(mLost), std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / "});
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), std::vector<std::string>{"127.0.0.2 Stage Desk / Trelon Find / "});
    // One address with two names is not a clash; a clash needs one name at two addresses.
    EXPECT_EQ(mRecorder.Total(), 0);
}

TEST_F(cMultiUnitFinderTest, StoppingAFindStringLosesExactlyItsUnits)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    mFinder->StartFindingUnits(QStringLiteral("CY 6 Find"), false);
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk"));
    mFinder->UnitSeen(Unit("127.0.0.3", "Remote", "CY 6 Find"));
    mFinder->UnitSeen(Unit("127.0.0.4", "Rack"));

    // The units of that find string are reported lost at once, in the order in which they were
    // found, without waiting for them to age.
    mFinder->StopFindingUnits(QStringLiteral("Trelon Find"));
    EXPECT_EQ(Describe(mLost), (std::vector<std::string>{"127.0.0.2 Desk / Trelon Find / ",
                                                         "127.0.0.4 Rack / Trelon Find / "}));
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), std::vector<std::string>{"127.0.0.3 Remote / CY 6 Find / "});
    // No longer listened for, and its seen entries are gone with it.
    mFinder->UnitSeen(Unit("127.0.0.2", "Desk"));
    Ticks(5);
    // The sighting of "Desk" just now was ignored, so the three units found at the start are still
    // the total.
    EXPECT_EQ(mFound.size(), 3u);
    // Two were lost when the find string stopped, and "Remote", silent for five ticks, is the
    // third. An entry left over for "Desk" or "Rack" would have raised the count.
    EXPECT_EQ(mLost.size(), 3u);

    mFinder->StartFindingUnits(QStringLiteral("QRM Find"), false);
    mFinder->UnitSeen(Unit("127.0.0.5", "Rack", "QRM Find"));
    mFinder->StopFindingAllUnits();
    // "Rack" is the one unit left to lose, so stopping everything adds exactly one to the three.
    EXPECT_EQ(mLost.size(), 4u);
    EXPECT_TRUE(mFinder->GetFoundUnits().isEmpty());
}

TEST_F(cMultiUnitFinderTest, TracksAtMost256UnitsUntilOthersAreLost)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    // Builds names from a number, which Unit() with its literal arguments does not do.
    const auto unit = [](int number) {
        return sUnit{QHostAddress(QStringLiteral("127.0.0.2")), QStringLiteral("Unit %1").arg(number),
                     QStringLiteral("Trelon Find"), QString()};
    };
    // The loop includes the maximum itself: numbers 0 to 256 are 257 units, one more than fits.
    for (int number = 0; number <= cMultiUnitFinder::MAXIMUM_TRACKED_UNITS; ++number)
    {
        mFinder->UnitSeen(unit(number));
    }
    // The plain number pins the limit, so a change of the constant shows up here. The last unit
    // found is number 255; number 256 was turned away.
    EXPECT_EQ(mFound.size(), 256u);
    EXPECT_EQ(mFinder->GetFoundUnits().size(), 256);
    EXPECT_EQ(mFound.back().mUnitName, QStringLiteral("Unit 255"));

    // Unit 0 falls silent; then the newcomer finds room.
    for (int tick = 0; tick < cMultiUnitFinder::UNIT_LIFE_IN_TIMER_PERIODS; ++tick)
    {
        // Units 1 to 255 are seen in each period while the finder is full, so refreshing a known
        // unit needs no free place. Unit 0 is left out and reaches the end of its life on the last
        // tick.
        for (int number = 1; number < cMultiUnitFinder::MAXIMUM_TRACKED_UNITS; ++number)
        {
            mFinder->UnitSeen(unit(number));
        }
        mFinder->TimerFired();
    }
    EXPECT_EQ(Describe(mLost), std::vector<std::string>{"127.0.0.2 Unit 0 / Trelon Find / "});
    mFinder->UnitSeen(unit(256));
    // This counts UnitFound signals, not tracked units: 256 earlier ones and the newcomer's.
    EXPECT_EQ(mFound.size(), 257u);
    EXPECT_EQ(mFound.back().mUnitName, QStringLiteral("Unit 256"));
}

TEST_F(cMultiUnitFinderTest, SlotThatStopsItsFindStringIsToldNoMore)
{
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    mFinder->StartFindingUnits(QStringLiteral("QRM Find"), false);
    // Connected after the fixture's own slot. Qt calls slots in the order of their connection, so
    // "First" is already recorded when this one stops the find string.
    QObject::connect(mFinder.get(), &cMultiUnitFinder::UnitFound, [this](sUnit unit) {
        if (unit.mFindString == QStringLiteral("Trelon Find"))
        {
            // The slot has its own copy of the unit, so the string it passes stays valid while the
            // finder drops its entry. The UnitLost signal arrives inside this call, before
            // UnitFound has returned.
            mFinder->StopFindingUnits(unit.mFindString);
        }
    });
    // All three are sent before the event loop runs, so "Second" is already waiting in the socket
    // when the slot for "First" stops their find string.
    Announce("127.0.0.2", Raw("JV_UFV2\0Trelon Find\0First\0\0"));
    Announce("127.0.0.2", Raw("JV_UFV2\0Trelon Find\0Second\0\0"));
    Announce("127.0.0.2", Raw("JV_UFV2\0QRM Find\0Rack\0\0"));
    // "Rack" was sent last; once it is found, "Second" has been read and passed over.
    ASSERT_TRUE(WaitUntil([this] { return mFound.size() == 2; }));
    EXPECT_EQ(Describe(mFound), (std::vector<std::string>{"127.0.0.2 First / Trelon Find / ",
                                                          "127.0.0.2 Rack / QRM Find / "}));
    EXPECT_EQ(Describe(mLost), std::vector<std::string>{"127.0.0.2 First / Trelon Find / "});
}

TEST_F(cMultiUnitFinderTest, TakenAnnouncementPortIsBoundAgainOnALaterTick)
{
    // The fixture's finder already holds the port and has to give it up before the blocker can
    // bind it.
    mFinder.reset();
    auto blocker = std::make_unique<QUdpSocket>();
    // DontShareAddress keeps the port to this socket alone, so the finder's own bind fails.
    ASSERT_TRUE(
        blocker->bind(QHostAddress(QHostAddress::AnyIPv4), kAnnouncementPort, QAbstractSocket::DontShareAddress));
    StartFinder();
    // A taken port does not stop the finder from being made; it exists unbound and tries again
    // from TimerFired.
    EXPECT_FALSE(mFinder->IsDiscoverySocketBound());
    const std::string traces = CaptureJVNetTraces([this] { mFinder->TimerFired(); });
    EXPECT_TRUE(Contains(traces, "cMultiUnitFinder - TimerFired, not bound. attempting to bind socket... ")) << traces;
    EXPECT_FALSE(mFinder->IsDiscoverySocketBound());

    // The port free again, the next tick binds it and the one after has nothing to say.
    blocker.reset();
    // One tick is enough to recover, with no new finder and no call to bind from outside.
    mFinder->TimerFired();
    ASSERT_TRUE(mFinder->IsDiscoverySocketBound());
    EXPECT_FALSE(Contains(CaptureJVNetTraces([this] { mFinder->TimerFired(); }), "not bound"));
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    // A datagram that gets through shows that the socket bound late is also being read, not merely
    // bound.
    Announce("127.0.0.2", Raw("JV_UFV2\0Trelon Find\0Desk\0\0"));
    EXPECT_TRUE(WaitUntil([this] { return mFound.size() == 1; }));
}

// A responder for "Trelon Find" and a socket on loopback that asks it.
class cFindMeTest : public cOwnNetworkTest
{
protected:
    void SetUp() override
    {
        cOwnNetworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // Made after the check above, so a skipped test opens no request port.
        mFindMe = std::make_unique<cFindMe>(QStringLiteral("Trelon Find"), QStringLiteral("Desk Unit"),
                                            QString::fromLatin1(kEngineDescription), nullptr, true);
        // Bound to loopback on a port that the system picks, which gives the responder a fixed
        // sender to answer.
        ASSERT_TRUE(mAsker.bind(QHostAddress(QHostAddress::LocalHost), 0));
    }
    void TearDown() override
    {
        mFindMe.reset();
        cOwnNetworkTest::TearDown();
    }

    void Ask(const QByteArray& datagram)
    {
        ASSERT_EQ(mAsker.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), kRequestPort), datagram.size());
    }
    // The next answer, which must come from the request port.
    QByteArray Answer()
    {
        // Starts at zero, so the comparison below cannot succeed unless a datagram has really
        // supplied the port.
        quint16 port = 0;
        const QByteArray answer = NextDatagram(mAsker, nullptr, &port);
        EXPECT_EQ(port, kRequestPort);
        return answer;
    }

    std::unique_ptr<cFindMe> mFindMe;
    QUdpSocket mAsker;
};

TEST_F(cFindMeTest, AnswersOnlyAPlainRequestForItsFindString)
{
    // The near misses are a V2 request, the find string with a zero after it, one letter too many,
    // one letter too few, and another find string. None may be answered: the request must equal
    // the find string byte for byte.
    for (const QByteArray& other : {Raw("Trelon Find\0V2\0"), Raw("Trelon Find\0"), Raw("Trelon Findx"),
                                    Raw("Trelon Fin"), Raw("CY 6 Find")})
    {
        Ask(other);
    }
    Ask(Raw("Trelon Find"));
    // Requests are read in order, so the first answer would show any earlier one.
    EXPECT_EQ(Answer(), Raw("Desk Unit\0"));

    // A new name must reach both the reply and the announcement; the find string and description
    // stay as they were.
    mFindMe->SetUnitName(QStringLiteral("Stage Left"));
    EXPECT_EQ(mFindMe->GetReply(), Raw("Stage Left\0"));
    EXPECT_EQ(mFindMe->GetAnnouncement(),
              WriteAnnouncement({QStringLiteral("Trelon Find"), QStringLiteral("Stage Left"), kEngineDescription}));
    Ask(Raw("Trelon Find"));
    EXPECT_EQ(Answer(), Raw("Stage Left\0"));
    // One answer was read for each of the two plain requests, so anything still waiting would be
    // an answer to one of the others.
    EXPECT_FALSE(mAsker.hasPendingDatagrams());
    // Someone else's requests are no fault.
    EXPECT_EQ(mRecorder.Total(), 0);
}

TEST_F(cFindMeTest, BadRequestsAreTracedAndUnanswered)
{
    // The bad requests go first, so the answer to the good one shows that both have been read and
    // that neither stopped the responder.
    Ask(QByteArray());
    Ask(QByteArray(kMaximumLength + 1, 'f'));
    Ask(Raw("Trelon Find"));
    EXPECT_EQ(Answer(), Raw("Desk Unit\0"));
    EXPECT_EQ(mRecorder.Count("request of 0 bytes from 127.0.0.1 dropped, it is empty"), 1) << Errors();
    EXPECT_EQ(mRecorder.Count("request of 1025 bytes from 127.0.0.1 dropped, it is too long"), 1) << Errors();
    EXPECT_EQ(mRecorder.Total(), 2);
}

class cTestDottedIPAddressTest : public cOwnNetworkTest
{
protected:
    // Runs a test of address to its end; the number of FinishedSignals it gave.
    static int RunTest(cTestDottedIPAddress& tester, int timeOutMilliseconds = kTimeOutMilliseconds)
    {
        // Atomic, because a slot without a context object runs on whichever thread emits the
        // signal.
        std::atomic<int> finished{0};
        const QMetaObject::Connection connection =
            QObject::connect(&tester, &cTestDottedIPAddress::FinishedSignal, [&finished] { ++finished; });
        tester.Start();
        // Waits without running the event loop, so a finished test must wake its waiters without
        // help from this thread.
        EXPECT_TRUE(tester.WaitUntilFinished(static_cast<unsigned long>(timeOutMilliseconds)));
        // The signal follows the waking of the waiters, on the test's thread.
        EXPECT_TRUE(WaitUntil([&finished] { return finished.load() > 0; }));
        // The slot refers to a local variable. A tester may be run again after this function
        // returns, so the connection has to end here.
        QObject::disconnect(connection);
        return finished.load();
    }
};

TEST_F(cTestDottedIPAddressTest, NothingListeningIsNotReachable)
{
    cTestDottedIPAddress tester(nullptr, QStringLiteral("127.0.0.1"));
    // The state reads as testing before Start too, so it must not be taken as a sign that a test
    // is running.
    EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_TESTING);
    EXPECT_EQ(RunTest(tester), 1);
    EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_NOT_REACHABLE);
    // Finished is finished: a late waiter does not wait for another test.
    EXPECT_TRUE(tester.WaitUntilFinished(0));
}

TEST_F(cTestDottedIPAddressTest, ListeningUnitIsReachableAndToldBye)
{
    QTcpServer unit;
    ASSERT_TRUE(unit.listen(QHostAddress(QHostAddress::LocalHost), nJVNetPorts::kTCPServerPort));
    cTestDottedIPAddress tester(nullptr, QStringLiteral("127.0.0.1"));
    // Run twice on one tester: a finished one can be started again and makes a new connection,
    // with its own signal.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        EXPECT_EQ(RunTest(tester), 1);
        EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_REACHABLE);

        // The tester may have finished before the server sees the connection, as the system
        // completes the handshake on its own; Qt reports it once the event loop runs.
        ASSERT_TRUE(WaitUntil([&] { return unit.hasPendingConnections(); }));
        // Owned here, so that the socket goes at the end of its run, before the server whose child
        // it is.
        std::unique_ptr<QTcpSocket> accepted(unit.nextPendingConnection());
        QByteArray received;
        // Reads until the tester has closed its end, so the bytes compared below are all that it
        // sent. The read after the loop picks up what may have arrived with the close.
        EXPECT_TRUE(WaitUntil([&] {
            received += accepted->readAll();
            return accepted->state() == QAbstractSocket::UnconnectedState;
        }));
        received += accepted->readAll();
        // The same seven bytes that the two-namespace test expects in hex as e00003425945e7; 42,
        // 59 and 45 are the letters of BYE.
        EXPECT_EQ(received, Bytes({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}));
    }
}

TEST_F(cTestDottedIPAddressTest, UnansweredConnectionTimesOutAsNotReachable)
{
    // Further handshakes go unanswered, as with a unit that has gone.
    cFullBacklogListener listener;
    // Unlike a port where nobody listens, which refuses at once, this one gives no answer, so only
    // the tester's own time limit can end the attempt.
    ASSERT_TRUE(listener.Start());

    {
        cTestDottedIPAddress tester(nullptr, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(RunTest(tester), 1);
        EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_NOT_REACHABLE);
    }
    // Deleted while it still tests, or never started: its thread ends and nothing is told.
    {
        cTestDottedIPAddress tester(nullptr, QStringLiteral("127.0.0.1"));
        tester.Start();
        // After 50 milliseconds the attempt is still open. The block then ends, so the destructor
        // has to stop a thread in the middle of its work.
        EXPECT_FALSE(tester.WaitUntilFinished(50));
    }
    {
        cTestDottedIPAddress tester(nullptr, QStringLiteral("127.0.0.1"));
    }
}

// ================================================================ between two network namespaces

// The unit finder host in a network namespace of its own, and the lines it has written.
class cUnitHost : public cTestHostProcess
{
public:
    // Ends the host even if a test leaves early. After an ordinary TearDown this is a second Stop,
    // so stopping twice must do no harm.
    ~cUnitHost() { Stop(); }

    // The path is a macro supplied by the build, so the host program has to be built along with
    // the tests.
    bool Start() { return cTestHostProcess::Start(QStringLiteral(UNIT_FINDER_HOST_PATH)); }
    // A command line of these fields, split by tabs.
    void Send(const QStringList& fields) { cTestHostProcess::Send(fields.join('\t').toLocal8Bit().toStdString()); }
};

// This namespace and the host's, joined by a veth pair: this end is 10.211.0.1/24,
// the host's 10.211.0.2/24. Both namespaces belong to their processes, so the
// pair goes when either ends; TearDown removes it at once.
class cTwoNamespaceTest : public cOwnNetworkTest
{
protected:
    void SetUp() override
    {
        cOwnNetworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        if (IpProgram().isEmpty())
        {
            SKIP_WITHOUT_ISOLATION("no ip program");
        }
        // The host must be running before the pair is set up, since its process id names the
        // namespace that one end is moved into.
        ASSERT_TRUE(mHost.Start()) << mHost.Dump();
        std::string why;
        // Making the pair is the step that a machine may not permit, so a failure here skips the
        // test. The steps after it work on a pair that exists, and their failures count as
        // failures.
        if (!RunIp({"link", "add", kThisEnd, "type", "veth", "peer", "name", kHostEnd}, why))
        {
            SKIP_WITHOUT_ISOLATION("no veth pair: " << why);
        }
        // Tells TearDown that there is a link to remove; set at once, so that a failure in a later
        // step still cleans up.
        mPaired = true;
        // Once moved, the far end can no longer be seen or configured from here, so its address is
        // set by a command to the host.
        ASSERT_TRUE(RunIp({"link", "set", kHostEnd, "netns", QString::number(mHost.Pid())}, why)) << why;
        // "brd +" has ip work out the broadcast address from the prefix length.
        ASSERT_TRUE(RunIp({"addr", "add", QString(kThisAddress) + kPrefixLength, "brd", "+", "dev", kThisEnd}, why))
            << why;
        ASSERT_TRUE(RunIp({"link", "set", kThisEnd, "up"}, why)) << why;
        mHost.Send({"ADDRESS", kHostEnd, QString(kHostAddress) + kPrefixLength});
        ASSERT_TRUE(mHost.WaitForLine(std::string("ADDRESSED ") + kHostEnd)) << mHost.Dump();
        // A veth end counts as running only when both ends are up, so this one flag covers the
        // host's side as well. Until then, datagrams sent into the pair would be lost.
        ASSERT_TRUE(WaitUntil([] {
            return QNetworkInterface::interfaceFromName(kThisEnd).flags().testFlag(QNetworkInterface::IsRunning);
        }));
        // Discovery goes out of every interface: these must be the only ones.
        ASSERT_EQ(InterfaceNames(), (QStringList{"lo", kThisEnd}));
    }
    // The finder goes before the interface it uses, then the link, then the host. The result of
    // the removal is ignored, because the pair goes with the namespaces in any case.
    void TearDown() override
    {
        mFinder.reset();
        if (mPaired)
        {
            // At once, before the host's namespace goes and takes the pair with it in its own time.
            std::string why;
            RunIp({"link", "del", kThisEnd}, why);
        }
        mHost.Stop();
        cOwnNetworkTest::TearDown();
    }

    // Called by the tests themselves, since some do without a finder and others must first prepare
    // the host.
    void StartFinder()
    {
        mFinder = std::make_unique<cMultiUnitFinder>();
        QObject::connect(mFinder.get(), &cMultiUnitFinder::UnitFound, [this](sUnit unit) { mFound.push_back(unit); });
        QObject::connect(mFinder.get(), &cMultiUnitFinder::UnitLost, [this](sUnit unit) { mLost.push_back(unit); });
    }
    bool IsFound(const std::string& description)
    {
        const std::vector<std::string> found = Describe(mFinder->GetFoundUnits());
        return std::find(found.begin(), found.end(), description) != found.end();
    }

    cUnitHost mHost;
    bool mPaired = false;
    std::unique_ptr<cMultiUnitFinder> mFinder;
    std::vector<sUnit> mFound;
    std::vector<sUnit> mLost;
};

TEST_F(cTwoNamespaceTest, AnnouncementsReachTheOtherNamespaceAndFindTheUnit)
{
    StartFinder();
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), true);
    // A second socket on the finder's port, to see the raw bytes. Both share the address, and a
    // broadcast is delivered to each socket bound to the port, so listening here takes nothing
    // away from the finder. It is bound before the host starts to announce.
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::AnyIPv4), kAnnouncementPort,
                              QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));

    mHost.Send({"FINDME", "Trelon Find", "Stage Console", kEngineDescription});
    ASSERT_TRUE(mHost.WaitForLine("ANNOUNCING Stage Console")) << mHost.Dump();
    ASSERT_TRUE(WaitUntil([this] { return !mFound.empty(); })) << mHost.Dump();
    EXPECT_EQ(Describe(mFound),
              std::vector<std::string>{"10.211.0.2 Stage Console / Trelon Find / " + std::string(kEngineDescription)});

    // What went over the wire, twice: the unit goes on announcing.
    for (int announcement = 0; announcement < 2; ++announcement)
    {
        QHostAddress sender;
        EXPECT_EQ(NextDatagram(listener, &sender),
                  Raw("JV_UFV2\0Trelon Find\0Stage Console\0{\"V\":[\"1\",\"3\",\"0\"],\"N\":\"Trelon\"}\0"));
        EXPECT_EQ(sender, QHostAddress(QString::fromLatin1(kHostAddress)));
    }
    // At least two announcements have arrived by now, and the unit was still reported found just
    // once.
    EXPECT_EQ(mFound.size(), 1u);
    EXPECT_TRUE(mLost.empty());
    EXPECT_EQ(mRecorder.Total(), 0) << Errors();
}

TEST_F(cTwoNamespaceTest, StartUpFindStringsAreBroadcastAndTheRepliesFindUnits)
{
    // The reply travels in hex, because a command is a line of text and the zero byte has to
    // survive: the name becomes 52656d6f7465204465736b00. The host is ready before the finder
    // sends its first request.
    mHost.Send({"ANSWER", Raw("Remote Desk\0").toHex()});
    ASSERT_TRUE(mHost.WaitForLine("ANSWERING")) << mHost.Dump();
    StartFinder();
    for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
    {
        mFinder->StartFindingUnits(QString::fromLatin1(findString), true);
    }
    // One host answers for all the find strings, so the same address and name count as a separate
    // unit under each.
    ASSERT_TRUE(WaitUntil([this] { return mFound.size() == std::size(cMultiUnitFinder::START_UP_FIND_STRINGS); }))
        << mHost.Dump();

    std::vector<std::string> expectedUnits;
    std::vector<std::string> expectedRequests;
    for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
    {
        const QString text = QString::fromLatin1(findString);
        // A reply has no room for a description, so the line ends after the last slash and space.
        expectedUnits.push_back("10.211.0.2 Remote Desk / " + text.toStdString() + " / ");
        // The request is rebuilt in the form that suits the find string. In hex, a plain request
        // for "CY 6 Find" would be 435920362046696e64.
        expectedRequests.push_back(
            "REQUEST 10.211.0.1 " +
            WriteRequest(text, cUnitFinder::IsRequestOnlyFindString(text)).toHex().toStdString());
    }
    std::vector<std::string> found = Describe(mFound);
    // The order in which replies come in is not fixed, so both lists are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    std::sort(expectedUnits.begin(), expectedUnits.end());
    EXPECT_EQ(found, expectedUnits);

    // Requests from this end's address, plain for the first generation, V2 for the rest, and nothing else.
    std::vector<std::string> requests = mHost.LinesStartingWith("REQUEST ");
    std::sort(requests.begin(), requests.end());
    // The finder may send a request more than once. std::unique removes only neighbours that are
    // equal, hence the sort before it.
    requests.erase(std::unique(requests.begin(), requests.end()), requests.end());
    std::sort(expectedRequests.begin(), expectedRequests.end());
    EXPECT_EQ(requests, expectedRequests);
    EXPECT_EQ(mRecorder.Total(), 0) << Errors();
}

TEST_F(cTwoNamespaceTest, BadRepliesAreTracedAndDropped)
{
    StartFinder();
    mFinder->StartFindingUnits(QStringLiteral("CY 6 Find"), true);
    struct sPhase
    {
        QByteArray mReply;
        const char* mTrace;
    };
    // The sizes are again exact: 2000 is above the limit of 1024, and "Remote Desk" without its
    // zero has 11 bytes.
    const sPhase phases[] = {
        {QByteArray(2000, 'R'), "reply of 2000 bytes from 10.211.0.2 to \"CY 6 Find\" dropped, it is too long"},
        {Raw("Remote Desk"),
         "reply of 11 bytes from 10.211.0.2 to \"CY 6 Find\" dropped, its last string has no terminating zero byte"},
    };
    for (const sPhase& phase : phases)
    {
        mHost.Send({"ANSWER", phase.mReply.toHex()});
        // The count need only exceed zero, as the same bad reply may come back for each repeated
        // request. Waiting for it also keeps the next answer from being set before this one has
        // been seen.
        EXPECT_TRUE(WaitUntil([&] { return mRecorder.Count(phase.mTrace) > 0; })) << phase.mTrace << mHost.Dump();
    }
    EXPECT_TRUE(mFound.empty());
    // A good reply after the bad ones finds the unit, so dropping them did not stop the finder
    // from asking or listening.
    mHost.Send({"ANSWER", Raw("Remote Desk\0").toHex()});
    ASSERT_TRUE(WaitUntil([this] { return !mFound.empty(); })) << mHost.Dump();
    EXPECT_EQ(Describe(mFound), std::vector<std::string>{"10.211.0.2 Remote Desk / CY 6 Find / "});
}

TEST_F(cTwoNamespaceTest, ResponderAnswersPlainRequestsForEachStartUpFindString)
{
    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress(QString::fromLatin1(kThisAddress)), 0));
    // Numbers the units and counts the times the host has stopped announcing.
    int round = 0;
    for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
    {
        SCOPED_TRACE(findString);
        const QString text = QString::fromLatin1(findString);
        // Each round has a name of its own, so a late answer from an earlier responder could not
        // pass for this one's.
        const QString name = QStringLiteral("Unit %1").arg(++round);
        mHost.Send({"FINDME", text, name, ""});
        // Asks only once the host reports that it is announcing; a request sent sooner could find
        // nobody listening.
        ASSERT_TRUE(mHost.WaitForLine("ANNOUNCING " + name.toStdString())) << mHost.Dump();
        // A V2 request gets no answer, so the first answer is the plain request's.
        const QHostAddress host(QString::fromLatin1(kHostAddress));
        // The V2 request goes first, so an answer to it would be read in place of the plain one's,
        // or be left over at the end.
        asker.writeDatagram(WriteRequest(text, false), host, kRequestPort);
        asker.writeDatagram(WriteRequest(text, true), host, kRequestPort);
        QHostAddress sender;
        quint16 port = 0;
        EXPECT_EQ(NextDatagram(asker, &sender, &port), WriteReply(name));
        EXPECT_EQ(sender, host);
        EXPECT_EQ(port, kRequestPort);
        mHost.Send({"STOP ANNOUNCING"});
        // The host writes the same line in each round, so the round number goes with it: in the
        // third round, two such lines are already there.
        ASSERT_TRUE(mHost.WaitForLine("ANNOUNCEMENTS STOPPED", round));
    }
    EXPECT_FALSE(asker.hasPendingDatagrams());
}

TEST_F(cTwoNamespaceTest, SilentUnitIsLostAndItsClaimedNameGoesToTheOther)
{
    StartFinder();
    mFinder->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    // The host accepts connections before any unit is announced, so the connection by name further
    // down has something to reach.
    mHost.Send({"LISTEN"});
    ASSERT_TRUE(mHost.WaitForLine("LISTENING")) << mHost.Dump();
    mHost.Send({"FINDME", "Trelon Find", "Console", "there"});
    // The host's unit has to be found before this process claims the name, because the first claim
    // decides which address wins.
    ASSERT_TRUE(WaitUntil([this] { return mFound.size() == 1; })) << mHost.Dump();

    // This process claims the name too; its announcement comes back to it from its own end.
    cFindMe here(QStringLiteral("Trelon Find"), QStringLiteral("Console"), QStringLiteral("here"), nullptr, false);
    // Both units now go on announcing, so the single trace checked below also shows that the clash
    // is not reported again.
    ASSERT_TRUE(WaitUntil([this] { return mFound.size() == 2; }));
    EXPECT_EQ(Describe(mFound), (std::vector<std::string>{"10.211.0.2 Console / Trelon Find / there",
                                                          "10.211.0.1 Console / Trelon Find / here"}));
    EXPECT_EQ(mRecorder.Count("unit name \"Console\" found at 10.211.0.1 (\"Trelon Find\") is already claimed by "
                              "10.211.0.2, which connections by that name keep using"),
              1)
        << Errors();

    // A connection by name goes to the unit found first (nothing listens here).
    {
        // Given a unit name in place of an address, the controller resolves it through the finder
        // made above. It ends with this block, before the host's unit falls silent.
        cClientConnectionThreadController client(1, "Console");
        client.DontRegisterForLostComms();
        client.Start();
        client.WaitForSocketAttemptingConnection();
        EXPECT_TRUE(client.DidHostNameResolve());
        EXPECT_TRUE(client.IsSocketConnected());
        EXPECT_EQ(client.GetRemoteAddress(), QHostAddress(QString::fromLatin1(kHostAddress)));
        // Confirmed from the other side as well: the host saw a connection from this end's
        // address.
        EXPECT_TRUE(mHost.WaitForLine(std::string("ACCEPTED ") + kThisAddress)) << mHost.Dump();
    }

    mHost.Send({"STOP ANNOUNCING"});
    // Here the finder's own timer does the ageing, driven by the event loop inside WaitUntil, so
    // the wait takes real seconds and needs the longer limit.
    ASSERT_TRUE(WaitUntil([this] { return !mLost.empty(); }, kLossTimeOutMilliseconds));
    EXPECT_EQ(Describe(mLost), std::vector<std::string>{"10.211.0.2 Console / Trelon Find / there"});
    // This process still announces, so its unit is refreshed while the other ages, and the name
    // passes to it.
    EXPECT_EQ(Describe(mFinder->GetFoundUnits()), std::vector<std::string>{"10.211.0.1 Console / Trelon Find / here"});
    QHostAddress address;
    ASSERT_TRUE(mFinder->FindUnitAddress(QStringLiteral("Console"), address));
    EXPECT_EQ(address, QHostAddress(QString::fromLatin1(kThisAddress)));
}

TEST_F(cTwoNamespaceTest, ReachabilityOfTheOtherNamespace)
{
    const QString host = QString::fromLatin1(kHostAddress);
    {
        cTestDottedIPAddress tester(nullptr, host);
        tester.Start();
        // Nothing listens in the host's namespace yet, so the result must be not reachable,
        // although the address itself answers.
        ASSERT_TRUE(tester.WaitUntilFinished(kTimeOutMilliseconds));
        EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_NOT_REACHABLE);
    }
    mHost.Send({"LISTEN"});
    ASSERT_TRUE(mHost.WaitForLine("LISTENING")) << mHost.Dump();
    cTestDottedIPAddress tester(nullptr, host);
    tester.Start();
    ASSERT_TRUE(tester.WaitUntilFinished(kTimeOutMilliseconds));
    // WaitUntilFinished runs no event loop, so the state has to be final by the time the waiters
    // are woken.
    EXPECT_EQ(tester.GetState(), cTestDottedIPAddress::STATE_REACHABLE);
    EXPECT_TRUE(mHost.WaitForLine(std::string("ACCEPTED ") + kThisAddress)) << mHost.Dump();
    // The closing message that the loopback test checks, as the host received it, in hex.
    EXPECT_TRUE(mHost.WaitForLine("RECEIVED e00003425945e7")) << mHost.Dump();
}
} // namespace

// If no network namespace can be made, the program still runs: the fixtures with sockets read
// gOwnNetworkFailure and skip, while the datagram layout tests need no network. On Linux the move
// applies to the calling thread, so threads or sockets made earlier would stay in the machine's
// own namespace.
int main(int argc, char** argv)
{
    // First of all, while this is the only thread.
    gOwnNetworkFailure = MakeOwnNetwork();
    // The sockets, timers and waits in the tests need Qt's event handling, so the application
    // object lives for the whole run.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
