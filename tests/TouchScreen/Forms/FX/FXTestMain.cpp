// The FX form tests' entry: the widget tests' application on the X platform with the widget graphics
// globals and the touch screen's fonts, the shared QML engine for the pop-up keyboard, and the engine
// with the holder logged in beside them.
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"

namespace
{
void Start()
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
}

void Stop()
{
    nHolderEngineBeside::Stop();
}
} // namespace

int main(int argc, char** argv)
{
    return nHolderEngineBeside::RunWithSharedQmlEngine(argc, argv, &Start, &Stop);
}
