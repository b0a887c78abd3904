#pragma once

// The touch screen's copy of one controller type's settings: its layers (each a cIPCtlrUILayerData)
// and how many of them are in use. The controller UI manager makes one per type, their Qt parent,
// and keeps them for its life. The layers are GUI-thread objects whose home settings the manager
// guards with its mutex; the number in use is atomic, written by the pages and by the manager's
// layer-count message, and its change is always announced on the GUI thread (queued from elsewhere).
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <atomic>

class cIPCtlrUIManager;

class cIPCtlrSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIPCtlrUILayerData>* layers READ GetLayers CONSTANT)
    Q_PROPERTY(int numberOfLayers READ GetNumberOfLayersProperty WRITE SetNumberOfLayersProperty NOTIFY
                   numberOfLayersChanged)
    Q_PROPERTY(int maxNumberOfLayers READ GetMaxNumberOfLayersProperty CONSTANT)
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE setCurrentIndex NOTIFY numberOfLayersChanged)
public:
    // The manager is also the Qt parent (may be null in a bare test).
    cIPCtlrSettings(UWORD switches, UWORD leds, UWORD continuousControllers, UBYTE maximumLayers,
                    eIPControllerManagerType type, cIPCtlrUIManager* manager);
    ~cIPCtlrSettings() override;

    QQmlObjectListModel<cIPCtlrUILayerData>* GetLayers() const { return mLayers; }
    // Null past the maximum.
    cIPCtlrUILayerData* GetLayer(UBYTE layer) const { return mLayers->at(int(layer)); }

    UWORD GetSwitchesPerLayer() const { return mSwitches; }
    UWORD GetLEDsPerLayer() const { return mLEDs; }
    UWORD GetContinuousControllersPerLayer() const { return mContinuousControllers; }
    UBYTE GetMaximumLayers() const { return mMaximumLayers; }
    eIPControllerManagerType GetType() const { return mType; }
    // Any thread.
    UBYTE GetNumberOfLayers() const { return mNumberOfLayers.load(); }
    // Any thread: stores the number; true, with numberOfLayersChanged on the GUI thread, when it changed.
    bool StoreNumberOfLayers(UBYTE numberOfLayers);
    // Whether a number of layers in use can be stored: 1 to the maximum.
    bool IsValidNumberOfLayers(int numberOfLayers) const
    {
        return numberOfLayers >= 1 && numberOfLayers <= int(mMaximumLayers);
    }

public slots:
    // A page's number outside 1 to the maximum is clamped (traced): the pages read it less one as
    // an index into the layers.
    void setNumberOfLayers(UBYTE numberOfLayers) { StoreClamped(int(numberOfLayers)); }
    void setCurrentIndex(int currentIndex) { StoreClamped(currentIndex + 1); }

signals:
    void numberOfLayersChanged();

private:
    int GetNumberOfLayersProperty() const { return int(GetNumberOfLayers()); }
    void SetNumberOfLayersProperty(int numberOfLayers) { StoreClamped(numberOfLayers); }
    void StoreClamped(int numberOfLayers);
    int GetMaxNumberOfLayersProperty() const { return int(mMaximumLayers); }
    int GetCurrentIndex() const { return int(GetNumberOfLayers()) - 1; }

    const UWORD mSwitches;
    const UWORD mLEDs;
    const UWORD mContinuousControllers;
    const UBYTE mMaximumLayers;
    const eIPControllerManagerType mType;
    // One layer until the surface says otherwise: the pages read the number minus one as an index.
    std::atomic<UBYTE> mNumberOfLayers{1};
    QQmlObjectListModel<cIPCtlrUILayerData>* const mLayers;
};
