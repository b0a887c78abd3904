// What the painter test programs share: their entry (PainterTestMain.cpp), which records traces in
// the logger each program names, and a run of the same painting on several threads at once.
#pragma once

#include "JVNet/Core/EventLoggerInterface.h"

#include <functional>

// The logger the entry installs before any test runs; each painter test program defines it.
cEventLoggerInterface& PainterTestLogger();

// Runs work(0) .. work(threads - 1) on as many threads, released together so that they meet in the
// factory, and returns once all have ended.
void RunOnThreadsAtOnce(int threads, const std::function<void(int thread)>& work);
