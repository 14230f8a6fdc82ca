#pragma once

#include "framework/tamsu_framework_component.h"

namespace TamsuFramework::Runtime::Component {

// Registers itself and nothing more; the service holder keeps it.
class ObjectPoolComponent final : public TamsuFrameworkComponent {};

} // namespace TamsuFramework::Runtime::Component
