/*
 * Names the container and makes its empty tab model, which the header's constructor fills with
 * rows afterwards.
 */
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

#include "QtGUIComponents/Widgets/TabModel.h"

cTabModel* cSetupTabBackend::MakeTabModel(const char* objectName)
{
    if (objectName != nullptr && objectName[0] != '\0')
    {
        setObjectName(QString::fromLatin1(objectName));
    }
    return new cTabModel(this);
}
