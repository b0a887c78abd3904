#pragma once

// The back end of a touch screen's Utility screen: the tab model of its status, memory, utilities
// and MIDI tabs, and the page back ends behind them, built the first time QML shows the tab or a
// screen state needs it. The status page and the event-log page are the dialog's, borrowed through
// its holders; the event-log page is built with this back end. Held by the screen's user-interface
// dialog in a lazy holder, its Qt child; GUI thread only, no lock of its own.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/Memory/MemoryFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"

class cMIDIFormBackend;
class cUSBAudioManagerFormBackend;

class cUtilityFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cSystemStatusFormBackend* statusFormBackend READ GetStatusFormBackend CONSTANT)
    Q_PROPERTY(cMemoryFormBackend* memoryFormBackend READ GetMemoryFormBackend CONSTANT)
    Q_PROPERTY(cUtilitiesFormBackend* utilitiesFormBackend READ GetUtilitiesFormBackend CONSTANT)
    Q_PROPERTY(cEventLogFormBackend* eventLogFormBackend READ GetEventLogFormBackend CONSTANT)
    Q_PROPERTY(cMIDIFormBackend* midiFormBackend READ GetMIDIFormBackend CONSTANT)
    Q_PROPERTY(cUSBAudioManagerFormBackend* usbAudioFormBackend READ GetUSBAudioFormBackend CONSTANT)
public:
    enum eUtilityTabs
    {
        STATUS = 0,
        MEMORY = 1,
        UTILITIES = 2,
        MIDI = 3,
        USB_AUDIO = 4,
    };
    Q_ENUM(eUtilityTabs)

    cUtilityFormBackend(const cControlData& controlData, Lazy<cEventLogFormBackend>& eventLog,
                        Lazy<cSystemStatusFormBackend>& systemStatus, QObject* parent);
    ~cUtilityFormBackend() override;

    // Selects the tab of a state of this screen; states 1 and above 6 are traced.
    void SetScreenState(cScreen::eScreenState state);
    // The end of a show recall: the USB audio page, when built, re-reads its record sockets.
    void RecallShowComplete();
    // Only the pages already built; builds nothing, harmless to repeat.
    void DestroyDrivers();

    cSystemStatusFormBackend* GetStatusFormBackend() { return mSystemStatus.Resolve(); }
    cMemoryFormBackend* GetMemoryFormBackend() { return mMemory.Resolve(); }
    cUtilitiesFormBackend* GetUtilitiesFormBackend() { return mUtilities.Resolve(); }
    cEventLogFormBackend* GetEventLogFormBackend() const { return mEventLogPage; }
    Lazy<cEventLogFormBackend>& GetEventLog() { return mEventLog; }
    Lazy<cSystemStatusFormBackend>& GetSystemStatus() { return mSystemStatus; }
    bool IsMemoryBuilt() const { return mMemory.IsResolved(); }
    bool IsUtilitiesBuilt() const { return mUtilities.IsResolved(); }
    cMIDIFormBackend* GetMIDIFormBackend() { return mMIDI.Resolve(); }
    bool IsMIDIBuilt() const { return mMIDI.IsResolved(); }
    cUSBAudioManagerFormBackend* GetUSBAudioFormBackend() { return mUSBAudio.Resolve(); }
    bool IsUSBAudioBuilt() const { return mUSBAudio.IsResolved(); }

private:
    Lazy<cEventLogFormBackend>& mEventLog;
    Lazy<cSystemStatusFormBackend>& mSystemStatus;
    cEventLogFormBackend* const mEventLogPage;
    Lazy<cMemoryFormBackend> mMemory;
    Lazy<cUtilitiesFormBackend> mUtilities;
    Lazy<cMIDIFormBackend> mMIDI;
    Lazy<cUSBAudioManagerFormBackend> mUSBAudio;
};
