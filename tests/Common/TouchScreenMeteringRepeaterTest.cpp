// The touch screen's repeater's compressor meters of the two selected strips:
// which frame level each reads, the pair's larger side, the reset marker on the
// first value after a selection, and what it refuses to read.
#include "Common/TouchScreenMeteringRepeater.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/MeteringFrameBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
using nMeteringFrameBytes::Frame;
using nMeteringFrameBytes::Marked;
using nMeteringFrameBytes::Words;
typedef cTouchScreenMeteringRepeater R;

// Builds the expected payload of one meter as hex text: the level as Words packs it, then one byte
// that is 1 for the first value after a selection and 0 afterwards. Take renders received data
// with the same toHex, so the two compare as plain strings.
std::string Meter(int level, int reset)
{
    return (Words({level}) + QByteArray(1, char(reset))).toHex().toStdString();
}

// The three frames differ in shape as well as content: 96 strips with 5 levels, 96 strips with 4
// levels, and 56 mixes with 9 levels. Marked(strip, level) gives the value at each place, counted
// from 0, so input 95 and mix 55 are the last ones a frame holds.
QByteArray Input1() { return Frame(96, 5, Marked); }
QByteArray Input2() { return Frame(96, 4, Marked); }
QByteArray Mixes() { return Frame(56, 9, Marked); }

class TouchScreenMeteringRepeaterTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mRepeater = &Make<cTouchScreenMeteringRepeater>(R::kName, *mStorage);
        // Only type 1 with an even number from 6 up counts as stereo here. Input 6 therefore pairs
        // with 7, while inputs 2, 3, 4 and 95 stay mono; the cases below depend on exactly this
        // split.
        mRepeater->SetStereoLookup([](SLONG type, UBYTE number) { return type == 1 && number % 2 == 0 && number >= 6; });
        mListener = &Make<cRecordingObject>("Compressor Meter Listener");
        mSource = &Make<cRecordingObject>("Metering Sources", 10);
        mSource->mPassToBase = false;
        // The eight methods come in pairs, one for each selector: the gain reductions at 0x18E6
        // and 0x18EA, the side chain at 0x1B39 and the post-compressor level at 0x1B3B, each plus
        // the selector number.
        for (UWORD method : {0x18E6, 0x18E7, 0x18EA, 0x18EB, 0x1B39, 0x1B3A, 0x1B3B, 0x1B3C})
        {
            mListener->mPassToBase = true;
            Subscribe(*mRepeater, kLocalConnection, mListener->GetHandle(), UWORD(method), UWORD(method), false);
            mListener->mPassToBase = false;
        }
    }
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSource->GetHandle(), mRepeater->GetHandle(), method, data);
    }
    // The payload is three bytes: type, a zero, number. Select(1, 1, 6) sends 01 00 06 to
    // CHANNEL_SELECT + 1.
    void Select(int selector, int type, int number)
    {
        Send(UWORD(R::CHANNEL_SELECT + selector), QByteArray(1, char(type)) + QByteArray(1, 0) +
                                                       QByteArray(1, char(number)));
    }
    // What arrived on the compressor meters (and the gain reductions), in order, as "method:hex".
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            // Parameters only: the subscriptions' replies are not meters.
            if (message.mMethod < 0x1000)
            {
                continue;
            }
            char method[8];
            snprintf(method, sizeof(method), "%X:", message.mMethod);
            taken.push_back(method + message.mData.toHex().toStdString());
        }
        // Cleared on every call, so each Take covers just the messages since the one before. Tests
        // call it once after selecting to drop the selection's own messages.
        mListener->mReceived.clear();
        return taken;
    }
    static std::string At(UWORD method, const std::string& meter)
    {
        char text[8];
        snprintf(text, sizeof(text), "%X:", method);
        return text + meter;
    }

    cTouchScreenMeteringRepeater* mRepeater = nullptr;
    cRecordingObject* mListener = nullptr;
    cRecordingObject* mSource = nullptr;
};
} // namespace

TEST_F(TouchScreenMeteringRepeaterTest, EachSelectedStripReadsItsCompressorLevelsWithTheResetOnTheFirstOnly)
{
    struct sCase
    {
        const char* mWhat;
        int mSelector;
        int mType;
        int mNumber;
        // Frame method and what it sends on the compressor meters, first frame then the next.
        UWORD mFrame;
        std::vector<std::string> mFirst;
        std::vector<std::string> mNext;
    };
    // Level 3 of frame 0x1000 and level 1 of frame 0x1001 serve inputs; levels 4 and 7 of frame
    // 0x1002 serve mixes. The lookup answers false for type 3, yet group 4 expects the larger of
    // sides 4 and 5, so its pairing does not rest on the lookup. For stereo matrix 55 the right
    // side would be 56, one past the frame.
    const sCase cases[] = {
        {"stereo input pair 3 on selector 1: the larger post-compressor side", 1, 1, 6, 0x1000,
         {At(0x1B3C, Meter(std::max(Marked(6, 3), Marked(7, 3)), 1))},
         {At(0x1B3C, Meter(std::max(Marked(6, 3), Marked(7, 3)), 0))}},
        {"mono input 3 on selector 0: post compressor", 0, 1, 3, 0x1000, {At(0x1B3B, Meter(Marked(3, 3), 1))},
         {At(0x1B3B, Meter(Marked(3, 3), 0))}},
        {"stereo input 6: the side chain of input 6 alone", 0, 1, 6, 0x1001, {At(0x1B39, Meter(Marked(6, 1), 1))},
         {At(0x1B39, Meter(Marked(6, 1), 0))}},
        {"mono input 95 is the last", 1, 1, 95, 0x1001, {At(0x1B3A, Meter(Marked(95, 1), 1))},
         {At(0x1B3A, Meter(Marked(95, 1), 0))}},
        {"stereo group 4: side chain, then the larger post compressor", 0, 3, 4, 0x1002,
         {At(0x1B39, Meter(Marked(4, 7), 1)), At(0x1B3B, Meter(std::max(Marked(4, 4), Marked(5, 4)), 1))},
         {At(0x1B39, Meter(Marked(4, 7), 0)), At(0x1B3B, Meter(std::max(Marked(4, 4), Marked(5, 4)), 0))}},
        {"mono matrix 55 is the last mix", 1, 9, 55, 0x1002,
         {At(0x1B3A, Meter(Marked(55, 7), 1)), At(0x1B3C, Meter(Marked(55, 4), 1))},
         {At(0x1B3A, Meter(Marked(55, 7), 0)), At(0x1B3C, Meter(Marked(55, 4), 0))}},
        {"stereo matrix 55 has no right side: nothing", 0, 10, 55, 0x1002, {}, {}},
        {"an FX return has no compressor meters", 0, 11, 5, 0x1002, {}, {}},
        {"an input strip reads nothing from the mix frame", 0, 1, 3, 0x1002, {}, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The other selector is set to type 0 first, so a strip left there by an earlier case adds
        // no meters. This order also fixes the four messages expected next: for selector 1 they
        // are 18E6, 18EA, 18E7, 18EB.
        Select(1 - c.mSelector, 0, 0);
        Select(c.mSelector, c.mType, c.mNumber);
        // The new strip's gain reductions start at 0 with the marker, before any compressor meter.
        EXPECT_EQ(Take(), (std::vector<std::string>{At(UWORD(0x18E6 + 1 - c.mSelector), Meter(0, 1)),
                                                    At(UWORD(0x18EA + 1 - c.mSelector), Meter(0, 1)),
                                                    At(UWORD(0x18E6 + c.mSelector), Meter(0, 1)),
                                                    At(UWORD(0x18EA + c.mSelector), Meter(0, 1))}));
        const QByteArray frame = c.mFrame == 0x1000 ? Input1() : c.mFrame == 0x1001 ? Input2() : Mixes();
        Send(c.mFrame, frame);
        std::vector<std::string> first = Take();
        // The base's own copies of the gain reductions are not what is tested here.
        first.erase(std::remove_if(first.begin(), first.end(),
                                   [](const std::string& m) { return m.rfind("18E", 0) == 0; }),
                    first.end());
        EXPECT_EQ(first, c.mFirst);
        // The same frame goes in twice, so the levels are equal and only the marker may differ. It
        // also shows that an unchanged level is sent again.
        Send(c.mFrame, frame);
        std::vector<std::string> next = Take();
        next.erase(std::remove_if(next.begin(), next.end(), [](const std::string& m) { return m.rfind("18E", 0) == 0; }),
                   next.end());
        EXPECT_EQ(next, c.mNext);
    }
}

TEST_F(TouchScreenMeteringRepeaterTest, BothSelectionsAreFedInSelectorOrder)
{
    Select(0, 1, 10);
    Select(1, 2, 20);
    Take();
    // Input 10 reads only this frame and mix 20 only the next. Input 10 is stereo by the lookup,
    // yet its side chain comes from Marked(10, 1) alone; mix 20 then gives its side chain before
    // its post-compressor level.
    Send(0x1001, Input2());
    Send(0x1002, Mixes());
    std::vector<std::string> taken = Take();
    taken.erase(std::remove_if(taken.begin(), taken.end(), [](const std::string& m) { return m.rfind("18E", 0) == 0; }),
                taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{At(0x1B39, Meter(Marked(10, 1), 1)), At(0x1B3A, Meter(Marked(20, 7), 1)),
                                               At(0x1B3C, Meter(Marked(20, 4), 1))}));
}

TEST_F(TouchScreenMeteringRepeaterTest, AFrameNotOfItsFullSizeOrAPairPastTheLastInputIsNotRead)
{
    Select(0, 1, 4);
    Select(1, 4, 3);
    Take();
    // Short and long frames: neither the base nor the additions read them, and the markers stay set.
    for (const QByteArray& frame : {Input1().chopped(2), Input1() + QByteArray(2, 0)})
    {
        Send(0x1000, frame);
    }
    // 34 bytes instead of a whole frame. With the two frames of the loop above and the mix frame
    // one byte short below, this makes the four malformed frames counted.
    Send(0x1001, Input2().left(8 * 4 + 2));
    Send(0x1002, Mixes().chopped(1));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(4u, mRepeater->GetMalformedFrames());
    // Whole frames now arrive with no new selection in between. The markers are still 1, which
    // shows that the refused frames did not use them up.
    Send(0x1000, Input1());
    Send(0x1002, Mixes());
    std::vector<std::string> taken = Take();
    taken.erase(std::remove_if(taken.begin(), taken.end(), [](const std::string& m) { return m.rfind("18E", 0) == 0; }),
                taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{At(0x1B3B, Meter(Marked(4, 3), 1)), At(0x1B3A, Meter(Marked(3, 7), 1)),
                                               At(0x1B3C, Meter(Marked(3, 4), 1))}));

    // A pair said to begin at input 95 would read past the frame: nothing is read for it.
    mRepeater->SetStereoLookup([](SLONG, UBYTE) { return true; });
    Select(0, 1, 95);
    Select(1, 0, 0);
    Take();
    Send(0x1000, Input1());
    Send(0x1001, Input2());
    taken = Take();
    EXPECT_EQ(0, std::count_if(taken.begin(), taken.end(), [](const std::string& m) { return m.rfind("1B3", 0) == 0; }));
}

TEST_F(TouchScreenMeteringRepeaterTest, ALongQueuePausesTheCompressorMetersAndKeepsTheirMarkers)
{
    Select(0, 1, 2);
    Take();
    // The fillers go from the source to itself, so they lengthen the queue without reaching the
    // repeater.
    cJVNetMessage filler = MakeMessage(kLocalConnection, mSource->GetHandle(), mSource->GetHandle(), 0x1000);
    for (int i = 0; i < 25001; ++i)
    {
        gRegistryRouter->AddMessageToMessageBuffer(filler);
    }
    // Put ahead of the fillers, the frame is handled while the queue is still long. Appended
    // behind them, it would be reached only after the queue had drained, and the pause would not
    // be exercised.
    gRegistryRouter->PrependLocalMessage(
        MakeMessage(kLocalConnection, mSource->GetHandle(), mRepeater->GetHandle(), 0x1001, Input2()));
    DeliverAll();
    EXPECT_TRUE(Take().empty());
    // DeliverAll has emptied the queue, so the same frame now gets through. Its marker is 1: the
    // paused frame did not count as the first value.
    Send(0x1001, Input2());
    std::vector<std::string> taken = Take();
    taken.erase(std::remove_if(taken.begin(), taken.end(), [](const std::string& m) { return m.rfind("18E", 0) == 0; }),
                taken.end());
    EXPECT_EQ(taken, std::vector<std::string>{At(0x1B39, Meter(Marked(2, 1), 1))});
}
