/*
 * Works out the kind of send between two channels from their strip types. RowOf turns the cell's
 * type, with a flag for main and matrix, into a row and ColumnOf the linked type into a column;
 * kTable holds the answer for the pair. The overload with a single channel skips the rows and
 * reads kPageTypes by column. A null channel or an unlisted type gives None.
 */
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"

namespace
{
using eType = cRoutingType::eRoutingType;
// Mind the letters: A is Main, X is Mix and M is Matrix.
constexpr eType N = cRoutingType::None;
constexpr eType I = cRoutingType::Input;
constexpr eType G = cRoutingType::Group;
constexpr eType A = cRoutingType::Main;
constexpr eType X = cRoutingType::Mix;
constexpr eType M = cRoutingType::Matrix;
constexpr eType D = cRoutingType::DCA;
constexpr eType W = cRoutingType::Monitor;

// The columns: the linked channel's strip type.
enum eColumn
{
    // These values index kTable and kPageTypes, so a new column needs an entry at the same place
    // in each.
    COLUMN_INPUT,
    COLUMN_GROUP,
    COLUMN_AUX,
    COLUMN_FX_SEND,
    COLUMN_MAIN,
    COLUMN_MATRIX,
    COLUMN_FX_RETURN,
    COLUMN_DCA,
    COLUMN_MONITOR,
    NUMBER_OF_COLUMNS,
    // One past the last column, so it must be tested for before either table is read.
    NO_COLUMN = NUMBER_OF_COLUMNS,
};

// The rows: the cell channel's strip type, main and matrix split by the flag.
enum eRow
{
    ROW_INPUT_OR_FX_RETURN,
    ROW_GROUP,
    ROW_AUX_OR_FX_SEND,
    ROW_MAIN_FLAG,
    ROW_MAIN,
    ROW_MATRIX_FLAG,
    ROW_MATRIX,
    NUMBER_OF_ROWS,
    NO_ROW = NUMBER_OF_ROWS,
};

// Find the cell's channel down the side and the linked one across: input beside aux is X, aux
// beside input is I, and a kind beside itself is N.
constexpr eType kTable[NUMBER_OF_ROWS][NUMBER_OF_COLUMNS] = {
    //  in grp aux fxs main mtx fxr dca mon
    {N, G, X, X, A, M, N, D, W}, // input, FX return
    {I, N, X, X, A, M, I, D, W}, // group
    {I, G, N, N, N, M, I, D, W}, // aux, FX send
    {I, G, N, N, N, M, I, D, W}, // main, flag set
    {N, N, N, N, N, M, N, D, W}, // main, flag clear
    {I, G, M, N, M, N, I, D, W}, // matrix, flag set
    {N, N, N, N, N, N, N, D, W}, // matrix, flag clear
};

eColumn ColumnOf(SLONG type)
{
    switch (type)
    {
    case INPUT_CHANNEL: return COLUMN_INPUT;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL: return COLUMN_GROUP;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL: return COLUMN_AUX;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL: return COLUMN_FX_SEND;
    case MAIN_CHANNEL: return COLUMN_MAIN;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return COLUMN_MATRIX;
    case FX_RETURN_CHANNEL: return COLUMN_FX_RETURN;
    case DCA_CHANNEL: return COLUMN_DCA;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL: return COLUMN_MONITOR;
    default: return NO_COLUMN;
    }
}

eRow RowOf(SLONG type, bool flag)
{
    switch (type)
    {
    case INPUT_CHANNEL:
    case FX_RETURN_CHANNEL: return ROW_INPUT_OR_FX_RETURN;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL: return ROW_GROUP;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL: return ROW_AUX_OR_FX_SEND;
    // The flag matters for main and matrix only. A main beside an input is Input with it set and
    // None with it clear.
    case MAIN_CHANNEL: return flag ? ROW_MAIN_FLAG : ROW_MAIN;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return flag ? ROW_MATRIX_FLAG : ROW_MATRIX;
    // DCA and monitor types have a column but no row: as the cell's channel they give None.
    default: return NO_ROW;
    }
}

// The kind of page of each strip type, by column.
constexpr eType kPageTypes[NUMBER_OF_COLUMNS] = {I, G, X, X, A, M, I, D, W};
} // namespace

cRoutingType::eRoutingType cRoutingSendData::RoutingTypeFromStripTypes(SLONG cell, SLONG linked, bool flag)
{
    const eRow row = RowOf(cell, flag);
    const eColumn column = ColumnOf(linked);
    return row == NO_ROW || column == NO_COLUMN ? N : kTable[row][column];
}

cRoutingType::eRoutingType cRoutingSendData::RoutingTypeFromChannel(const cChannel* cell, const cChannel* linked,
                                                                    bool flag)
{
    if (cell == nullptr || linked == nullptr)
    {
        return N;
    }
    return RoutingTypeFromStripTypes(cell->GetChannelStripType(), linked->GetChannelStripType(), flag);
}

cRoutingType::eRoutingType cRoutingSendData::RoutingTypeFromChannel(const cChannel* channel)
{
    // An FX return's page counts as Input and an FX send's as Mix.
    const eColumn column = channel != nullptr ? ColumnOf(channel->GetChannelStripType()) : NO_COLUMN;
    return column == NO_COLUMN ? N : kPageTypes[column];
}
