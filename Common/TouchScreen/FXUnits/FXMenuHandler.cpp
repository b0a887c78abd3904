/*
 * Builds one screen's FX rack form and its form holder as a pair: at construction if the FX rack
 * and the fonts already exist, otherwise when a getter next asks. A non-null mFormHolder marks the
 * pair as made, and creation, resizing and unregistering all test it. The holder is registered
 * under the screen's position and unregistered by the same key before the form is deleted.
 */
#include "Common/TouchScreen/FXUnits/FXMenuHandler.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"

#include <QDebug>

cFXMenuHandler::cFXMenuHandler(const cControlData& controlData, QObject* parent)
    : cMenuHandlerBase(controlData, parent)
{
    CreateFXForm();
}

cFXMenuHandler::~cFXMenuHandler()
{
    // A handler that never got its form registered nothing, so there is nothing to take back.
    if (mFormHolder != nullptr)
    {
        if (cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance())
        {
            legacy->UnregisterWidget(GetPosition(), cLegacyWidgetManager::FXForm);
        }
    }
    delete mFXForm;
    mFXForm = nullptr;
    qDebug() << "~cFXMenuHandler";
}

void cFXMenuHandler::CreateFXForm()
{
    // Both getters can lead here, so an existing pair is kept; a second one would orphan the
    // first.
    if (mFormHolder != nullptr)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The rack form shows the holder's FX rack in the widget graphics' fonts.
    if (holder == nullptr || holder->GetFXRack() == nullptr || !cFontManager::HasInstance())
    {
        DEBUG_NOTIF_TRACE("No FX rack form for screen %d yet: no FX rack or no fonts", int(GetPosition()));
        return;
    }
    mFXForm = new cFXForm(*this, nullptr);
    mFormHolder = new cFormHolder(*this, mFXForm, CalculateFormSize());
    // The page's size whatever the screen's scale.
    mFormHolder->Resize(CalculateFormSize());
    mFormHolder->hide();
    if (cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance())
    {
        legacy->RegisterWidget(GetPosition(), cLegacyWidgetManager::FXForm, mFormHolder);
    }
    mFormHolder->setObjectName(QStringLiteral("FXFormHolder"));
}

cFormHolder* cFXMenuHandler::GetCurrentForm()
{
    // Null means that earlier attempts found no rack or no fonts. Each call tries again and may
    // still return null.
    if (mFormHolder == nullptr)
    {
        CreateFXForm();
    }
    return mFormHolder;
}

cFXForm* cFXMenuHandler::GetFXForm()
{
    if (mFXForm == nullptr)
    {
        CreateFXForm();
    }
    return mFXForm;
}

void cFXMenuHandler::Resize()
{
    if (mFormHolder != nullptr)
    {
        mFormHolder->Resize(CalculateFormSize());
    }
}
