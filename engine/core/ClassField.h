#pragma once
// Class-wide fields (singletons, shared flags) that every new world starts afresh.
//
// A static member declared as `static inline engine::ClassField<int> CoinsEarn{0};` holds 0 again
// whenever a World is constructed, so tests and runs never see each other's state.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Registry of every class-wide field, reset when a world starts.
class ClassFields {
public:
    /// Puts every registered field back to its initial value.
    static void ResetAll() {
        for (auto& reset : Registry()) reset();
    }
    /// Adds a reset action; called by ClassField's constructor during static initialisation.
    static void Register(std::function<void()> reset) { Registry().push_back(std::move(reset)); }

private:
    static std::vector<std::function<void()>>& Registry() {
        static std::vector<std::function<void()>> registry;
        return registry;
    }
};

/// A static field with an initial value that every world restores.
template <class T>
class ClassField {
public:
    explicit ClassField(T initial = T{}) : initial_(initial), value_(std::move(initial)) {
        ClassFields::Register([this] { value_ = initial_; });
    }
    ClassField(const ClassField&) = delete;
    ClassField& operator=(const ClassField&) = delete;

    ClassField& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& Get() { return value_; }
    const T& Get() const { return value_; }
    auto operator->() { return &*value_; }

    ClassField& operator+=(const T& v) {
        value_ += v;
        return *this;
    }
    ClassField& operator-=(const T& v) {
        value_ -= v;
        return *this;
    }
    ClassField& operator++() {
        ++value_;
        return *this;
    }

private:
    T initial_;
    T value_;
};

}  // namespace engine
