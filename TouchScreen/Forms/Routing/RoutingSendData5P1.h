#pragma once

// The main mix's routing cell in "5.1 Surround": the plain cell's controls
// (but never a pan, the surround pad stands for it) and the channel's image
// in the main: surround X and Y, divergence, LFE and non-LFE levels and the
// LCR mode, linked to the image channel's mixer. GUI thread, owned as the
// plain cell.
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "StageBox/Core/MixTypes.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include <QMetaType>

class cRoutingSendData5P1 : public cRoutingSendData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* surroundPanXBackend READ GetSurroundXDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* surroundPanYBackend READ GetSurroundYDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* divergenceBackend READ GetDivergenceDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lfeBackend READ GetLFEDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* nonLFEBackend READ GetNonLFEDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<eLCRMode>* surroundModeListBackend READ GetLCRModeList CONSTANT)
public:
    static constexpr UWORD kMaximumNonLFELevel = 0x8000;

    cRoutingSendData5P1(const char* name, cChannel* channel, cRoutingType::eRoutingType type, QObject* parent);
    ~cRoutingSendData5P1() override;

    bool hasPan() const override { return false; }
    bool is5P1() const override { return true; }
    void Link(cChannel* linked, UBYTE remove) override;
    void DestroyDrivers() override;

    cQtSignalSlotContinuousControllerDriver* GetSurroundXDriver() const { return mSurroundX; }
    cQtSignalSlotContinuousControllerDriver* GetSurroundYDriver() const { return mSurroundY; }
    cQtSignalSlotContinuousControllerDriver* GetDivergenceDriver() const { return mDivergence; }
    cQtSignalSlotContinuousControllerDriver* GetLFEDriver() const { return mLFE; }
    cQtSignalSlotContinuousControllerDriver* GetNonLFEDriver() const { return mNonLFE; }
    cQtListBoxBackend<eLCRMode>* GetLCRModeList() const { return mLCRMode; }

private:
    // Children of this object.
    cQtSignalSlotContinuousControllerDriver* mSurroundX = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSurroundY = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDivergence = nullptr;
    cQtSignalSlotContinuousControllerDriver* mLFE = nullptr;
    cQtSignalSlotContinuousControllerDriver* mNonLFE = nullptr;
    cQtListBoxBackend<eLCRMode>* mLCRMode = nullptr;
};
