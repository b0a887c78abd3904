#pragma once

// The processing screen's back end: one per screen, made by that screen's
// dialog on first use. It follows the dialog's selected channel, offers a tab
// model per kind of channel (input, mix, FX send, FX return, MIDI strip), holds
// the back end of each processing page in a lazy holder that builds it on its
// first read, and keeps the input tabs' PEQ and compressor in the selected
// input's processing order through its own ordering net object, linked to that
// channel's order selector. GUI thread only; the ordering net object hears the
// engine on the syscall thread and tells this object queued. Link commands are
// only queued on the system builder here.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QObject>
#include <QPointer>

class cChannel;
class cOverlaysPossible;

class cProcessingFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* inputTabModel READ GetInputTabModel CONSTANT)
    Q_PROPERTY(cTabModel* mixTabModel READ GetMixTabModel CONSTANT)
    Q_PROPERTY(cTabModel* fxSendTabModel READ GetFXSendTabModel CONSTANT)
    Q_PROPERTY(cTabModel* fxReturnTabModel READ GetFXReturnTabModel CONSTANT)
    Q_PROPERTY(cTabModel* midiStripTabModel READ GetMIDIStripTabModel CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cPreampFormBackend* preampFormBackend READ GetPreampFormBackend CONSTANT)
    Q_PROPERTY(cGateFormBackend* gateFormBackend READ GetGateFormBackend CONSTANT)
    Q_PROPERTY(cFiltersFormBackend* filtersFormBackend READ GetFiltersFormBackend CONSTANT)
    Q_PROPERTY(cInsertFormBackend* insertAFormBackend READ GetInsertAFormBackend CONSTANT)
    Q_PROPERTY(cPEQFormBackend* peqFormBackend READ GetPEQFormBackend CONSTANT)
    Q_PROPERTY(cPEQFormBackend* fxUnitPEQFormBackend READ GetFXUnitPEQFormBackend CONSTANT)
    Q_PROPERTY(cGEQFormBackend* geqFormBackend READ GetGEQFormBackend CONSTANT)
    Q_PROPERTY(cCompressorFormBackend* compressorFormBackend READ GetCompressorFormBackend CONSTANT)
    Q_PROPERTY(cInsertFormBackend* insertBFormBackend READ GetInsertBFormBackend CONSTANT)
    Q_PROPERTY(cDelayFormBackend* delayFormBackend READ GetDelayFormBackend CONSTANT)
    Q_PROPERTY(cMIDIStripFormBackend* midiFormBackend READ GetMIDIFormBackend CONSTANT)
    Q_PROPERTY(cProcessingTabs::eTab tab READ GetTab NOTIFY tabChanged)
    Q_PROPERTY(cProcessingOrderingNetObject* peqCompSwapDriver READ GetPEQCompSwapDriver CONSTANT)
    // Whether a copy/paste/reset target, listen or safe overlay may show over the page: a task
    // pending, listening (or its switch held), or the safes' overlays on.
    Q_PROPERTY(bool overlaysPossible READ AreOverlaysPossible NOTIFY overlaysPossibleChanged)
public:
    // Before the screen's prefix.
    static constexpr const char* kOrderingObjectName = "Processing Ordering NetObject";
    static constexpr UWORD kSelectorParameter = 0x1000;

    cProcessingFormBackend(const cControlData& controlData, QObject* parent);
    ~cProcessingFormBackend() override;

    cTabModel* GetInputTabModel() const { return mInputTabModel; }
    cTabModel* GetMixTabModel() const { return mMixTabModel; }
    cTabModel* GetFXSendTabModel() const { return mFXSendTabModel; }
    cTabModel* GetFXReturnTabModel() const { return mFXReturnTabModel; }
    cTabModel* GetMIDIStripTabModel() const { return mMIDIStripTabModel; }
    cChannel* GetChannel() const { return mChannel; }
    cProcessingOrderingNetObject* GetPEQCompSwapDriver() const { return mOrdering; }
    // The cached order of the input tabs: true while the PEQ stands before the compressor.
    bool GetCachedPEQFirst() const { return mPEQFirst; }
    // Whether DestroyDrivers ran (the holder's release, or the destructor).
    bool AreDriversDestroyed() const { return mDriversDestroyed; }
    bool AreOverlaysPossible() const;

    // Each builds its page back end on the first read.
    cPreampFormBackend* GetPreampFormBackend() { return mPreamp.Resolve(); }
    cGateFormBackend* GetGateFormBackend() { return mGate.Resolve(); }
    cFiltersFormBackend* GetFiltersFormBackend() { return mFilters.Resolve(); }
    cInsertFormBackend* GetInsertAFormBackend() { return mInsertA.Resolve(); }
    cPEQFormBackend* GetPEQFormBackend() { return mPEQ.Resolve(); }
    cPEQFormBackend* GetFXUnitPEQFormBackend() { return mFXUnitPEQ.Resolve(); }
    cGEQFormBackend* GetGEQFormBackend() { return mGEQ.Resolve(); }
    cCompressorFormBackend* GetCompressorFormBackend() { return mCompressor.Resolve(); }
    cInsertFormBackend* GetInsertBFormBackend() { return mInsertB.Resolve(); }
    cDelayFormBackend* GetDelayFormBackend() { return mDelay.Resolve(); }
    cMIDIStripFormBackend* GetMIDIFormBackend() { return mMIDI.Resolve(); }
    // Whether a page back end exists; never builds.
    bool IsPreampBuilt() const { return mPreamp.IsResolved(); }
    int GetBuiltPageCount() const;

    // The current tab's id of the model of the channel's kind; 0 without a channel or model.
    cProcessingTabs::eTab GetTab() const;
    // The model of the channel's kind, or null (no channel, DCA, monitor, mute group).
    cTabModel* TabModelFor(const cChannel* channel) const;

    // Every model that has the tab makes it current; nothing without a selected channel.
    void ChangeProcessingTab(cProcessingTabs::eTab tab);
    void DestroyDrivers();

public slots:
    void ChangeChannel(cChannel* channel);
    void PEQCompOrderingChangedBackend(bool peqFirst);

signals:
    void channelChanged(cChannel* channel);
    void tabChanged();
    void overlaysPossibleChanged();

private:
    void BuildTabModels();
    void CreateSetupMenuPopup();
    void CreateSetupMenuGlobalAssignments();
    void CreateSetupMenuChannelAssignments(UBYTE remove, cChannel* channel);
    void UpdateTabOrderingForPEQCompChange();

    QPointer<cChannel> mChannel;
    cTabModel* mInputTabModel = nullptr;
    cTabModel* mMixTabModel = nullptr;
    cTabModel* mFXSendTabModel = nullptr;
    cTabModel* mFXReturnTabModel = nullptr;
    cTabModel* mMIDIStripTabModel = nullptr;
    cProcessingOrderingNetObject* mOrdering = nullptr;
    bool mPEQFirst = false;
    bool mDriversDestroyed = false;
    cOverlaysPossible* mOverlaysPossible = nullptr;

    Lazy<cPreampFormBackend> mPreamp;
    Lazy<cGateFormBackend> mGate;
    Lazy<cFiltersFormBackend> mFilters;
    Lazy<cInsertFormBackend> mInsertA;
    Lazy<cPEQFormBackend> mPEQ;
    Lazy<cPEQFormBackend> mFXUnitPEQ;
    Lazy<cGEQFormBackend> mGEQ;
    Lazy<cCompressorFormBackend> mCompressor;
    Lazy<cInsertFormBackend> mInsertB;
    Lazy<cDelayFormBackend> mDelay;
    Lazy<cMIDIStripFormBackend> mMIDI;
};
