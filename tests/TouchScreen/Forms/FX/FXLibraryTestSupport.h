#pragma once

// The FX library form tests' library files and engine reads: factory, user and drive files of FX
// libraries whose data is a real FX manager status (so that the class index reads its effect and a
// recall reaches the engine), and what an engine FX manager holds. GUI thread; the files are plain
// files in the test's own folder.
#include "Common/Misc/FileLocations.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/Common/TouchScreen/UIManagers/LibraryFiles.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace nFXLibraryTest
{
inline QString FactoryFile(const QString& folder)
{
    return folder + "/Libraries/Factory/Library.dat";
}
inline QString UserFile(const QString& folder)
{
    return folder + "/Libraries/User/Library.dat";
}
inline QString DriveFolder(const QString& folder)
{
    return folder + "/Drive/";
}

// The first program of an effect in the program table.
inline UWORD ProgramOf(eFXUnitType type)
{
    for (ULONG program = 1; program < 256; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return UWORD(program);
        }
    }
    return 0;
}

// A whole FX manager status of the program, as the engine answers a store, under the name given.
inline QList<UBYTE> StatusRecord(UWORD program, const char* name = "")
{
    sFXManagerStatus status;
    status.mProgram = program;
    std::snprintf(status.mName, sizeof(status.mName), "%s", name);
    cJVNetMessage message(0);
    AppendFXManagerStatus(message, status);
    const UBYTE* const bytes = message.GetDataBuffer();
    return QList<UBYTE>(bytes, bytes + message.GetLength());
}

inline cLibraryData FXLibrary(const char* name, nLibrary::eLocation location, QList<UBYTE> record)
{
    cLibraryData library(QString(name), location, nLibrary::TYPE_FX);
    library.AddAllLibraryData({record});
    return library;
}

inline cLibraryData FXLibrary(const char* name, nLibrary::eLocation location, eFXUnitType type)
{
    return FXLibrary(name, location, StatusRecord(ProgramOf(type)));
}

// Factory: three reverbs, an echo, one whose data is too short to name an effect (filed under the
// empty rack), and a gate library that no FX list shows. User: three FX libraries and a gate
// library of an FX library's name. Drive: an FX library of a user library's name.
inline void WriteLibraryFiles(const QString& folder)
{
    using namespace nLibrary;
    ASSERT_NE(ProgramOf(FX_UNIT_SMR), 0);
    ASSERT_NE(ProgramOf(FX_UNIT_ECHO), 0);
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(
        FactoryFile(folder),
        {FXLibrary("Hall", FACTORY_LIBRARIES, FX_UNIT_SMR), FXLibrary("arena", FACTORY_LIBRARIES, FX_UNIT_SMR),
         FXLibrary("Plate", FACTORY_LIBRARIES, FX_UNIT_SMR), FXLibrary("Slap", FACTORY_LIBRARIES, FX_UNIT_ECHO),
         FXLibrary("Broken", FACTORY_LIBRARIES, QList<UBYTE>{5, 1}),
         TestLibrary("Gate One", FACTORY_LIBRARIES, TYPE_GATE)}));
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(
        UserFile(folder),
        {FXLibrary("Vox", LOCAL_LIBRARIES, FX_UNIT_SMR), FXLibrary("Drums", LOCAL_LIBRARIES, FX_UNIT_ECHO),
         FXLibrary("bass", LOCAL_LIBRARIES, FX_UNIT_SMR), TestLibrary("Vox", LOCAL_LIBRARIES, TYPE_GATE)}));
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(DriveFolder(folder) + cFileLocations::USBLibraryFilePath(),
                                             {FXLibrary("Vox", USB_LIBRARIES, FX_UNIT_ECHO)}));
}

inline int Count(const cLibraryManagerClient* client, nLibrary::eLocation location)
{
    QList<sLibraryKey> keys;
    client->GetLibraries(keys, location, nLibrary::TYPE_FX);
    return keys.size();
}

// A message to a local object from nowhere, as a remote unit's would arrive; false without the object.
inline bool SendTo(const char* name, UWORD method, cJVNetMessage& message)
{
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        if (object == nullptr)
        {
            return false;
        }
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = method;
    SyscallSendMessage(message);
    return true;
}

// The engine's "FX Manager %02d" of a unit; under the message-poll lock.
inline cFXManagerNetObject* EngineFXManager(UBYTE unit)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(unit) + 1);
    return dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal(name));
}

inline UWORD StoredProgram(UBYTE unit)
{
    cSyscallMessagesPollLocker pollLock;
    cFXManagerNetObject* const manager = EngineFXManager(unit);
    return manager != nullptr ? UWORD(manager->GetStoredProgram()) : 0xFFFF;
}

inline std::string StoredName(UBYTE unit)
{
    cSyscallMessagesPollLocker pollLock;
    cFXManagerNetObject* const manager = EngineFXManager(unit);
    return manager != nullptr ? manager->GetStoredName() : std::string("<none>");
}
} // namespace nFXLibraryTest
