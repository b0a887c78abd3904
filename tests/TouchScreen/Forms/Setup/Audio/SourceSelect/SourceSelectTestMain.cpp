// The source-select tests' entry: the widget tests' application on the X platform with the widget
// graphics globals and the touch screen's fonts, the shared QML engine for the pop-up keyboard, and
// the engine with the holder beside them.
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"
#include "tests/TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectTestSupport.h"

int main(int argc, char** argv)
{
    return nHolderEngineBeside::RunWithSharedQmlEngine(argc, argv, &StartSourceSelectEngine, &StopSourceSelectEngine);
}
