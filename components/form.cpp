// Forms: creation event and closing.
#include "components/form.h"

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

TForm* FormOf(TControl& control)
{
    TControl* c = &control;
    while (c->Parent() != nullptr)
        c = c->Parent();
    return dynamic_cast<TForm*>(c);
}

}  // namespace vcl
