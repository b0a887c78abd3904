#pragma once

// The back end of one screen's south area: the twelve strip LCDs of the
// surface bank below the screen (a list model of cDisplayABackend), the
// master-mode switch, the selected channel's gate and compressor histograms
// with their in-switches, and which extra controls the page shows. Made by the
// screen's dialog on the first read of its south page, on the GUI thread;
// released with DestroyDrivers, then deleted later. GUI thread only: the LCDs
// hand their values here by queued invocation.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QObject>

class cChannel;
class cHistogramBackend;
class cHistogramManager;
class cQtBooleanSwitchDriver;

class cSouthChannelStrips : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* displays READ GetDisplaysModel CONSTANT)
    Q_PROPERTY(cChannel* selectedChannel READ GetSelectedChannel NOTIFY selectedChannelChanged)
    Q_PROPERTY(bool showGEQHighlights READ GetShowGEQHighlights NOTIFY showGEQHighlightsChanged)
    Q_PROPERTY(bool geqFadersActive READ GetGEQFadersActive NOTIFY geqFadersActiveChanged)
    Q_PROPERTY(QObject* stripBackends READ GetStripBackends CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* masterModeDriver READ GetMasterModeDriver CONSTANT)
    Q_PROPERTY(bool peqControlsVisible READ GetPEQControlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool gateCompControlsVisible READ GetGateCompControlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(cHistogramBackend* gateHistogramBackend READ GetGateHistogramBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* gateInDriver READ GetGateInDriver CONSTANT)
    Q_PROPERTY(cHistogramBackend* compHistogramBackend READ GetCompHistogramBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* compInDriver READ GetCompInDriver CONSTANT)
public:
    static constexpr int kNumberOfDisplays = cDisplayABackend::kDisplaysPerBank;
    static constexpr UWORD kMasterStripsMode = 0x101E;
    static constexpr UWORD kGateIn = 0x102D;
    static constexpr UWORD kCompIn = 0x105B;
    // The histograms' range, in 1/256 dB of gain reduction.
    static constexpr SWORD kHistogramBottom = -6400;
    static constexpr SWORD kHistogramTop = 0;

    cSouthChannelStrips(const cControlData& controlData, QObject* parent);
    ~cSouthChannelStrips() override;

    // The application's histogram manager, which the histograms follow; null leaves them unconnected.
    static void SetHistogramManager(cHistogramManager* manager);
    static cHistogramManager* GetHistogramManager();

    // Every display's net object and drivers go, then the strips' own drivers; idempotent.
    void DestroyDrivers();

    QQmlObjectListModel<cDisplayABackend>* GetDisplays() const { return mDisplays; }
    QQmlObjectListModelBase* GetDisplaysModel() const { return mDisplays; }
    cChannel* GetSelectedChannel() const { return mSelectedChannel; }
    bool GetShowGEQHighlights() const;
    bool GetGEQFadersActive() const;
    QObject* GetStripBackends() const { return nullptr; }
    cQtBooleanSwitchDriver* GetMasterModeDriver() const { return mMasterMode; }
    bool GetPEQControlsVisible() const;
    bool GetGateCompControlsVisible() const;
    cHistogramBackend* GetGateHistogramBackend() const { return mGateHistogram; }
    cQtBooleanSwitchDriver* GetGateInDriver() const { return mGateIn; }
    cHistogramBackend* GetCompHistogramBackend() const { return mCompHistogram; }
    cQtBooleanSwitchDriver* GetCompInDriver() const { return mCompIn; }

public slots:
    void ChangeChannel(cChannel* channel);

signals:
    void selectedChannelChanged(cChannel* channel);
    void showGEQHighlightsChanged();
    void geqFadersActiveChanged();
    void controlsVisibleChanged();

private:
    bool AnyDisplayHasRotaryType(int first, int last) const;

    const cControlData mControlData;
    QQmlObjectListModel<cDisplayABackend>* const mDisplays;
    cQtBooleanSwitchDriver* mMasterMode = nullptr;
    cHistogramBackend* mGateHistogram = nullptr;
    cQtBooleanSwitchDriver* mGateIn = nullptr;
    cHistogramBackend* mCompHistogram = nullptr;
    cQtBooleanSwitchDriver* mCompIn = nullptr;
    cChannel* mSelectedChannel = nullptr;
    bool mDriversDestroyed = false;
};
