#pragma once

// The whole status of one FX rack slot as it travels (171 bytes, version 5):
// versions, program, name, wet and dry gains as gain words, and the 72 slot
// values, big-endian. One reader and one writer; plain functions, any thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

struct sFXManagerStatus
{
    static constexpr UWORD kLength = 171;
    static constexpr UBYTE kVersion = 5;
    static constexpr UBYTE kFXFormatVersion = 1;
    static constexpr UBYTE kNameLength = 19;
    static constexpr UWORD kNameOffset = 4;
    static constexpr UWORD kWetOffset = 23;
    static constexpr UWORD kDryOffset = 25;
    static constexpr UWORD kValuesOffset = 27;

    UBYTE mVersion = kVersion;
    UBYTE mFXFormatVersion = kFXFormatVersion;
    UWORD mProgram = 0;
    // Not terminated when all 19 are used.
    char mName[kNameLength] = {};
    SWORD mWetGain = 0;
    SWORD mDryGain = 0;
    UWORD mValues[kJVFXSlotsPerProgram] = {};
};
static_assert(sFXManagerStatus::kValuesOffset + 2 * kJVFXSlotsPerProgram == sFXManagerStatus::kLength,
              "the values end the status");

// False, with nothing read, when the message is shorter than the status.
bool ReadFXManagerStatus(const cJVNetMessage& message, sFXManagerStatus& status);
void AppendFXManagerStatus(cJVNetMessage& message, const sFXManagerStatus& status);
// The name bytes of a message at offset, at most 19 and up to its end or a NUL; the rest are NULs.
void ReadFXName(const cJVNetMessage& message, UWORD offset, char (&name)[sFXManagerStatus::kNameLength]);
