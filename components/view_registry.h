// Which view class a back end has for each component class, registered by type.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "components/controls.h"

namespace components {

// `Parent` is what a back end's views are made in: a widget, an element of the page. A control
// gets the view registered for its own class or, failing that, for its nearest ancestor that has
// one, as a subclass of TMemo is still a text box. A misspelt class does not compile, and a
// control of a class with no view for it or for any ancestor is an error when its form is shown.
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
        makers_[&Control::Class] = [](TControl& control, Parent parent) -> std::unique_ptr<ControlView> {
            return std::make_unique<View>(static_cast<Control&>(control), parent);  // Control or a subclass
        };
    }

    std::unique_ptr<ControlView> MakeView(TControl& control, Parent parent) const
    {
        for (const ComponentClass* c = &control.ClassType(); c != nullptr; c = c->parent)
            if (const auto maker = makers_.find(c); maker != makers_.end())
                return maker->second(control, parent);
        throw std::logic_error(std::string("Keine Ansicht f\xFCr ") + control.ClassName() + " " + control.Name());
    }

private:
    using Maker = std::unique_ptr<ControlView> (*)(TControl&, Parent);
    std::unordered_map<const ComponentClass*, Maker> makers_;
};

}  // namespace components
