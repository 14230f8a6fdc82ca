#pragma once

#include "corelib/variable.h"

namespace core {

class ReferencePool;

// A pooled int, the wrapper for int state-machine data.
class VarInt final : public Variable {
public:
    // A VarInt from the reference pool holding value.
    static VarInt* Create(int value);

    int Value() const noexcept { return m_Value; }
    void SetValue(int value) noexcept { m_Value = value; }

    std::type_index ValueType() const noexcept override;
    void Clear() override { m_Value = 0; }

private:
    friend class ReferencePool;
    VarInt() = default;

    int m_Value = 0;
};

} // namespace core
