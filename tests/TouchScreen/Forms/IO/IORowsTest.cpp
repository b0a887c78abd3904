// The patch matrices' rows over the real channel, FX-unit, PAFL and socket models of the UI manager
// holder beside the in-process engine: the strip-type tables and group titles, what every kind of
// row shows for each kind of matrix, the stereo pairing of channel rows, and the rows and row
// counts of each group.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Forms/IO/ChannelIORow.h"
#include "TouchScreen/Forms/IO/FXUnitIORow.h"
#include "TouchScreen/Forms/IO/PAFLIORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/SocketIORow.h"
#include "tests/TouchScreen/Forms/IO/IOFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace
{
// An empty subclass gives these tests their own suite name; the holder, socket, channel and PAFL
// models they use all come from cIOFixture. The table tests stay in a separate suite because
// GoogleTest does not allow TEST and TEST_F in one suite.
class cIORowsTest : public cIOFixture
{
};

// Only static functions are asked here, so the test needs no fixture, holder or engine.
TEST(IORowTablesTest, StripTypesGiveTheirGroupsAndSourceTypes)
{
    // The enumerations are kept as plain ints, so values with no strip type of their own can be
    // listed and a failure prints the number.
    struct sCase
    {
        int mType;
        int mInputGroup;
        int mOutputGroup;
        int mSource;
    };
    // Strip types 0 to 15 (15 and 0 are outside the tables).
    const sCase cases[] = {
        {0, 3, 9, 17}, {1, 0, 7, 4},   {2, 1, 4, 9},   {3, 1, 4, 10},  {4, 1, 4, 11},  {5, 1, 4, 12},
        {6, 3, 9, 17}, {7, 3, 9, 17},  {8, 1, 4, 13},  {9, 1, 4, 14},  {10, 1, 4, 15}, {11, 3, 9, 17},
        {12, 3, 9, 17}, {13, 3, 6, 27}, {14, 3, 6, 30}, {15, 3, 9, 17}, {17, 3, 9, 17},
    };
    for (const sCase& c : cases)
    {
        // Type 1, for example, gives input group 0 and output group 7, titled "Input Channels" and
        // "Ip Direct Out" in the next test, and source 4. Types 0, 15 and 17 must end in the same
        // fallback as 6, 7, 11 and 12: groups 3 and 9 with source 17. Types 13 and 14 take that
        // fallback for the input side only.
        const auto type = eChannelStripType(c.mType);
        EXPECT_EQ(cIORow::GetInputPatchDestinationType(type), c.mInputGroup) << c.mType;
        EXPECT_EQ(cIORow::GetOutputPatchSourceType(type), c.mOutputGroup) << c.mType;
        EXPECT_EQ(int(cIORow::TranslateChannelStripTypeToAudioSourceType(type)), c.mSource) << c.mType;
    }
}

TEST(IORowTablesTest, EveryGroupHasItsTitle)
{
    // The position in this array is the group's value, so the entries must keep the order of
    // ePatchScreenGroupings. "PAFL" stands at both 2 and 6, because the external-input and the
    // output group share one title.
    const char* const titles[] = {"Input Channels", "Mix Ext In",    "PAFL", "", "Mix Out", "Rack FX",
                                  "PAFL",           "Ip Direct Out", "Socket Source", "", ""};
    // The bound comes from the table, so a group added to the enumeration is not checked until it
    // gets a title here.
    for (int group = 0; group < int(std::size(titles)); ++group)
    {
        EXPECT_EQ(cIORow::GetChannelTypeName(ePatchScreenGroupings(group)), QLatin1String(titles[group])) << group;
    }
}

TEST_F(cIORowsTest, FXUnitRowsAreNamedNumberedAndColouredByTheirUnit)
{
    // One hue per unit, read as hues[index], so more units need more entries. From the second
    // entry on, each is the one before plus 112, wrapped at 256: 223 + 112 = 335, less 256 gives
    // 79.
    const int hues[] = {0, 111, 223, 79, 191, 47, 159, 15, 127, 239, 95, 207};
    cFXRack* const rack = mHolder->GetFXRack();
    ASSERT_NE(rack, nullptr);
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        cFXUnit* const unit = rack->GetFXUnit(index);
        ASSERT_NE(unit, nullptr);
        for (int output = 0; output < 2; ++output)
        {
            cFXUnitIORow row(unit, output);
            // Names count from one and source numbers from zero. Index 3 with output 1 gives
            // "Unit4 OP2" and "4:2", but source number 2 * 3 + 1 = 7.
            const QString number = QString::number(index + 1);
            const QString op = QString::number(output + 1);
            EXPECT_EQ(row.name(), QStringLiteral("Unit%1 OP%2").arg(number, op));
            EXPECT_EQ(row.ShortName(), number + QLatin1Char(':') + op);
            EXPECT_EQ(row.OutputName(), QStringLiteral("OP") + op);
            EXPECT_EQ(row.SourceNumber(), 2 * index + output);
            // QColor's comparison includes the colour model, so the row has to hold an HSV colour;
            // an RGB colour that looks the same would not be equal. The next check reads the hue
            // back by itself, which makes a failure easier to place.
            EXPECT_EQ(row.colour(), QColor::fromHsv(hues[index], 180, 180, 255)) << int(index);
            EXPECT_EQ(row.colour().hsvHue(), hues[index]);
            EXPECT_FALSE(row.Stereo());
            EXPECT_TRUE(row.LeftHandSide());
            EXPECT_TRUE(row.Visible());
            // Nothing is patched from the rack in this test, so each row must report itself
            // unassigned here and find no socket in lookupAssignment below.
            EXPECT_FALSE(row.Assigned());
            EXPECT_EQ(row.Grouping(), PATCH_GROUP_RACK_FX);
            EXPECT_EQ(row.SourceType(), SOURCE_FX_RETURN);
            EXPECT_EQ(row.GetSendPoint(), unit->GetAudioSendPoint(UBYTE(output)));
            EXPECT_EQ(row.raw(), unit);
            EXPECT_EQ(row.numberOfFXOuts(), 2);
            EXPECT_EQ(row.lookupAssignment(), nullptr);
        }
    }
}

// An FX unit's output row reports the send point of its output and, once an output socket takes
// its signal, the socket it feeds: assigned, named, and told as it changes; the unit's other output
// stays unassigned.
TEST_F(cIORowsTest, AnFXUnitRowIsAssignedWhileItsOutputFeedsAnOutputSocket)
{
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(1);
    ASSERT_NE(unit, nullptr);
    // Two rows on the same unit, one for each output. The patch below goes to output 1 only, and
    // the second row shows that the assignment belongs to an output and not to the whole unit.
    cFXUnitIORow row(unit, 1);
    cFXUnitIORow other(unit, 0);
    cAudioSendPoint* const point = row.GetSendPoint();
    ASSERT_NE(point, nullptr);
    // The send point must carry the same identity as the row, since the patch is made with the
    // point and shown by the row. For unit 1, output 1 the number is 2 * 1 + 1 = 3.
    EXPECT_EQ(int(point->GetSource().mSourceType), int(SOURCE_FX_RETURN));
    EXPECT_EQ(int(point->GetSource().mSourceNumber), row.SourceNumber());
    EXPECT_NE(other.GetSendPoint(), point);
    const QList<cSocket*> outputs = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Output);
    // Guards outputs[2] below; QList does not allow an index past its end.
    ASSERT_GT(outputs.size(), 2);
    cSocket* const socket = outputs[2];
    // Both spies are connected before the patch, so no signal it causes can be missed.
    QSignalSpy assigned(&row, &cIORow::AssignedChanged);
    QSignalSpy text(&row, &cIORow::AssignmentStringChanged);
    cAudioSendReceivePointManager* const points = mHolder->GetAudioSendReceivePointManager();
    ASSERT_NE(points, nullptr);

    // The patch is made from the receiving end: the output socket builds a task that takes the
    // row's send point as its source, and the manager carries it out.
    points->PerformTask(socket->CreateSetOutputSourceTask(point));
    // The result is polled, as the row need not show it when PerformTask returns. It is an ASSERT
    // because the checks that follow mean nothing until the row has found the socket.
    ASSERT_TRUE(WaitUntil([&] { return row.lookupAssignment() == socket; }));
    EXPECT_TRUE(row.Assigned());
    EXPECT_EQ(row.AssignmentString(), socket->GetName());
    // The signal gets a wait of its own, since the row can already answer with the socket before
    // the signal has been delivered. The count is tested first because last() must not be called
    // on an empty spy.
    EXPECT_TRUE(WaitUntil([&] { return assigned.count() > 0 && assigned.last().at(0).toBool(); }));
    EXPECT_GT(text.count(), 0);
    EXPECT_FALSE(other.Assigned());

    // Unpatched again: no longer assigned.
    points->PerformTask(socket->CreateSetOutputSourceTask(points->GetMutedSendPoint()));
    // Removing a patch is itself a patch: the socket takes the muted send point as its source,
    // which leaves the row's own point feeding nothing.
    EXPECT_TRUE(WaitUntil([&] { return !row.Assigned(); }));
    EXPECT_TRUE(row.AssignmentString().isEmpty());
    // The spy was never cleared and already holds the true from the patch, so last() is valid here
    // and a false must have been added since.
    EXPECT_FALSE(assigned.last().at(0).toBool());
}

TEST_F(cIORowsTest, FXUnitRowRenamesWithItsUnitsEffect)
{
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(2);
    ASSERT_NE(unit, nullptr);
    cFXUnitIORow row(unit, 1);
    // The signal must come from within the setters below, as nothing waits or runs the event loop
    // before the count is read.
    QSignalSpy renamed(&row, &cFXUnitIORow::UnitNameChanged);
    unit->SetProgramName(QStringLiteral("Hall Reverb"));
    unit->SetProgramType(7);
    // At least one signal is asked for, so the row may announce the name and the type separately
    // or only one of them.
    ASSERT_GE(renamed.count(), 1);
    // The signal carries the row's own name, which the effect does not change, while the effect's
    // name appears only in UnitName. Both count from one, so unit index 2 reads as 3.
    EXPECT_EQ(renamed.last().at(0).toString(), QStringLiteral("Unit3 OP2"));
    EXPECT_EQ(row.UnitName(), QStringLiteral("3: Hall Reverb"));
}

TEST_F(cIORowsTest, SocketRowsAreMonoRedAndNumberedFromOne)
{
    const QList<cSocket*> sockets = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    ASSERT_GE(sockets.size(), 2);
    for (cSocket* socket : sockets)
    {
        cSocketIORow row(socket);
        // The short name is the socket's index plus one, while SourceNumber and SocketIndex keep
        // the index from zero.
        EXPECT_EQ(row.ShortName(), QString::number(socket->GetSocketIndex() + 1));
        EXPECT_EQ(row.SourceNumber(), socket->GetSocketIndex());
        EXPECT_EQ(row.SocketIndex(), socket->GetSocketIndex());
        EXPECT_EQ(row.name(), socket->GetName());
        EXPECT_EQ(row.colour(), QColor(255, 0, 0, 255));
        EXPECT_FALSE(row.Stereo());
        EXPECT_TRUE(row.LeftHandSide());
        EXPECT_TRUE(row.Visible());
        // For a socket row, assigned means taken by a tie line and not patched to a channel. The
        // row is compared with the socket's present answer, so the test fixes neither value.
        EXPECT_EQ(row.Assigned(), socket->TieLineAssigned());
        EXPECT_EQ(row.Grouping(), PATCH_GROUP_SOCKET_SOURCE);
        EXPECT_EQ(row.raw(), socket);
    }
    // The loop takes its expectations from GetSocketIndex and would pass with any first index.
    // These literal values pin the first socket to index 0 and label "1".
    cSocketIORow first(sockets.first());
    EXPECT_EQ(first.ShortName(), QStringLiteral("1"));
    EXPECT_EQ(first.SourceNumber(), 0);
}

TEST_F(cIORowsTest, PAFLRowsAreStereoLegsShownWhileTheConfigurationHasTheirBus)
{
    struct sCase
    {
        ePatchingMatrixType mType;
        ePatchScreenGroupings mGroup;
    };
    // The group is the one expectation that changes with the matrix. The last two matrices have no
    // place for PAFL rows, so the row must answer PATCH_GROUP_NONE there.
    const sCase cases[] = {{INPUT_PATCHING_MATRIX, PATCH_GROUP_PAFL_EXT_IN},
                           {OUTPUT_PATCHING_MATRIX, PATCH_GROUP_PAFL_OUT},
                           {TIE_LINE_PATCHING_MATRIX, PATCH_GROUP_NONE},
                           {VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, PATCH_GROUP_NONE}};
    for (const sCase& c : cases)
    {
        for (UBYTE number = 0; number < cPAFLObject::kNumberOfObjects; ++number)
        {
            cPAFLObject* const pafl = mPAFLs->GetPAFLObject(number);
            ASSERT_NE(pafl, nullptr);
            cPAFLIORow row(pafl, c.mType);
            EXPECT_TRUE(row.Stereo());
            // Which leg a row is comes from its PAFL object, and the "L" or "R" below must agree
            // with that side.
            EXPECT_EQ(row.LeftHandSide(), pafl->LeftHandSide());
            EXPECT_EQ(row.part(), pafl->LeftHandSide() ? QStringLiteral("L") : QStringLiteral("R"));
            EXPECT_EQ(row.Grouping(), c.mGroup);
            // The fixture's mixer has two PAFL buses, so all the objects visited here are in use;
            // the end of the test takes one bus away.
            EXPECT_TRUE(row.Visible());
            EXPECT_EQ(row.SourceNumber(), number);
            EXPECT_EQ(int(row.SourceType()), 16);
            EXPECT_EQ(row.name(), pafl->GetName());
            EXPECT_EQ(row.colour(), pafl->GetColour());
            // Nothing is patched to the buses' external inputs here.
            EXPECT_EQ(row.lookupAssignment(), nullptr);
            EXPECT_TRUE(row.AssignmentString().isEmpty());
        }
    }
    // One bus fewer: its two legs are no longer shown, and say so.
    cPAFLIORow lastLeg(mPAFLs->GetPAFLObject(3), OUTPUT_PATCHING_MATRIX);
    // Object 3 is the second leg of the second bus, so going from two buses to one must hide it.
    // The row is built before the change and therefore has to follow it, not just read the right
    // state when created.
    QSignalSpy visibility(&lastLeg, &cIORow::VisibleChanged);
    // The change is made on a copy, so mMixer keeps the fixture's two buses.
    sMixerConfigurationSettings onePAFL = mMixer;
    onePAFL.mNumberOfPAFLs = 1;
    // UpdateCache comes after the new count and before the settings are handed on, so that what it
    // caches is built from one bus.
    onePAFL.UpdateCache();
    ChannelsFollow(onePAFL);
    // One bus has two legs, so the valid ones fall from four to two. The row's visibility is read
    // only once the models have reached that state.
    ASSERT_TRUE(WaitUntil([&] { return ValidPAFLs() == 2; }));
    EXPECT_FALSE(lastLeg.Visible());
    ASSERT_GE(visibility.count(), 1);
    EXPECT_FALSE(visibility.last().at(0).toBool());
}

TEST_F(cIORowsTest, TheRightLegOfAStereoInputIsNotShown)
{
    // Pairing from input 0 makes inputs 0 and 1 the left and right legs, and leaves input 2 mono
    // for comparison.
    PairInputs({0});
    cChannel* const left = Input(0);
    cChannel* const right = Input(1);
    cChannel* const mono = Input(2);
    ASSERT_TRUE(left != nullptr && right != nullptr && mono != nullptr);
    ASSERT_TRUE(left->IsStereo());
    cChannelIORow leftRow(left, INPUT_PATCHING_MATRIX);
    cChannelIORow rightRow(right, INPUT_PATCHING_MATRIX);
    cChannelIORow monoRow(mono, INPUT_PATCHING_MATRIX);
    EXPECT_TRUE(leftRow.Stereo());
    EXPECT_TRUE(leftRow.LeftHandSide());
    EXPECT_TRUE(leftRow.Visible());
    // The right channel itself stays valid. Its row is hidden only because it is the right leg of
    // a stereo pair, so validity alone does not decide what is shown.
    EXPECT_TRUE(right->IsValid());
    EXPECT_FALSE(rightRow.LeftHandSide());
    EXPECT_FALSE(rightRow.Visible());
    EXPECT_FALSE(monoRow.Stereo());
    EXPECT_EQ(monoRow.Visible(), mono->IsValid());
    EXPECT_EQ(monoRow.part(), mono->GetPart());

    // Splitting the pair shows the right leg again, announced as the pair's visibility.
    QSignalSpy visibility(&rightRow, &cIORow::VisibleChanged);
    // An empty list leaves no input paired. The same row object must show itself again, and the
    // checks follow without a wait, so the change has to arrive within this call.
    PairInputs({});
    EXPECT_TRUE(rightRow.Visible());
    ASSERT_GE(visibility.count(), 1);
    EXPECT_TRUE(visibility.last().at(0).toBool());
}

TEST_F(cIORowsTest, ChannelRowsTakeTheirGroupAndAssignmentFromTheirMatrix)
{
    cChannel* const input = Input(0);
    cChannel* mix = nullptr;
    for (cChannel* channel : mChannels->GetMixOutputChannelsWithoutFXSends())
    {
        // The condition as a whole is what the ?: tests, so the first mono group found is kept and
        // later channels leave it alone.
        mix = mix == nullptr && channel->GetChannelStripType() == MONO_GROUP_CHANNEL ? channel : mix;
    }
    ASSERT_TRUE(input != nullptr && mix != nullptr);
    struct sCase
    {
        ePatchingMatrixType mType;
        ePatchScreenGroupings mInputGroup;
        ePatchScreenGroupings mMixGroup;
        bool mInputAssigned;
    };
    // The input's assigned state is read from the channel where its patch may already be set, and
    // is fixed at false for the two matrices that show no input source. The loop changes no patch,
    // so the values read here stay good for every case.
    const sCase cases[] = {
        {INPUT_PATCHING_MATRIX, PATCH_GROUP_INPUT_CHANNELS, PATCH_GROUP_MIX_EXT_IN, input->HasInputAssigned()},
        {OUTPUT_PATCHING_MATRIX, PATCH_GROUP_INPUT_DIRECT_OUT, PATCH_GROUP_MIX_OUT, false},
        {TIE_LINE_PATCHING_MATRIX, PATCH_GROUP_NONE, PATCH_GROUP_NONE, false},
        {VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, PATCH_GROUP_INPUT_CHANNELS, PATCH_GROUP_NONE,
         input->HasVirtualInputAssigned()},
    };
    for (const sCase& c : cases)
    {
        cChannelIORow inputRow(input, c.mType);
        cChannelIORow mixRow(mix, c.mType);
        EXPECT_EQ(inputRow.Grouping(), c.mInputGroup) << c.mType;
        EXPECT_EQ(mixRow.Grouping(), c.mMixGroup) << c.mType;
        EXPECT_EQ(inputRow.Assigned(), c.mInputAssigned) << c.mType;
        // Unlike the group, the source type does not depend on the matrix.
        EXPECT_EQ(int(inputRow.SourceType()), 4);
        EXPECT_EQ(int(mixRow.SourceType()), 9);
        EXPECT_EQ(inputRow.SourceNumber(), input->GetChannelNumber());
        // Mixes are numbered by their mix source number, where inputs use the channel number.
        EXPECT_EQ(mixRow.SourceNumber(), int(mix->GetMixSourceNumber()));
        EXPECT_EQ(inputRow.name(), input->GetName());
        EXPECT_EQ(inputRow.ShortName(), input->ShortName());
        EXPECT_EQ(inputRow.colour(), input->GetQColour());
        EXPECT_EQ(inputRow.ChannelNumber(), input->GetChannelNumberString());
        EXPECT_EQ(inputRow.raw(), input);
        // In these two matrices an input row must find no socket, whatever the channel's patch. In
        // the other two the result depends on that patch, so it is not checked here.
        if (c.mType == TIE_LINE_PATCHING_MATRIX || c.mType == OUTPUT_PATCHING_MATRIX)
        {
            EXPECT_EQ(inputRow.lookupAssignment(), nullptr);
        }
    }
    // The channel's virtual-input state reaches the row's bindings.
    cChannelIORow row(input, VIRTUAL_SOUNDCHECK_PATCHING_MATRIX);
    QSignalSpy active(&row, &cIORow::virtualInputActiveChanged);
    // The channel's signal is emitted by hand, which tests the forwarding without changing any
    // state. Exactly one signal is expected from the row, so a second connection would show as a
    // count of 2.
    emit input->virtualInputActiveChanged();
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(row.virtualInputActive(), input->virtualInputActive());
}

TEST_F(cIORowsTest, AnInputRowFollowsItsChannelsPatchToASocket)
{
    cChannel* const input = Input(4);
    const QList<cSocket*> sockets = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    // The size is checked for sockets[3] below.
    ASSERT_TRUE(input != nullptr && sockets.size() > 3);
    cSocket* const socket = sockets[3];
    // Two rows on the same channel that differ only in their matrix: the first must follow the
    // patch and the second must ignore it.
    cChannelIORow row(input, INPUT_PATCHING_MATRIX);
    cChannelIORow outputRow(input, OUTPUT_PATCHING_MATRIX);
    QSignalSpy assigned(&row, &cIORow::AssignedChanged);
    QSignalSpy text(&row, &cIORow::AssignmentStringChanged);
    QSignalSpy outputAssigned(&outputRow, &cIORow::AssignedChanged);

    // Through the patching model and the engine's channel mapper, as the matrices patch.
    input->SetInputSource(socket->GetSendPoint(), nullptr);
    // The patch travels through the engine, so the row is polled until it finds the socket.
    ASSERT_TRUE(WaitUntil([&] { return row.lookupAssignment() == socket; }));
    EXPECT_TRUE(row.Assigned());
    EXPECT_FALSE(row.AssignmentString().isEmpty());
    // An input row shows the description of the send point it takes, while the FX-unit row above
    // shows the name of the socket it feeds.
    EXPECT_EQ(row.AssignmentString(), socket->GetSendPoint()->GetDescription());
    ASSERT_TRUE(WaitUntil([&] { return assigned.count() > 0; }));
    EXPECT_TRUE(assigned.last().at(0).toBool());
    EXPECT_GT(text.count(), 0);
    // The output matrix does not show inputs' sources.
    EXPECT_FALSE(outputRow.Assigned());
    EXPECT_EQ(outputRow.lookupAssignment(), nullptr);
    // This is read after the input row was told of the same patch, so a signal meant for this row
    // had its chance to arrive.
    EXPECT_EQ(outputAssigned.count(), 0);
}

TEST_F(cIORowsTest, EveryGroupHoldsItsRowsForEachMatrix)
{
    struct sCase
    {
        ePatchScreenGroupings mGroup;
        ePatchingMatrixType mType;
        int mRows;
    };
    // The list is counted entry by entry and null entries are skipped, because the group makes no
    // row for them. Taking the list's size would expect too many rows.
    const int visibleInputs = [&] {
        int count = 0;
        for (cChannel* channel : mChannels->GetVisibleInputChannels())
        {
            count += channel != nullptr ? 1 : 0;
        }
        return count;
    }();
    // The direct outs take all the input channels, where the two input-channel groups take the
    // visible ones, so the two counts are kept apart.
    const int allInputs = [&] {
        int count = 0;
        for (cChannel* channel : mChannels->GetAllInputChannels())
        {
            count += channel != nullptr ? 1 : 0;
        }
        return count;
    }();
    const int localInputs = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input).size();
    // Without this, a mixer with no visible inputs would match 0 with 0 and prove nothing.
    ASSERT_GT(visibleInputs, 0);
    // A group has rows only in a matrix it belongs to, so several pairs expect 0. The rack's 24
    // rows are 12 units with two outputs each.
    const sCase cases[] = {
        {PATCH_GROUP_INPUT_CHANNELS, INPUT_PATCHING_MATRIX, visibleInputs},
        {PATCH_GROUP_INPUT_CHANNELS, VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, visibleInputs},
        {PATCH_GROUP_INPUT_DIRECT_OUT, OUTPUT_PATCHING_MATRIX, allInputs},
        {PATCH_GROUP_INPUT_CHANNELS, TIE_LINE_PATCHING_MATRIX, 0},
        {PATCH_GROUP_RACK_FX, OUTPUT_PATCHING_MATRIX, 24},
        {PATCH_GROUP_RACK_FX, INPUT_PATCHING_MATRIX, 0},
        {PATCH_GROUP_PAFL_OUT, INPUT_PATCHING_MATRIX, 0},
        {PATCH_GROUP_PAFL_EXT_IN, INPUT_PATCHING_MATRIX, 0},
        {PATCH_GROUP_SOCKET_SOURCE, TIE_LINE_PATCHING_MATRIX, localInputs},
        {PATCH_GROUP_SOCKET_SOURCE, INPUT_PATCHING_MATRIX, localInputs},
        {PATCH_GROUP_NONE, OUTPUT_PATCHING_MATRIX, 0},
    };
    for (const sCase& c : cases)
    {
        // The rows come back as raw pointers that the caller owns, and this vector deletes them at
        // the end of each case.
        std::vector<std::unique_ptr<cIORow>> rows;
        for (cIORow* row : cPatchingMatrixRegion::GetChannelsForTab(c.mGroup, c.mType, cSocket::LOC_LOCAL))
        {
            rows.emplace_back(row);
            // A row with a QObject parent would be deleted by that parent as well as by the vector
            // above.
            EXPECT_EQ(row->parent(), nullptr);
        }
        EXPECT_EQ(int(rows.size()), c.mRows) << c.mGroup << " on " << c.mType;
        // The count is asked for without building rows, so it has to be kept in step with what
        // GetChannelsForTab makes.
        EXPECT_EQ(cPatchingMatrixRegion::GetRowCountForTab(c.mGroup, c.mType, cSocket::LOC_LOCAL), c.mRows)
            << c.mGroup << " on " << c.mType;
    }
    // The mix groups count the mixes that exist, without the FX sends, on both sides.
    std::vector<std::unique_ptr<cIORow>> mixes;
    // Mix rows do not come from sockets, so the call passes the location count where a real
    // location would stand.
    for (cIORow* row : cPatchingMatrixRegion::GetChannelsForTab(PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX,
                                                                cSocket::NUMBER_OF_SOCKET_LOCATIONS))
    {
        mixes.emplace_back(row);
        // The static_cast is unchecked and holds only while this group is made of channel rows.
        EXPECT_FALSE(static_cast<cChannelIORow*>(row)->Channel()->IsFXSend());
    }
    EXPECT_FALSE(mixes.empty());
    // No fixed number of mixes is expected; the count only has to match the rows just built, which
    // must not be empty.
    EXPECT_EQ(cPatchingMatrixRegion::GetRowCountForTab(PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX,
                                                       cSocket::NUMBER_OF_SOCKET_LOCATIONS),
              int(mixes.size()));
}

TEST_F(cIORowsTest, TheOutputPAFLGroupHoldsTheValidLegsThenTheMonitors)
{
    // Two PAFL buses: 2 x 2 + 3 rows.
    EXPECT_EQ(cPatchingMatrixRegion::GetRowCountForTab(PATCH_GROUP_PAFL_OUT, OUTPUT_PATCHING_MATRIX,
                                                       cSocket::NUMBER_OF_SOCKET_LOCATIONS),
              7);
    std::vector<std::unique_ptr<cIORow>> rows;
    for (cIORow* row : cPatchingMatrixRegion::GetChannelsForTab(PATCH_GROUP_PAFL_OUT, OUTPUT_PATCHING_MATRIX,
                                                                cSocket::NUMBER_OF_SOCKET_LOCATIONS))
    {
        rows.emplace_back(row);
    }
    // rows[0] to rows[3] must exist for the leg checks to mean anything; the total of 7 was
    // already checked through the count.
    ASSERT_GE(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The 4 follows from the fixture's two buses with two legs each. Rows 0 to 3 must be PAFL
        // rows and rows 4 to 6 channel rows, and testing both casts shows that each row is of
        // exactly one kind.
        const bool pafl = i < 4;
        EXPECT_EQ(dynamic_cast<cPAFLIORow*>(rows[i].get()) != nullptr, pafl) << i;
        EXPECT_EQ(dynamic_cast<cChannelIORow*>(rows[i].get()) != nullptr, !pafl) << i;
    }
}
} // namespace
