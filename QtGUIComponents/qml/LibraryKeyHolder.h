#pragma once

// One library as a list item ("LibraryKeyHolder" in "Trelon" 1.0): a copy of its key, fixed for the
// holder's life, so that a page's selection can hold on to it across list refreshes. The library
// popup's list model and the library manager page own their holders. GUI thread.
#include "Common/Surface/LibraryData.h"

#include <QObject>
#include <QString>

class cLibraryKeyHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString libraryName READ libraryName CONSTANT)
    Q_PROPERTY(QString libraryType READ libraryType CONSTANT)
    Q_PROPERTY(bool factoryLibrary READ factoryLibrary CONSTANT)
    Q_PROPERTY(bool localLibrary READ localLibrary CONSTANT)
    Q_PROPERTY(bool usbLibrary READ usbLibrary CONSTANT)
public:
    cLibraryKeyHolder(const sLibraryKey& key, QObject* parent);

    const sLibraryKey& GetKey() const { return mKey; }

    QString libraryName() const { return mKey.mName; }
    // The short alias: "PreModel" for a preamp model library.
    QString libraryType() const { return mKey.GetTypeAlias(true); }
    bool factoryLibrary() const { return mKey.mLocation == nLibrary::FACTORY_LIBRARIES; }
    bool localLibrary() const { return mKey.mLocation == nLibrary::LOCAL_LIBRARIES; }
    bool usbLibrary() const { return mKey.mLocation == nLibrary::USB_LIBRARIES; }

private:
    const sLibraryKey mKey;
};
