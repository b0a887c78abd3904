/*
 * Gives the header's two atomic counters their single definition, zeroed.
 */
#include "Common/TouchScreen/UIManagers/Lazy.h"

std::atomic<int> LazyDebug::mCreated{0};
std::atomic<int> LazyDebug::mResolved{0};
