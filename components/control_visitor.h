// Typed dispatch over the component classes: what differs per kind of control is written in one visitor.
#pragma once

#include <utility>
#include <vector>

#include "components/controls.h"

namespace components {

class TBitBtn;
class TEdit;
class TForm;
class TGroupBox;
class TMemo;
class TPanel;
class TStaticText;
class TStatusBar;
class TStringGrid;

// TControl::Accept calls the function for the control's own class; a visitor overrides those of
// the classes it treats, and the rest do nothing. A new component class adds its function here.
class ControlVisitor {
public:
    virtual ~ControlVisitor() = default;
    virtual void Visit(TBitBtn&) {}
    virtual void Visit(TEdit&) {}
    virtual void Visit(TForm&) {}
    virtual void Visit(TGroupBox&) {}
    virtual void Visit(TMemo&) {}
    virtual void Visit(TPanel&) {}
    virtual void Visit(TStaticText&) {}
    virtual void Visit(TStatusBar&) {}
    virtual void Visit(TStringGrid&) {}
};

// The controls of class T inside `container`, in the order of their creation.
template <class T>
std::vector<T*> ControlsOfClass(const TControl& container)
{
    struct Collect : ControlVisitor {
        std::vector<T*> found;
        void Visit(T& control) override { found.push_back(&control); }
    } collect;
    ForEachControl(container, [&collect](TControl& c) { c.Accept(collect); });
    return std::move(collect.found);
}

}  // namespace components
