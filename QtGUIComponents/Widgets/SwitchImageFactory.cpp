#include "QtGUIComponents/Widgets/SwitchImageFactory.h"

cSwitchImageFactory* cSwitchImageFactory::sInstance = nullptr;

cSwitchImageFactory* cSwitchImageFactory::Instance()
{
    if (sInstance == nullptr)
    {
        sInstance = new cSwitchImageFactory();
    }
    return sInstance;
}

void cSwitchImageFactory::DeleteInstance()
{
    delete sInstance;
    sInstance = nullptr;
}
