// A status bar of panels along the bottom edge of its form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/control_visitor.h"
#include "components/controls.h"

namespace components {

struct TStatusPanel {
    int Width = 50;
    std::string Text;
    bool Announced = false;  // a screen reader is told of its new texts, politely
};

class TStatusBar : public TControl {
public:
    TStatusBar(std::string name, TWinControl* parent, TRect bounds, std::vector<TStatusPanel> panels)
        : TControl(std::move(name), parent, bounds), panels_(std::move(panels))
    {
        Align = alBottom;
    }
    static constexpr ComponentClass Class{"TStatusBar", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

    const std::vector<TStatusPanel>& Panels() const { return panels_; }
    void SetPanelText(std::size_t index, std::string_view text);

    bool SizeGrip = true;

private:
    std::vector<TStatusPanel> panels_;
};

}  // namespace components
