#pragma once

// Waits, bounded, until the show files' disk worker has done every job handed to it so far: it
// keeps their order, so a job of the test's own, run after them, says they are on the disk.
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "tests/Support/HoldGate.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

inline bool ShowFilesWritten()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    nShowFileWriter::Run([done] {
        done->set_value();
        return true;
    });
    return written.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// The show files' disk worker held as a slow disk holds it, for as long as this lives: its first job
// at mFirst, every later one at mRest. Its end lets every held job go and waits until they are done,
// so no job is left inside a gate, whatever way the test ended.
class cHeldShowDisk
{
public:
    cHeldShowDisk()
    {
        nShowFileWriter::SetBeforeEachJob([this] { (mJobs++ == 0 ? mFirst : mRest).Pass(); });
    }
    ~cHeldShowDisk()
    {
        nShowFileWriter::SetBeforeEachJob(nullptr);
        mFirst.Open();
        mRest.Open();
        ShowFilesWritten();
    }
    cHeldShowDisk(const cHeldShowDisk&) = delete;
    cHeldShowDisk& operator=(const cHeldShowDisk&) = delete;

    cHoldGate mFirst;
    cHoldGate mRest;

private:
    std::atomic<int> mJobs{0};
};
