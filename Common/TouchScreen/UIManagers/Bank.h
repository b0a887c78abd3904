#pragma once

// One fader bank of the surface, for the pages: its six layers, whether the
// surface shows a spill on it, the layer it shows and whether its layers
// follow the other bank's. The surface's reports reach it through the bank
// switcher manager; a page's layer or link change goes to the manager, and a
// layer changes here only when the surface reports it. Lives on the GUI
// thread; the three values are atomic, the layer link changes only under the
// bank mutex that the manager lends. Owned by the manager.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QMutex>
#include <QObject>

#include <atomic>

class cLayer;
class cStrip;
class cUIBankSwitcherManager;

class cBank : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* layers READ GetLayersModel CONSTANT)
    Q_PROPERTY(bool spilt READ spilt NOTIFY spiltChanged)
    Q_PROPERTY(int currentLayer READ currentLayer WRITE setCurrentLayer NOTIFY currentLayerChanged)
    Q_PROPERTY(bool layerLinked READ layerLinked WRITE setLayerLinked NOTIFY layerLinkedChanged)
public:
    static constexpr UBYTE kNumberOfLayers = 6;

    cBank(eBank bank, UBYTE numberOfStrips, QMutex& bankMutex, cUIBankSwitcherManager* manager);
    ~cBank() override;

    QQmlObjectListModelBase* GetLayersModel() const;
    QQmlObjectListModel<cLayer>* GetLayers() const { return mLayers; }
    // Null outside the bank.
    cStrip* GetStrip(int layer, int strip) const;

    eBank GetBank() const { return mBank; }
    cUIBankSwitcherManager* GetManager() const { return mManager; }
    bool spilt() const { return mSpilt.load(); }
    int currentLayer() const { return mCurrentLayer.load(); }
    bool layerLinked() const { return mLayerLinked.load(); }

    // The surface's reports: stored and signalled when they differ.
    void setSpilt(bool Spilt);
    // The same, without the signal: true when it changed and the caller owes spiltChanged.
    bool StoreSpilt(bool Spilt) { return mSpilt.exchange(Spilt) != Spilt; }
    void EmitSpiltChanged() { emit spiltChanged(spilt()); }
    void UpdateCurrentLayer(UBYTE CurrentLayer);
    // The surface's layer link: under the bank mutex, stored and marked for the manager's next
    // tick. True when it changed; the caller owes layerLinkedChanged, once it holds no lock.
    bool StoreLayerLinked(bool LayerLinked);
    void EmitLayerLinkedChanged() { emit layerLinkedChanged(layerLinked()); }

public slots:
    // Asks the surface for the layer; the property follows the surface's answer.
    void setCurrentLayer(int CurrentLayer);
    void setLayerLinked(bool LayerLinked);

signals:
    void spiltChanged(bool Spilt);
    void currentLayerChanged(UBYTE CurrentLayer);
    void layerLinkedChanged(bool LayerLinked);

private:
    eBank mBank;
    QQmlObjectListModel<cLayer>* mLayers;
    std::atomic<bool> mSpilt{false};
    std::atomic<UBYTE> mCurrentLayer{0};
    std::atomic<bool> mLayerLinked{false};
    QMutex& mBankMutex;
    cUIBankSwitcherManager* mManager;
};
