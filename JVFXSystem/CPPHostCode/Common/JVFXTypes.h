#pragma once

// The FX engine's vocabulary: program numbers, parameter types and sub-types,
// one parameter slot, a type's descriptor and a program's record. Plain
// values, copied freely; read on any thread.
#include "JVNet/Core/Types.h"

#include <cstddef>

enum eJVFXProgramType : SLONG
{
    JVFX_EMPTY_RACK = 0,
    JVFX_BYPASS = 1,
    JVFX_REVERB_CLASSIC = 2,
    JVFX_REVERB_ROOM = 5,
    JVFX_GATED_VERB = 11,
    JVFX_DEESSER = 13,
    JVFX_MULTIBAND_COMP_4 = 18,
    JVFX_MULTIBAND_COMP_3 = 19,
    JVFX_BUCKET_BRIGADE = 21,
    JVFX_STEREO_BEAT_DELAY = 22,
    JVFX_MEMORY_SCRUB = 25,
    JVFX_INTERMEDIATE_SCRUB = 26,
    JVFX_SDRAM_TEST = 27,
    JVFX_MUTE = 28,
    JVFX_NUMBER_OF_PROGRAMS = 29,
};

enum eJVFXParameterType : SLONG
{
    JVFX_PARAMETER_NULL = 0,
    JVFX_NUMBER_OF_PARAMETER_TYPES = 154,
};

enum eJVFXParameterSubType : SLONG
{
    JVFX_SUB_TYPE_NONE = 0,
    // The FX manager's answer when the active program has no slot of the type.
    JVFX_SUB_TYPE_NOT_FOUND = 58,
};

// The touch screen's display code of a type; the engine carries it unread.
enum eJVFXParameterFormat : SLONG
{
    JVFX_FORMAT_NONE = 0,
};

// One parameter slot of a program.
struct sJVFXCCParameter
{
    eJVFXParameterType mType;
    eJVFXParameterSubType mSubType;
    // 1: the program holds the slot at mValue and the stored user value is ignored; 0 and 2: the user value counts.
    SLONG mControlMode;
    UWORD mValue;
    UWORD mSpare;
};
static_assert(sizeof(sJVFXCCParameter) == 16, "four fields of 32 bits and two words");
static_assert(offsetof(sJVFXCCParameter, mSubType) == 4 && offsetof(sJVFXCCParameter, mControlMode) == 8 &&
                  offsetof(sJVFXCCParameter, mValue) == 12 && offsetof(sJVFXCCParameter, mSpare) == 14,
              "slot layout");

constexpr SLONG kJVFXControlModeFixed = 1;

struct sJVFXParameterType
{
    eJVFXParameterType mType;
    char mName[12];
    UWORD mMinimum;
    UWORD mMaximum;
    eJVFXParameterFormat mFormat;
};
static_assert(sizeof(sJVFXParameterType) == 24, "type, 12 name bytes, two words, format");
static_assert(offsetof(sJVFXParameterType, mName) == 4 && offsetof(sJVFXParameterType, mMinimum) == 16 &&
                  offsetof(sJVFXParameterType, mMaximum) == 18 && offsetof(sJVFXParameterType, mFormat) == 20,
              "descriptor layout");

constexpr UBYTE kJVFXSlotsPerProgram = 72;
constexpr size_t kJVFXProgramNameLength = 20;

struct sJVFXProgramType
{
    eJVFXProgramType mProgramType;
    char mName[kJVFXProgramNameLength];
    sJVFXCCParameter mParameters[kJVFXSlotsPerProgram];
};
static_assert(sizeof(sJVFXProgramType) == 4 + 20 + 72 * 16, "type, name, 72 slots");
static_assert(offsetof(sJVFXProgramType, mName) == 4 && offsetof(sJVFXProgramType, mParameters) == 24,
              "record layout");
