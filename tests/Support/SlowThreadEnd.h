#pragma once

// Slows down the end of a thread as a loaded machine does: a thread-specific
// destructor of its own that takes its time and then notes that it finished.
// A thread's owner that waits only for QThread::wait() returns before that,
// while the thread has yet to release its Qt thread data; one that waits
// until the thread has ended for good finds it finished.
//
//   cSlowThreadEnd slowEnd;     // on the thread: slowEnd.SlowThisThread();
//   delete owner;               // EXPECT_TRUE(slowEnd.Finished());
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

class cSlowThreadEnd
{
public:
    static constexpr std::chrono::milliseconds kSlowness{200};

    // On the thread to slow down, once per run of it.
    void SlowThisThread()
    {
        // The destructor gets its own reference: it may finish after the test has moved on.
        pthread_setspecific(Key(), new std::shared_ptr<std::atomic<int>>(mFinished));
    }
    // How many slowed runs have finished their thread-specific destructors.
    int Finished() const { return mFinished->load(); }

private:
    static pthread_key_t Key()
    {
        static const pthread_key_t key = [] {
            pthread_key_t made{};
            pthread_key_create(&made, [](void* value) {
                auto* finished = static_cast<std::shared_ptr<std::atomic<int>>*>(value);
                std::this_thread::sleep_for(kSlowness);
                ++**finished;
                delete finished;
            });
            return made;
        }();
        return key;
    }

    std::shared_ptr<std::atomic<int>> mFinished = std::make_shared<std::atomic<int>>(0);
};
