#pragma once

// The main mix's routing cell in "L C R +": the plain cell's controls and the
// channel's divergence and LCR mode in the main, linked to the image
// channel's mixer at the same parameters as the 5.1 cell. GUI thread, owned
// as the plain cell.
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"

class cRoutingSendDataLCRPlus : public cRoutingSendData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* divergenceBackend READ GetDivergenceDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<eLCRMode>* surroundModeListBackend READ GetLCRModeList CONSTANT)
public:
    cRoutingSendDataLCRPlus(const char* name, cChannel* channel, cRoutingType::eRoutingType type, QObject* parent);
    ~cRoutingSendDataLCRPlus() override;

    bool isLCRPlus() const override { return true; }
    void Link(cChannel* linked, UBYTE remove) override;
    void DestroyDrivers() override;

    cQtSignalSlotContinuousControllerDriver* GetDivergenceDriver() const { return mDivergence; }
    cQtListBoxBackend<eLCRMode>* GetLCRModeList() const { return mLCRMode; }

private:
    // Children of this object.
    cQtSignalSlotContinuousControllerDriver* mDivergence = nullptr;
    cQtListBoxBackend<eLCRMode>* mLCRMode = nullptr;
};
