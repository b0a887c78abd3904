// The custom metering client against a scripted manager on a real registry:
// the four views, the payload read and written, views received at the link
// and on change, apply() sending the edited rows, the dirty flag following
// row edits, and refused payloads and view indices.
#include "tests/TouchScreen/Core/CustomMeteringClientSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace nCustomMeteringTest;

namespace
{
// The number is narrowed to a byte, so it has to stay within 0 to 255: Key(1, 256) would come out
// as strip 1 0.
sChannelStripKey Key(int type, int number)
{
    return sChannelStripKey{eChannelStripType(type), UBYTE(number)};
}

using tPairs = std::vector<std::vector<std::pair<int, int>>>;

// Turns the strips into plain int pairs, which gtest can compare and print. The number of rows is
// kept as it is: no rows give {}, one empty row gives {{}}.
tPairs Pairs(const tCustomMeterStrips& strips)
{
    tPairs pairs;
    for (const QList<sChannelStripKey>& row : strips)
    {
        pairs.emplace_back();
        for (const sChannelStripKey& key : row)
        {
            pairs.back().emplace_back(int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
        }
    }
    return pairs;
}

// Reads the keys back through the view's row models, the same objects the tests edit. The result
// has two entries even when the view is empty, so an empty view is {{}, {}} here and not {} as
// with Pairs().
tPairs Rows(const cCustomMeterConfig& view)
{
    tPairs rows;
    for (int row = 0; row < 2; ++row)
    {
        rows.emplace_back();
        for (int i = 0; i < view.GetRow(row)->count(); ++i)
        {
            const sChannelStripKey key = view.GetRow(row)->at(i)->GetKey();
            rows.back().emplace_back(int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
        }
    }
    return rows;
}

// The payload is a row count, then for each row a strip count followed by a type byte and a number
// byte per strip. {1, 2, 0, 0, 1, 5} is one row of two strips, the spacer 0 0 and strip 1 5. In
// {2, 0, 1, 4, 1} the first row counts 0 strips and the second holds 4 1.
TEST(CustomMeterPayload, ReadsWhatTheTableGivesAndRefusesCountsPastTheData)
{
    struct sCase
    {
        const char* mLabel;
        QByteArray mPayload;
        bool mRead;
        tPairs mStrips;
        // Written back, the strips give the same bytes.
        bool mSameBack;
    };
    // Each refused payload ends at a different point: {2, 1, 1, 0} before the second row's count,
    // {1, 3, 1, 0, 1, 1} with four of the six bytes its strips need, {1, 1, 1} between a type and
    // its number, {255} before any row.
    const sCase cases[] = {
        {"no rows", Bytes({0}), true, {}, true},
        {"a spacer and input 5", Bytes({1, 2, 0, 0, 1, 5}), true, {{{0, 0}, {1, 5}}}, true},
        {"an empty row kept", Bytes({2, 0, 1, 4, 1}), true, {{}, {{4, 1}}}, true},
        {"three rows", Bytes({3, 1, 1, 0, 1, 1, 1, 1, 1, 2}), true, {{{1, 0}}, {{1, 1}}, {{1, 2}}}, true},
        {"trailing bytes ignored", Bytes({1, 1, 2, 3, 9, 9}), true, {{{2, 3}}}, false},
        {"empty", QByteArray(), false, {}, false},
        {"a row count past the data", Bytes({2, 1, 1, 0}), false, {}, false},
        {"a strip count past the data", Bytes({1, 3, 1, 0, 1, 1}), false, {}, false},
        {"half a strip", Bytes({1, 1, 1}), false, {}, false},
        {"255 rows of nothing", Bytes({255}), false, {}, false},
    };
    const tPairs before{{{9, 9}}};
    for (const sCase& c : cases)
    {
        // The strips start with a key that no payload holds. A good read has to replace it, even
        // when there are no rows, and a refused read has to leave it, so a half-filled result
        // would show up.
        tCustomMeterStrips strips{{Key(9, 9)}};
        const bool read = cCustomMeteringManagerClient::ReadCustomMeters(
            reinterpret_cast<const UBYTE*>(c.mPayload.constData()), UWORD(c.mPayload.size()), strips);
        EXPECT_EQ(read, c.mRead) << c.mLabel;
        const tPairs expected = c.mRead ? c.mStrips : before;
        EXPECT_EQ(Pairs(strips), expected) << c.mLabel;
        if (c.mSameBack)
        {
            cJVNetMessage message;
            ASSERT_TRUE(cCustomMeteringManagerClient::AddCustomeMetersToMessage(strips, message));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()),
                      c.mPayload)
                << c.mLabel;
        }
    }
    // A row of 256 strips does not fit its count byte.
    cJVNetMessage message;
    QList<sChannelStripKey> longRow;
    for (int i = 0; i < 256; ++i)
    {
        longRow.append(Key(1, 0));
    }
    EXPECT_FALSE(cCustomMeteringManagerClient::AddCustomeMetersToMessage(tCustomMeterStrips{longRow}, message));
    // The refusal must leave nothing in the message, not even the row count that would come before
    // the long row.
    EXPECT_EQ(message.GetLength(), 0);
}

class cCustomMeteringManagerClientTest : public cCustomMeteringClientFixture
{
};

// The fixture has already settled the link, so this test looks at its result first and informs a
// change afterwards.
TEST_F(cCustomMeteringManagerClientTest, FourViewsLinkedToTheManagerAndFilledFromItsCurrentValue)
{
    EXPECT_STREQ(mClient->GetName(), "Custom Metering Manager Client Name");
    ASSERT_EQ(mClient->GetViews()->count(), 4);
    for (UWORD view = 0; view < 4; ++view)
    {
        // View n is informed on method 0x1000 + n. One entry per method means the client
        // subscribed once for each view.
        EXPECT_EQ(mManager->GetNumberOfInformListItems(UWORD(0x1000 + view)), 1) << view;
        EXPECT_EQ(mClient->GetNumberOfInformListItems(UWORD(0x1000 + view)), 0) << "one way";
    }
    EXPECT_EQ(mClient->GetManagerHandle(), mManager->GetHandle()) << "found by its seek";
    EXPECT_EQ(mClient->GetManagerConnectionId(), kLocalConnection);

    const cCustomMeterConfig& first = *mClient->GetView(0);
    EXPECT_EQ(Rows(first), (tPairs{{{0, 0}, {1, 5}}, {}}));
    EXPECT_EQ(first.GetRow(0)->at(0)->GetChannel(), nullptr) << "a spacer";
    EXPECT_EQ(first.GetRow(0)->at(1)->GetChannel(), mChannels->GetChannel(Key(1, 5)));
    EXPECT_FALSE(first.IsDirty());
    // The manager holds a payload for view 0 only and sends nothing when the other views link, so
    // view 3 keeps its two empty rows.
    EXPECT_EQ(Rows(*mClient->GetView(3)), (tPairs{{}, {}}));

    // A later change of view 2 reaches only view 2, on the GUI thread's turn.
    QSignalSpy changed(mClient.get(), &cCustomMeteringManagerClient::CustomMeteringChanged);
    // Two rows for view 2: one strip 11 0, then two strips 12 1 and 1 2.
    mManager->Inform(0x1002, Bytes({2, 1, 11, 0, 2, 12, 1, 1, 2}));
    // Only the messages are delivered here, without running Qt's events as Settle() does. That
    // separates the arrival of the payload from the change of the view.
    DeliverAll();
    EXPECT_EQ(changed.count(), 0) << "handed over through the event loop";
    Settle();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<cCustomMeterConfig*>(), mClient->GetView(2));
    EXPECT_EQ(changed[0][1].value<UBYTE>(), 2);
    EXPECT_EQ(Rows(*mClient->GetView(2)), (tPairs{{{11, 0}}, {{12, 1}, {1, 2}}}));
    EXPECT_EQ(Rows(*mClient->GetView(0)), (tPairs{{{0, 0}, {1, 5}}, {}}));
}

// A set is a request: the scripted manager records it and answers nothing, so the test decides
// when the new value comes back.
TEST_F(cCustomMeteringManagerClientTest, ApplySendsTheRowsThatHoldStripsAndTheViewChangesOnlyWhenInformedBack)
{
    // The manager holds nothing for view 1, so it starts with both rows empty.
    cCustomMeterConfig& view = *mClient->GetView(1);
    // Row 1 empty, row 2 with two strips.
    for (const sChannelStripKey key : {Key(1, 7), Key(11, 2)})
    {
        // The strip looks up its channel through this function when it is given a key, so
        // mChannels has to outlive it. The fixture's TearDown() destroys the client before the
        // channels.
        auto* strip = new cMeterStrip([this](sChannelStripKey k) { return mChannels->GetChannel(k); });
        strip->setChannel(key);
        view.GetRow(1)->append(strip);
    }
    Settle();
    EXPECT_FALSE(view.IsDirty()) << "with row 1 empty the view counts no rows, as received";
    // The flag does not hold back the set: the view is not dirty here, yet apply() still sends the
    // strips of row 2.
    mClient->apply(1);
    Settle();
    // View 1 is set on method 0x101 and informed on 0x1001.
    const std::vector<QByteArray> sets = mManager->Sets(0x101);
    ASSERT_EQ(sets.size(), 1u);
    // The empty row is left out and not sent with a count of 0: one row, two strips, 1 7 and 11 2.
    EXPECT_EQ(sets[0], Bytes({1, 2, 1, 7, 11, 2}));
    EXPECT_EQ(Rows(view), (tPairs{{}, {{1, 7}, {11, 2}}})) << "unchanged until the manager answers";

    mManager->Inform(0x1001, sets[0]);
    Settle();
    // The payload does not say which row the strips came from, so its only row fills row 1 and the
    // strips move up from row 2.
    EXPECT_EQ(Rows(view), (tPairs{{{1, 7}, {11, 2}}, {}}));
    EXPECT_FALSE(view.IsDirty());

    // Both rows empty: one byte 0.
    view.GetRow(0)->clear();
    Settle();
    mClient->apply(1);
    Settle();
    EXPECT_EQ(mManager->Sets(0x101).back(), Bytes({0}));
}

TEST_F(cCustomMeteringManagerClientTest, RowEditsMakeTheViewDirtyAndUndoingThemOrResetClearsIt)
{
    // Row 1 gets strips 1 0, 1 1 and 1 2, row 2 gets strip 12 3. These received rows are what the
    // dirty flag compares with and what reset() brings back.
    mManager->Inform(0x1000, Bytes({2, 3, 1, 0, 1, 1, 1, 2, 1, 12, 3}));
    Settle();
    cCustomMeterConfig& view = *mClient->GetView(0);
    QSignalSpy dirty(&view, &cCustomMeterConfig::dirtyChanged);
    struct sStep
    {
        const char* mLabel;
        std::function<void()> mEdit;
        bool mDirty;
    };
    // The steps build on each other. The target of the row's move() is the place to insert before,
    // counted while the strip is still in the row: move(0, 3) puts the first of three strips last,
    // at index 2, and move(2, 0) undoes it.
    const sStep steps[] = {
        {"strip moved to the end", [&] { view.GetRow(0)->move(0, 3); }, true},
        {"moved back", [&] { view.GetRow(0)->move(2, 0); }, false},
        {"row 2 emptied", [&] { view.GetRow(1)->remove(0); }, true},
        {"reset", [&] { view.reset(); }, false},
        {"row 1 emptied: row 2 no longer counts", [&] {
             while (!view.GetRow(0)->isEmpty())
             {
                 view.GetRow(0)->remove(0);
             }
         }, true},
        {"reset again", [&] { view.reset(); }, false},
    };
    for (const sStep& step : steps)
    {
        step.mEdit();
        Settle();
        EXPECT_EQ(view.IsDirty(), step.mDirty) << step.mLabel;
    }
    // One signal for each change of the flag and not for each edit: the six steps alternate
    // between dirty and not dirty, and the three removals that empty row 1 raise it once.
    EXPECT_EQ(dirty.count(), 6);
    EXPECT_EQ(Rows(view), (tPairs{{{1, 0}, {1, 1}, {1, 2}}, {{12, 3}}}));
}

// The pop-up's edits, step by step from a received view: each step's rows and dirty flag, and the
// edits a user could not mean refused with a trace and the rows unchanged.
TEST_F(cCustomMeteringManagerClientTest, ThePopupsEditsAddRemoveAndMoveStripsAndRefuseWhatCannotBe)
{
    mManager->Inform(0x1000, Bytes({1, 2, 1, 0, 1, 1}));
    Settle();
    cCustomMeterConfig& view = *mClient->GetView(0);
    ASSERT_EQ(Rows(view), (tPairs{{{1, 0}, {1, 1}}, {}}));
    struct sStep
    {
        const char* mLabel;
        std::function<bool()> mEdit;
        bool mDone;
        tPairs mRows;
        bool mDirty;
        const char* mTrace;
    };
    // Rows and strips are indexed from 0, while the labels count inputs from 1: input 3 is key 1
    // 2. Here moveStrip() takes the index the strip ends up at, so moveStrip(0, 0, 1) moves it one
    // place on and moveStrip(0, 0, 3) is refused in a row of three. moveToOtherRow() puts the
    // strip at the end of the other row. A channel may be in both rows but not twice in one.
    const sStep steps[] = {
        {"input 3 added", [&] { return view.addStrip(0, 1, 2); }, true, {{{1, 0}, {1, 1}, {1, 2}}, {}}, true, nullptr},
        {"a spacer added to row 2", [&] { return view.addStrip(1, 0, 0); }, true,
         {{{1, 0}, {1, 1}, {1, 2}}, {{0, 0}}}, true, nullptr},
        {"input 3 moved to the front", [&] { return view.moveStrip(0, 2, 0); }, true,
         {{{1, 2}, {1, 0}, {1, 1}}, {{0, 0}}}, true, nullptr},
        {"and one place on", [&] { return view.moveStrip(0, 0, 1); }, true, {{{1, 0}, {1, 2}, {1, 1}}, {{0, 0}}}, true,
         nullptr},
        {"input 2 to row 2", [&] { return view.moveToOtherRow(0, 2); }, true, {{{1, 0}, {1, 2}}, {{0, 0}, {1, 1}}}, true,
         nullptr},
        {"input 2 in row 1 as well", [&] { return view.addStrip(0, 1, 1); }, true,
         {{{1, 0}, {1, 2}, {1, 1}}, {{0, 0}, {1, 1}}}, true, nullptr},
        {"not moved to a row that shows it", [&] { return view.moveToOtherRow(0, 2); }, false,
         {{{1, 0}, {1, 2}, {1, 1}}, {{0, 0}, {1, 1}}}, true, "row 1 shows that strip already"},
        {"removed from row 1 again", [&] { return view.removeStrip(0, 2); }, true, {{{1, 0}, {1, 2}}, {{0, 0}, {1, 1}}},
         true, nullptr},
        {"the spacer removed", [&] { return view.removeStrip(1, 0); }, true, {{{1, 0}, {1, 2}}, {{1, 1}}}, true, nullptr},
        {"a channel twice in a row", [&] { return view.addStrip(0, 1, 0); }, false, {{{1, 0}, {1, 2}}, {{1, 1}}}, true,
         "shows strip 1 0 already"},
        {"input 2 back up to row 1", [&] { return view.moveToOtherRow(1, 0); }, true, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         nullptr},
        {"no row 2 past the second", [&] { return view.addStrip(2, 1, 4); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "no row 2"},
        {"no strip 5", [&] { return view.removeStrip(0, 5); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "row 0 has no strip 5"},
        {"no move past the end", [&] { return view.moveStrip(0, 0, 3); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "row 0 has no strip 3"},
        {"no channel of that key", [&] { return view.addStrip(0, 1, 250); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "no channel 1 250"},
        {"no key past a byte", [&] { return view.addStrip(0, 1, 256); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "no strip 1 256"},
        {"no channel given", [&] { return view.addChannel(0, nullptr); }, false, {{{1, 0}, {1, 2}, {1, 1}}, {}}, true,
         "no channel given"},
        {"input 2 back to its place", [&] { return view.moveStrip(0, 2, 1); }, true, {{{1, 0}, {1, 1}, {1, 2}}, {}}, true,
         nullptr},
        {"input 3 removed: as received", [&] { return view.removeStrip(0, 2); }, true, {{{1, 0}, {1, 1}}, {}}, false,
         nullptr},
    };
    for (const sStep& step : steps)
    {
        bool done = false;
        // Settling inside the capture also catches errors traced by queued calls.
        const std::string errors = CaptureErrors([&] {
            done = step.mEdit();
            Settle();
        });
        EXPECT_EQ(done, step.mDone) << step.mLabel;
        EXPECT_EQ(Rows(view), step.mRows) << step.mLabel;
        EXPECT_EQ(view.IsDirty(), step.mDirty) << step.mLabel;
        // Steps without an expected trace do not check what was logged.
        if (step.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, step.mTrace)) << step.mLabel << ": " << errors;
        }
    }

    // A view holds as many strips as its message can count: the next is refused.
    while (view.GetRow(0)->count() + view.GetRow(1)->count() < cCustomMeterConfig::kMaximumStrips)
    {
        // The limit counts both rows together. Two strips are left in row 1, so 253 spacers in row
        // 2 bring the view to 255. Spacers can be repeated in a row where a channel cannot.
        ASSERT_TRUE(view.addStrip(1, 0, 0));
    }
    const std::string errors = CaptureErrors([&] { EXPECT_FALSE(view.addStrip(1, 0, 0)); });
    EXPECT_TRUE(Contains(errors, "255 strips at most")) << errors;
}

TEST_F(cCustomMeteringManagerClientTest, ARefusedPayloadOrViewIndexChangesNothingAndIsTraced)
{
    QSignalSpy changed(mClient.get(), &cCustomMeteringManagerClient::CustomMeteringChanged);
    std::string errors = CaptureErrors([&] {
        // One row that claims four strips, eight bytes, with only two bytes behind the count.
        mManager->Inform(0x1000, Bytes({1, 4, 1, 0}));
        Settle();
    });
    EXPECT_TRUE(Contains(errors, "counts run past its data")) << errors;
    EXPECT_EQ(changed.count(), 0);
    // Still the rows received at the link, so nothing of the refused payload was taken over.
    EXPECT_EQ(Rows(*mClient->GetView(0)), (tPairs{{{0, 0}, {1, 5}}, {}}));

    struct sCase
    {
        const char* mLabel;
        std::function<void()> mCall;
    };
    // There are four views, so 4 is the first index past the end and 255 the largest a byte can
    // hold.
    const sCase cases[] = {
        {"set view 4", [&] { mClient->SetCustomMetering({{Key(1, 0)}}, 4); }},
        {"new view 4", [&] { mClient->NewCustomMeteringSet({{Key(1, 0)}}, 4); }},
        {"apply view 4", [&] { mClient->apply(4); }},
        {"apply view 255", [&] { mClient->SetCustomMetering({}, 255); }},
    };
    for (const sCase& c : cases)
    {
        errors = CaptureErrors([&] {
            c.mCall();
            Settle();
        });
        EXPECT_TRUE(Contains(errors, "Invalid Custom Metering index: ")) << c.mLabel << ": " << errors;
    }
    EXPECT_EQ(changed.count(), 0);
    // A set for view 1 arrives on 0x101, so one let through for view 4 would be expected on 0x104,
    // inside this range.
    for (UWORD method = 0x100; method < 0x110; ++method)
    {
        EXPECT_TRUE(mManager->Sets(method).empty()) << method;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Settle() runs Qt's event processing, which needs an application object before the first
    // test.
    nSyscallTest::EnsureQtApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
