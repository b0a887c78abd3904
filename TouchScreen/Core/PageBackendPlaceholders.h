#pragma once

// Stand-ins for the page back ends a user-interface dialog holds, until each
// page comes with its own forms: each keeps its screen's control data, the
// screen states it was told, whether its drivers went, and makes no net
// object. They have the constructors and calls the dialog makes, so the
// dialog's holders, its QML page and its tests run on them as they will on
// the real pages. Every release is noted in ReleaseLog() (page name, in
// order), for the tests of the release order. GUI thread only; held by the
// dialog's lazy holders, deleted later after DestroyDrivers.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/ControlData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Core/Screen.h"
// The south area has its own back end.
#include "TouchScreen/Core/SouthChannelStrips.h"
// So has the home screen's status panel.
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
// And the event-log page.
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
// And the ganging page.
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"
// And the east and west panels.
#include "TouchScreen/Core/EastFormBackend.h"
#include "TouchScreen/Core/WestFormBackend.h"
// And the library popups.
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
// And the I/O page and the name-and-colour pop-up.
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
// And the processing screen's filters, gate, PEQ, compressor and delay pages.
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
// And its graphic EQ, insert and MIDI strip pages.
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripFormBackend.h"
// And the routing page.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"
// And the Scenes page.
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
// And the bank view, with the processing tab ids its strips pass on.
#include "TouchScreen/Forms/Processing/ProcessingTabs.h"
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"

#include <QObject>
#include <QString>
#include <QStringList>

class cPageBackendPlaceholder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pageName READ GetPageName CONSTANT)
    Q_PROPERTY(int screenState READ GetScreenState NOTIFY screenStateChanged)
public:
    cPageBackendPlaceholder(const char* pageName, const cControlData& controlData, QObject* parent);

    const QString& GetPageName() const { return mPageName; }
    const cControlData& GetControlData() const { return mControlData; }
    // The last state told, or -1.
    int GetScreenState() const { return mScreenState; }
    const QList<int>& GetScreenStates() const { return mScreenStates; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    void DestroyDrivers();
    void SetScreenState(cScreen::eScreenState state);

    // Page names as their back ends were released, oldest first.
    static QStringList& ReleaseLog();

signals:
    void screenStateChanged();

private:
    const QString mPageName;
    const cControlData mControlData;
    int mScreenState = -1;
    QList<int> mScreenStates;
    bool mDriversDestroyed = false;
};



// The Setup and Utility screens have their own back ends.
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"

// The FX page has its own menu handler, which makes and hosts the rack form.
#include "Common/TouchScreen/FXUnits/FXMenuHandler.h"

// The processing screen's own back end, which holds the processing pages' stand-ins above; last,
// as it needs them whole.
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
