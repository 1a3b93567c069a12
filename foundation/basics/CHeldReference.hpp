// One reference on a counted object for the length of a scope.
#pragma once

#include "foundation/basics/ICountedObject.hpp"

namespace Brivant
{
namespace Basics
{
// Holds a new object while it is handed to a collection: whatever throws on the way, the object goes again
// unless the collection took its own reference first. A null object holds nothing.
class CHeldReference
{
public:
    explicit CHeldReference(ICountedObject* object) : m_object(object)
    {
        if (m_object != nullptr)
            m_object->referenced();
    }
    ~CHeldReference()
    {
        if (m_object != nullptr)
            m_object->dereference();
    }
    CHeldReference(const CHeldReference&) = delete;
    CHeldReference& operator=(const CHeldReference&) = delete;

private:
    ICountedObject* m_object;
};
} // namespace Basics
} // namespace Brivant
