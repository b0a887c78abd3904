#include "QtGUIComponents/QQmlObjectListModel.h"

// The base holds no data: every model keeps its own, by item class, in the template.
QQmlObjectListModelBase::QQmlObjectListModelBase(QObject* parent) : QAbstractListModel(parent) {}

QQmlObjectListModelBase::~QQmlObjectListModelBase() = default;
