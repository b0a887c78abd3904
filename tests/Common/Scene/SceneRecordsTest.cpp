// Scene headers, scene data and the engine scene: the 328-byte header form
// with texts read only within their fields, the data's records and chunks,
// and refusals of data that would pass what a scene holds.
#include "Common/SceneData.h"
#include "Common/SceneHeader.h"
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Both texts fill their fields to the last usable byte, so a field that is one byte off shows at
// once. The time has two different bytes to reveal their order, and mHasData stays at its default
// so that the flags are not all alike.
cSceneHeader FullHeader()
{
    cSceneHeader header;
    header.mName = QByteArray(20, 'N');
    header.mDescription = QByteArray(300, 'd');
    header.mCrossFadeTime = 0x1234;
    header.mLocked = true;
    header.mHasFilters = true;
    return header;
}

TEST(cSceneHeaderTest, AFullHeaderFillsItsFieldsAndTheTimeAndFlagsFollow)
{
    cJVNetMessage message;
    FullHeader().CreateJVNetMessage(message);
    // 21 bytes of name and 301 of description, each with its NUL, then two of time and four of
    // flags: 21 + 301 + 2 + 4 = 328.
    ASSERT_EQ(message.GetLength(), 328);
    const UBYTE* bytes = message.GetDataBuffer();
    EXPECT_EQ(bytes[19], 'N');
    EXPECT_EQ(bytes[20], 0);
    EXPECT_EQ(bytes[21], 'd');
    EXPECT_EQ(bytes[320], 'd');
    EXPECT_EQ(bytes[321], 0);
    EXPECT_EQ(bytes[322], 0x12);
    // The time travels with its high byte first, 0x12 before 0x34.
    EXPECT_EQ(bytes[323], 0x34);
    EXPECT_EQ(bytes[324], 1);
    EXPECT_EQ(bytes[325], 0);
    EXPECT_EQ(bytes[326], 1);
    EXPECT_EQ(bytes[327], 0);

    cSceneHeader back;
    ASSERT_TRUE(back.UnpackJVNetMessage(message));
    EXPECT_EQ(back, FullHeader());
}

TEST(cSceneHeaderTest, TextsAreCutToTheirFieldsAndReadOnlyWithinThem)
{
    cSceneHeader header;
    header.mName = QByteArray(40, 'x');
    header.mDescription = QByteArray(400, 'y');
    cJVNetMessage message;
    header.CreateJVNetMessage(message);
    cSceneHeader back;
    ASSERT_TRUE(back.UnpackJVNetMessage(message));
    // 40 bytes come back as 20 and 400 as 300: the last byte of each field is kept for the NUL.
    EXPECT_EQ(back.mName, QByteArray(20, 'x'));
    EXPECT_EQ(back.mDescription, QByteArray(300, 'y'));

    // A peer that leaves out the NULs: neither text runs into the next field.
    std::memset(message.GetDataBuffer(), 'z', 322);
    // The 322 bytes overwritten are exactly the two text fields, 21 + 301, including their NULs. A
    // reader looking for a NUL would run from the name through the description and into the time.
    ASSERT_TRUE(back.UnpackJVNetMessage(message));
    EXPECT_EQ(back.mName, QByteArray(20, 'z'));
    EXPECT_EQ(back.mDescription, QByteArray(300, 'z'));
}

TEST(cSceneHeaderTest, AShortHeaderMessageIsRefusedAndChangesNothing)
{
    cJVNetMessage message;
    FullHeader().CreateJVNetMessage(message);
    // One byte less than a header is the nearest case that has to fail.
    message.SetLength(327);
    cSceneHeader header;
    header.mName = "kept";
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    EXPECT_FALSE(header.UnpackJVNetMessage(message));
    // The logger lives on the stack while the pointer to it is global, so it must be taken out
    // before the test ends.
    cEventLoggerInterface::SetInstance(nullptr);
    // The name survives only if the length is checked before any field is written.
    EXPECT_EQ(header.mName, QByteArray("kept"));
    EXPECT_TRUE(log.HasErrorContaining("Scene header needs 328 bytes, the message holds 327"));
    header.Reset();
    EXPECT_EQ(header, cSceneHeader());
}

struct sChunkCase
{
    ULONG mLength;
    std::vector<UWORD> mChunks;
};

TEST(cSceneDataTest, DataTravelsInChunksOfAtMost35000Bytes)
{
    // 70001 bytes are two full chunks and one byte; 449999, the most a scene holds, are twelve
    // full chunks, 420000 bytes, and 29999 more. Empty data needs no chunk.
    const sChunkCase cases[] = {{0, {}}, {1, {1}}, {35000, {35000}}, {70001, {35000, 35000, 1}},
                                {449999, {35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000,
                                          35000, 35000, 29999}}};
    for (const sChunkCase& c : cases)
    {
        SCOPED_TRACE(c.mLength);
        auto data = std::make_unique<cSceneData>();
        ASSERT_TRUE(data->SetLength(c.mLength));
        for (ULONG i = 0; i < c.mLength; ++i)
        {
            // The pattern repeats every 256 bytes and 35000 is no multiple of that, so a chunk at
            // the wrong place is noticed: the second chunk starts with 8, not with 0.
            data->GetData()[i] = UBYTE(i * 7);
        }
        auto received = std::make_unique<cSceneData>();
        ULONG sent = 0;
        ULONG got = 0;
        std::vector<UWORD> chunks;
        while (sent < c.mLength)
        {
            cJVNetMessage chunk;
            // The call moves sent on by the size of the chunk, which is what ends the loop.
            // Unpacking advances got in the same way, so the two positions stay level.
            data->CreateJVNetMessage(chunk, sent);
            chunks.push_back(chunk.GetLength());
            ASSERT_TRUE(received->UnpackJVNetMessage(chunk, got));
        }
        EXPECT_EQ(chunks, c.mChunks);
        EXPECT_EQ(got, c.mLength);
        ASSERT_EQ(received->GetLength(), c.mLength);
        EXPECT_EQ(std::memcmp(received->GetData(), data->GetData(), c.mLength), 0);
    }
}

// Many scenes are kept and never filled: a scene holds no buffer until its first write, reads as
// empty until then, and an empty one copies without making one. Every way of writing makes it, and
// the data then reads as from a scene made with its buffer.
TEST(cSceneDataTest, BufferIsMadeWithTheFirstWrite)
{
    // Being const, it can only be read, so none of the checks on it can pass by writing first.
    const cSceneData empty;
    EXPECT_FALSE(empty.HoldsBuffer());
    EXPECT_NE(nullptr, empty.GetData());
    EXPECT_EQ(0u, empty.GetLength());
    EXPECT_TRUE(empty.IsWellFormed());
    EXPECT_EQ(0, empty.CountRecords("Input Mixer"));
    sSceneDataRecord record;
    EXPECT_FALSE(empty.ReadRecord(0, record));
    cJVNetMessage nothing;
    ULONG position = 0;
    // Packing from an empty scene gives a message without data instead of failing.
    empty.CreateJVNetMessage(nothing, position);
    EXPECT_EQ(0, nothing.GetLength());

    auto copy = std::make_unique<cSceneData>(empty);
    EXPECT_FALSE(copy->HoldsBuffer());
    *copy = empty;
    copy->Reset();
    // Writes of zero bytes count as no write: neither a length of 0 nor an empty chunk may make
    // the buffer.
    ASSERT_TRUE(copy->SetLength(0));
    position = 0;
    ASSERT_TRUE(copy->UnpackJVNetMessage(cJVNetMessage(), position));
    EXPECT_FALSE(copy->HoldsBuffer());

    const UBYTE status[] = {9, 8, 7};
    auto filled = std::make_unique<cSceneData>();
    ASSERT_TRUE(filled->AppendRecord("Input Mixer", status, 3));
    // The reference for all cases below: 2 bytes of length, 12 of name with its NUL and 3 of
    // status, 17 in all.
    const QByteArray expected(reinterpret_cast<const char*>(filled->GetData()), int(filled->GetLength()));
    struct sCase
    {
        const char* mWrite;
        std::function<void(cSceneData&)> mDo;
    };
    // Each case reaches the same 17 bytes by another way of writing. The last one copies the
    // filled data by construction and swaps it in, so it tests the copy constructor and not the
    // assignment.
    const sCase cases[] = {
        {"append", [&](cSceneData& data) { data.AppendRecord("Input Mixer", status, 3); }},
        {"length and bytes",
         [&](cSceneData& data) {
             data.SetLength(ULONG(expected.size()));
             std::memcpy(data.GetData(), expected.constData(), size_t(expected.size()));
         }},
        {"chunk",
         [&](cSceneData& data) {
             cJVNetMessage chunk;
             ULONG from = 0;
             filled->CreateJVNetMessage(chunk, from);
             ULONG at = 0;
             data.UnpackJVNetMessage(chunk, at);
         }},
        {"assignment", [&](cSceneData& data) { data = *filled; }},
        {"copy", [&](cSceneData& data) { data.Swap(*std::make_unique<cSceneData>(*filled)); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWrite);
        auto data = std::make_unique<cSceneData>();
        c.mDo(*data);
        EXPECT_TRUE(data->HoldsBuffer());
        ASSERT_EQ(ULONG(expected.size()), data->GetLength());
        EXPECT_EQ(expected, QByteArray(reinterpret_cast<const char*>(data->GetData()), int(data->GetLength())));
        EXPECT_EQ(1, data->CountRecords("Input Mixer"));
        // Room for the most a scene holds, as ever.
        EXPECT_TRUE(data->SetLength(cSceneData::kMaximumLength));
        // Touches the very last byte a scene may hold, which fails under a memory checker if the
        // buffer was made only as large as the first write.
        data->GetData()[cSceneData::kMaximumLength - 1] = 0x5A;
    }
}

TEST(cSceneDataTest, NoChunkOrLengthPassesWhatASceneHolds)
{
    auto data = std::make_unique<cSceneData>();
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    // 449999 is the largest length accepted, so 450000 is the first to be refused.
    EXPECT_FALSE(data->SetLength(450000));
    EXPECT_TRUE(cSceneData::IsAcceptableLength(449999));
    EXPECT_FALSE(cSceneData::IsAcceptableLength(450000));
    cJVNetMessage chunk(2);
    // Two bytes at 449998 would end at 450000, one past the limit, although the position itself is
    // still inside.
    ULONG position = 449998;
    EXPECT_FALSE(data->UnpackJVNetMessage(chunk, position));
    // A refused chunk does not move the position, so the receiver still knows where it stands.
    EXPECT_EQ(position, 449998u);
    // A position far outside the buffer, near the top of 32 bits, has to be refused just the same.
    position = 0xFFFFFFF0;
    EXPECT_FALSE(data->UnpackJVNetMessage(chunk, position));
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(data->GetLength(), 0u);
    EXPECT_TRUE(log.HasErrorContaining("Scene data chunk of 2 bytes at 449998 passes 449999 bytes"));
}

TEST(cSceneDataTest, RecordsAreReadFoundCountedAndRemovedInPlace)
{
    auto data = std::make_unique<cSceneData>();
    const UBYTE status[] = {1, 2, 3};
    ASSERT_TRUE(data->AppendRecord("Input Mixer", status, 3));
    ASSERT_TRUE(data->AppendRecord("Embedded Scene Recall", status, 1));
    ASSERT_TRUE(data->AppendRecord("Embedded Scene Recall", status + 1, 2));
    // 17 bytes for the first record, 24 each for the length, name and NUL of the other two, and 1
    // + 2 bytes of status: 17 + 48 + 3 = 68.
    EXPECT_EQ(data->GetLength(), ULONG((2 + 12 + 3) + 2 * (2 + 22) + 1 + 2));
    EXPECT_EQ(data->GetData()[0], 0);
    EXPECT_EQ(data->GetData()[1], 15); // name, NUL and status
    EXPECT_TRUE(data->IsWellFormed());
    EXPECT_EQ(data->CountRecords("Embedded Scene Recall"), 2);

    sSceneDataRecord second;
    // The index counts from zero among records of the same name, so 1 is the second one, whose
    // status starts with 2.
    ASSERT_TRUE(data->FindRecord("Embedded Scene Recall", second, 1));
    EXPECT_EQ(second.mStatusLength, 2);
    EXPECT_EQ(second.mStatus[0], 2);
    ASSERT_TRUE(data->RemoveRecord(second));
    EXPECT_EQ(data->CountRecords("Embedded Scene Recall"), 1);
    EXPECT_TRUE(data->IsWellFormed());
    sSceneDataRecord none;
    EXPECT_FALSE(data->FindRecord("Embedded Scene Recall", none, 1));

    // 63 characters is the longest name allowed, so 64 is the first to fail.
    const std::string longName(64, 'n');
    EXPECT_FALSE(data->AppendRecord(longName.c_str(), status, 3));
}

TEST(cSceneDataTest, ARecordIsFoundOnlyByItsWholeName)
{
    auto data = std::make_unique<cSceneData>();
    const UBYTE status[] = {1, 2, 3};
    // The order is chosen to catch a comparison of beginnings: looking for "Input 1" has to pass
    // over "Input 10" and "Input" and stop at the third record, whose status is 3.
    ASSERT_TRUE(data->AppendRecord("Input 10", status, 1));
    ASSERT_TRUE(data->AppendRecord("Input", status + 1, 1));
    ASSERT_TRUE(data->AppendRecord("Input 1", status + 2, 1));
    ASSERT_TRUE(data->AppendRecord("Input 1", status, 2));
    struct sCase
    {
        const char* mName;
        int mIndex;
        int mFirstStatusByte; // 0: not found
    };
    const sCase cases[] = {
        {"Input 1", 0, 3}, {"Input 1", 1, 1}, {"Input 1", 2, 0}, {"Input", 0, 2},
        {"Input 10", 0, 1}, {"Input 100", 0, 0}, {"Inpu", 0, 0}, {"", 0, 0},
    };
    for (const sCase& entry : cases)
    {
        sSceneDataRecord record;
        const bool found = data->FindRecord(entry.mName, record, entry.mIndex);
        // 0 can stand for not found because every status appended above starts with 1, 2 or 3.
        EXPECT_EQ(found, entry.mFirstStatusByte != 0) << entry.mName << " #" << entry.mIndex;
        if (found)
        {
            EXPECT_STREQ(record.mName, entry.mName);
            EXPECT_EQ(record.mStatus[0], entry.mFirstStatusByte) << entry.mName << " #" << entry.mIndex;
        }
    }
    EXPECT_EQ(data->CountRecords("Input 1"), 2);
}

struct sBadRecord
{
    const char* mName;
    std::vector<UBYTE> mBytes;
};

TEST(cSceneDataTest, BytesThatAreNoWholeRecordAreNeverReadPast)
{
    // The second case claims 10 bytes where only 2 follow. The third has a correct length but no
    // NUL in it, and the last is too short to hold even the NUL of an empty name.
    const sBadRecord cases[] = {
        {"one byte", {0}},
        {"length past the end", {0, 10, 'a', 0}},
        {"name without its NUL", {0, 3, 'a', 'b', 'c'}},
        {"name longer than 63", std::vector<UBYTE>(2 + 70, 'a')},
        {"empty record", {0, 0}},
    };
    for (const sBadRecord& c : cases)
    {
        SCOPED_TRACE(c.mName);
        auto data = std::make_unique<cSceneData>();
        std::vector<UBYTE> bytes = c.mBytes;
        if (bytes.size() > 2 && std::string(c.mName) == "name longer than 63")
        {
            // Sets the length word to 70, which matches the 70 bytes after it. The record then
            // fits the data, and only its name is wrong.
            bytes[0] = 0;
            bytes[1] = 70;
        }
        // The bytes go straight into the buffer because AppendRecord writes a correct length and
        // NUL by itself and could not produce them.
        std::memcpy(data->GetData(), bytes.data(), bytes.size());
        ASSERT_TRUE(data->SetLength(ULONG(bytes.size())));
        sSceneDataRecord record;
        EXPECT_FALSE(data->ReadRecord(0, record));
        EXPECT_FALSE(data->IsWellFormed());
        EXPECT_EQ(data->CountRecords("a"), 0);
    }
}

TEST(cStageBoxSceneTest, ResetClearsHeaderDataAndFiltersAndTheFiltersTravelThroughADevice)
{
    auto scene = std::make_unique<cStageBoxScene>();
    scene->mHeader = FullHeader();
    const UBYTE status[] = {9};
    scene->mSceneData.AppendRecord("Gate", status, 1);
    // One flag differs from the default, otherwise the comparison after the restore would hold
    // even if nothing had travelled.
    scene->mRecallFilter.GetFXSceneSafeRecallFilter(2).mFlags[1] = true;

    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    scene->StoreRecallFilters(out);
    auto back = std::make_unique<cStageBoxScene>();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    EXPECT_TRUE(back->RestoreRecallFilters(in));
    EXPECT_TRUE(back->mRecallFilter == scene->mRecallFilter);

    // A filter cut off after 100 bytes has to be refused as a whole. The comparison afterwards
    // shows that the filter restored before is still complete, with no part overwritten.
    QByteArray cut = bytes.left(100);
    QBuffer shortIn(&cut);
    shortIn.open(QIODevice::ReadOnly);
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    EXPECT_FALSE(back->RestoreRecallFilters(shortIn));
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(back->mRecallFilter == scene->mRecallFilter);

    scene->Reset();
    EXPECT_EQ(scene->mHeader, cSceneHeader());
    EXPECT_EQ(scene->mSceneData.GetLength(), 0u);
    EXPECT_TRUE(scene->mRecallFilter == cStageBoxSceneSafesOrRecallFilter());
}
} // namespace
