// The main of the editor tests that see the editor's factory data: the run's factory folder filled
// first, then the tests.
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/FactoryDataFolder.h"

int main(int argc, char** argv)
{
    if (!LayOutFactoryData())
    {
        return 1;
    }
    return RunEditorTests(argc, argv);
}
