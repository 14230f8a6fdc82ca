#pragma once

#include "framework/utility/number_culture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Number texts with digit groups, as the building rows show their costs.
// Stateless; every operation takes the value it works on first.
class IntExtension {
public:
    // The pattern "#,###;-#,###;0": groups of three digits, a hyphen-minus in
    // front of negative numbers, "0" for zero. The magnitude is taken in
    // unsigned arithmetic so the most negative value formats like any other.
    static std::string ToCurrency(std::int32_t num, const NumberCulture& culture = {});
    static std::string ToCurrency(std::int64_t num, const NumberCulture& culture = {});

    // Index of the first empty (null) slot of an array of object
    // references, -1 when every slot is filled. A reference cannot be
    // missing, so the missing-array case has no C++ counterpart.
    template <typename T> static int FindArrayNullIndex(const std::vector<T*>& array) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (array[i] == nullptr) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};
