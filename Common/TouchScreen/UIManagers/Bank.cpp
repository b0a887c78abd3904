#include "Common/TouchScreen/UIManagers/Bank.h"

#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"

cBank::cBank(eBank bank, UBYTE numberOfStrips, QMutex& bankMutex, cUIBankSwitcherManager* manager)
    : QObject(manager), mBank(bank), mLayers(new QQmlObjectListModel<cLayer>(this)), mBankMutex(bankMutex),
      mManager(manager)
{
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        mLayers->append(new cLayer(bank, layer, numberOfStrips, this));
    }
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
