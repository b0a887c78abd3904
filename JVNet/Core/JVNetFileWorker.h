#pragma once

// Where a file sender or receiver touches its files (opens, reads, writes,
// renames, removes): jobs run one after another on a thread of a pool kept
// for file work, never on the syscall thread and with no lock of the message
// system held, so that a slow disk or a pipe that stays silent holds up that
// one transfer and nothing else. Owned by its sender or receiver; any thread
// may post. Ending it does not wait: jobs already posted still run, in order,
// and keep what they use alive through their own references.
#include "JVNet/Core/Types.h"

#include <functional>
#include <memory>

class cJVNetFileWorker
{
public:
    // The method of the note a job posts to its owner when a result is ready to be taken from the
    // owner's hand-over; the note carries nothing. The last of the per-class methods, far from any
    // method a sender or receiver is sent.
    static constexpr UWORD kWorkDoneMethod = 0x0FFF;

    cJVNetFileWorker();
    ~cJVNetFileWorker();
    cJVNetFileWorker(const cJVNetFileWorker&) = delete;
    cJVNetFileWorker& operator=(const cJVNetFileWorker&) = delete;

    // Any thread. The job runs after every job posted before it.
    void Post(std::function<void()> job);

    // Any thread: queues the work-done note for the owner registered under handle.
    static void PostWorkDoneNote(UWORD handle);

    // Any thread: hook runs on the pool thread before each job of this worker that starts from now
    // on, with no lock held; a test's stand-in for a slow disk, which may wait there. Null for none.
    void SetBeforeEachJob(std::function<void()> hook);

private:
    struct sJobs;
    // On a pool thread: runs the owner's jobs until none is left.
    static void RunJobs(const std::shared_ptr<sJobs>& jobs);

    std::shared_ptr<sJobs> mJobs;
};
