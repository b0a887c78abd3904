/*
 * Builds the two header trees of the grid from the bottom up: leaves first, then the groups that
 * hold them, then the root that is returned. Headers are asked for through the model's node
 * manager, by type and index for a leaf and by name for a group, so a later build for other
 * hardware can get existing ones back. Only the strip assigns and soft rotaries vary between
 * builds.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/OtherSafesModel.h"

#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesHeaderShapes.h"

using namespace nSafeTypes;
using namespace nSafesChannelHeaders;

namespace
{
// A top-level row that stands for one cell. The text points at a string literal, so nothing has to
// free it.
struct sSingleRow
{
    const char* mText;
    eOtherRow mRow;
};
// Table order is display order, while the enumerator alone identifies the cell. The two may
// differ: in the next table OTHER_PENDRIX_AMM (23) stands before OTHER_FX_GLOBAL_TAP (15).
constexpr sSingleRow kFirstRows[] = {
    {"Input Patchbay", OTHER_INPUT_PATCHBAY},
    {"Insert Patchbay", OTHER_INSERT_PATCHBAY},
    {"Output Patchbay", OTHER_OUTPUT_PATCHBAY},
    {"Virtual SoundCheck", OTHER_VIRTUAL_SOUNDCHECK},
};
constexpr sSingleRow kMiddleRows[] = {
    {"Talkback HPF", OTHER_TALKBACK_HPF},
    {"Ganging", OTHER_GANGING},
    {"ZY Stereo", OTHER_KESSRIN_MONITOR},
    {"Global Direct Output Source", OTHER_GLOBAL_DIRECT_OUT},
    {"AMM", OTHER_PENDRIX_AMM},
    {"FX Global Tap", OTHER_FX_GLOBAL_TAP},
    {"RTA Control", OTHER_STAGEBOX_RTA_CONTROL},
};
} // namespace

cSceneSafeHeader* cOtherSafesModel::CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*)
{
    tNodeManager& nodes = Nodes();
    // A named list is needed because the group factory takes its children by non-const reference.
    NodeList columns{FixedColumn(nodes, QStringLiteral("Column 1"), OTHER_PLACEHOLDER_COLUMN)};
    return nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), columns);
}

cSceneSafeHeader* cOtherSafesModel::CreateRows(const cChannelProxyManager*,
                                               const cSurfaceHardwareDiscoveryBase* hardware)
{
    if (hardware == nullptr)
    {
        return CreateRowsFor(UBYTE(cSurfaceHardwareDiscoveryBase::kFullSizeBanks), true);
    }
    return CreateRowsFor(hardware->GetNumberOfBanks(), hardware->HasRotaries());
}

cSceneSafeHeader* cOtherSafesModel::CreateRowsFor(UBYTE banks, bool fullSize)
{
    tNodeManager& nodes = Nodes();
    NodeList rows;
    // Appends to rows, so the order of the calls below is the order of the rows on screen.
    const auto single = [&](const sSingleRow& row) {
        rows.push_back(FixedRow(nodes, QString::fromLatin1(row.mText), row.mRow));
    };
    for (const sSingleRow& row : kFirstRows)
    {
        single(row);
    }
    rows.push_back(FixedRowGroup(nodes, QStringLiteral("I/O Ports Setup"),
                                 {FixedRow(nodes, QStringLiteral("I/O Port 1"), OTHER_PENDRIX_IO_PORT_CARD_1),
                                  FixedRow(nodes, QStringLiteral("I/O Port 2"), OTHER_PENDRIX_IO_PORT_CARD_2)}));
    single({"Output Polarity", OTHER_OUTPUT_POLARITY_PENDRIX});
    single({"KQ Output Sample Rate", OTHER_DIGITAL_OUTPUT_SAMPLE_RATE_PENDRIX});
    NodeList selectors;
    // The selectors share one row type and differ only by index. Labels count from 1 and indices
    // from 0, so n = 19 is shown as "20".
    for (UBYTE n = 0; n < kNumberOfSourceSelectors; ++n)
    {
        selectors.push_back(FixedRow(nodes, QString::number(int(n) + 1), OTHER_SOURCE_SELECTORS, n));
    }
    rows.push_back(FixedRowGroup(nodes, QStringLiteral("Source Selectors"), selectors));
    for (const sSingleRow& row : kMiddleRows)
    {
        single(row);
    }
    // A single bank uses the left row's type, so it addresses the same cell as "Left" on a surface
    // with two or three banks. Any other count, 0 included, adds no strip-assign row.
    if (banks == 1)
    {
        single({"Strip Assigns", OTHER_BANK_SWITCHER_LEFT});
    }
    else if (banks == 2 || banks == 3)
    {
        rows.push_back(FixedRowGroup(nodes, QStringLiteral("Strip Assigns"),
                                     {FixedRow(nodes, QStringLiteral("Left"), OTHER_BANK_SWITCHER_LEFT),
                                      FixedRow(nodes, QStringLiteral("Right"), OTHER_BANK_SWITCHER_RIGHT)}));
    }
    single({"Surface Illumination", OTHER_SURFACE_ILLUMINATION});
    // Makes three leaves of one row type with indices 0 to 2; "Rotary %1" becomes "Rotary 1" to
    // "Rotary 3".
    const auto rotaries = [&](const char* pattern, eOtherRow row) {
        NodeList leaves;
        for (UBYTE n = 0; n < kNumberOfSoftRotaries; ++n)
        {
            leaves.push_back(FixedRow(nodes, QString::fromLatin1(pattern).arg(int(n) + 1), row, n));
        }
        return leaves;
    };
    NodeList softRotaries;
    // Both sides use indices 0 to 2 and the same labels, so the row type is what tells left from
    // right. The smaller surface puts its pages straight under "Soft Rotaries" with the left
    // side's type: "Page 1" is the same cell as the left "Rotary 1".
    if (fullSize)
    {
        softRotaries.push_back(
            FixedRowGroup(nodes, QStringLiteral("Left"), rotaries("Rotary %1", OTHER_SOFT_ROTARY_PROCESSING)));
        softRotaries.push_back(
            FixedRowGroup(nodes, QStringLiteral("Right"), rotaries("Rotary %1", OTHER_SOFT_ROTARY_SETTINGS)));
    }
    else
    {
        softRotaries = rotaries("Page %1", OTHER_SOFT_ROTARY_PROCESSING);
    }
    rows.push_back(FixedRowGroup(nodes, QStringLiteral("Soft Rotaries"), softRotaries));
    return nodes.GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), rows);
}
