// Which view class a back end has for each component class, registered by type.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "components/controls.h"

namespace vcl {

// `Parent` is what a back end's views are made in: a widget, an element of the page. A control
// gets the view registered for its own class; a misspelt class does not compile, and a class
// with no view registered gets none.
template <class Parent>
class ViewRegistry {
public:
    // A registry of these view classes, each for the component class it names as `Shows`.
    template <class... Views>
    static ViewRegistry Of()
    {
        ViewRegistry registry;
        (registry.template Register<typename Views::Shows, Views>(), ...);
        return registry;
    }

    template <class Control, class View>
    void Register()
    {
        makers_[std::type_index(typeid(Control))] = [](TControl& control,
                                                       Parent parent) -> std::unique_ptr<ControlView> {
            return std::make_unique<View>(static_cast<Control&>(control), parent);
        };
    }

    std::unique_ptr<ControlView> MakeView(TControl& control, Parent parent) const
    {
        const auto maker = makers_.find(std::type_index(typeid(control)));
        return maker == makers_.end() ? nullptr : maker->second(control, parent);
    }

private:
    using Maker = std::unique_ptr<ControlView> (*)(TControl&, Parent);
    std::unordered_map<std::type_index, Maker> makers_;
};

}  // namespace vcl
