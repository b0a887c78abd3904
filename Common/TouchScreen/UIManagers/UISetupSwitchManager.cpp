#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"

cUISetupSwitchManager::cUISetupSwitchManager() : QObject(nullptr) {}

cUISetupSwitchManager::~cUISetupSwitchManager() = default;
