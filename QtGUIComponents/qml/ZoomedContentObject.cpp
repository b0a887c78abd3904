/*
 * Ignores the zoom and answers a zero size; a derived class overrides both size methods to show
 * content.
 */
#include "QtGUIComponents/qml/ZoomedContentObject.h"

cZoomedContentObject::cZoomedContentObject(QObject* parent) : QObject(parent) {}

cZoomedContentObject::~cZoomedContentObject() = default;

double cZoomedContentObject::contentWidth(double) const
{
    return 0.0;
}

double cZoomedContentObject::contentHeight(double) const
{
    return 0.0;
}
