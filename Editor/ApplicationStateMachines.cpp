// The two connection state machines of cApplication: guards, actions, the
// discovery callbacks and the network reports that request states.
#include "Editor/Application.h"

#include "Common/Discovery.h"
#include "Common/PendrixSceneHeaderGetter.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QCoreApplication>

using namespace nApplicationStates;

namespace
{
// Null when discovery holds no stage-box object or holds one of another type, as the dynamic_cast
// then fails; callers test for null before use.
cStageBoxDiscoveryObjectBase* StageBoxDiscoveryObject()
{
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}

cSurfaceDiscoveryObjectBase* SurfaceDiscoveryObject()
{
    return cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
}

// Traces a refused request; true when the guard accepted it.
bool Accepted(eGuardResult result, int current, int requested, const char* currentName)
{
    switch (result)
    {
    case REQUEST_ACCEPTED:
        return true;
    case REQUESTED_STATE_UNHANDLED:
        DEBUG_ERR_TRACE("Unhandled ApplicationState: %d", requested);
        return false;
    case CURRENT_STATE_UNHANDLED:
        DEBUG_ERR_TRACE("Unhandled %s: %d", currentName, current);
        return false;
    // An ordinary outcome, so nothing is traced. With the touch screen in state 5, a further
    // request for 5 is dropped because row 5 admits only 6 and 7, and the sub type of the first
    // failure stays recorded.
    case REQUEST_IGNORED:
        break;
    }
    return false;
}
} // namespace

// ---------------------------------------------------------------- guards

void cApplication::SurfaceApplicationStateSlot(eSurfaceApplicationState state,
                                               eSurfaceConnectionFailedSubTypes subType)
{
    // The guard judges the request against the state held now; the action below is what stores the
    // new one. A refused request leaves both the state and the surface's followers untouched.
    if (Accepted(SurfaceGuard(mSurfaceApplicationState, state), mSurfaceApplicationState, state,
                 "mSurfaceApplicationState"))
    {
        SurfaceActionStateChange(state, subType);
    }
}

// Gate of the touch screen's machine. The sub type is passed on unchecked here; it only matters
// for TSAS_CONNECTION_FAILED, where ConnectionFailed tests its range.
void cApplication::TouchscreenApplicationStateSlot(eTouchScreenApplicationState state,
                                                   eTouchScreenConnectionFailedSubTypes subType)
{
    if (Accepted(TouchScreenGuard(mTouchscreenApplicationState, state), mTouchscreenApplicationState, state,
                 "mTouchscreenApplicationState"))
    {
        TouchscreenActionStateChange(state, subType);
    }
}

// ---------------------------------------------------------------- actions

void cApplication::SurfaceActionStateChange(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType)
{
    // Stored ahead of the null check, so that the machine advances and later requests are guarded
    // against the right state even when there is no surface object.
    mSurfaceApplicationState = state;
    if (mSurface == nullptr)
    {
        return;
    }
    if (state == SAS_CONNECTED_OK)
    {
        // Done before the followers are informed, so the show file manager has been made by the
        // time they hear of SAS_CONNECTED_OK.
        mSurface->CreateShowFileManager();
    }
    // It informs its followers under the poll lock it takes itself.
    mSurface->GetSurfaceIdentification().ApplicationStateChanged(UBYTE(state), UBYTE(subType));
}

// Called once the guard has accepted the request. A connection normally walks through 1, 2, 3 and
// 4: Connect looks for the surface, its enquiry requests 2, the surface's own SAS_CONNECTED_OK
// report requests 3, and the stage box's enquiry requests 4. State 2 has no action here and only
// emits stateChanged.
void cApplication::TouchscreenActionStateChange(eTouchScreenApplicationState state,
                                                eTouchScreenConnectionFailedSubTypes subType)
{
    // Set before the action runs, so whatever the action calls already sees the new state.
    mTouchscreenApplicationState = state;
    switch (state)
    {
    case TSAS_CONNECTING_TO_SURFACE:
        cSurfaceDiscovery::Instance()->Connect(mTargetSurfaceHostName, this, mLocalObjects);
        break;
    case TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX:
    {
        // The surface's host is its prefix without the closing slash; empty offline.
        cSurfaceDiscoveryObjectBase* const surface = SurfaceDiscoveryObject();
        std::string host = surface != nullptr ? surface->GetHostPrefix() : "";
        // pop_back on an empty string is undefined behaviour, so the empty case has to skip it. A
        // prefix of "desk/" becomes "desk".
        if (!host.empty())
        {
            host.pop_back();
        }
        ConnectStageBox(DONT_FORCE_LOCAL_CONNECTION, host.c_str(), false);
        break;
    }
    case TSAS_CONNECTED_OK:
        InitialEnquiryComplete();
        break;
    case TSAS_CONNECTION_FAILED:
        ConnectionFailed(subType);
        break;
    case TSAS_LOST_COMMS:
        ClearConnected();
        break;
    case TSAS_SAFE_SHUTDOWN:
        emit safeShutdownSignal();
        break;
    default:
        break;
    }
    // Emitted last, after each accepted request, so that a listener reading the texts finds the
    // new state and, for a failure, its sub type already stored.
    emit stateChanged();
}

// Records the sub type, traces it with the detail that belongs to it and puts up the failure form.
// The sub type is stored first because the title and detail texts are built from it later; a value
// outside 0..12 is stored as well but gets no form.
void cApplication::ConnectionFailed(eTouchScreenConnectionFailedSubTypes subType)
{
    mConnectionFailedSubType = subType;
    const char* const name = FailedSubTypeName(subType);
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled ConnectionFailedSubType: %d", int(subType));
        return;
    }
    cSurfaceDiscoveryObjectBase* const surface = SurfaceDiscoveryObject();
    cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    // Picks whose firmware version is traced. The cast to the common base gives both branches one
    // type, as the two discovery classes differ. The value is used only in the two
    // version-mismatch cases below.
    cDiscoveryObjectBase* const versioned =
        subType == TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH ? static_cast<cDiscoveryObjectBase*>(surface) : engine;
    // Either discovery object may be null here, so a missing one is traced as 0 and the form still
    // appears.
    switch (subType)
    {
    case TSCFST_SURFACE_HARDWARE_FAILURE:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s: %d", name, surface != nullptr ? surface->GetBootStatus() : 0);
        break;
    case TSCFST_STAGEBOX_HARDWARE_FAILURE:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s: %d", name, engine != nullptr ? engine->GetBootStatus() : 0);
        break;
    case TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH:
    case TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s: %d.%d %s", name,
                               versioned != nullptr ? versioned->GetVersionMajor() : 0,
                               versioned != nullptr ? versioned->GetVersionMinor() : 0,
                               versioned != nullptr && versioned->GetBuildLetter() == 'B' ? "BETA" : "");
        break;
    case TSCFST_SURFACE_UNIT_TYPE_INVALID:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s: %d", name, surface != nullptr ? int(surface->GetUnitType()) : 0);
        break;
    case TSCFST_STAGEBOX_UNIT_TYPE_INVALID:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s: %d", name, engine != nullptr ? int(engine->GetUnitType()) : 0);
        break;
    default:
        DEBUG_DIAGNOSTIC_TRACE("ConnectionFailed - %s", name);
        break;
    }
    ShowUnconnectedForm(subType);
}

// Either the built dialogs show the failure themselves, or a stand-alone form back end is made for
// it. The right dialog is optional and is only looked at when the left one exists.
void cApplication::ShowUnconnectedForm(eTouchScreenConnectionFailedSubTypes subType)
{
    // A built screen shows the failure on its own unconnected form.
    if (mLeftDialog != nullptr)
    {
        mLeftDialog->ShowConnectionFailedScreen(subType);
        if (mRightDialog != nullptr)
        {
            mRightDialog->ShowConnectionFailedScreen(subType);
        }
        return;
    }
    if (mUnconnectedRootFormBackend != nullptr)
    {
        // Deletion waits for the event loop, so a call still running inside the old back end can
        // finish. The pointer is replaced below at once, and the getter never hands out the old
        // object afterwards.
        mUnconnectedRootFormBackend->deleteLater();
        mUnconnectedRootFormBackend = nullptr;
    }
    else
    {
        // Made only when there is no earlier back end; a replacement form reuses the control data
        // of the one before it.
        mUnconnectedControlData = cControlData(new cControlData::cControlDataInternal(
            nullptr, cControlData::SHOW_LINKED_WHILE_TOUCHED, nTouchScreen::Left, nullptr, this));
    }
    mUnconnectedRootFormBackend = new cUnconnectedRootFormBackend(subType, mUnconnectedControlData, this);
}

// Null until a failure has been shown without a built left dialog.
QObject* cApplication::GetUnconnectedRootFormBackend() const
{
    return mUnconnectedRootFormBackend;
}

// Despite its name it stores nothing: it emits a request that has to pass the guard like the
// others. It carries no failure reason, so a caller with a reason to show must emit the signal
// with its sub type.
void cApplication::SetTSASConnectionState(eTouchScreenApplicationState state)
{
    emit SetTouchscreenApplicationState(state, TSCFST_INVALID_STATE);
}

// Emits only on a real change, so repeated loss reports notify listeners once.
void cApplication::ClearConnected()
{
    if (mConnected)
    {
        mConnected = false;
        emit connectedChanged(false);
    }
}

void cApplication::HandleLostComms()
{
    ClearConnected();
}

void cApplication::ShowLostCommsScreen()
{
    ClearConnected();
}

// Setting the value it already has emits nothing, which keeps listeners from handling the same
// connection twice.
void cApplication::setConnected(bool connected)
{
    if (mConnected != connected)
    {
        mConnected = connected;
        emit connectedChanged(connected);
    }
}

// ---------------------------------------------------------------- surface discovery callbacks

void cApplication::SurfaceInitialEnquiryComplete()
{
    // Without a discovery object no request is made and the machine stays in its present state.
    cSurfaceDiscoveryObjectBase* const surface = SurfaceDiscoveryObject();
    if (surface == nullptr)
    {
        return;
    }
    // Stored before the boot status is judged, so that RecordReport can match a later loss report
    // to the surface even when its boot failed.
    mSurfaceConnectionId = surface->GetFoundConnectionId();
    if (surface->GetBootStatus() != 0)
    {
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_HARDWARE_FAILURE);
        return;
    }
    // Goes to the waiting state, not on to the stage box: SurfacesConnectionState requests that
    // step when the surface reports its own connection as complete.
    emit SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX);
}

void cApplication::SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*)
{
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_CONNECTION_TIMEOUT);
}

// The id is kept although the connection is refused, so reports about this link are still
// recognised as the surface's. A null discovery object leaves the earlier id in place.
void cApplication::SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase* discovery)
{
    if (discovery != nullptr)
    {
        mSurfaceConnectionId = discovery->GetFoundConnectionId();
    }
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH);
}

void cApplication::SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase* discovery)
{
    if (discovery != nullptr)
    {
        mSurfaceConnectionId = discovery->GetFoundConnectionId();
    }
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_UNIT_TYPE_INVALID);
}

// Translates what the surface reports of its own machine into requests to the touch screen's
// machine. The surface's numbers must not be passed through as they are, since the two
// enumerations differ: 3 is SAS_CONNECTED_OK there, but
// TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX here.
void cApplication::SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType)
{
    switch (state)
    {
    case SAS_CONNECTED_OK:
        emit SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX);
        break;
    case SAS_CONNECTION_FAILED:
    {
        eTouchScreenConnectionFailedSubTypes mapped = TSCFST_INVALID_STATE;
        // Sub type 2 becomes 10, TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE, which tells it
        // apart from a stage-box failure found by this application (6). Sub type 5 has no
        // counterpart, so it is traced and no state is requested.
        if (!MapSurfaceReportedFailure(subType, mapped))
        {
            DEBUG_ERR_TRACE("Unhandled ConnectionFailedSubType: %d", int(subType));
            break;
        }
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, mapped);
        break;
    }
    case SAS_LOST_COMMS:
        emit SetTouchscreenApplicationState(TSAS_LOST_COMMS);
        break;
    case SAS_SAFE_SHUTDOWN:
        emit SetTouchscreenApplicationState(TSAS_SAFE_SHUTDOWN);
        break;
    // Known states that ask nothing of the touch screen; they are listed so that only unknown
    // values reach the error trace.
    case SAS_INITIALISING:
    case SAS_CONNECTING_TO_STAGEBOX:
    case SAS_SURFACE_HARDWARE_FAILURE:
    case SAS_CONNECTION_CANCELED:
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled ApplicationState: %d", int(state));
        break;
    }
}

void cApplication::SurfacePAFLNumberChanged(UBYTE paflNumber)
{
    emit SurfacePAFLNumberChangedSignal(paflNumber);
    cUIManagerHolder::SurfacePAFLNumberReceived(paflNumber);
}

// ---------------------------------------------------------------- stage-box discovery callbacks

void cApplication::StageBoxInitialEnquiryComplete()
{
    cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    if (engine == nullptr)
    {
        return;
    }
    // Set before any request, so a loss reported from now on is matched to the stage box,
    // including after a failed boot.
    mStageboxConnectionId = engine->GetFoundConnectionId();
    if (engine->GetBootStatus() != 0)
    {
        // Both machines are told, each with its own sub type, because neither one follows the
        // other's state.
        emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_HARDWARE_FAILURE);
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_HARDWARE_FAILURE);
        // The flag belongs to the GUI thread.
        QMetaObject::invokeMethod(this, [this] { ClearConnected(); }, Qt::QueuedConnection);
        return;
    }
    // Offline, mUnitType keeps the value it already had instead of taking the one of the object
    // found.
    if (!mRunningOffline)
    {
        mUnitType = engine->GetUnitType();
    }
    if (mSurface != nullptr)
    {
        mSurface->InitialEnquiryComplete();
    }
    // The shared tables show the configurations the enquiry brought, not their plain numbering.
    cUIManagerHolder::InputConfigurationReceived();
    cUIManagerHolder::MixerConfigurationReceived();
    // On the syscall thread, where net objects may be made; the base deletes it with the application.
    SetSceneHeaderGetter(new cPendrixSceneHeaderGetter("Scene Header Getter", engine->GetHostPrefix()));
    emit SetSurfaceApplicationState(SAS_CONNECTED_OK);
    emit SetTouchscreenApplicationState(TSAS_CONNECTED_OK);
    // Queued to the thread this object lives in, since mConnected is a plain flag. Qt drops the
    // call if the object is destroyed first.
    QMetaObject::invokeMethod(this, [this] { setConnected(true); }, Qt::QueuedConnection);
}

// Stores no connection id, unlike the two callbacks below, which are handed an object that was
// found.
void cApplication::StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("StageBoxConnectionTimeout");
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED);
}

void cApplication::StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase* discovery)
{
    DEBUG_ERR_TRACE("StageBoxVersionMissmatch");
    if (discovery != nullptr)
    {
        mStageboxConnectionId = discovery->GetFoundConnectionId();
    }
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
}

void cApplication::StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase* discovery)
{
    DEBUG_ERR_TRACE("StageBoxUnitTypeInvalid");
    if (discovery != nullptr)
    {
        mStageboxConnectionId = discovery->GetFoundConnectionId();
    }
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_UNIT_TYPE_INVALID);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_UNIT_TYPE_INVALID);
}

// State 7 is accepted from every other state in both guard tables and its own row is empty, so
// after this neither machine accepts another request.
void cApplication::ShutDownRequested(bool)
{
    emit SetSurfaceApplicationState(SAS_SAFE_SHUTDOWN);
    emit SetTouchscreenApplicationState(TSAS_SAFE_SHUTDOWN);
}

// ---------------------------------------------------------------- network reports

bool cApplication::RecordReport(eReport report, UWORD connectionId, const std::string& text, bool flag,
                                int socketError)
{
    // Returns true just for the first report of its kind on a known link, which is the caller's
    // cue to request the lost-comms states. Lost comms and disconnection are kept apart, so a link
    // that reports both yields two requests.
    const char* const what = report == REPORT_LOST_COMMS ? "LostComms" : "ConnectionDisconnected";
    if (connectionId == kInvalidConnectionId)
    {
        DEBUG_ERR_TRACE("%s reported for INVALID_CONNECTION_ID, %s", what, text.c_str());
        return false;
    }
    sConnectionRecord* record = nullptr;
    const char* name = nullptr;
    // The ids are atomic and are read without the lock, which covers the records alone.
    if (connectionId == mSurfaceConnectionId.load())
    {
        record = &mSurfaceRecord;
        name = "mSurfaceConnectionId";
    }
    else if (connectionId == mStageboxConnectionId.load())
    {
        record = &mStageboxRecord;
        name = "mStageboxConnectionId";
    }
    else
    {
        // Some other connection: its loss says nothing about this run, so it is passed over
        // without a trace.
        return false;
    }
    // Held until the return, so the test and the setting of a flag are one step and two threads
    // reporting the same loss cannot both get true. The callers request states after it is
    // released.
    std::lock_guard<std::mutex> guard(mRecordLock);
    if (report == REPORT_LOST_COMMS)
    {
        if (record->mLostCommsReported)
        {
            DEBUG_ERR_TRACE("LostComms allready reported for %s: %d, %s, %s", name, connectionId,
                            record->mLostCommsText.c_str(), text.c_str());
            return false;
        }
        record->mLostCommsReported = true;
        record->mLostCommsText = text;
        return true;
    }
    if (record->mDisconnectionReported)
    {
        DEBUG_ERR_TRACE("ConnectionDisconnected allready reported for %s: %d, %s", name, connectionId, text.c_str());
        return false;
    }
    record->mDisconnectionReported = true;
    record->mDisconnectionFlag = flag;
    record->mSocketError = socketError;
    return true;
}

// A second request while in state 6 is accepted, as row 6 of both tables admits 6. The touch
// screen's action then runs again, but ClearConnected finds the flag already down and only
// stateChanged is repeated.
void cApplication::RequestLostComms()
{
    emit SetSurfaceApplicationState(SAS_LOST_COMMS);
    emit SetTouchscreenApplicationState(TSAS_LOST_COMMS);
}

// The false and -1 merely fill the parameters; a lost-comms report records its text and neither of
// these.
void cApplication::LostComms(UWORD connectionId, std::string text)
{
    if (RecordReport(REPORT_LOST_COMMS, connectionId, text, false, -1))
    {
        RequestLostComms();
    }
}

void cApplication::ConnectionDisconnected(UWORD connectionId, std::string text, bool flag,
                                          QAbstractSocket::SocketError socketError)
{
    if (RecordReport(REPORT_DISCONNECTION, connectionId, text, flag, int(socketError)))
    {
        RequestLostComms();
    }
}

// ---------------------------------------------------------------- texts

QString cApplication::GetTitleStateString() const
{
    return cUnconnectedRootFormBackend::GetTitleForFailedSubType(mConnectionFailedSubType, kFamilyName);
}

// In a failure the title of the recorded sub type replaces the general state text, so the user
// reads the cause and not just "Connection failed".
QString cApplication::GetStatusText() const
{
    return IsConnectionFailed() ? GetTitleStateString() : TSAS_ToUserText(mTouchscreenApplicationState);
}

QString cApplication::GetDetailStateString() const
{
    cSurfaceDiscoveryObjectBase* const surface = SurfaceDiscoveryObject();
    if (surface == nullptr)
    {
        return QString();
    }
    cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    // A missing stage box does not stop the text: 13 is passed in place of its boot status. A
    // missing surface ended above with an empty string, because its boot status and unit type are
    // needed below.
    const UBYTE engineBootStatus = engine != nullptr ? engine->GetBootStatus() : 13;
    return cUnconnectedRootFormBackend::GetDetailForFailedSubType(mConnectionFailedSubType, engineBootStatus,
                                                                 surface->GetBootStatus(), surface->GetUnitTypeText(),
                                                                 kFamilyName);
}
