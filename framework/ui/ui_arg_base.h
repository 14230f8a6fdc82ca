#pragma once

// The base of arguments handed to a page when it opens. No page takes any
// yet, so nothing derives from it.
class UIArgBase {
public:
    UIArgBase() = default;
};
