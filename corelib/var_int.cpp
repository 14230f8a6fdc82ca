/*
 * Create takes a VarInt from ReferencePool and writes the value in; ValueType reports plain int,
 * not VarInt.
 */
#include "corelib/var_int.h"

#include "corelib/reference_pool.h"

namespace core {

VarInt* VarInt::Create(int value) {
    VarInt* variable = ReferencePool::Acquire<VarInt>();
    variable->m_Value = value;
    return variable;
}

std::type_index VarInt::ValueType() const noexcept {
    return typeid(int);
}

} // namespace core
