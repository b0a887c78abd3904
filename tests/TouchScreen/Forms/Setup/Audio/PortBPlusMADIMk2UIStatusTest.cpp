// The MADI Mk2 card's touch-screen mirror in a fresh registry with a system builder: a recorder
// subscribed to its configuration parameter stands for the engine's card object. Each case starts
// the mirror from a configuration received from the card, makes one change as the page does and
// checks the change signals in order and the configuration sent; bad input is traced and changes
// nothing; a received configuration is never echoed, also when the page reacts to it.
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tMirror = cPortBPlusMADIMk2UIStatus;
using tConfig = tMirror::sConfig;
using tSignal = void (tMirror::*)(UBYTE);

// Every signal in the table has the same shape, one UBYTE index, so a single member pointer type
// and one lambda can serve them all.
struct sNamedSignal
{
    const char* mName;
    tSignal mSignal;
};
// The names here are the ones the expected lists are written with. A signal without a row is never
// heard, so a case expecting silence would still pass if it were emitted; a new signal of the
// mirror needs a row as well. The first twelve rows are per-link status fields.
constexpr sNamedSignal kSignals[] = {
    {"StatusChannelCount", &tMirror::StatusChannelCountChanged},
    {"StatusSymbolError", &tMirror::StatusSymbolErrorChanged},
    {"StatusSignalOK", &tMirror::StatusSignalOKChanged},
    {"StatusClockOK", &tMirror::StatusClockOKChanged},
    {"StatusStreamLock", &tMirror::StatusStreamLockChanged},
    {"StatusStreamOK", &tMirror::StatusStreamOKChanged},
    {"StatusParityError", &tMirror::StatusParityErrorChanged},
    {"StatusParityInverted", &tMirror::StatusParityInvertedChanged},
    {"StatusParityStuckLow", &tMirror::StatusParityStuckLowChanged},
    {"StatusParityStuckHigh", &tMirror::StatusParityStuckHighChanged},
    {"StatusValidInverted", &tMirror::StatusValidInvertedChanged},
    {"StatusActiveInverted", &tMirror::StatusActiveInvertedChanged},
    {"EnableRedundant", &tMirror::EnableRedundantChanged},
    {"InputBlockSourceLink", &tMirror::InputBlockSourceLinkChanged},
    {"OutputStartBlock", &tMirror::OutputStartBlockChanged},
    {"IgnoreParity", &tMirror::IgnoreParityChanged},
    {"IgnoreValid", &tMirror::IgnoreValidChanged},
    {"IgnoreActive", &tMirror::IgnoreActiveChanged},
    {"IgnoreSymbolErrors", &tMirror::IgnoreSymbolErrorsChanged},
    {"RateMode", &tMirror::RateModeChanged},
};

// Two configurations are compared through their packed bytes, so one comparison covers every field
// on the wire. As this uses the mirror's own packing, a wrong layout would match itself; only the
// test with literal bytes pins the layout down.
QByteArray Packed(const tConfig& config)
{
    cJVNetMessage message;
    tMirror::PackConfig(config, message);
    // This constructor copies the bytes, so the result stays valid after the local message is
    // gone.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// Pairs at these rate modes, redundant or not, the blocks' sources and the links' start blocks.
tConfig Config(std::array<SLONG, 4> rates, std::array<bool, 4> redundant, std::array<UBYTE, 4> sources,
               std::array<UBYTE, 8> starts)
{
    tConfig config;
    for (UBYTE link = 0; link < 8; ++link)
    {
        // Pair p is links 2p and 2p+1, and both get its rate: {0, 1, 2, 0} puts links 0 and 1 at
        // 0, links 2 and 3 at 1, links 4 and 5 at 2 and links 6 and 7 at 0. The ignore flags keep
        // their defaults, which the layout test shows to be packed as 0.
        config.mLinks[link].mRateMode = rates[link / 2];
    }
    config.mRedundant = redundant;
    config.mInputSource = sources;
    config.mOutputStart = starts;
    return config;
}

class cPortBPlusMADIMk2UIStatusTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMirror = std::make_unique<tMirror>("MADI Mk2 Option Card Status Net Object, Port 1",
                                            "Port B MADI Mk2 Status - Port 1", nullptr);
        mCard = MakeRecorder("Card", 3);
        // The card's recorder listens on the parameter the mirror sends its configuration on, so
        // Sent() can read there what the card would have got.
        Subscribe(*mMirror, kLocalConnection, mCard->GetHandle(), tMirror::kConfigParameter,
                  tMirror::kConfigParameter);
        for (const sNamedSignal& row : kSignals)
        {
            const std::string name = row.mName;
            // The mirror is also the context object, so the connections end with it. The name is
            // captured by value because the loop's string is gone before a signal comes. Signals
            // emitted on this thread run the lambda at once, which is why mHeard holds them in the
            // order of emission.
            QObject::connect(mMirror.get(), row.mSignal, mMirror.get(),
                             [this, name](UBYTE index) { mHeard.push_back(name + "(" + std::to_string(index) + ")"); });
        }
    }
    void TearDown() override
    {
        // Members of a fixture live until its destructor, which runs after TearDown. Without these
        // resets the mirror and the card would still exist while the base fixture takes its own
        // surroundings down.
        mMirror.reset();
        mCard.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The card sends this configuration; what the mirror emitted for it and what it sent are forgotten.
    void StartFrom(const tConfig& config)
    {
        // The whole configuration is replaced, so a case doesn't depend on what the one before it
        // left in the shared mirror.
        Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kConfigParameter, Packed(config));
        // Anything the delivery queued for this thread has to run before the records are emptied,
        // or it would be counted as an effect of the case's action.
        QCoreApplication::processEvents();
        TakeParameters(*mCard);
        mHeard.clear();
        mErrors.Take();
    }
    // The configurations sent to the card since the last look.
    std::vector<QByteArray> Sent() { return DataOf(TakeParameters(*mCard), tMirror::kConfigParameter); }
    // The swap hands the list over and leaves an empty one, so a later call returns only what was
    // signalled since this one.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        heard.swap(mHeard);
        return heard;
    }

    std::unique_ptr<tMirror> mMirror;
    std::unique_ptr<cRecordingObject> mCard;
    std::vector<std::string> mHeard;
};

TEST_F(cPortBPlusMADIMk2UIStatusTest, TheConfigurationGoesOutInItsWireLayout)
{
    tConfig config = Config({0, 1, 2, 0}, {true, false, false, true}, {0, 2, 5, 7}, {0, 1, 2, 3, 0, 1, 2, 3});
    config.mLinks[7].mIgnoreParity = true;
    config.mLinks[7].mIgnoreSymbolErrors = true;
    // The 56 bytes are four redundancy flags, the four block sources, the eight start blocks and
    // then five bytes for each link: four ignore flags and the rate mode. Link 7 is the last five,
    // 1, 0, 0, 1, 0: parity is the first flag, symbol errors the fourth, and its rate is 0.
    const QByteArray expected = Bytes({1, 0, 0, 1, 0, 2, 5, 7, 0, 1, 2, 3, 0, 1, 2, 3,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                       0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0});
    EXPECT_EQ(Packed(config), expected);
}

// One row is a start, a single call on the mirror and all that must come of it. When nothing is to
// be sent, mSent is left empty and not looked at.
struct sCase
{
    const char* mName;
    tConfig mStart;
    std::function<void(tMirror&)> mAction;
    // The full list in order. A setter's own field is not always in it: a new rate mode or ignore
    // flag is not signalled back to the caller, while a changed source or start block is.
    std::vector<std::string> mSignals;
    // The configuration sent, if one is.
    bool mSends;
    tConfig mSent;
    // What is traced on the way, if anything.
    std::string mTrace = "";
};

TEST_F(cPortBPlusMADIMk2UIStatusTest, EachChangeKeepsTheRoutingRulesAndSendsOneConfiguration)
{
    // At 48k a pair must stay redundant: switching it off signals EnableRedundant(0) with the flag
    // still on, so the page can spring back, and the unchanged configuration is sent. A redundant
    // pair feeds from its even link, so link 5 becomes 4, and asking for link 1 where 0 is set is
    // no change. Blocks 2 and 3 share a 48k source, so both move.
    const tConfig allRedundant48k = Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    // Setting pair 1 to 48k works in two steps. Redundancy comes on first: sources {3, 0, 2, 3}
    // become {2, 0, 2, 2} and link 3 takes link 2's start block, 1. Then the 48k rules apply:
    // block 1 follows block 0 to link 2, and start block 1 becomes 0 for both links. That is why
    // OutputStartBlock(3) is expected twice.
    const tConfig pair1HiS = Config({0, 1, 0, 0}, {true, false, true, true}, {3, 0, 2, 3}, {0, 0, 1, 3, 0, 0, 0, 0});
    // Blocks 0 and 1 can't mix a 48k and a 96k feed, so giving block 1 the 96k link 3 takes block
    // 0 along: {0, 0} becomes {3, 3}. Pair 1 is not redundant, so link 3 is not turned into 2 and
    // a start block set for it leaves link 2 alone.
    const tConfig pair1HiSFedByPair0 =
        Config({0, 1, 0, 0}, {true, false, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    // Here both blocks are already fed at 96k, so block 1 can go to link 3 while block 0 stays on
    // link 2.
    const tConfig pair1HiSFed96k = Config({0, 1, 0, 0}, {true, false, true, true}, {2, 2, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    // Block 1 is fed by the odd link 1, which is possible only while pair 0 is not redundant.
    // Switching redundancy on has to move it to link 0.
    const tConfig pair0SMUX = Config({2, 0, 0, 0}, {false, true, true, true}, {0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    const tConfig pair0SMUXRedundant =
        Config({2, 0, 0, 0}, {true, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    // Source 9 is beyond the last link, 7, yet the card may send it. Replacing it is traced but
    // still works, and block 2 is signalled too although its source stays 2.
    const tConfig cardApart = Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 2, 9}, {0, 0, 0, 0, 0, 0, 0, 0});
    tConfig ignoring = allRedundant48k;
    ignoring.mLinks[6].mIgnoreSymbolErrors = true;

    const sCase cases[] = {
        {"a pair set to the mode it runs in", pair0SMUX, [](tMirror& m) { m.SetRateMode(0, RATE_MODE_96K_SMUX); }, {},
         false, {}},
        {"pair 1 to 48k while not redundant", pair1HiS, [](tMirror& m) { m.SetRateMode(1, RATE_MODE_48K); },
         {"EnableRedundant(1)", "InputBlockSourceLink(0)", "InputBlockSourceLink(3)", "OutputStartBlock(3)",
          "InputBlockSourceLink(1)", "OutputStartBlock(2)", "OutputStartBlock(3)"},
         true, Config({0, 0, 0, 0}, {true, true, true, true}, {2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"redundancy off for a pair at 48k", allRedundant48k, [](tMirror& m) { m.SetEnableRedundant(0, false); },
         {"EnableRedundant(0)"}, true, allRedundant48k},
        {"redundancy off for a pair at 96k", pair0SMUXRedundant, [](tMirror& m) { m.SetEnableRedundant(0, false); },
         {}, true, Config({2, 0, 0, 0}, {false, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"redundancy on moves the odd link's blocks to the even link", pair0SMUX,
         [](tMirror& m) { m.SetEnableRedundant(0, true); }, {"InputBlockSourceLink(1)"}, true,
         Config({2, 0, 0, 0}, {true, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"link 5 for block 2 of a redundant pair", allRedundant48k,
         [](tMirror& m) { m.SetInputBlockSourceLink(2, 5); },
         {"InputBlockSourceLink(2)", "InputBlockSourceLink(3)"}, true,
         Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 4, 4}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"a 96k link for a block fed at 48k", pair1HiSFedByPair0, [](tMirror& m) { m.SetInputBlockSourceLink(1, 3); },
         {"InputBlockSourceLink(0)", "InputBlockSourceLink(1)"}, true,
         Config({0, 1, 0, 0}, {true, false, true, true}, {3, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"a 96k link for a block fed at 96k", pair1HiSFed96k, [](tMirror& m) { m.SetInputBlockSourceLink(1, 3); },
         {"InputBlockSourceLink(1)"}, true,
         Config({0, 1, 0, 0}, {true, false, true, true}, {2, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"the source a block has", allRedundant48k, [](tMirror& m) { m.SetInputBlockSourceLink(1, 1); }, {}, false,
         {}},
        {"a link for a block the card left beyond the links", cardApart,
         [](tMirror& m) { m.SetInputBlockSourceLink(3, 2); },
         {"InputBlockSourceLink(2)", "InputBlockSourceLink(3)"}, true,
         Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}),
         "Link index out of range"},
        {"a start block for a redundant pair", allRedundant48k, [](tMirror& m) { m.SetLinkOutputStartBlock(1, 2); },
         {"OutputStartBlock(0)", "OutputStartBlock(1)"}, true,
         Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0})},
        {"a start block for a link of a pair not redundant", pair1HiSFedByPair0,
         [](tMirror& m) { m.SetLinkOutputStartBlock(3, 3); }, {"OutputStartBlock(3)"}, true,
         Config({0, 1, 0, 0}, {true, false, true, true}, {0, 0, 0, 0}, {0, 0, 0, 3, 0, 0, 0, 0})},
        {"ignore symbol errors of link 7", allRedundant48k, [](tMirror& m) { m.SetIgnoreSymbolErrors(6, true); }, {},
         true, ignoring},
        {"an ignore flag it has", ignoring, [](tMirror& m) { m.SetIgnoreSymbolErrors(6, true); }, {}, false, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        StartFrom(c.mStart);
        // No events are processed between the call and Heard(), so the signals have to be emitted
        // before the setter returns.
        c.mAction(*mMirror);
        EXPECT_EQ(Heard(), c.mSignals);
        const std::vector<QByteArray> sent = Sent();
        if (c.mSends)
        {
            // However many fields a change moves, it goes out as one message. The assertion ends
            // the test here because the next line reads the first element.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], Packed(c.mSent));
        }
        else
        {
            EXPECT_TRUE(sent.empty());
        }
        const std::string traced = mErrors.Take();
        // An empty mTrace is found in any text, so for those rows this check always passes and the
        // next one does the work: it demands a trace exactly when the row names one.
        EXPECT_EQ(traced.find(c.mTrace) != std::string::npos, true) << traced;
        EXPECT_EQ(traced.empty(), c.mTrace.empty()) << traced;
    }
}

TEST_F(cPortBPlusMADIMk2UIStatusTest, ArgumentsOutOfRangeAreTracedAndChangeNothing)
{
    // Pair 0 is neither at 48k nor redundant, so a bad call falling back to such defaults would
    // show in the packed comparison.
    const tConfig start = Config({1, 0, 0, 0}, {false, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    struct sBad
    {
        std::function<void(tMirror&)> mAction;
        const char* mTrace;
    };
    // Each index is the first one out of range: 4 for pairs, input blocks and output blocks, 8 for
    // links, and 3 for the rate mode. The getters must still return something usable, 0, false or
    // 48k. The texts are matched letter for letter, so they change together with the mirror's own.
    const sBad bad[] = {
        {[](tMirror& m) { m.SetRateMode(4, RATE_MODE_48K); }, "Link pair index out of range"},
        {[](tMirror& m) { m.SetRateMode(0, eRateMode(3)); }, "Uknown rate mode"},
        {[](tMirror& m) { m.SetEnableRedundant(4, true); }, "Link pair index out of range"},
        {[](tMirror& m) { m.SetInputBlockSourceLink(4, 0); }, "Input block index out of range"},
        {[](tMirror& m) { m.SetInputBlockSourceLink(0, 8); }, "Link index out of range"},
        {[](tMirror& m) { m.SetLinkOutputStartBlock(0, 4); }, "Output block index out of range"},
        {[](tMirror& m) { m.SetLinkOutputStartBlock(8, 0); }, "Link index out of range"},
        {[](tMirror& m) { EXPECT_EQ(m.GetStatusChannelCount(8), 0); }, "Link index out of range"},
        {[](tMirror& m) { EXPECT_FALSE(m.GetIgnoreParity(8)); }, "Link index out of range"},
        {[](tMirror& m) { EXPECT_EQ(m.GetRateMode(8), RATE_MODE_48K); }, "Link index out of range"},
        {[](tMirror& m) { EXPECT_FALSE(m.GetEnableRedundant(4)); }, "Link pair index out of range"},
        {[](tMirror& m) { EXPECT_EQ(m.GetInputBlockSource(4), 0); }, "Input block index out of range"},
        {[](tMirror& m) { EXPECT_EQ(m.GetOutputBlockIndex(8), 0); }, "Link index out of range"},
    };
    for (const sBad& b : bad)
    {
        SCOPED_TRACE(b.mTrace);
        StartFrom(start);
        b.mAction(*mMirror);
        EXPECT_NE(mErrors.Take().find(b.mTrace), std::string::npos);
        EXPECT_TRUE(Heard().empty());
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Packed(mMirror->GetConfig()), Packed(start));
    }
}

TEST_F(cPortBPlusMADIMk2UIStatusTest, AReceivedConfigurationIsSignalledAndNormalisedButNeverEchoed)
{
    StartFrom(Config({0, 0, 0, 0}, {true, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}));
    // The page's reaction to a redundancy it is told: it sets the flag it shows back, here off.
    QObject::connect(mMirror.get(), &tMirror::EnableRedundantChanged, mMirror.get(),
                     [this](UBYTE pair) { mMirror->SetEnableRedundant(pair, false); });
    // Pair 1 leaves 48k and loses its redundancy in the same message. EnableRedundant(1) is
    // signalled before the rate modes, so the page's reaction comes in the middle of the
    // announcements; it must neither bring the flag back, nor signal it again, nor send anything.
    tConfig received = Config({0, 2, 0, 0}, {true, false, true, true}, {3, 3, 0, 0}, {0, 0, 1, 2, 0, 0, 0, 0});
    received.mLinks[2].mIgnoreValid = true;
    Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kConfigParameter, Packed(received));
    QCoreApplication::processEvents();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EnableRedundant(1)", "InputBlockSourceLink(0)",
                                                 "InputBlockSourceLink(1)", "OutputStartBlock(2)",
                                                 "OutputStartBlock(3)", "IgnoreValid(2)", "RateMode(2)",
                                                 "RateMode(3)"}));
    EXPECT_TRUE(Sent().empty());
    // Kept byte for byte: with pair 1 not redundant and off 48k, the odd source 3 and the
    // differing start blocks 1 and 2 are allowed.
    EXPECT_EQ(Packed(mMirror->GetConfig()), Packed(received));

    // Of another length: traced, nothing kept.
    for (const int length : {55, 57})
    {
        Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kConfigParameter,
                QByteArray(length, '\1'));
        QCoreApplication::processEvents();
        EXPECT_NE(mErrors.Take().find("Unexpected message length"), std::string::npos) << length;
    }
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Packed(mMirror->GetConfig()), Packed(received));
}

TEST_F(cPortBPlusMADIMk2UIStatusTest, LinkStatusIsKeptAndOnlyChangesAreSignalled)
{
    // The status is one leading byte and twelve bytes for each of eight links, 97 in all. Field f
    // of link n is at 1 + 12 * n + f: link 3 starts at 37 and the last field of link 7 is byte 96.
    QByteArray status(tMirror::kStatusLength, '\0');
    status[0] = char(0x55);
    status[1 + 12 * 3 + 0] = char(64);
    status[1 + 12 * 3 + 2] = 1;
    status[1 + 12 * 7 + 11] = 2;
    for (const int length : {96, 98})
    {
        Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kStatusParameter,
                QByteArray(length, '\1'));
        QCoreApplication::processEvents();
        EXPECT_NE(mErrors.Take().find("Unexpected message length"), std::string::npos) << length;
        EXPECT_TRUE(Heard().empty());
    }
    Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kStatusParameter, status);
    QCoreApplication::processEvents();
    // Links are announced in ascending order, and just the three fields that differ from the
    // start. The leading 0x55 brings no signal.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"StatusChannelCount(3)", "StatusSignalOK(3)",
                                                 "StatusActiveInverted(7)"}));
    EXPECT_EQ(mMirror->GetStatusChannelCount(3), 64);
    EXPECT_TRUE(mMirror->GetStatusSignalOK(3));
    // A byte other than 0 and 1 counts as true, with the conversion's trace.
    EXPECT_TRUE(mMirror->GetStatusActiveInverted(7));
    EXPECT_FALSE(mMirror->GetStatusSymbolError(3));
    // Drops the trace left by converting the 2.
    mErrors.Take();
    // The same again, byte 0 aside: nothing.
    status[0] = 0;
    // The 2 is sent once more and must compare as true against true; compared as a raw byte with
    // the kept flag, it would be signalled every time.
    Deliver(kLocalConnection, mCard->GetHandle(), mMirror->GetHandle(), tMirror::kStatusParameter, status);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Sent().empty());
}
} // namespace
