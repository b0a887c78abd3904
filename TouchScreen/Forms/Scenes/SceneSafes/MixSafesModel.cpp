#include "TouchScreen/Forms/Scenes/SceneSafes/MixSafesModel.h"

#include "JVNet/Core/Trace.h"

using namespace nSafeTypes;
using namespace nSafesHeaders;

namespace
{
// Which rows of the Mix grid have a cell in each column: a bit per row type 1 to 7 (the dummy row 0
// has none) and whether the rows from 8 on have one.
struct sMixColumnRows
{
    UBYTE mRows;
    bool mHighRows;
};
constexpr UBYTE kAllRows = 0xFE;
constexpr UBYTE Rows(std::initializer_list<int> rows)
{
    UBYTE bits = 0;
    for (int row : rows)
    {
        bits = UBYTE(bits | (1 << row));
    }
    return bits;
}
constexpr UBYTE AllBut(std::initializer_list<int> rows) { return UBYTE(kAllRows & ~Rows(rows)); }

constexpr sMixColumnRows kAlways{kAllRows, true};
constexpr sMixColumnRows kMixColumnRows[] = {
    kAlways,                          // 0 external input preamp left
    {Rows({2, 4, 6, 7}), false},      // 1 external input preamp right
    kAlways, kAlways, kAlways, kAlways, kAlways, kAlways, kAlways, // 2 to 8
    {Rows({1, 2, 7}), false},         // 9 image control
    {AllBut({7}), true},              // 10 input ons
    {Rows({3, 4, 5, 6}), false},      // 11 input sends
    {Rows({4, 6}), false},            // 12 input pans
    {AllBut({7}), true},              // 13 FX return ons
    {Rows({3, 4, 5, 6}), false},      // 14 FX return sends
    {Rows({4, 6}), false},            // 15 FX return pans
    {Rows({3, 4, 5, 6}), true},       // 16 group ons
    {Rows({3, 4, 5, 6}), true},       // 17 group sends
    {Rows({4, 6}), true},             // 18 group pans
    {Rows({3, 4, 5, 6}), true},       // 19 stereo group ons
    {Rows({3, 4, 5, 6}), true},       // 20 stereo group sends
    {Rows({4, 6}), true},             // 21 stereo group pans
    {AllBut({3, 4, 7}), true},        // 22 aux ons
    {AllBut({3, 4, 7}), true},        // 23 aux sends
    {Rows({6}), false},               // 24 aux pans
    {AllBut({3, 4, 7}), true},        // 25 stereo aux ons
    {AllBut({3, 4, 7}), true},        // 26 stereo aux sends
    {AllBut({3, 4, 5, 7}), true},     // 27 stereo aux pans
    {Rows({1, 2}), true},             // 28 FX ons
    {Rows({1, 2}), true},             // 29 FX sends
    {Rows({1, 2}), true},             // 30 stereo FX ons
    {Rows({1, 2}), true},             // 31 stereo FX sends
    {Rows({1, 2}), true},             // 32 stereo FX pans
    {AllBut({5, 6}), true},           // 33 matrix ons
    {AllBut({5, 6}), true},           // 34 matrix sends
    {AllBut({5, 6}), true},           // 35 stereo matrix ons
    {AllBut({5, 6}), true},           // 36 stereo matrix sends
    {AllBut({5, 6}), true},           // 37 stereo matrix pans
    {Rows({1, 2}), false},            // 38 main
    kAlways, kAlways, kAlways, kAlways, kAlways, // 39 to 43
    {Rows({3, 4}), true},             // 44 source select
};
static_assert(sizeof(kMixColumnRows) / sizeof(kMixColumnRows[0]) == MIX_SOURCE_SELECT + 1, "one entry per column");
} // namespace

template <>
bool cSafesModelImpl<eMixColumn, eMixRow>::StaticExists(eMixColumn column, eMixRow row)
{
    if (row == MIX_NO_MIXES_DUMMY_ROW)
    {
        return false;
    }
    if (column < 0 || column > MIX_SOURCE_SELECT)
    {
        DEBUG_ERR_TRACE("Invalid eMixSafeColumnType");
        return false;
    }
    const sMixColumnRows& rows = kMixColumnRows[column];
    return row >= NUMBER_OF_MIX_ROW_TYPES ? rows.mHighRows : (rows.mRows & (1 << row)) != 0;
}

cSceneSafeNode* cMixSafesModel::cMuteGroupColumn::Construct(tNodes& nodes, UBYTE group)
{
    const QString text = QStringLiteral("Mute Grp %1").arg(group + 1);
    return nodes.GetOrCreateColumnHeader(QString(text), QString(text), MIX_MUTE_GROUP, group);
}

cSceneSafeHeader* cMixSafesModel::CreateColumns(const cChannelProxyManager* proxies,
                                                const cSurfaceHardwareDiscoveryBase*)
{
    tNodes& nodes = Nodes();
    const auto has = [proxies](eChannelStripType type) {
        return proxies != nullptr && proxies->GetProxies(type).size() != 0;
    };
    // The main counts as a stereo mix here: its row has a right external-input preamp.
    const bool anyStereo =
        has(STEREO_GROUP_CHANNEL) || has(STEREO_AUX_CHANNEL) || has(MAIN_CHANNEL) || has(STEREO_MATRIX_CHANNEL);
    const QString preampName = QStringLiteral("Left/Mono Ext In Preamp");
    NodeList processing;
    if (anyStereo)
    {
        NodeList preamps{nodes.GetOrCreateColumnHeader(QStringLiteral("Left"), QString(preampName),
                                                       MIX_EXTERNAL_INPUT_PREAMP_LEFT, 0),
                         FixedColumn(nodes, "Right", MIX_EXTERNAL_INPUT_PREAMP_RIGHT)};
        processing.push_back(FixedColumnGroup(nodes, "Ext In Preamp", preamps));
    }
    else
    {
        processing.push_back(nodes.GetOrCreateColumnHeader(QStringLiteral("Ext In Preamp"), QString(preampName),
                                                           MIX_EXTERNAL_INPUT_PREAMP_LEFT, 0));
    }
    static const std::pair<const char*, eMixColumn> kProcessing[] = {
        {"Ext In Trim", MIX_EXTERNAL_INPUT_TRIM}, {"Insert Attr", MIX_INSERT}, {"PEQ", MIX_PEQ},
        {"NEQ", MIX_GEQ},                         {"Comp", MIX_COMP},          {"Delay", MIX_DELAY},
    };
    for (const auto& leaf : kProcessing)
    {
        processing.push_back(FixedColumn(nodes, leaf.first, leaf.second));
    }
    NodeList top{FixedColumnGroup(nodes, "Processing", processing), FixedColumn(nodes, "Mute", MIX_MUTE),
                 FixedColumn(nodes, "Level", MIX_GAIN)};
    if (has(MAIN_CHANNEL))
    {
        top.push_back(FixedColumn(nodes, "Main On", MIX_MAIN));
    }
    top.push_back(FixedColumn(nodes, "Pan", MIX_IMAGE_CONTROL));

    // "Inputs" stands even over no input, so "Routing" always does.
    NodeList inputs = ColumnBanks<cInputColumn>(nodes, proxies, INPUT_CHANNEL, "Input");
    NodeList routing{FixedColumnGroup(nodes, "Inputs", inputs)};
    Append(routing, ColumnBanks<cFXRetColumn>(nodes, proxies, FX_RETURN_CHANNEL, "FXRet"));
    Append(routing, ColumnBanks<cGroupColumn>(nodes, proxies, MONO_GROUP_CHANNEL, "Grp"));
    Append(routing, ColumnBanks<cStereoGroupColumn>(nodes, proxies, STEREO_GROUP_CHANNEL, "St Grp"));
    Append(routing, ColumnBanks<cAuxColumn>(nodes, proxies, MONO_AUX_CHANNEL, "Aux"));
    Append(routing, ColumnBanks<cStereoAuxColumn>(nodes, proxies, STEREO_AUX_CHANNEL, "St Aux"));
    Append(routing, ColumnBanks<cFXSendColumn>(nodes, proxies, MONO_FX_SEND_CHANNEL, "FX"));
    Append(routing, ColumnBanks<cStereoFXSendColumn>(nodes, proxies, STEREO_FX_SEND_CHANNEL, "St FX"));
    Append(routing, ColumnBanks<cMatrixColumn>(nodes, proxies, MONO_MATRIX_CHANNEL, "Mtx"));
    Append(routing, ColumnBanks<cStereoMatrixColumn>(nodes, proxies, STEREO_MATRIX_CHANNEL, "St Mtx"));
    top.push_back(FixedColumnGroup(nodes, "Routing", routing));

    top.push_back(FixedColumn(nodes, "Source Point", MIX_SOURCE_SELECT));
    top.push_back(FixedColumn(nodes, "IEM / Wedge", MIX_ENGINEER_ONS));
    NodeList assignments = ColumnBanks<cDCAColumn>(nodes, proxies, DCA_CHANNEL, "DCA");
    Append(assignments, NumberColumnBanks<cMuteGroupColumn>(nodes, 8, "Mute Grp"));
    top.push_back(FixedColumnGroup(nodes, "DCAs & Mute Grps", assignments));
    top.push_back(FixedColumn(nodes, "Name & Colour", MIX_NAME_COLOUR));
    return FixedColumnGroup(nodes, "All Columns", top);
}

cSceneSafeHeader* cMixSafesModel::CreateRows(const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase*)
{
    tNodes& nodes = Nodes();
    NodeList rows = RowBanks<cGroupRow>(nodes, proxies, MONO_GROUP_CHANNEL, "Grp");
    Append(rows, RowBanks<cStereoGroupRow>(nodes, proxies, STEREO_GROUP_CHANNEL, "St Grp"));
    Append(rows, RowBanks<cAuxRow>(nodes, proxies, MONO_AUX_CHANNEL, "Aux"));
    Append(rows, RowBanks<cStereoAuxRow>(nodes, proxies, STEREO_AUX_CHANNEL, "St Aux"));
    Append(rows, RowBanks<cMainRow>(nodes, proxies, MAIN_CHANNEL, "Main"));
    Append(rows, RowBanks<cMatrixRow>(nodes, proxies, MONO_MATRIX_CHANNEL, "Mtx"));
    Append(rows, RowBanks<cStereoMatrixRow>(nodes, proxies, STEREO_MATRIX_CHANNEL, "St Mtx"));
    // The grid always keeps a leaf row, so it always has cells and an all cell.
    if (rows.isEmpty())
    {
        rows.push_back(nodes.GetOrCreateRowHeader(QStringLiteral("No Mixes"), QStringLiteral("No Mixes"),
                                                  MIX_NO_MIXES_DUMMY_ROW, 0));
    }
    return FixedRowGroup(nodes, "All Rows", rows);
}
