#pragma once

// "Editor CSV Preamp Manager": the preamp values of a CSV import or export, one
// entry per input socket, and the walk that sends them to the sockets' preamp
// objects (import) or fetches them (export), one object at a time. The file
// object fills and reads the map on the GUI thread; the walk runs on the
// syscall thread. mMutex guards map, position, state and direction; callers
// that hold the message-poll lock take it after that lock. Owned by the import
// data manager.
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/SeekObject.h"

#include <QMutex>

#include <map>
#include <string>
#include <utility>

struct sPreampValues
{
    // The gain word (0x8000 is 0 dB); 0 when not given.
    UWORD mGain = 0;
    nCSVImportDefines::eTriStateBool mPad = nCSVImportDefines::TRI_NOT_GIVEN;
    nCSVImportDefines::eTriStateBool mPhantom = nCSVImportDefines::TRI_NOT_GIVEN;

    bool operator==(const sPreampValues& other) const
    {
        return mGain == other.mGain && mPad == other.mPad && mPhantom == other.mPhantom;
    }
    bool operator!=(const sPreampValues& other) const { return !(*this == other); }
};

class cImportPreampDataManager : public cSeekObject
{
public:
    static constexpr const char* kName = "Editor CSV Preamp Manager";
    // A preamp that neither is found nor answers within this many ticks is skipped.
    static constexpr int kTimeoutTicks = 100;

    typedef std::pair<cSocket::eSocketLocation, UWORD> tSocketKey;
    typedef std::map<tSocketKey, sPreampValues> tPreampMap;

    enum eState : UBYTE
    {
        STATE_IDLE = 0,
        STATE_SEEKING = 1,
        STATE_FOUND = 2,
    };

    struct sInsertResult
    {
        bool mInserted = false;
        // The entry's values after the call; only meaningful when mHasEntry.
        bool mHasEntry = false;
        sPreampValues mValues;
    };

    // stageBoxPrefix: the prefix of the engine's object names ("" for this process).
    explicit cImportPreampDataManager(const std::string& stageBoxPrefix);
    ~cImportPreampDataManager() override;

    sInsertResult InsertPreamp(cSocket::eSocketLocation location, UWORD number, const sPreampValues& values);
    void InsertPreamp(cSocket::eSocketLocation location, UWORD number);
    void InsertOverwriteRHSPreamp(cSocket::eSocketLocation location, UWORD partner, UWORD given, bool& overwritten);
    sPreampValues FindPreampData(const tSocketKey& key) const;
    // Takes the message-poll lock itself.
    void StartSeeking(bool send);
    void Reset();
    bool Busy() const;

    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ActionTick() override;

private:
    // The steps below run on the syscall thread, or under the poll lock, with mMutex held.
    void SeekNextObject();
    void SendPreampData(UWORD connectionId, UWORD handle);
    void RequestPrempData(UWORD connectionId, UWORD handle);
    void Advance();
    bool IsAwaitedReply(const cJVNetMessage& message) const;
    void ReceivePreampData(const cJVNetMessage& message);

    std::string mStageBoxPrefix;
    mutable QMutex mMutex;
    tPreampMap mPreamps;
    tPreampMap::iterator mPosition;
    eState mState = STATE_IDLE;
    bool mSending = false;
    int mTicksWaited = 0;
    UWORD mFoundConnectionId = 0xFFFF;
    UWORD mFoundHandle = 0xFFFF;
};
