#pragma once

// "Embedded Scene Recall": a scene of this unit that recalls, after a delay, a
// scene on another unit of the network (or a further scene here). It keeps one
// setting (target unit, scene, delay) that the scene manager stores into
// scenes as its status; a recalled status starts a worker that finds the
// target's scene manager and sends the recall. Parameter 0x1000 says whether a
// worker is running. Created and deleted by the engine box under the
// message-poll lock; messages, ticks and workers on the syscall thread; no
// lock (the unit finder is read through its own locked copy).
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/UnitFinder.h"
#include "StageBox/Core/EmbeddedPatchRecallWorker.h"

#include <QHostAddress>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

// The setting, as the status carries it (words big-endian): version, scene, delay, name and a NUL.
struct sEmbeddedRecallSetting
{
    static constexpr UBYTE kVersion = 1;
    static constexpr int kNameLength = 16;
    // Version, two words and at least the NUL of an empty name.
    static constexpr UWORD kMinimumStatusLength = 6;

    UWORD mScene = 0;
    UWORD mDelay = 0;
    char mTargetName[kNameLength + 1] = {};
};

// Appends the status.
void WriteEmbeddedRecallStatus(const sEmbeddedRecallSetting& setting, cJVNetMessage& message);
// A status from the start of the message: false, traced, for another version or a status too short.
// A name without its NUL is cut to 16 characters.
bool ReadEmbeddedRecallStatus(const cJVNetMessage& message, sEmbeddedRecallSetting& setting);
// The payload of method 0x100 (scene, delay, name): false, traced, when too short.
bool ReadEmbeddedRecallSettings(const cJVNetMessage& message, sEmbeddedRecallSetting& setting);

class cEmbeddedPatchRecall : public cNetObject
{
public:
    static constexpr const char* kName = "Embedded Scene Recall";
    static constexpr const char* kLocalUnit = "Local Unit";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD SET_SETTINGS = NON_PARAMETER_BASE;
    static constexpr UWORD BUSY = PARAMETER_BASE + 0; // UBYTE

    // The found units a name is resolved against; by default the process's multi-unit finder.
    typedef std::function<QList<sUnit>()> tFoundUnits;

    explicit cEmbeddedPatchRecall(const char* name = kName);
    // Tells the busy flag false and deletes the workers still running.
    ~cEmbeddedPatchRecall() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Deletes the workers that are done.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Set by the engine box whenever the scene manager applies a role's filters.
    void SetRoleID(UBYTE roleID) { mRoleID = roleID; }
    UBYTE GetRoleID() const { return mRoleID; }

    // The unit's kind and address: local, or the one found unit of that name. Not found when no found
    // unit, or more than one, has it.
    eBoxType ConvertNameAddrToHostAddr(const char* name, QHostAddress& address) const;

    void SetFoundUnitsSource(tFoundUnits source) { mFoundUnits = std::move(source); }

    const sEmbeddedRecallSetting& GetSetting() const { return mSetting; }
    size_t GetNumberOfWorkers() const;
    bool IsBusy() const { return GetNumberOfWorkers() > 0; }

private:
    void SetStatus(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& message);
    void SetSettings(const cJVNetMessage& message);
    void InformBusy(bool busy);

    // An entry is empty once its worker is done and deleted.
    std::vector<std::unique_ptr<cEmbeddedPatchRecallWorker>> mWorkers;
    sEmbeddedRecallSetting mSetting;
    UBYTE mRoleID = 0;
    tFoundUnits mFoundUnits;
};
