#pragma once

#include "engine/random.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Generic helpers for arrays with empty slots and random picks from lists.
//
// An array of object references is a std::vector<T*> whose length the
// helpers never change; a null pointer is an empty slot. A list is a
// std::vector<T>. Arrays and lists are passed by reference, so only Random,
// where a missing list is an ordinary input, takes a pointer (null = missing).
// Every random draw comes from engine::Random::Range(min, maxExclusive), so a
// seeded engine replays the same picks.
class ArrayExtention {
public:
    template <typename T> static int FindFirstNullIndex(const std::vector<T*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    template <typename T> static int FindFirstNotNullIndex(const std::vector<T*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] != nullptr) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // One filled slot's element picked at random; null when no slot is filled.
    template <typename T> static T* FindRandomNotNull(const std::vector<T*>& list) {
        const std::vector<T*> filled = FindAllNotNull(list);
        if (filled.empty()) {
            return nullptr;
        }
        return filled[Draw(filled.size())];
    }

    // The filled slots' elements in array order.
    template <typename T> static std::vector<T*> FindAllNotNull(const std::vector<T*>& list) {
        std::vector<T*> filled;
        for (T* element : list) {
            if (element != nullptr) {
                filled.push_back(element);
            }
        }
        return filled;
    }

    // Stores `value` in the first empty slot; false (array untouched) when
    // every slot is filled.
    template <typename T> static bool FindFirstNullAndSet(std::vector<T*>& list, T* value) {
        const int index = FindFirstNullIndex(list);
        if (index < 0) {
            return false;
        }
        list[static_cast<std::size_t>(index)] = value;
        return true;
    }

    template <typename T> static int FindNum(const std::vector<T*>& list) {
        int count = 0;
        for (T* element : list) {
            if (element != nullptr) {
                ++count;
            }
        }
        return count;
    }

    template <typename T> static void SetNull(std::vector<T*>& list) {
        for (T*& element : list) {
            element = nullptr;
        }
    }

    // One element picked at random; empty when `list` is missing or empty.
    template <typename T> static std::optional<T> Random(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) {
            return std::nullopt;
        }
        return (*list)[Draw(list->size())];
    }

    // `count` elements picked at random: the first `count` of a shuffled copy
    // (see SortRandom). When `count` reaches the list's size the result is
    // the list itself in its own order; C++ hands it back as a copy, which
    // keeps the result independent of `list` in both cases. Throws
    // std::invalid_argument for a negative `count`.
    template <typename T> static std::vector<T> RandomN(const std::vector<T>& list, int count) {
        if (count >= 0 && static_cast<std::size_t>(count) >= list.size()) {
            return list;
        }
        if (count < 0) {
            throw std::invalid_argument("ArrayExtention::RandomN: count " + std::to_string(count) + " is negative");
        }
        std::vector<T> shuffled = list;
        SortRandom(shuffled);
        shuffled.resize(static_cast<std::size_t>(count));
        return shuffled;
    }

    // Shuffles `list` in place and returns it. Each position i (from the
    // back) swaps with a j drawn below i, never with itself: the result is
    // a random single cycle, so no element stays where it was and two
    // elements always trade places. Shorter lists are left as they are.
    template <typename T> static std::vector<T>& SortRandom(std::vector<T>& list) {
        for (std::size_t i = list.size(); i-- > 1;) {
            std::swap(list[i], list[Draw(i)]);
        }
        return list;
    }

private:
    // An index in [0, bound); bound is at least 1.
    static std::size_t Draw(std::size_t bound) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bound)));
    }
};
