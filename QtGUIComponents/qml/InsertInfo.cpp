/*
 * Assigns the member before emitting, so a handler that reads the property back already gets the
 * new text.
 */
#include "QtGUIComponents/qml/InsertInfo.h"

void cInsertInfo::setImageSource(const QString& ImageSource)
{
    if (ImageSource != mImageSource)
    {
        mImageSource = ImageSource;
        emit imageSourceChanged(mImageSource);
    }
}

void cInsertInfo::setDescription(const QString& Description)
{
    if (Description != mDescription)
    {
        mDescription = Description;
        emit descriptionChanged(mDescription);
    }
}
