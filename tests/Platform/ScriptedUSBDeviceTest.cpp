// The scripted USB device: each write one hex line of the log, each read the next line of the reply file
// of the unit last written to, padded or cut to the length asked.
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> tBytes;

class cScriptedUSBDeviceTest : public cErrorRecorderFixture
{
protected:
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream file(mFolder.filePath(QString::fromStdString(name)).toStdString());
        file << text;
    }
    std::string Log() const
    {
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    tBytes Read(FILE* file, size_t count)
    {
        tBytes bytes(count, 0xEE);
        EXPECT_EQ(std::fread(bytes.data(), 1, count, file), count);
        return bytes;
    }
    QTemporaryDir mFolder;
};

TEST_F(cScriptedUSBDeviceTest, WritesAreLoggedAndReadsFollowTheUnitOfTheLastWrite)
{
    Write("writes.log", "left from before\n");
    Write("replies-05", "11 22 33\n44\n");
    Write("replies-1A", "AA BB CC DD EE FF\n");
    cScriptedUSBDevice device(mFolder.path().toStdString());
    ASSERT_NE(device.File(), nullptr);
    const unsigned char toFive[] = {0x00, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x00, 0x05, 0x1c, 0x00};
    ASSERT_EQ(std::fwrite(toFive, 1, sizeof(toFive), device.File()), sizeof(toFive));
    EXPECT_EQ(Log(), "00 0A 02 00 00 00 00 05 1C 00\n");
    // Padded with zeros, then cut, then zeros once the lines are used up.
    EXPECT_EQ(Read(device.File(), 5), (tBytes{0x11, 0x22, 0x33, 0, 0}));
    const unsigned char toSlot[] = {0x00, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x00, 0x1A, 0x1D, 0x00};
    std::fwrite(toSlot, 1, sizeof(toSlot), device.File());
    EXPECT_EQ(Read(device.File(), 2), (tBytes{0xAA, 0xBB}));
    // Reads before the next write go on with the same line, then zeros.
    EXPECT_EQ(Read(device.File(), 6), (tBytes{0xCC, 0xDD, 0xEE, 0xFF, 0, 0}));
    std::fwrite(toSlot, 1, sizeof(toSlot), device.File());
    EXPECT_EQ(Read(device.File(), 3), (tBytes{0, 0, 0}));
    std::fwrite(toFive, 1, sizeof(toFive), device.File());
    EXPECT_EQ(Read(device.File(), 1), (tBytes{0x44}));
    EXPECT_EQ(Read(device.File(), 1), (tBytes{0x00}));
    // A short write (a port pin) keeps the unit of the last one.
    const unsigned char pin[] = {0x00, 0x05, 0x0B, 0x03, 0x01};
    std::fwrite(pin, 1, sizeof(pin), device.File());
    EXPECT_EQ(Log(), "00 0A 02 00 00 00 00 05 1C 00\n00 0A 02 00 00 00 00 1A 1D 00\n00 0A 02 00 00 00 00 1A 1D 00\n"
                     "00 0A 02 00 00 00 00 05 1C 00\n00 05 0B 03 01\n");
}

TEST_F(cScriptedUSBDeviceTest, AReplyTokenThatIsNotAHexByteEndsItsLineWithATrace)
{
    struct sCase
    {
        const char* mLine;
        tBytes mBytes;
    };
    const sCase cases[] = {
        {"01 02 03", {1, 2, 3}},       {"  0a\tFf  ", {0x0A, 0xFF}}, {"01 2 03", {1}},
        {"01 0203", {1}},              {"zz 01", {}},                {"", {}},
        {"01 02 0", {1, 2}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cScriptedUSBDevice::ParseReplyLine(c.mLine), c.mBytes) << c.mLine;
    }
    EXPECT_EQ(mRecorder.Count("not a hex byte"), 4);
}

TEST_F(cScriptedUSBDeviceTest, AFolderThatCannotTakeTheLogGivesNoStream)
{
    cScriptedUSBDevice device(mFolder.filePath("missing/below").toStdString());
    EXPECT_EQ(device.File(), nullptr);
    EXPECT_EQ(mRecorder.Count("cannot write"), 1);
}
} // namespace
