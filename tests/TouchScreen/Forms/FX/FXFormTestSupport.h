#pragma once

// The FX form tests' helpers beside the in-process engine: the holder's FX rack, programs of one
// effect or another from the program table, and a program loaded into a unit's engine FX manager.
// GUI thread.
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace nFXFormTest
{
inline cFXRack* Rack()
{
    return cUIManagerHolder::Instance()->GetFXRack();
}

// A program of another effect than type, found in the program table.
inline ULONG ProgramOfAnotherEffect(eFXUnitType type)
{
    for (ULONG program = 1; program < 256; ++program)
    {
        const eFXUnitType other = cFXGUIIdentity::GetEffectTypeOfProgram(program);
        if (other != type && other != FX_UNIT_EMPTY_RACK && other != FX_UNIT_SDRAM_TEST)
        {
            return program;
        }
    }
    return 0;
}

// Another program of the same effect as program.
inline ULONG SiblingProgram(ULONG program)
{
    const eFXUnitType type = cFXGUIIdentity::GetEffectTypeOfProgram(program);
    for (ULONG other = 1; other < 256; ++other)
    {
        if (other != program && cFXGUIIdentity::GetEffectTypeOfProgram(other) == type)
        {
            return other;
        }
    }
    return 0;
}

// A program loaded into the engine's "FX Manager %02d" of a unit as a peer loads one: a whole
// status with the program and its defaults; the unit hears it over its link.
inline void SendProgram(UBYTE unit, ULONG program)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(unit) + 1);
    sFXManagerStatus status;
    status.mProgram = UWORD(program);
    cJVNetMessage message(0);
    AppendFXManagerStatus(message, status);
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = cFXManagerNetObject::P_STATUS;
    SyscallSendMessage(message);
}

// The engine's manager of the unit runs the program: taken, and neither its program nor its code
// load still under way (a load ends by setting the parameters to the program's own values, and
// ends every listen to its slot).
inline bool EngineRuns(UBYTE unit, ULONG program)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(unit) + 1);
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal(name));
    return manager != nullptr && !manager->IsProgramChanged() && ULONG(manager->GetProgType()) == program &&
           manager->GetJVFXProgramState() == cFXManager::PROGRAM_IDLE &&
           manager->GetCodeLoadState() == cFXManager::CODE_LOAD_IDLE;
}

// How many links a named engine object's parameter feeds; 0xFFFF when the object is not there.
inline UWORD Subscribers(const char* name, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    cNetObject* const found = nVXBoxTest::FindLocal(name);
    return found != nullptr ? found->GetNumberOfInformListItems(parameter) : UWORD(0xFFFF);
}

// A byte set on a named object's parameter, as a peer sets it.
inline void SendByte(const char* name, UWORD parameter, UBYTE value)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(value);
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = parameter;
    SyscallSendMessage(message);
}

// The condition met within the bounded wait, the GUI thread's events run meanwhile.
inline bool WaitEvents(const std::function<bool()>& condition)
{
    return WaitUntil([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

// Every unit's program back to the empty rack, and the units told.
inline void EmptyAllUnits()
{
    for (UBYTE unit = 0; unit < cFXRack::kNumberOfUnits; ++unit)
    {
        ASSERT_NO_FATAL_FAILURE(SendProgram(unit, 0));
    }
    ASSERT_TRUE(WaitUntil([] {
        QCoreApplication::processEvents();
        for (UBYTE unit = 0; unit < cFXRack::kNumberOfUnits; ++unit)
        {
            if (Rack()->GetFXUnit(unit)->GetProgramType() != 0)
            {
                return false;
            }
        }
        return true;
    }));
}
} // namespace nFXFormTest
