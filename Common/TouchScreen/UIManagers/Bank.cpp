#include "Common/TouchScreen/UIManagers/Bank.h"

#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

cBank::cBank(eBank bank, UBYTE numberOfStrips, QMutex& bankMutex, cUIBankSwitcherManager* manager)
    : QObject(manager), mBank(bank), mLayers(new QQmlObjectListModel<cLayer>(this)), mBankMutex(bankMutex),
      mManager(manager)
{
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        mLayers->append(new cLayer(bank, layer, numberOfStrips, this));
    }
    mShownLayerPoll.setSingleShot(true);
    mShownLayerPoll.setInterval(kShownLayerPollMilliseconds);
    connect(&mShownLayerPoll, &QTimer::timeout, this, &cBank::ShowWhenLinked);
    // The surface's answer comes on the message thread; the wait and the pages are here.
    connect(this, &cBank::currentLayerChanged, this, &cBank::FollowCurrentLayer, Qt::QueuedConnection);
}

cBank::~cBank() = default;

QQmlObjectListModelBase* cBank::GetLayersModel() const
{
    return mLayers;
}

cStrip* cBank::GetStrip(int layer, int strip) const
{
    const cLayer* const owner = mLayers->at(layer);
    return owner != nullptr ? owner->GetStrip(strip) : nullptr;
}

void cBank::setSpilt(bool Spilt)
{
    if (StoreSpilt(Spilt))
    {
        emit spiltChanged(Spilt);
    }
}

void cBank::UpdateCurrentLayer(UBYTE CurrentLayer)
{
    if (mCurrentLayer.exchange(CurrentLayer) != CurrentLayer)
    {
        emit currentLayerChanged(CurrentLayer);
    }
}

namespace
{
// Every command of the builder's first `requested` has been made, given up or set aside for an
// object not yet come; commands added since may keep it busy. Never true too early: made is read
// before waiting, and a command leaves waiting before it counts as made. Once the builder's list
// was dropped whole (its commands counted nowhere), true only when nothing is under way.
bool WorkedThrough(const cSystemBuilder& builder, ULONG requested)
{
    const ULONG made = builder.GetMade();
    const ULONG waiting = ULONG(builder.GetNumberOfWaitingRetries());
    return made + waiting >= requested || !builder.HasLinksUnderWay();
}
} // namespace

void cBank::FollowCurrentLayer()
{
    mShownLayerPoll.stop();
    if (currentLayer() == mShownLayer)
    {
        return;
    }
    // What a configuration change or a relink asked for before the layer came; later links are
    // not waited for, so a builder that keeps busy does not hold the change.
    mLinksAskedFor = gSystemBuilder != nullptr ? gSystemBuilder->GetRequested() : 0;
    mShownLayerWait.start();
    ShowWhenLinked();
}

void cBank::ShowWhenLinked()
{
    const bool linked = gSystemBuilder == nullptr || WorkedThrough(*gSystemBuilder, mLinksAskedFor);
    if (!linked && mShownLayerWait.elapsed() < mShownLayerBound)
    {
        mShownLayerPoll.start();
        return;
    }
    if (!linked)
    {
        DEBUG_TRACE("Bank %d: layer %d shown before its links are made, after %d ms", int(mBank), currentLayer(),
                    mShownLayerBound);
    }
    mShownLayer = currentLayer();
    emit shownLayerChanged(mShownLayer);
}

void cBank::setCurrentLayer(int CurrentLayer)
{
    if (mManager != nullptr)
    {
        mManager->ChangeBankSwitcherLayerIfNotSpilt(mBank, UBYTE(CurrentLayer & 0xFF));
    }
}

bool cBank::StoreLayerLinked(bool LayerLinked)
{
    QMutexLocker bank(&mBankMutex);
    if (mLayerLinked.load() == LayerLinked)
    {
        return false;
    }
    mLayerLinked.store(LayerLinked);
    if (mManager != nullptr)
    {
        mManager->UpdateBankLayerLinked();
    }
    return true;
}

void cBank::setLayerLinked(bool LayerLinked)
{
    // Signalled once the bank mutex has gone.
    if (StoreLayerLinked(LayerLinked))
    {
        emit layerLinkedChanged(LayerLinked);
    }
}
