#include "Editor/MainWidget.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"

#include <QCloseEvent>

cMainWidget::cMainWidget() : QQuickWidget(cQMLEngineManager::Instance()->GetEngine(), nullptr)
{
    // The window's background is its clear colour, which every frame writes anyway: the root page
    // leaves it transparent rather than painting the whole window over it on each frame.
    setClearColor(kBackground);
}

void cMainWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequest();
}
