// The help tests run from a link to themselves in a temporary folder of their sandbox, so that the
// help folder below the factory data folder is theirs alone. After the sandbox's own start (101) and
// before the rest of the program's constructors; glibc hands the command line to these.
#include "tests/Support/TemporaryFactoryFolder.h"

namespace
{
__attribute__((constructor(102))) void StartInTemporaryFactoryFolder(int, char** argv, char**)
{
    RunFromTemporaryFactoryFolder(argv);
}
} // namespace
