/*
 * Keeps one mixer's list of strips in step with the manager's mixer count and passes slot swaps on
 * to the manager. Rebuild compares the wanted number of strips with the list and either replaces
 * them all or only refreshes them. The strips hold no assignments of their own making: after a
 * swap both read the manager again.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrips.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Trace.h"

namespace
{
typedef cUIAutoMicMixerManager tManager;
}

cAMMStrips::cAMMStrips(int amm, cUIAutoMicMixerManager* manager, QObject* parent)
    : QObject(parent), mAMM(amm), mManager(manager), mStrips(new QQmlObjectListModel<cAMMStrip>(this))
{
    setObjectName(QStringLiteral("AMMStrips%1").arg(amm));
    Rebuild();
}

void cAMMStrips::Rebuild()
{
    const int count = mManager != nullptr ? mManager->GetNumberOfAMMs() : 0;
    // A count the manager class calls invalid is never divided by; it gives a share of 0 and so an
    // empty list. A valid count of 2 would give 64 / 2 = 32 strips.
    const int share = tManager::NumberOfAMMsIsValid(count) ? tManager::kNumberOfSlots / count : 0;
    // With the size unchanged the strip objects stay, so pointers to them held by the view remain
    // good and only their channels are read again.
    if (mStrips->count() == share)
    {
        Refresh();
        return;
    }
    // Items without a parent become the model's and are deleted later once they leave it.
    mStrips->clear();
    QList<cAMMStrip*> strips;
    for (int slot = 0; slot < share; ++slot)
    {
        strips.append(new cAMMStrip(mAMM, slot, mManager, nullptr));
    }
    mStrips->append(strips);
}

void cAMMStrips::Refresh()
{
    for (cAMMStrip* const strip : *mStrips)
    {
        strip->Refresh();
    }
}

bool cAMMStrips::swap(int first, int second)
{
    cAMMStrip* const a = mStrips->at(first);
    cAMMStrip* const b = mStrips->at(second);
    // The strips exist even for a mixer numbered at or above the current count, so the number is
    // checked here as well.
    if (a == nullptr || b == nullptr || mManager == nullptr || mAMM >= mManager->GetNumberOfAMMs())
    {
        DEBUG_ERR_TRACE("AMM %d: no slots %d and %d to swap", mAMM + 1, first, second);
        return false;
    }
    const tManager::eAMMNumber amm = tManager::eAMMNumber(mAMM);
    // Both keys are read before anything is assigned, since each task overwrites the slot the
    // other key comes from.
    const sChannelStripKey keyA = mManager->GetChannelStripKeyFromAMMChannel(amm, UBYTE(first));
    const sChannelStripKey keyB = mManager->GetChannelStripKeyFromAMMChannel(amm, UBYTE(second));
    mManager->PerformInputToAMMAssignTasks({tManager::sInputToAMMAssignTask{amm, UBYTE(first), keyB},
                                            tManager::sInputToAMMAssignTask{amm, UBYTE(second), keyA}});
    a->Refresh();
    b->Refresh();
    return true;
}
