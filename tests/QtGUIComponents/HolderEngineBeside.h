#pragma once

// For the widget tests that run the in-process engine beside them, once for the program: the engine
// in a temporary folder, the UI manager holder logged in to it through the local stage-box discovery
// object, and an input pair made stereo through the engine's identification object. Each step fails
// its test fatally and returns; callers wrap them in ASSERT_NO_FATAL_FAILURE. GUI thread only.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "tests/Support/StripKeys.h"

namespace nVXBoxTest
{
class cOfflineEngineApplication;
}

using nTestStripKeys::Key;

namespace nHolderEngineBeside
{
// The engine started and its links made, the holder made and its enquiry of the engine answered.
void StartAndEnquire();
// The holder's enquiry and login completed, their links made and the channel manager there.
void LogIn();
void MakeInputPairStereo(UBYTE pair);
// The discovery object, the holder and then the engine and its folder gone.
void Stop();
nVXBoxTest::cOfflineEngineApplication* Engine();
// Runs the queued calls and the deferred deletions.
void Settle();
} // namespace nHolderEngineBeside
