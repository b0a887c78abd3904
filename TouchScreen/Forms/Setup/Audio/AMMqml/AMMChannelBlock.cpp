/*
 * Creates the controls for the channels of one block and passes the page's requests on to each of
 * them in order. The controls get this block's own control data and have it as their parent.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelBlock.h"

#include "JVNet/Core/Trace.h"

cAMMChannelBlock::cAMMChannelBlock(UBYTE block, const cControlData& data, QObject* parent)
    : QObject(parent),
      cControlData(data),
      mBlock(block),
      mChannelControls(new QQmlObjectListModel<cAMMChannelControls2>(this))
{
    setObjectName(QStringLiteral("AMMChannelBlock%1").arg(int(block)));
    if (block >= kNumberOfBlocks)
    {
        DEBUG_ERR_TRACE("Invalid AMM channel block: %d", int(block));
        // The list stays empty, so the loops in the methods below do nothing for such a block.
        return;
    }
    for (int k = 0; k < kChannelsPerBlock; ++k)
    {
        mChannelControls->append(new cAMMChannelControls2(UBYTE(block * kChannelsPerBlock + k), *this, this));
    }
}

void cAMMChannelBlock::Resync()
{
    for (cAMMChannelControls2* const controls : *mChannelControls)
    {
        controls->Resync();
    }
}

void cAMMChannelBlock::SetNOMMode(bool nomMode)
{
    for (cAMMChannelControls2* const controls : *mChannelControls)
    {
        controls->SetNOMMode(nomMode);
    }
}

// The controls themselves stay in the list; after this their Resync returns at once.
void cAMMChannelBlock::DestroyDrivers()
{
    for (cAMMChannelControls2* const controls : *mChannelControls)
    {
        controls->DestroyDrivers();
    }
}
