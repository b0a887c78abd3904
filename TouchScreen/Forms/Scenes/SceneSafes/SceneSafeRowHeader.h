#pragma once

// The row headers of the scene-safes grids, as QML and the cells see them;
// each family's header template (SceneSafeRowHeaderImpl.h) gives the key,
// type and index. GUI thread only; owned by its QObject parent.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

class cSceneSafeRowHeader : public cSceneSafeHeader
{
    Q_OBJECT
public:
    using cSceneSafeHeader::cSceneSafeHeader;

    // The header above this one in the row tree; null for the root and once it is gone.
    virtual cSceneSafeHeader* ParentNode() const = 0;
};
