#pragma once

// The QWidget insert form of one insert point (A or B) that the processing screen's insert tabs
// host: for now the plain titled form of the forms' design size, which the insert tab's page lays
// over its place. The dialog makes one per insert point and screen; GUI thread.
#include "TouchScreen/Core/LegacyWidgetManager.h"

#include <QWidget>

class cInsertForm : public QWidget
{
    Q_OBJECT
public:
    // id is InsertAForm or InsertBForm.
    explicit cInsertForm(cLegacyWidgetManager::eLegacyWidgetID id, QWidget* parent = nullptr);

    cLegacyWidgetManager::eLegacyWidgetID GetID() const { return mID; }

private:
    const cLegacyWidgetManager::eLegacyWidgetID mID;
};
