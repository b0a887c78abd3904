#pragma once

// What the controller network-settings and unit-name objects share: they find the surface's holder
// of the controller managers by name, ask it about the controller selected in the controller UI
// manager and take its answers. A selection made before the holder is found waits, the latest
// one only, and is sent when it is found; a holder not found, or whose connection ended, is sought
// again at the next selection. An answer counts only when it comes from the holder found, while a
// request is outstanding; any other is traced and dropped.
//
// Selections come from the GUI thread (the page) and the syscall thread (the manager's switch-over);
// answers and FoundObject run on the syscall thread. mMutex guards the peer, the selection and the
// outstanding count; it is never held across a send, and no other lock is taken under it.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QMutex>

#include <string>

class cIPCtlrHolderRequester : public cSeekObject
{
public:
    // The holder's replies to a request.
    static constexpr UWORD M_REPLY = 2;
    static constexpr UWORD M_NO_CONTROLLER = 3;
    // No selection waiting.
    static constexpr eIPControllerManagerType kNoneSelected = eIPControllerManagerType(5);

    // Under the message-poll lock: registers and starts seeking holderName.
    cIPCtlrHolderRequester(const char* name, const char* holderName, UWORD requestMethod);
    ~cIPCtlrHolderRequester() override;

    // Any thread: the controller the requests are about; the request goes at once when the holder
    // is found, else when it is.
    void SetSelectedDevice(eIPControllerManagerType type, UBYTE index);
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    bool IsPeerFound() const;
    eIPControllerManagerType GetSelectedType() const;
    UBYTE GetSelectedIndex() const;

protected:
    // Syscall thread: the entry point's sorting. True when the message is an answer of the holder
    // to an outstanding request (the request is then no longer outstanding); false, traced with
    // what, for any other answer, which is dropped. Answers before the holder is found go to the
    // seek, and messages that are no answer to the net object; both give false.
    bool TakeAnswer(cJVNetMessage& message, const char* what);
    // Any thread: a message to the holder about the selected controller, its type and index first
    // and then payload; false, traced with what, before the holder is found. When it expects an
    // answer, a request is counted outstanding.
    bool SendToHolder(UWORD method, const QByteArray& payload, bool answered, const char* what);

private:
    void StartSeekLocked();

    const std::string mHolderName;
    const UWORD mRequestMethod;
    mutable QMutex mMutex;
    UWORD mPeerConnection = 0xFFFF;
    UWORD mPeerHandle = 0xFFFF;
    bool mPeerFound = false;
    eIPControllerManagerType mSelectedType = CY6_CONTROLLER;
    UBYTE mSelectedIndex = 0;
    eIPControllerManagerType mPendingType = kNoneSelected;
    UBYTE mPendingIndex = 0;
    int mOutstanding = 0;
};
