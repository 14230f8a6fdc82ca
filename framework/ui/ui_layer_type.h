#pragma once

#include <cstdint>

namespace TamsuFramework::UI {

// The screen layer a page lives on; any other value means no layer root.
enum class UILayerType : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// Types two template fields that nothing reads.
enum class UIAnimType : std::int32_t { None = 0, ToBig = 1, ToSmall = 2, Custom = 3 };

} // namespace TamsuFramework::UI

using TamsuFramework::UI::UILayerType;
