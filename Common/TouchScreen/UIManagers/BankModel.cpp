/*
 * Keeps two sets of layer models for one bank in step with the bank switcher, one read from its
 * visible keys and one from its spill keys. The constructor fills both at once and then connects;
 * from there each report arrives as a queued slot call, which asks the switcher for the keys
 * afresh or takes them from the reported changes, and hands them to the layer models strip by
 * strip. DestroyDrivers ends this: it must run while the switcher and strip manager still exist,
 * since both are held by reference.
 */
#include "Common/TouchScreen/UIManagers/BankModel.h"

#include "Common/TouchScreen/UIManagers/BankFrameHold.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

cBankModel::cBankModel(eBank bank, cUIBankSwitcherManager& switcher, cChannelStripManager& strips, QObject* parent)
    : QObject(parent), mBank(bank), mSwitcher(switcher), mStripManager(strips)
{
    // KeysOf reads mBank and mSwitcher, which the initialiser list has set by now. The array index
    // is the spill state itself, so the enumerators must stay contiguous from zero.
    for (int state = Unspilt; state < NumberOfSpillStates; ++state)
    {
        mLayers[size_t(state)] = new QQmlObjectListModel<cLayerModel>(this);
        for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
        {
            mLayers[size_t(state)]->append(
                new cLayerModel(mBank, layer, KeysOf(eSpillState(state), layer), mStripManager, nullptr));
        }
    }
    // The holder's configuration signals and the bank switcher's reports come from the message
    // thread's handling; the strips change here, on the GUI thread.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Each connection is kept so that DestroyDrivers can cut exactly these. Without a holder
        // the two configuration signals are left out and the model follows the switcher and strip
        // manager alone.
        mConnections.push_back(connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                                       &cBankModel::VisibleStripsChanged, Qt::QueuedConnection));
        mConnections.push_back(connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                                       &cBankModel::VisibleStripsChanged, Qt::QueuedConnection));
    }
    mConnections.push_back(connect(&mSwitcher, &cUIBankSwitcherManager::BankSpillConfigurationChanged, this,
                                   &cBankModel::SpillConfigurationChangedSlot, Qt::QueuedConnection));
    mConnections.push_back(connect(&mSwitcher, &cUIBankSwitcherManager::VisibleChannelStripsAssignmentsChanged, this,
                                   &cBankModel::VisibleStripsChanged, Qt::QueuedConnection));
    // A strip given nothing while its key's older back end waited for its teardown gets its own.
    mConnections.push_back(connect(&mStripManager, &cChannelStripManager::keysFreed, this,
                                   &cBankModel::VisibleStripsChanged, Qt::QueuedConnection));
}

cBankModel::~cBankModel() = default;

void cBankModel::RegisterQmlTypes()
{
    // The initialiser of a local static runs on the first call only, so later calls register
    // nothing again.
    static const bool registered = [] {
        qRegisterMetaType<cMultiChannelStripBackEndPtr>("cMultiChannelStripBackEndPtr");
        qRegisterMetaType<cMultiChannelStripBackEnd*>("cMultiChannelStripBackEnd*");
        qRegisterMetaType<cChannelStripManager*>("cChannelStripManager*");
        qRegisterMetaType<QQmlObjectListModel<cChannelStrip>*>("QQmlObjectListModel<cChannelStrip>*");
        qRegisterMetaType<QQmlObjectListModel<cLayerModel>*>("QQmlObjectListModel<cLayerModel>*");
        qRegisterMetaType<cBankModel*>("cBankModel*");
        // The same pointer type under a second name, for lookups that use the name without its
        // prefix.
        qRegisterMetaType<cBankModel*>("BankModel*");
        qRegisterMetaType<cBankModel::eSpillState>("cBankModel::eSpillState");
        // The holder's bank switcher property, which the bank models are built on, is read as this.
        qRegisterMetaType<cUIBankSwitcherManager*>("cUIBankSwitcherManager*");
        qmlRegisterUncreatableType<cMultiChannelStripBackEnd>("Trelon", 1, 0, "MultiChannelStripBackEnd",
                                                              QStringLiteral("Base class only"));
        qmlRegisterUncreatableType<cChannelStripManager>("UIManager", 1, 0, "ChannelStripManager",
                                                         QStringLiteral("Created and owned by C++"));
        qmlRegisterUncreatableType<cBankModel>("Trelon", 1, 0, "BankModels",
                                               QStringLiteral("cBankModel owned by UIManagerHolder"));
        qmlRegisterType<cBankFrameHold>("Trelon", 1, 0, "BankFrameHold");
        return true;
    }();
    (void)registered;
}

QQmlObjectListModel<cLayerModel>* cBankModel::GetLayers(eSpillState state) const
{
    // The range is tested before the cast to an index; an out-of-range state gives null, which
    // GetLayer passes on.
    return state >= Unspilt && state < NumberOfSpillStates ? mLayers[size_t(state)] : nullptr;
}

cLayerModel* cBankModel::GetLayer(eSpillState state, UBYTE layer) const
{
    QQmlObjectListModel<cLayerModel>* const layers = GetLayers(state);
    return layers != nullptr ? layers->at(int(layer)) : nullptr;
}

// Every state other than Unspilt reads the spill keys, so a further spill state would show the
// same keys as DCA1 until it gets a case here.
QList<sChannelStripKey> cBankModel::KeysOf(eSpillState state, UBYTE layer) const
{
    return state == Unspilt ? mSwitcher.GetVisibleChannelStripKeys(mBank, layer)
                            : mSwitcher.GetSpillChannelStripKeys(mBank, layer);
}

void cBankModel::UpdateLayer(eSpillState state, UBYTE layer)
{
    cLayerModel* const model = GetLayer(state, layer);
    if (model == nullptr)
    {
        DEBUG_ERR_TRACE("Bank %d has no layer %d in spill state %d", int(mBank), int(layer), int(state));
        return;
    }
    const QList<sChannelStripKey> keys = KeysOf(state, layer);
    // A key's place in the list is its strip number within the layer. Strips past the end of a
    // short list are not touched, and an empty list leaves the whole layer as it is.
    for (int index = 0; index < keys.size(); ++index)
    {
        model->UpdateStrip(UBYTE(index), keys.at(index));
    }
}

void cBankModel::VisibleStripsChanged()
{
    if (mDetached)
    {
        return;
    }
    // Held for the whole update: a back end that moves from one strip to another is kept, not
    // torn down and made again.
    std::vector<cMultiChannelStripBackEndPtr> kept;
    // All layers are gathered before the first one is updated, so a back end may also move between
    // layers: one going from layer 0 to layer 3 has lost its old strip well before the new one
    // takes it. The vector lets go on return, which releases the back ends that no strip took up.
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        if (cLayerModel* const model = GetLayer(Unspilt, layer))
        {
            for (int index = 0; index < model->GetStrips()->count(); ++index)
            {
                kept.push_back(model->GetStrips()->at(index)->GetHandle());
            }
        }
    }
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        UpdateLayer(Unspilt, layer);
        // The spill layers are refreshed too, because the configuration changes that lead here can
        // alter the keys behind a spill as well.
        UpdateLayer(DCA1, layer);
    }
}

void cBankModel::SpillConfigurationChangedSlot(eBank Bank)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Reports for other banks are passed over. So is one that arrives when no spill is current:
    // the DCA1 layers then keep the strips of the last spill.
    if (mDetached || Bank != mBank || holder == nullptr || holder->GetCurrentSpill() == nullptr)
    {
        return;
    }
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        UpdateLayer(DCA1, layer);
    }
}

void cBankModel::BankConfigurationChangedSlot(QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> Changes)
{
    if (mDetached)
    {
        return;
    }
    // Only the strips named in the list are touched, with the key the event carries; the switcher
    // is not asked again. An entry that cannot be placed is skipped and the rest still apply.
    for (const cUIBankSwitcherManager::sUIStripAssignmentEvent& change : Changes)
    {
        if (change.mBank != mBank)
        {
            continue;
        }
        cLayerModel* const model = GetLayer(Unspilt, change.mLayer);
        if (model == nullptr)
        {
            DEBUG_ERR_TRACE("Bank %d has no layer %d; assignment of strip %d passed over", int(mBank),
                            int(change.mLayer), int(change.mStrip));
            continue;
        }
        model->UpdateStrip(change.mStrip, change.mKey);
    }
}

void cBankModel::DestroyDrivers()
{
    // Cutting a connection does not recall a queued call that was already posted, so a slot can
    // still run after this. The flag makes it return before it reaches the switcher or the strip
    // manager, which may be gone by then.
    mDetached = true;
    for (const QMetaObject::Connection& connection : mConnections)
    {
        disconnect(connection);
    }
    mConnections.clear();
}
