#pragma once

// One fader bank of the surface, for the pages: its six layers, whether the
// surface shows a spill on it, the layer it shows and whether its layers
// follow the other bank's. The surface's reports reach it through the bank
// switcher manager; a page's layer or link change goes to the manager, and a
// layer changes here only when the surface reports it. Lives on the GUI
// thread; the three values are atomic, the layer link changes only under the
// bank mutex that the manager lends. Owned by the manager.
// The layer the strip pages show follows the current layer once the links
// asked for before the surface's answer are made (or, should one never come,
// after kShownLayerBoundMilliseconds), so that a change is drawn once, with
// its strips' values, not first stale and again as the values come.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QTimer>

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
    Q_PROPERTY(int shownLayer READ shownLayer NOTIFY shownLayerChanged)
public:
    static constexpr UBYTE kNumberOfLayers = 6;
    // The longest a layer change waits for its links, and how often it looks meanwhile.
    static constexpr int kShownLayerBoundMilliseconds = 100;
    static constexpr int kShownLayerPollMilliseconds = 1;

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
    // GUI thread.
    int shownLayer() const { return mShownLayer; }
    // The longest the shown layer waits for links; a test that holds links for longer sets its own.
    void SetShownLayerBound(int milliseconds) { mShownLayerBound = milliseconds; }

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
    void shownLayerChanged(int ShownLayer);

private:
    // GUI thread: a new current layer starts the wait for the links asked for until now.
    void FollowCurrentLayer();
    // Shows the current layer once those links are made or the bound has passed; else looks again.
    void ShowWhenLinked();

    eBank mBank;
    QQmlObjectListModel<cLayer>* mLayers;
    std::atomic<bool> mSpilt{false};
    std::atomic<UBYTE> mCurrentLayer{0};
    std::atomic<bool> mLayerLinked{false};
    QMutex& mBankMutex;
    cUIBankSwitcherManager* mManager;
    // GUI thread only.
    int mShownLayer = 0;
    int mShownLayerBound = kShownLayerBoundMilliseconds;
    ULONG mLinksAskedFor = 0;
    QElapsedTimer mShownLayerWait;
    QTimer mShownLayerPoll;
};
