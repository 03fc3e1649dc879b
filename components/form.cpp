// Forms: creation event and closing.
#include "components/form.h"

#include <algorithm>

#include "components/application.h"

namespace vcl {

TForm::TForm(std::string name, TRect bounds, std::string caption)
    : TWinControl(std::move(name), nullptr, bounds), caption_(std::move(caption))
{
    Color = TColor::ButtonFace;  // a form's face, unless its design says otherwise
}

void TForm::Close()
{
    if (closed_)
        return;
    closed_ = true;
    if (Application)
        Application->FormClosed(*this);
}

std::vector<TControl*> TabChain(const TWinControl& container)
{
    std::vector<TControl*> children;
    for (const auto& child : container.Controls())
        children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    std::vector<TControl*> chain;
    for (TControl* c : children) {
        if (auto* inner = dynamic_cast<const TWinControl*>(c)) {
            const std::vector<TControl*> within = TabChain(*inner);
            chain.insert(chain.end(), within.begin(), within.end());
        } else {
            chain.push_back(c);
        }
    }
    return chain;
}

TForm* FormOf(TControl& control)
{
    TControl* c = &control;
    while (c->Parent() != nullptr)
        c = c->Parent();
    return dynamic_cast<TForm*>(c);
}

}  // namespace vcl
