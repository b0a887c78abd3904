#pragma once

// Stores a mirrored value and says whether it changed, so that its notify signal goes out only then.
namespace nFieldStore
{
template <class T> bool Store(T& field, const T& value)
{
    if (field == value)
    {
        return false;
    }
    field = value;
    return true;
}
} // namespace nFieldStore
