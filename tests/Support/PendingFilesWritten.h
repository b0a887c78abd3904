#pragma once

// Waits, bounded, until the process's pending-files worker has run every job posted so far: it
// keeps their order, so a job of the test's own, posted after them, says they are on the disk.
#include "JVNet/Core/JVNetPendingFiles.h"

#include <QDir>

#include <chrono>
#include <future>
#include <memory>

inline bool PendingFilesWritten()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    // A removal of a name that never exists: a job that touches no one's file.
    cJVNetPendingFiles::Remove(QDir::temp().filePath(".pending-files-written-mark"), nullptr,
                               [done](bool) { done->set_value(); });
    return written.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}
