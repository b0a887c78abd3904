/*
 * Stores the new path before signalling, so a listener reading back gets it.
 */
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include <utility>

QPainterPathWrapper::QPainterPathWrapper(QObject* parent) : QPainterPathWrapperBase(parent) {}

void QPainterPathWrapper::setPainterPath(QPainterPath path)
{
    mPath = std::move(path);
    emit painterPathChanged();
}
