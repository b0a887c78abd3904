#pragma once

// For the benchmarks of a processing page's back end beside the in-process engine: the engine, the
// holder and the screen set up once, the page made until the system builder has made every link it
// queued, beside as many plain continuous drivers made and given as many links to the same selector,
// quiet and busy in one run. A page's bench says only what differs: its back end, names and parameter ranges.
// Main thread of a benchmark program.
#include "JVNet/Core/Types.h"

#include <QObject>

#include <functional>
#include <memory>

class cControlData;

namespace nProcessingPageBench
{
struct sPage
{
    // Printed for the page's side, e.g. "GEQPageToLinked".
    const char* mFigure = "";
    // Put into the bare drivers' names, e.g. "GEQ".
    const char* mTopic = "";
    // The selector parameters the plain drivers are linked to in turn, both ends included.
    UWORD mFirstParameter = 0;
    UWORD mLastParameter = 0;
    // Makes the page's back end on the screen; mDestroyDrivers goes before its deletion.
    std::function<std::unique_ptr<QObject>(const cControlData&)> mMakePage;
    std::function<void(QObject&)> mDestroyDrivers;
};

// The whole run: 0 when both goals are met quiet and busy, 1 when the engine's links were not
// made, 2 when a goal is not met.
int Run(int argc, char** argv, const sPage& page);
} // namespace nProcessingPageBench
