#pragma once

#include <stdexcept>

namespace engine {

// A load that failed: the message is the package's error text and names the
// address and, where one is involved, the file.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the asset package needs of a type it loads (sprites, clips, texts):
//   static constexpr std::string_view Kind = "sprite";   // manifest "kind"
//   static std::shared_ptr<T> Import(const std::filesystem::path& file);
// Import throws AssetError naming the file when it cannot read it. The
// AssetType concept (engine/assets/asset_kind.h) checks this shape.

} // namespace engine
