// Named operations a control runs: a button's click, a toggle's or a slider's
// change. Each binding has a name of the form "Component.Operation"
// ("UI.StartGame"), so scripts and tests can find the control that does a
// thing by what it does (see controls.h).
//
// Bind a component's operation through a handle, never through a lambda that
// captures `this`: a control copied from a template must call the COPY's
// component. The handle lives inside the stored function, and copying the
// function copies the handle, which the scene remaps while it copies a
// template. Free functions are for tests and engine glue; a copy keeps
// calling the same function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace kes {

namespace detail {
// Logs a name that is not "Component.Operation"; the binding is kept.
void CheckBindingName(std::string_view name);
}  // namespace detail

template <class... Args>
class Bindings {
public:
    using Function = std::function<void(Args...)>;

    // A free function (not remapped on copy).
    void Bind(std::string name, Function fn);
    // target->*op; a destroyed target is skipped when the bindings run.
    template <class T>
    void Bind(std::string name, Ref<T> target, void (T::*op)(Args...));
    // Removes every binding with the name; returns how many there were.
    size_t Unbind(std::string_view name);
    void Clear() { entries_.clear(); }

    bool IsBound(std::string_view name) const;
    size_t Count() const { return entries_.size(); }
    // The names in binding order.
    std::vector<std::string> Names() const;

    // Runs every binding in order. Bindings added or removed by one of them take effect the
    // next time.
    void Invoke(Args... args) const;

private:
    struct Entry {
        std::string name;
        Function fn;
    };
    std::vector<Entry> entries_;
};

template <class... Args>
void Bindings<Args...>::Bind(std::string name, Function fn) {
    detail::CheckBindingName(name);
    if (!fn) return;
    entries_.push_back({std::move(name), std::move(fn)});
}

template <class... Args>
template <class T>
void Bindings<Args...>::Bind(std::string name, Ref<T> target, void (T::*op)(Args...)) {
    detail::CheckBindingName(name);
    if (!op) return;
    entries_.push_back({std::move(name), [target, op](Args... args) {
                            if (T* t = target.Get()) (t->*op)(args...);
                        }});
}

template <class... Args>
size_t Bindings<Args...>::Unbind(std::string_view name) {
    return std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

template <class... Args>
bool Bindings<Args...>::IsBound(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return true;
    return false;
}

template <class... Args>
std::vector<std::string> Bindings<Args...>::Names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

template <class... Args>
void Bindings<Args...>::Invoke(Args... args) const {
    // A copy: an operation may bind or unbind on this very control.
    std::vector<Entry> run = entries_;
    for (const Entry& e : run) e.fn(args...);
}

}  // namespace kes
