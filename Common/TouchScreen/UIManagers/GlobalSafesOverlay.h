#pragma once

// Binds the scene-safe net object to the overlay state of the grid's cells:
// which cell state stands for a flag, and the loads, stores and dirty check of
// the global safes overlay. The policy is the record mapping's, shared by the
// five node-state kinds. GUI thread, as the cells are.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
