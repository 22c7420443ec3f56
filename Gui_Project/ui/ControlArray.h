// A control array: controls of one kind sharing a name, told apart by an
// index (Check1(0) .. Check1(19)); elements can be loaded while the window
// runs (a box per drive found) and unloaded again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/Error.h"
#include "ui/Control.h"

namespace ui {

template <typename T>
class ControlArray {
public:
    ControlArray(Container* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

    // Makes element `index` at `place` (error 360 when it exists); its
    // window is created at once when the container has one.
    template <typename... Args>
    T& Load(int index, Place place, Args&&... args)
    {
        if (elements_.count(index))
            foundation::Raise(360, "Object already loaded");
        auto element = std::make_unique<T>(parent_, name_ + "(" + std::to_string(index) + ")", place,
                                           std::forward<Args>(args)...);
        T& made = *element;
        elements_[index] = std::move(element);
        if (parent_ && parent_->ChildParent())
            made.CreateHandle(parent_->ChildParent());
        return made;
    }
    void Unload(int index) { elements_.erase(index); }

    // Element `index`; error 340 when there is none.
    T& operator()(int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end())
            foundation::Raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
        return *it->second;
    }
    bool Exists(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    // The highest index loaded, -1 when empty.
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

    template <typename F>
    void ForEach(F&& f) const
    {
        for (auto& [index, element] : elements_)
            f(index, *element);
    }

private:
    Container* parent_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace ui
