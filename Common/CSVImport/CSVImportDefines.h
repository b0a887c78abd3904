#pragma once

// The statuses, sections and three-state values of configuration CSV lines.
// The status of a line only rises: 1 to 8 drop a part of the line, 9 to 14
// make it inert, 15 stops the reading, 16 is reported after applying.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nCSVImportDefines
{
Q_NAMESPACE

enum eCSVLineStatus : UBYTE
{
    OK = 0,
    UNKNOWN_COLOUR = 1,
    INVALID_CH_NAME = 2,
    INVALID_LR_SOURCE = 3,
    INVALID_PREAMP_DATA = 4,
    DUPLICATE_PREAMP_RHS = 5,
    DUPLICATE_PREAMP_DATA = 6,
    UNKNOWN_SOURCE = 7,
    UNKNOWN_SOURCE_NUMBER = 8,
    UNKNOWN = 9,
    UNKNOWN_TARGET = 10,
    UNKNOWN_TARGET_NUMBER = 11,
    UNKNOWN_CHANNEL = 12,
    UNKNOWN_CHANNEL_NUMBER = 13,
    UNKNOWN_VSC_LOCATION = 14,
    FATAL = 15,
    PREAMP_DATA_OVERWRITTEN = 16,
};
Q_ENUM_NS(eCSVLineStatus)

enum eTriStateBool : UBYTE
{
    TRI_OFF = 0,
    TRI_ON = 1,
    TRI_NOT_GIVEN = 2,
};
Q_ENUM_NS(eTriStateBool)
} // namespace nCSVImportDefines

enum eCSVSections : UBYTE
{
    CSV_SECTION_NONE = 0,
    CSV_SECTION_VERSION = 1,
    CSV_SECTION_CHANNELS = 2,
    CSV_SECTION_OUTPUTS = 3,
    CSV_SECTION_VIRTUAL_SOUND_CHECK = 4,
};
