// The FDSP path's write sinks: every installed sink sees every write, none is
// called once uninstalled, and with none installed the path hands nothing on.
#include "Common/USBManager.h"
#include "StageBox/Core/DSPWriteSink.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Notes each write as text; counts calls that arrive after it was uninstalled.
class cNotingSink : public cDSPWriteSink
{
public:
    void DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count) override
    {
        // Reads words[0] without a check, which relies on the path dropping empty and null
        // commands before a sink is called. The byte-sized processor number is promoted by
        // std::to_string and prints as digits.
        Note("command " + std::to_string(processor) + " @" + std::to_string(address) + " x" +
             std::to_string(count) + " =" + std::to_string(words[0]));
    }
    void DSPProgramLoadWritten(UBYTE processor, UWORD address, ULONG wordCount) override
    {
        Note("program " + std::to_string(processor) + " @" + std::to_string(address) + " x" +
             std::to_string(wordCount));
    }
    void DSPMicroCodeWritten(UBYTE processor, UWORD address, ULONG byteCount) override
    {
        Note("microcode " + std::to_string(processor) + " @" + std::to_string(address) + " x" +
             std::to_string(byteCount));
    }
    void Note(const std::string& text)
    {
        if (!mInstalled.load())
        {
            ++mLate;
        }
        mNotes.push_back(text);
    }

    // Set by the test itself, not by Install(). Tests that leave it false count every call as
    // late, so mLate means something only where the flag is driven.
    std::atomic<bool> mInstalled{false};
    std::atomic<int> mLate{0};
    std::vector<std::string> mNotes;
};

const ULONGLONG kProgram[1024] = {};
} // namespace

TEST(DSPWriteSink, EveryInstalledSinkSeesEveryWriteOfThePath)
{
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP driver(&manager);
    cNotingSink first;
    cNotingSink second;
    // The list of sinks is static and shared by the whole process, so the test first makes sure it
    // starts empty.
    ASSERT_FALSE(cDSPWriteSink::AnyInstalled());
    cDSPWriteSink::Install(&first);
    cDSPWriteSink::Install(&second);
    // A second entry would put each write into the notes twice, and the comparison below would
    // fail.
    cDSPWriteSink::Install(&first); // once is enough
    EXPECT_TRUE(cDSPWriteSink::AnyInstalled());

    const ULONG word = 7;
    driver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 0x20, &word, 1);
    driver.WriteMixerMicroCode();
    // Leaves between two writes, so the second sink's notes must stop after the first two entries.
    cDSPWriteSink::Uninstall(&second);
    driver.LoadDSPProgramCode(FPGA_MIX_PROCESSOR, kProgram);

    // The program goes out in blocks of 84 words, each address 84 above the one before: six blocks
    // make 504 words and the last 8 bring it to 512.
    const std::vector<std::string> all = {"command 1 @32 x1 =7", "microcode 0 @49152 x5", "program 2 @32768 x84",
                                          "program 2 @32852 x84", "program 2 @32936 x84", "program 2 @33020 x84",
                                          "program 2 @33104 x84", "program 2 @33188 x84", "program 2 @33272 x8"};
    EXPECT_EQ(all, first.mNotes);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 2), second.mNotes);

    cDSPWriteSink::Uninstall(&first);
    cDSPWriteSink::Uninstall(&first); // not installed: nothing happens
    EXPECT_FALSE(cDSPWriteSink::AnyInstalled());
    driver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 0x20, &word, 1);
    EXPECT_EQ(all.size(), first.mNotes.size());
}

TEST(DSPWriteSink, EmptyCommandsAreNotHandedOn)
{
    cNotingSink sink;
    cDSPWriteSink::Install(&sink);
    const ULONG word = 1;
    // Called directly to reach the guard: first a valid pointer with no words, then a count of one
    // with no pointer, which the sink would dereference.
    cDSPWriteSink::HandCommand(1, 0, &word, 0);
    cDSPWriteSink::HandCommand(1, 0, nullptr, 1);
    cDSPWriteSink::Uninstall(&sink);
    EXPECT_TRUE(sink.mNotes.empty());
}

// Writers on other threads while the sink leaves: once Uninstall has returned, no call reaches it.
TEST(DSPWriteSink, NoWriteReachesASinkAfterItIsUninstalled)
{
    std::atomic<bool> writing{true};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
    {
        // The thread number is captured by value because the loop variable changes and ends while
        // the thread runs; the flag is shared by reference and has to outlive the joins.
        writers.emplace_back([&writing, t] {
            const ULONG word = ULONG(t);
            while (writing.load())
            {
                cDSPWriteSink::HandCommand(UBYTE(t), 0, &word, 1);
            }
        });
    }
    for (int round = 0; round < 200; ++round)
    {
        // A new sink on the stack each round: a call after Uninstall() could touch an object
        // already destroyed.
        cNotingSink sink;
        // Raised before Install() and lowered only after Uninstall() has returned, so a call while
        // the sink is legitimately installed is never counted as late.
        sink.mInstalled.store(true);
        cDSPWriteSink::Install(&sink);
        cDSPWriteSink::Uninstall(&sink);
        sink.mInstalled.store(false);
        EXPECT_EQ(0, sink.mLate.load()) << "round " << round;
    }
    // Must come before the joins, since the writers loop until they see it. A std::thread
    // destroyed without a join would terminate the program.
    writing.store(false);
    for (std::thread& writer : writers)
    {
        writer.join();
    }
    EXPECT_FALSE(cDSPWriteSink::AnyInstalled());
}
