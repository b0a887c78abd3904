#pragma once

// The copy, paste and reset vocabulary shared by the surface's managers and
// the touch screen: tasks, outcomes, what a request names (targets) and the
// pieces of channel state the engine objects hold (data types). Plain values;
// the namespace is known to Qt's meta-object system so QML names the enumerators.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nCopyPasteReset
{
Q_NAMESPACE

enum eTask : UBYTE
{
    NO_TASK = 0,
    COPY_TASK = 1,
    PASTE_TASK = 2,
    RESET_TASK = 3,
    NUMBER_OF_TASKS = 4,
};
Q_ENUM_NS(eTask)

enum eStatus : UBYTE
{
    COPIED_STATUS = 0,
    CANNOT_COPY_STATUS = 1,
    PASTED_STATUS = 2,
    CANNOT_PASTE_STATUS = 3,
    RESET_STATUS = 4,
    CANNOT_RESET_STATUS = 5,
};
Q_ENUM_NS(eStatus)

enum eTarget : UBYTE
{
    NO_TARGET = 0,
    INPUT_CHANNEL_PROCESSING_TARGET,
    MIX_CHANNEL_PROCESSING_TARGET,
    FX_RETURN_CHANNEL_PROCESSING_TARGET,
    MIDI_STRIP_PROCESSING_TARGET,
    INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, // 5
    GROUP_MIX_ASSIGNMENTS_TARGET,
    AUX_MIX_ASSIGNMENTS_TARGET,
    FX_SEND_MIX_ASSIGNMENTS_TARGET,
    MAIN_MIX_ASSIGNMENTS_TARGET,
    MATRIX_MIX_ASSIGNMENTS_TARGET,
    DCA_MIX_ASSIGNMENTS_TARGET, // 11
    INPUT_DIRECT_OUT_TARGET,
    PREAMP_AND_DIGITAL_ATTENUATOR_TARGET,
    PREAMP_TARGET,
    DIGITAL_ATTENUATOR_TARGET, // 15
    STEREO_IMAGE_TARGET,
    PREAMP_MODEL_TARGET,
    HPF_LPF_TARGET,
    HPF_TARGET,
    LPF_TARGET, // 20
    GATE_TARGET,
    GATE_SC_TARGET,
    CHANNEL_PEQ_TARGET,
    CHANNEL_PEQ_LF_GAIN_TARGET,
    CHANNEL_PEQ_LM_GAIN_TARGET, // 25
    CHANNEL_PEQ_HM_GAIN_TARGET,
    CHANNEL_PEQ_HF_GAIN_TARGET,
    GEQ_TARGET,
    COMPRESSOR_TARGET,
    FX_UNIT_PEQ_TARGET, // 30
    FX_UNIT_PEQ_LF_GAIN_TARGET,
    FX_UNIT_PEQ_LM_GAIN_TARGET,
    FX_UNIT_PEQ_HM_GAIN_TARGET,
    FX_UNIT_PEQ_HF_GAIN_TARGET,
    METERING_BALLISTICS_TARGET, // 35
    DYNAMICS_INSERT_A_TARGET,
    DYNAMICS_INSERT_B_TARGET,
    AMM_PRIORITY_TARGET,
    NEQ12_BAND_1_GAIN_TARGET, // 39
    NEQ12_BAND_12_GAIN_TARGET = NEQ12_BAND_1_GAIN_TARGET + 11, // 50
    NUMBER_OF_COPY_PASTE_RESET_TARGETS, // 51
};
Q_ENUM_NS(eTarget)

// One value per engine (or surface) object that holds a piece of channel state; 0 is unused.
enum eCopyPasteResetDataType : UBYTE
{
    NO_DATA_TYPE = 0,
    PREAMP_DATA_TYPE = 1,
    DIGITAL_ATTENUATOR_DATA_TYPE,
    STEREO_IMAGE_DATA_TYPE,
    PREAMP_MODEL_DATA_TYPE,
    HPF_DATA_TYPE, // 5
    LPF_DATA_TYPE,
    GATE_DATA_TYPE,
    GATE_SC_DATA_TYPE,
    GATE_SC_SOURCE_DATA_TYPE,
    CHANNEL_PEQ_DATA_TYPE, // 10
    CHANNEL_PEQ_LF_GAIN_DATA_TYPE,
    CHANNEL_PEQ_LM_GAIN_DATA_TYPE,
    CHANNEL_PEQ_HM_GAIN_DATA_TYPE,
    CHANNEL_PEQ_HF_GAIN_DATA_TYPE,
    GEQ_DATA_TYPE, // 15
    COMPRESSOR_DATA_TYPE,
    COMPRESSOR_SC_SOURCE_DATA_TYPE,
    DELAY_DATA_TYPE,
    DIRECT_OUT_DATA_TYPE,
    MIX_ASSIGNMENTS_DATA_TYPE, // 20
    MIDI_STRIP_DATA_TYPE,
    FX_UNIT_PEQ_DATA_TYPE,
    FX_UNIT_PEQ_LF_GAIN_DATA_TYPE,
    FX_UNIT_PEQ_LM_GAIN_DATA_TYPE,
    FX_UNIT_PEQ_HM_GAIN_DATA_TYPE,
    FX_UNIT_PEQ_HF_GAIN_DATA_TYPE,
    METERING_BALLISTICS_DATA_TYPE,
    DYNAMICS_INSERT_A_DATA_TYPE,
    DYNAMICS_INSERT_B_DATA_TYPE,
    AMM_PRIORITY_DATA_TYPE, // 30
    NEQ12_BAND_1_GAIN_DATA_TYPE, // 31
    NEQ12_BAND_12_GAIN_DATA_TYPE = NEQ12_BAND_1_GAIN_DATA_TYPE + 11, // 42
    NUMBER_OF_DATA_TYPES, // 43: the stored statuses are indexed by data type
};

constexpr bool IsMixAssignmentTarget(UBYTE target)
{
    return target >= INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET && target <= DCA_MIX_ASSIGNMENTS_TARGET;
}

// Band gains can only be reset.
constexpr bool IsBandGainTarget(UBYTE target)
{
    return (target >= CHANNEL_PEQ_LF_GAIN_TARGET && target <= CHANNEL_PEQ_HF_GAIN_TARGET) ||
           (target >= FX_UNIT_PEQ_LF_GAIN_TARGET && target <= FX_UNIT_PEQ_HF_GAIN_TARGET) ||
           (target >= NEQ12_BAND_1_GAIN_TARGET && target <= NEQ12_BAND_12_GAIN_TARGET);
}
} // namespace nCopyPasteReset

static_assert(nCopyPasteReset::NEQ12_BAND_1_GAIN_TARGET == 39, "fixed numbering");
static_assert(nCopyPasteReset::NUMBER_OF_COPY_PASTE_RESET_TARGETS == 51, "fixed numbering");
static_assert(nCopyPasteReset::AMM_PRIORITY_DATA_TYPE == 30, "fixed numbering");
static_assert(nCopyPasteReset::NUMBER_OF_DATA_TYPES == 43, "fixed numbering");
