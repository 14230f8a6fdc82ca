#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

// A type the asset package loads: its manifest kind and an importer that
// reads one file (throwing AssetError naming the file when it cannot).
template <class T>
concept AssetType = requires(const std::filesystem::path& file) {
    { T::Kind } -> std::convertible_to<std::string_view>;
    { T::Import(file) } -> std::same_as<std::shared_ptr<T>>;
};

// The type-erased importer of one asset type. The C++ type travels with the
// asset so that a typed access never casts to a type the asset is not, even
// when two types claim the same kind.
struct AssetImporter {
    std::string_view kind;
    std::type_index type;
    std::shared_ptr<void> (*import)(const std::filesystem::path& file);
};

template <AssetType T> const AssetImporter& ImporterOf() {
    static const AssetImporter importer{
        T::Kind, std::type_index(typeid(T)),
        [](const std::filesystem::path& file) -> std::shared_ptr<void> { return T::Import(file); }};
    return importer;
}

} // namespace engine
