#pragma once

// The show components that exist so far, as factories in the order in which
// the show file manager keeps them: the mixer and input configurations held
// apart, the rows of the first list (numbered 1 to 47; rows not listed here
// are not built yet) and row 48, the second list. The manager calls each
// factory once, under the message-poll lock, with the engine's name prefix,
// and owns what it gets.
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/InputConfigurationArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MixConfigurationArchiverRestorer.h"

#include <memory>

namespace nShowArchivers
{
using tArchiver = std::unique_ptr<cArchiverRestorerBase>;

struct sRow
{
    int mRow;
    const char* mClassName;
    tArchiver (*mMake)(const char* enginePrefix);
};

constexpr int kLastFirstListRow = 47;
constexpr int kSecondListRow = 48;

std::unique_ptr<cMixConfigurationArchiverRestorer> MakeMixConfiguration();
std::unique_ptr<cInputConfigurationArchiverRestorer> MakeInputConfiguration();
// The first list's rows built so far, in row order; count gives how many.
const sRow* FirstListRows(int& count);
// The metering repeater's component, the only member of the second list.
tArchiver MakeSecondListRow();
} // namespace nShowArchivers
