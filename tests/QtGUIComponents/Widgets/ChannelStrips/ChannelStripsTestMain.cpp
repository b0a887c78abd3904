// The channel strip tests' entry: the widget tests' application on the X platform with the widget
// graphics globals, and the touch screen's fonts on top of them, cleaned as the program cleans them.
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

int main(int argc, char** argv)
{
    // Quick pages render in software: the GL driver keeps allocations that outlive the process's checks.
    qputenv("QT_QUICK_BACKEND", "software");
    return nHolderEngineBeside::Run(argc, argv, &StartChannelStripsEngine, &StopChannelStripsEngine);
}
