/*
 * Keeps the socket descriptions and the engine's name prefix for reuse while the thread's
 * outermost object of this type lives, making each on first request.
 */
#include "Common/TouchScreen/UIManagers/SocketBuildTexts.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"

namespace
{
thread_local cSocketBuildTexts* tCurrent = nullptr;
} // namespace

cSocketBuildTexts::cSocketBuildTexts() : mOuter(tCurrent)
{
    if (mOuter == nullptr)
    {
        tCurrent = this;
    }
}

cSocketBuildTexts::~cSocketBuildTexts()
{
    // A nested object was never current, so its end leaves the outer one in place.
    if (tCurrent == this)
    {
        tCurrent = nullptr;
    }
}

cSocketBuildTexts* cSocketBuildTexts::Current()
{
    return tCurrent;
}

const QString& cSocketBuildTexts::Description(cSocket::eSocketLocation location, bool isInput)
{
    // GenerateDescription answers every location outside the table as the last row does.
    const int row = location >= 0 && location < cSocket::NUMBER_OF_SOCKET_LOCATIONS
                        ? int(location)
                        : int(cSocket::NUMBER_OF_SOCKET_LOCATIONS);
    // LOC_PZ (4) as an input gives slot 9; the catch-all row 8 gives 16 or 17, so 18 slots are
    // needed.
    const size_t slot = size_t(2 * row + (isInput ? 1 : 0));
    if (!mDescriptionMade[slot])
    {
        mDescriptions[slot] = cSocket::GenerateDescription(cSocket::eSocketLocation(row), isInput);
        mDescriptionMade[slot] = true;
    }
    return mDescriptions[slot];
}

const std::string& cSocketBuildTexts::StageBoxPrefix()
{
    // The flag, not the text, marks it as made, so even an empty prefix is fetched once.
    if (!mStageBoxPrefixMade)
    {
        mStageBoxPrefix = nDiscoveryPrefixes::StageBox();
        mStageBoxPrefixMade = true;
    }
    return mStageBoxPrefix;
}
