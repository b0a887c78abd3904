#pragma once

// Stands in for the fourteen safes models' cell building until the safes
// pages exist: for a mixer configuration it makes a cell at every place the
// grids show (the places the global safes overlay maps, and the Mix grid's
// routing columns, its matrices' send columns and the DCA grid's membership
// columns, which it maps not), each under a row and a column header node,
// and registers the cells with the scene-safe manager. GUI thread; owns the
// nodes it made and unregisters them when rebuilt or deleted.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"

#include <QObject>

#include <memory>
#include <vector>

class cSceneSafeNode;
class cUISceneSafeManager;

class cSafesGridStandIn : public QObject
{
    Q_OBJECT
public:
    explicit cSafesGridStandIn(cUISceneSafeManager* manager, QObject* parent = nullptr);
    ~cSafesGridStandIn() override;

    // Drops the previous cells and builds those of the manager's mixer configuration.
    void Rebuild();
    int GetNumberOfCells() const;

    // Every place the grids show for a configuration: the mapped places of every section, then the
    // Mix grid's routing and matrix-send columns and the DCA membership columns. A place may come twice.
    static void ForEachGridPlace(const sMixerConfigurationSettings& configuration,
                                 const nGlobalSafesOverlay::tPlaceVisitor& visit);

private:
    void Clear();

    cUISceneSafeManager* mManager;
    struct sCell;
    std::vector<sCell> mCells;
    std::vector<std::unique_ptr<cSceneSafeNode>> mHeaders;
};
