/*
 * Supplies only the destructor, which adds nothing to default destruction.
 */
#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"

NoSceneInfo::~NoSceneInfo() = default;
