// The source-select tests' entry: the widget tests' application on the X platform with the widget
// graphics globals and the touch screen's fonts, and the engine with the holder beside them.
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"
#include "tests/TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectTestSupport.h"

int main(int argc, char** argv)
{
    return nHolderEngineBeside::Run(argc, argv, &StartSourceSelectEngine, &StopSourceSelectEngine);
}
