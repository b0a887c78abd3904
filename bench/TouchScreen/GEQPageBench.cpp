// The graphic EQ page's back end beside the in-process engine, as the processing screen builds it:
// from construction until the system builder has made every link the page queued, to the screen's
// channel selector and the metering repeater (GEQPageToLinked): 28 faders, the 12 bands of the mix
// EQ, both graphs, the type list, the in/out switch and two meters. Beside it, as many plain
// continuous drivers as the page made net objects, given as many links to the same selector and
// waited for the same way. Quiet and busy (15 "yes" at nice 19) in one run. Goals: within 1.5x of
// the plain drivers, and under 100 ms.
// The page's header reads its channel through a QPointer inline: the channel's class goes first.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "bench/Support/ProcessingPageBenchSetup.h"

int main(int argc, char** argv)
{
    nProcessingPageBench::sPage page;
    page.mFigure = "GEQPageToLinked";
    page.mTopic = "GEQ";
    page.mFirstParameter = 0x1079;
    page.mLastParameter = 0x10D9;
    page.mMakePage = [](const cControlData& screen) { return std::make_unique<cGEQFormBackend>(screen, nullptr); };
    page.mDestroyDrivers = [](QObject& made) { static_cast<cGEQFormBackend&>(made).DestroyDrivers(); };
    return nProcessingPageBench::Run(argc, argv, page);
}
