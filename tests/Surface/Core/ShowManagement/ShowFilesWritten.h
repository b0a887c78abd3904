#pragma once

// Waits, bounded, until the show files' disk worker has done every job handed to it so far: it
// keeps their order, so a job of the test's own, run after them, says they are on the disk.
#include "JVNet/Core/MethodNumbers.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <chrono>
#include <future>
#include <memory>

inline bool ShowFilesWritten()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    nShowFileWriter::Run(QString(), [done] {
        done->set_value();
        return true;
    }, kNoHandle, 0, 0);
    return written.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}
