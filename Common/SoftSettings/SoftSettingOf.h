#pragma once

// The copy and read boilerplate every concrete soft setting shares: copying
// through the base pointer and reading a whole message or storage image into
// a trial copy, so that a short read leaves the setting as it was. The
// concrete class T derives from cSoftSettingOf<T> (or cSoftSettingOf<T, Base>
// below an intermediate class) and keeps its own Q_GADGET, properties and
// fields; it only writes WriteFields and ReadFields.
#include "Common/SoftSettings/SoftSetting.h"

template <class T, class Base = cSoftSetting>
class cSoftSettingOf : public Base
{
public:
    cSoftSetting* CreateNewCopy() const override { return new T(static_cast<const T&>(*this)); }
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return cSoftSetting::ReadWholeMessage(static_cast<T&>(*this), message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return cSoftSetting::ReadWholeImage(static_cast<T&>(*this), slot, offset, size);
    }

protected:
    using Base::Base;
    cSoftSettingOf() = default;
    cSoftSettingOf(const cSoftSettingOf&) = default;
    cSoftSettingOf& operator=(const cSoftSettingOf&) = default;
};
