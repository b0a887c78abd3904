#pragma once

// Every safes grid of the holder counts one viewer more, as if a page showed it: a grid no view shows
// waits for one to be laid out for a new configuration. For tests that look at the grids' cells
// straight after a change. GUI thread.
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"

inline void ShowSafesGrids(cUIManagerHolder* holder)
{
    cSafesModelManager* const models = holder != nullptr ? holder->GetSafesModelManager() : nullptr;
    for (int row = 0; models != nullptr && row < models->GetSafesModels()->count(); ++row)
    {
        models->GetSafesModels()->at(row)->AddViewer();
    }
}
