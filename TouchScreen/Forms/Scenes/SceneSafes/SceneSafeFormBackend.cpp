/*
 * Keeps the state a scene-safes page shows and passes one on/off choice to the grids behind it.
 * The setters share one pattern: an equal value returns early, a new one is stored and then
 * signalled. setAll() turns the fixed node type into one cSceneSafeNode setter, then walks the
 * list of models and calls that setter on each grid's existing All cell.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

cSceneSafeFormBackend::cSceneSafeFormBackend(cUISceneSafeManager* manager, QQmlObjectListModel<cSafesModel>* models,
                                             cSceneSafeNode::eNodeType nodeType, bool dirty, QObject* parent)
    : QObject(parent), mModels(models), mSceneSafeManager(manager), mNodeType(nodeType), mDirty(dirty)
{
}

QQmlObjectListModelBase* cSceneSafeFormBackend::GetModelsBase() const
{
    // Converting to the base needs the full list model type, which the header only
    // forward-declares, so the body is here.
    return mModels;
}

void cSceneSafeFormBackend::SetTitle(const QString& title)
{
    if (title == mTitle)
    {
        return;
    }
    // Stored before the signal, so a slot that calls GetTitle() during the emit gets the new text.
    mTitle = title;
    emit titleChanged(mTitle);
}

void cSceneSafeFormBackend::SetLocked(bool locked)
{
    if (locked == mLocked)
    {
        return;
    }
    mLocked = locked;
    emit lockedChanged(mLocked);
}

void cSceneSafeFormBackend::setDirty(bool dirty)
{
    if (dirty == mDirty)
    {
        return;
    }
    mDirty = dirty;
    emit dirtyChanged(mDirty);
}

void cSceneSafeFormBackend::setVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    emit visibleChanged(mVisible);
}

void cSceneSafeFormBackend::setAll(cSceneSafeNode::eSceneSafeOn On)
{
    void (cSceneSafeNode::*setter)(cSceneSafeNode::eSceneSafeOn) = nullptr;
    switch (mNodeType)
    {
    case cSceneSafeNode::GlobalSafe:
        setter = &cSceneSafeNode::setOnGS;
        break;
    case cSceneSafeNode::RecallFilter:
        setter = &cSceneSafeNode::setOnRF;
        break;
    case cSceneSafeNode::UpdateFilter:
        setter = &cSceneSafeNode::setOnUF;
        break;
    case cSceneSafeNode::RoleFilter:
        setter = &cSceneSafeNode::setOnRoF;
        break;
    default:
        // An unmatched type returns before the loop and leaves the models untouched.
        DEBUG_ERR_TRACE("No setter for node type %d", int(mNodeType));
        return;
    }
    if (mModels == nullptr)
    {
        return;
    }
    for (int row = 0; row < mModels->count(); ++row)
    {
        cSafesModel* const model = mModels->at(row);
        // A grid no view shows may still hold an earlier configuration's cells.
        if (model != nullptr)
        {
            // Has to run before allNode() is read below, so the setter gets the All cell that is
            // there after the layout.
            model->LayOutNow();
        }
        cSceneSafeCell* const all = model != nullptr ? model->allNode() : nullptr;
        if (all != nullptr && all->GetExists())
        {
            (all->*setter)(On);
        }
    }
}
