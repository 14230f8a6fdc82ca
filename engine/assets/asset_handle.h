#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/assets/async_operation.h"

namespace engine {

class SceneObject;

// State of one asset load: the address and, once it succeeded, the asset
// with its C++ type (null when a typed load found an asset of another kind).
class AssetLoadState final : public OperationState {
public:
    explicit AssetLoadState(std::string address) : m_address(std::move(address)) {}

    const std::string& Address() const { return m_address; }

    void SetAsset(std::shared_ptr<void> asset, std::type_index type) {
        m_asset = std::move(asset);
        m_type = type;
    }
    template <class T> std::shared_ptr<T> AssetAs() const {
        if (!m_asset || m_type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(m_asset);
    }

private:
    std::string m_address;
    std::shared_ptr<void> m_asset;
    std::optional<std::type_index> m_type;
};

// An untyped asset load, awaitable. Once it has succeeded, the asset can be
// read as the type it was imported as, and a template can be copied under a
// parent. Nothing releases a load: the package keeps every asset it loaded.
class AssetHandle : public AsyncOperation {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetLoadState> state) : AsyncOperation(state), m_load(std::move(state)) {}

    const std::string& Address() const;

    // The asset if the load succeeded with a T, otherwise null.
    template <class T> std::shared_ptr<T> AssetAs() const { return m_load ? m_load->AssetAs<T>() : nullptr; }

    // A copy of the loaded template under `parent`, keeping the template's
    // local placement. AssetError naming the address when the load has not
    // succeeded, the asset is no template or the template cannot be built.
    SceneObject& InstantiateSync(SceneObject& parent) const;

protected:
    const std::shared_ptr<AssetLoadState>& Load() const { return m_load; }

private:
    std::shared_ptr<AssetLoadState> m_load;
};

// A typed asset load: awaiting it gives the asset, or null when the address
// holds an asset of another kind; a failed load raises AssetError.
template <class T> class TypedAssetHandle final : public AssetHandle {
public:
    TypedAssetHandle() = default;
    explicit TypedAssetHandle(std::shared_ptr<AssetLoadState> state) : AssetHandle(std::move(state)) {}

    std::shared_ptr<T> Asset() const { return AssetAs<T>(); }

    class Awaiter : public OperationAwaiter {
    public:
        explicit Awaiter(std::shared_ptr<AssetLoadState> state) : OperationAwaiter(state), m_load(std::move(state)) {}
        std::shared_ptr<T> await_resume() const {
            OperationAwaiter::await_resume();
            return m_load->template AssetAs<T>();
        }

    private:
        std::shared_ptr<AssetLoadState> m_load;
    };
    Awaiter operator co_await() const {
        auto state = Load();
        if (!state) {
            state = std::make_shared<AssetLoadState>("");
            state->Fail("no asset load was started");
        }
        return Awaiter(std::move(state));
    }
};

} // namespace engine
