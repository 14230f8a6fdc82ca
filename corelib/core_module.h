#pragma once

namespace core {

// One manager of the core package. CoreEntry makes each module on its
// first request, updates the modules once per frame in ascending
// UpdateOrder and shuts them down in the reverse order. A module can also
// be made and driven directly, as the tests do.
class CoreModule {
public:
    virtual ~CoreModule() = default;

    CoreModule(const CoreModule&) = delete;
    CoreModule& operator=(const CoreModule&) = delete;

    virtual int UpdateOrder() const noexcept = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Releases what the module holds and runs its shutdown hooks; the module
    // can be used again afterwards.
    virtual void Shutdown() = 0;

protected:
    CoreModule() = default;
};

} // namespace core
