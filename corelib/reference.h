#pragma once

namespace core {

class ReferencePool;

// Base of every object handed out by the reference pool (event arguments,
// variables). Such an object is identified by its address while it is in
// use, and the pool tracks where it is, so it is neither copied nor moved.
// A derived type may keep its constructor private and befriend
// core::ReferencePool, so that only the pool makes objects of it.
class IReference {
public:
    virtual ~IReference() = default;

    IReference(const IReference&) = delete;
    IReference& operator=(const IReference&) = delete;

    // Resets the object before the pool keeps it for reuse; afterwards it
    // must be as good as a newly made one.
    virtual void Clear() = 0;

protected:
    IReference() = default;

private:
    friend class ReferencePool;

    // Only the pool reads or writes this, under its lock. Loose means the
    // object was not made by the pool, which then refuses to take it.
    enum class PoolState : unsigned char { Loose, InUse, Released };
    PoolState m_PoolState = PoolState::Loose;
};

} // namespace core
