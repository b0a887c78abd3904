// A fader or rotary setting in its 13-byte record and its 12-byte image, both
// ways, through the utility; records cut short or naming no function; equality.
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

#include <QMetaProperty>

#include <memory>
#include <string>

namespace
{
using namespace nIPCtlrContinuousController;
using tSetting = cIPCtlrContinuousControllerSetting;

// SetLengthAndPackMessage() sizes the message itself, so the copy runs to the length it chose. The
// check is an EXPECT because the ASSERT macros return without a value and cannot be used in a
// function that returns one.
tBytes RecordOf(const tSetting& setting)
{
    cJVNetMessage message;
    EXPECT_TRUE(setting.SetLengthAndPackMessage(message));
    return tBytes(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

// The whole block after writing, so that bytes past the image show up too.
tBytes ImageOf(const tSetting& setting, size_t blockSize = tSetting::kImageSize)
{
    tBytes block(blockSize, 0xEE);
    UWORD offset = 0;
    EXPECT_TRUE(setting.WriteToBBSRAM(block.data(), offset, block.size()));
    EXPECT_EQ(offset, tSetting::kImageSize);
    return block;
}

// A setting and its 13-byte record: version, function, the two channel keys as type and number,
// minimum and maximum gain with the high byte first, level type, source selector number and audio
// taper.
struct sLayoutCase
{
    const char* mName;
    tSetting mSetting;
    tBytes mRecord;
};

// Other tests pick entries 1 and 3 by position, so new entries belong at the end. Entry 1 has a
// non-zero value in every field. In the scene entry the range 100 to 30000 stands for scenes 1 to
// 300, and 30000 is written as 0x75, 0x30.
const sLayoutCase kLayouts[] = {
    {"default", tSetting(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}},
    {"aux send, every field set",
     tSetting(AUX_SEND_LEVEL, {INPUT_CHANNEL, 31}, {STEREO_AUX_CHANNEL, 2}, 0x1234, 0xABCD, true, 3, true),
     {0x01, 0x04, 0x01, 0x1F, 0x05, 0x02, 0x12, 0x34, 0xAB, 0xCD, 0x01, 0x03, 0x01}},
    {"zone source", tSetting(ZONE_CONTROL_SOURCE, {}, {}, 0, 0x00FF, false, 7, false),
     {0x01, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x07, 0x00}},
    {"scene select, scenes 1 to 300", tSetting(SCENE_SELECT, {}, {}, 100, 30000),
     {0x01, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x75, 0x30, 0x00, 0x00, 0x00}},
};

// The image is the record without its version byte, words in host order (low byte first).
tBytes ImageFromRecord(const tBytes& record)
{
    // Without the version byte each field moves down by one, which puts the gains at 5 and 6 and
    // at 7 and 8. Swapping each pair turns 0x12, 0x34 into 0x34, 0x12. The record must have its
    // full 13 bytes.
    tBytes image(record.begin() + 1, record.end());
    std::swap(image[5], image[6]);
    std::swap(image[7], image[8]);
    return image;
}

class cIPCtlrCCSettingTest : public cSoftSettingTest
{
};

TEST_F(cIPCtlrCCSettingTest, BothFormsHaveTheirLayoutAndReadBackEqual)
{
    for (const sLayoutCase& c : kLayouts)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mSetting.GetSizeofData(), 13);
        EXPECT_EQ(RecordOf(c.mSetting), c.mRecord);
        const tBytes image = ImageFromRecord(c.mRecord);
        EXPECT_EQ(ImageOf(c.mSetting), image);

        const cJVNetMessage message = MessageOf(c.mRecord);
        UWORD offset = 0;
        // The utility returns a new setting that the caller owns, or null when it refuses the
        // bytes, hence the check before it is dereferenced.
        std::unique_ptr<tSetting> fromRecord(cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
        ASSERT_NE(fromRecord, nullptr);
        EXPECT_EQ(offset, 13);
        EXPECT_TRUE(*fromRecord == c.mSetting);

        std::unique_ptr<tSetting> fromImage(cIPCtlrCCSettingUtility::FromBBSRAM(image.data()));
        ASSERT_NE(fromImage, nullptr);
        EXPECT_TRUE(*fromImage == c.mSetting);
    }
    // Counted once after the loop, so one error in any of the layouts fails the test.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cIPCtlrCCSettingTest, RecordsFollowOneAnotherAtARunningOffset)
{
    const tSetting first = kLayouts[1].mSetting;
    const tSetting second = kLayouts[3].mSetting;
    cJVNetMessage message;
    // PackMessage() writes into the room that is already there, so the length is set beforehand: 2
    // bytes in front and two records of 13 make 28.
    message.SetLength(2 + 2 * 13);
    UWORD offset = 2;
    // Each call moves the offset on by 13, from 2 to 15 and then to 28, so the second record
    // starts where the first ends.
    ASSERT_TRUE(first.PackMessage(message, offset));
    ASSERT_TRUE(second.PackMessage(message, offset));
    EXPECT_EQ(offset, 28);

    // Back to the first record, since packing left the offset at the end of the message.
    offset = 2;
    std::unique_ptr<tSetting> a(cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
    std::unique_ptr<tSetting> b(cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(*a == first);
    EXPECT_TRUE(*b == second);
    EXPECT_EQ(offset, 28);
}

TEST_F(cIPCtlrCCSettingTest, ARecordOfAnotherVersionIsReadAllTheSame)
{
    tBytes record = kLayouts[1].mRecord;
    // Byte 0 is the version. Here another version does not stop the read, and the fields come out
    // as for version 1.
    record[0] = 7;
    UWORD offset = 0;
    std::unique_ptr<tSetting> read(cIPCtlrCCSettingUtility::FromJVNetMessage(MessageOf(record), offset));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(*read == kLayouts[1].mSetting);
}

TEST_F(cIPCtlrCCSettingTest, ShortRecordsAreTracedAndRefusedWithTheOffsetKept)
{
    const tBytes whole = kLayouts[1].mRecord;
    // Runs from an empty record to one of 12 bytes. Each gives null, one error and an offset still
    // at the start, so a caller can tell that nothing was consumed.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        mTraces.Clear();
        const cJVNetMessage message = MessageOf(tBytes(whole.begin(), whole.begin() + long(length)));
        UWORD offset = 0;
        EXPECT_EQ(cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset), nullptr);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(mTraces.ErrorCount(), 1u);
    }
    // A setting asked to read a short record keeps what it held.
    tSetting setting = kLayouts[3].mSetting;
    // The record is whole, but starting at 1 leaves 12 of the 13 bytes needed. The setting holds
    // the scene values and the record the aux send's, so even a partly stored read would show.
    UWORD offset = 1;
    EXPECT_FALSE(setting.UnpackMessage(MessageOf(whole), offset));
    EXPECT_TRUE(setting == kLayouts[3].mSetting);
    EXPECT_EQ(offset, 1);

    const tBytes image = ImageFromRecord(whole);
    offset = 0;
    // Passing the size as 11 rather than 12 makes the image one byte short, though the bytes are
    // all there.
    EXPECT_FALSE(setting.ReadFromBBSRAM(image.data(), offset, image.size() - 1));
    EXPECT_TRUE(setting == kLayouts[3].mSetting);
    EXPECT_EQ(offset, 0);
}

TEST_F(cIPCtlrCCSettingTest, RecordsNamingNoFunctionAreRefusedInBothForms)
{
    // The first value past the last function, one with its top bit set and the largest a byte can
    // hold.
    for (const UBYTE function : {UBYTE(IPC_NUM_CONT_CTLR_FUNCTIONS), UBYTE(0x80), UBYTE(0xFF)})
    {
        SCOPED_TRACE(int(function));
        mTraces.Clear();
        tBytes record = kLayouts[1].mRecord;
        record[1] = function;
        UWORD offset = 0;
        EXPECT_EQ(cIPCtlrCCSettingUtility::FromJVNetMessage(MessageOf(record), offset), nullptr);
        EXPECT_EQ(offset, 0);
        tBytes image = ImageFromRecord(kLayouts[1].mRecord);
        // The function is the image's first byte but the record's second, as the image has no
        // version.
        image[0] = function;
        EXPECT_EQ(cIPCtlrCCSettingUtility::FromBBSRAM(image.data()), nullptr);
        // Both forms report the offset where the setting starts, not that of the function byte,
        // which is why the record also says 0. The number is printed in decimal, so 0x80 appears
        // as 128.
        EXPECT_EQ(mTraces.CountErrors("Unknown controller function " + std::to_string(function) + " at offset 0"), 2);
    }
}

TEST_F(cIPCtlrCCSettingTest, WritersRefuseRoomTooSmallAndTouchNothing)
{
    const tSetting setting = kLayouts[1].mSetting;
    cJVNetMessage message;
    message.SetLength(13);
    // A known pattern, so that any byte written before the refusal would show.
    memset(message.GetDataBuffer(), 0xAA, 13);
    // Leaves 12 bytes of room for a record of 13.
    UWORD offset = 1;
    EXPECT_FALSE(setting.PackMessage(message, offset));
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(tBytes(message.GetDataBuffer(), message.GetDataBuffer() + 13), tBytes(13, 0xAA));

    // One byte less than the 12 the image needs.
    tBytes block(11, 0xAA);
    offset = 0;
    EXPECT_FALSE(setting.WriteToBBSRAM(block.data(), offset, block.size()));
    EXPECT_EQ(block, tBytes(11, 0xAA));
    EXPECT_EQ(mTraces.ErrorCount(), 2u);
}

TEST_F(cIPCtlrCCSettingTest, TheImageClearsTheWholeBlockItIsGiven)
{
    // ImageOf() fills the block with 0xEE first, so the 8 zeros after the 12 image bytes must have
    // been written by the setting.
    const tBytes block = ImageOf(kLayouts[1].mSetting, 20);
    EXPECT_EQ(tBytes(block.begin() + 12, block.end()), tBytes(8, 0));
}

TEST_F(cIPCtlrCCSettingTest, SettingsDifferingInAnyOneFieldAreNotEqual)
{
    const tSetting base(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, false);
    // Each entry changes one of the ten constructor values and keeps the other nine. A new field
    // needs an entry of its own here, or an equality check that ignores it would still pass.
    const tSetting others[] = {
        tSetting(MATRIX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {FX_RETURN_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 2}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {STEREO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 3}, 10, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 11, 20, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 21, false, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, true, 1, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 2, false),
        tSetting(FX_SEND_LEVEL, {INPUT_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, 10, 20, false, 1, true),
    };
    std::unique_ptr<tSetting> copy(base.CreateNewCopy());
    EXPECT_TRUE(*copy == base);
    EXPECT_FALSE(*copy != base);
    for (size_t i = 0; i < std::size(others); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(others[i] == base);
        // Both operators are asked about each pair, so that they cannot drift apart.
        EXPECT_TRUE(others[i] != base);
    }
}

TEST_F(cIPCtlrCCSettingTest, PropertiesCarryTheFieldNames)
{
    const tSetting& setting = kLayouts[1].mSetting;
    const QMetaObject& meta = tSetting::staticMetaObject;
    // Looks a property up by its text name and reads it from the plain object, which needs no
    // QObject. This setting is used because none of the expected values is 0 or false, which a
    // default value would match.
    const auto read = [&](const char* name)
    { return meta.property(meta.indexOfProperty(name)).readOnGadget(&setting); };
    EXPECT_EQ(read("ccFunction").toInt(), int(AUX_SEND_LEVEL));
    // A channel key arrives as a map, with its parts under "type" and "number".
    EXPECT_EQ(read("channelStripKey").toMap().value("number").toInt(), 31);
    EXPECT_EQ(read("toChannelStripKey").toMap().value("type").toInt(), int(STEREO_AUX_CHANNEL));
    EXPECT_EQ(read("minGain").toInt(), 0x1234);
    EXPECT_EQ(read("maxGain").toInt(), 0xABCD);
    EXPECT_TRUE(read("levelType").toBool());
    EXPECT_EQ(read("sourceSelectorNumber").toInt(), 3);
    EXPECT_TRUE(read("audioTaper").toBool());
}
} // namespace
