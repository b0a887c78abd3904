#include "Editor/MainWidget.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"

#include <QCloseEvent>

cMainWidget::cMainWidget() : QQuickWidget(cQMLEngineManager::Instance()->GetEngine(), nullptr)
{
}

void cMainWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequest();
}
