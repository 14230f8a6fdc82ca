#pragma once

// A marker for properties that an editor would show. C++ has no attributes
// of one's own, so it is a type with nothing in it; nothing carries or
// reads it.
class ExposePropertyAttribute {
public:
    ExposePropertyAttribute() = default;
};
