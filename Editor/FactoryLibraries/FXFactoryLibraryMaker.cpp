/*
 * Makes the factory FX libraries by running a real FX manager through one program load per effect
 * and keeping the status it reports afterwards. Make builds a cFactorySlot, and for each effect
 * overlays program, name and starting values on the slot's present status, loads that and stores
 * the manager's answer; WriteFolder puts the result on disk. The slot is driven by registry
 * messages, and its time moves only as Tick advances a counter. That counter and the registry are
 * shared by the whole process, so the code counts on one slot at a time.
 */
#include "Editor/FactoryLibraries/FXFactoryLibraryMaker.h"

#include "Common/Misc/SharedDataFiles.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/USBManager.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "Surface/Core/LibraryFileManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// The slot's clock: the load steps' waits pass in ticks, not in the build's time.
ULONGLONG gSlotNowMs = 0;
// SetClock is given this function's address, which is why the time lives at file scope and not in
// the slot. The count runs on from slot to slot and never goes back.
ULONGLONG SlotNow()
{
    return gSlotNowMs;
}

// Slot time per tick: forty ticks are 800 ms, and the limit of 500 ticks below is 10 s, however
// fast the loop itself runs.
constexpr UWORD kTickMs = 20;
// A load takes about forty ticks; far more means it is stuck.
constexpr int kMaximumLoadTicks = 500;
// Where the status comes from, as a library client's would.
constexpr UWORD kStatusSource = 0x7000;

// The monitor manager's two listen sources, which the slot links itself to: never listened to here.
class cNoListenSources : public cNetObject
{
public:
    cNoListenSources() : cNetObject("Monitor Manager", 2) {}
    ~cNoListenSources() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Methods from PARAMETER_BASE up are dropped; the ones below still reach the base class,
        // which handles the object's own traffic.
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

// One engine FX rack slot, as the audio core makes it, on no board: nothing it writes leaves the process.
class cFactorySlot
{
public:
    explicit cFactorySlot(const QString& storagePath)
    {
        // The registry has to exist before the net objects made below, and it is ended last in the
        // destructor.
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
        mStorage = std::make_unique<cNonVolatileStorageManager>(storagePath, 0x200000, false, true);
        // Held to the end of the constructor, so that messages are not polled while the slot is
        // half made.
        cSyscallMessagesPollLocker pollLock;
        mListenSources = std::make_unique<cNoListenSources>();
        mFDSP = std::make_unique<cUSBDriverFDSP>(mUSB.get());
        mFXChannels = std::make_unique<cFPGAFxChannelProc>(mFDSP.get());
        mMonitorProcessor = std::make_unique<cFPGAMonitorProc>(mFDSP.get());
        mFXDSP = std::make_unique<cTrelonFDSPFx>(2, 2, FDSP::TRANSACTION_QUEUED, 512, 0x8000, mUSB.get(), true, 0);
        mFXDSP->SetFirstAbsoluteFx(0);
        mTapTempo = std::make_unique<cFXGlobalTapTempo>(mMonitorProcessor.get(), cFXGlobalTapTempo::kName, *mStorage);
        mDriver = std::make_unique<cFXManagerDriver>(0, mTapTempo.get(), *mStorage, nullptr, mFXDSP.get(), 0,
                                                     mFXChannels.get());
        Manager().SetClock(&SlotNow);
    }
    ~cFactorySlot()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The reverse of the order of making, since the later objects were given raw pointers
            // to the earlier ones. The inner block lets go of the poll lock before the registry is
            // ended.
            mDriver.reset();
            mTapTempo.reset();
            mFXDSP.reset();
            mMonitorProcessor.reset();
            mFXChannels.reset();
            mFDSP.reset();
            mListenSources.reset();
        }
        // The tap tempo and the driver were given the storage by reference, and the two DSP
        // objects the USB manager by pointer, so these go after them.
        mStorage.reset();
        mUSB.reset();
        UninitialiseSyscall();
    }
    cFactorySlot(const cFactorySlot&) = delete;
    cFactorySlot& operator=(const cFactorySlot&) = delete;

    bool IsMade() const { return mStorage->IsMapped() && mDriver->GetFXManager() != nullptr; }
    cFXManagerNetObject& Manager() const { return *mDriver->GetFXManager(); }

    // The status the slot holds now.
    sFXManagerStatus Status() const
    {
        cJVNetMessage message;
        Manager().CreateStatusMessage(message);
        sFXManagerStatus status;
        ReadFXManagerStatus(message, status);
        return status;
    }
    // Takes a whole status as a library recall gives it, and ticks until its program is loaded and
    // the slot unmuted; false when that does not happen.
    bool Load(const sFXManagerStatus& status)
    {
        // The status travels as a message to the manager's handle and is taken in by the poll
        // below, not by a direct call.
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = kStatusSource;
        message.mDestination = Manager().GetHandle();
        message.mMethod = M_ALL_SET_CURRENT_STORE;
        AppendFXManagerStatus(message, status);
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        for (int tick = 0; tick < kMaximumLoadTicks; ++tick)
        {
            Tick();
            // All four must hold in the same tick. The program type tells a finished load from a
            // slot still idle on the program before it; the other three rule out a load that has
            // the right type but is still under way.
            if (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_IDLE &&
                Manager().GetCodeLoadState() == cFXManager::CODE_LOAD_IDLE && !Manager().IsProgramChanged() &&
                Manager().GetProgType() == eJVFXProgramType(status.mProgram))
            {
                return true;
            }
        }
        return false;
    }

private:
    static void Tick()
    {
        // The clock moves before the tick is polled, so whatever the tick sets off already sees
        // the new time.
        gSlotNowMs += kTickMs;
        cJVNetMessage tick;
        tick.mConnectionId = kLocalConnection;
        tick.mSource = kRegistryHandle;
        tick.mDestination = kRegistryHandle;
        tick.mMethod = M_REG_TICK;
        gRegistryRouter->AddMessageToMessageBuffer(tick);
        gRegistryRouter->SyscallPoll();
    }

    // Declared in the order they are made; keep the constructor and the resets in the destructor
    // in step when adding one.
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cNoListenSources> mListenSources;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAFxChannelProc> mFXChannels;
    std::unique_ptr<cFPGAMonitorProc> mMonitorProcessor;
    std::unique_ptr<cTrelonFDSPFx> mFXDSP;
    std::unique_ptr<cFXGlobalTapTempo> mTapTempo;
    std::unique_ptr<cFXManagerDriver> mDriver;
};

void SetName(sFXManagerStatus& status, const QString& name)
{
    // The status comes from the slot and still holds the previous effect's name. Without the
    // clearing, a four-letter name written over a six-letter one would keep its last two letters.
    // Longer names are cut to kNameLength.
    const QByteArray bytes = name.toLatin1().left(sFXManagerStatus::kNameLength);
    std::memset(status.mName, 0, sizeof(status.mName));
    std::memcpy(status.mName, bytes.constData(), size_t(bytes.size()));
}
} // namespace

UWORD cFXFactoryLibraryMaker::FirstProgramOf(eFXUnitType type)
{
    for (ULONG program = 0; program < cFXGUIIdentity::kNumberOfPrograms; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return UWORD(program);
        }
    }
    return 0;
}

std::vector<cFXFactoryLibraryMaker::sEffect> cFXFactoryLibraryMaker::Effects()
{
    std::vector<sEffect> effects;
    // Relies on the order of the enumeration: a type placed at or after FX_UNIT_SDRAM_TEST gets no
    // library.
    for (SLONG type = FX_UNIT_EMPTY_RACK; type < FX_UNIT_SDRAM_TEST; ++type)
    {
        const sFXUnitType& identity = nFXUnitTypes::Of(type);
        // A name of exactly kMessageNameLength characters is still kept; one more and the class
        // name is used, whose own length is not checked here.
        const QString name = identity.mName.size() <= int(cLibraryData::kMessageNameLength)
                                 ? QString(identity.mName)
                                 : QString(identity.mClassName);
        effects.push_back({eFXUnitType(type), FirstProgramOf(eFXUnitType(type)), name});
    }
    return effects;
}

std::vector<UWORD> cFXFactoryLibraryMaker::StartingValues(UWORD program)
{
    std::vector<UWORD> values(kJVFXSlotsPerProgram, 0);
    // The counter is a UBYTE, so kJVFXSlotsPerProgram may be at most 255 for this loop to end.
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        values[slot] = cFXProgramDefine::GetFXParameter(eJVFXProgramType(program), slot).mValue;
    }
    return values;
}

bool cFXFactoryLibraryMaker::Make(QList<cLibraryData>& libraries)
{
    libraries.clear();
    // Declared before the slot, so the folder is removed only after the slot has released the
    // storage file in it.
    QTemporaryDir folder;
    if (!folder.isValid())
    {
        DEBUG_ERR_TRACE("No folder for the FX rack slot's storage: %s", qPrintable(folder.errorString()));
        return false;
    }
    // Has to come before StartingValues, which reads the program definitions.
    cFXProgramDefine::Initialise();
    cFactorySlot slot(folder.filePath("Slot Storage"));
    if (!slot.IsMade())
    {
        DEBUG_ERR_TRACE("The FX rack slot could not be made");
        return false;
    }
    // Gathered apart from the caller's list, so a load that fails halfway hands over none of the
    // earlier libraries.
    QList<cLibraryData> made;
    // One slot serves all the effects: what is not overwritten below carries over from one load to
    // the next.
    for (const sEffect& effect : Effects())
    {
        // The slot's own gains and versions, the effect's program, name and starting values.
        sFXManagerStatus status = slot.Status();
        status.mProgram = effect.mProgram;
        SetName(status, effect.mLibraryName);
        const std::vector<UWORD> values = StartingValues(effect.mProgram);
        // Copies kJVFXSlotsPerProgram values, which mValues must have room for.
        std::copy(values.begin(), values.end(), status.mValues);
        if (!slot.Load(status))
        {
            DEBUG_ERR_TRACE("The FX manager did not load program %d for \"%s\"", int(effect.mProgram),
                            qPrintable(effect.mLibraryName));
            return false;
        }
        // Asked of the manager again instead of storing the status sent, so the library holds the
        // values as the manager took them, limits applied.
        cJVNetMessage loaded;
        slot.Manager().CreateStatusMessage(loaded);
        // Points into the message's own buffer; the QList below copies the bytes before the
        // message goes.
        const UBYTE* const bytes = loaded.GetDataBuffer();
        cLibraryData library(effect.mLibraryName, nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_FX);
        library.AddLibraryData(QList<UBYTE>(bytes, bytes + loaded.GetLength()), nLibrary::OBJECT_FX_UNIT);
        made.append(library);
    }
    libraries = made;
    return true;
}

bool cFXFactoryLibraryMaker::WriteFolder(const QString& folder)
{
    QList<cLibraryData> libraries;
    // Runs before the folder is touched, so a failed load leaves the disk's present files as they
    // were.
    if (!Make(libraries))
    {
        return false;
    }
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qPrintable(folder));
        return false;
    }
    // Holds pointers into libraries, which must not change until FileText has made its text.
    QList<cLibraryData*> list;
    for (cLibraryData& library : libraries)
    {
        list.append(&library);
    }
    const QDir target(folder);
    // The version file is written only once the library file is in place, so a failed library
    // write never leaves a new version beside an old library.
    return cJVNetPendingFiles::PlaceWhole(target.filePath(nSharedDataFiles::kLibraryFile),
                                          cLibraryFileManager::FileText(list)) &&
           cJVNetPendingFiles::PlaceWhole(target.filePath(nSharedDataFiles::kHelpVersionFile),
                                          QByteArray(kVersionText) + '\n');
}
