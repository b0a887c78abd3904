#pragma once

// The back end of one I/O port slot of the I/O Port form: when it is built it asks the option-card
// manager which card the slot holds and makes that card's page, once; a card fitted or changed
// later shows when the form is built again. Made by the form on the GUI thread, its Qt child; the
// page is this back end's Qt child and goes with it, after DestroyDrivers.
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cOptionCardFormBackendBase;

class cOptionCardFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* backend READ GetBackend CONSTANT)
public:
    // Which page class a card type gets; the QML chooses its file by the same type.
    enum ePage
    {
        NO_PAGE = 0,
        RUV_PAGE,
        MADI_PAGE,
        AES_XLR_PAGE,
        MADI_MK2_PAGE,
        KQ_PAGE,
    };
    static ePage PageOf(nOptionCard::eType type);

    cOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent);
    ~cOptionCardFormBackend() override;

    // The page's drivers; nothing without a page. Harmless to repeat.
    void DestroyDrivers();

    int GetSlot() const { return mSlot; }
    // Null for an empty slot or a card without a page.
    QObject* GetBackend() const;
    cOptionCardFormBackendBase* GetPage() const { return mPage; }

private:
    cOptionCardFormBackendBase* MakePage(cOptionCard* card);

    const int mSlot;
    cOptionCardFormBackendBase* mPage = nullptr;
};
