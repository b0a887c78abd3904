#pragma once

// The processing overview's model of one surface bank: for the strips as assigned (Unspilt) and
// for a spill (DCA1), six layer models of the bank's strips, each strip holding the back end of
// the channel strip the bank switcher puts there. It follows the bank switcher's assignment and
// spill reports and the holder's configuration changes, which reach it queued from the message
// thread. Made by the UI manager holder, one per bank; lives on the GUI thread (the QML engine
// thread), where every slot runs. No lock. DestroyDrivers detaches it before the bank switcher
// and the channel strip manager it uses go.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>

#include <array>
#include <vector>

class cChannelStripManager;

class cBankModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cLayerModel>* bankModel READ GetBankModel CONSTANT)
public:
    enum eSpillState
    {
        Unspilt = 0,
        DCA1 = 1,
        NumberOfSpillStates = 2,
    };
    Q_ENUM(eSpillState)

    static constexpr UBYTE kNumberOfLayers = cUIBankSwitcherManager::kNumberOfLayers;

    cBankModel(eBank bank, cUIBankSwitcherManager& switcher, cChannelStripManager& strips, QObject* parent);
    ~cBankModel() override;

    // The QML types of the overview's strip models: the bank models, the strip back ends and the
    // channel strip manager, with the meta types they travel as. Once, before the first page.
    static void RegisterQmlTypes();

    eBank GetBank() const { return mBank; }
    // Null for NumberOfSpillStates and beyond.
    QQmlObjectListModel<cLayerModel>* GetLayers(eSpillState state) const;
    QQmlObjectListModel<cLayerModel>* GetBankModel() const { return GetLayers(Unspilt); }
    cLayerModel* GetLayer(eSpillState state, UBYTE layer) const;

    // Stops following the bank switcher and the holder; the strips keep what they show.
    void DestroyDrivers();

public slots:
    void VisibleStripsChanged();
    void SpillConfigurationChangedSlot(eBank Bank);
    void BankConfigurationChangedSlot(QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> Changes);

private:
    QList<sChannelStripKey> KeysOf(eSpillState state, UBYTE layer) const;
    void UpdateLayer(eSpillState state, UBYTE layer);

    const eBank mBank;
    cUIBankSwitcherManager& mSwitcher;
    cChannelStripManager& mStripManager;
    std::array<QQmlObjectListModel<cLayerModel>*, NumberOfSpillStates> mLayers{};
    std::vector<QMetaObject::Connection> mConnections;
    bool mDetached = false;
};

Q_DECLARE_METATYPE(cBankModel*)
Q_DECLARE_METATYPE(cBankModel::eSpillState)
