/*
 * Builds the holder by copying the key before QML can read it.
 */
#include "QtGUIComponents/qml/LibraryKeyHolder.h"

cLibraryKeyHolder::cLibraryKeyHolder(const sLibraryKey& key, QObject* parent) : QObject(parent), mKey(key) {}
