// The base of every component: ownership, place and size, enabled state, and the seam to a view.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace components {

class ControlVisitor;
class TControl;
class TForm;
class TWinControl;

// Sets a control's short text. A count that a long run writes at every step keeps its length
// most of the time: copied in place, it needs no call into the string library.
inline void SetShortText(std::string& to, std::string_view text)
{
    if (text.size() == to.size())
        std::copy(text.begin(), text.end(), to.begin());
    else
        to.assign(text);
}

// The sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// What the toolkit behind a control implements. The component holds the
// state; a view shows it. A view is told only that its control changed and
// draws the control's current state when the application next brings the
// views up to date, so that many writes in a row cost one redraw. A view
// attaches itself to its control, and is brought up to date first by the
// form host that made it.
class ControlView {
public:
    explicit ControlView(TControl& control);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    TControl& Control() const { return control_; }
    // Brings the view up to its control's state: the enabled state where it changed, then the rest.
    void Sync();
    // A repaint while a long run goes on: may show less, as long as what is
    // in sight is right. Returns whether it did, so that a full Sync must follow.
    virtual bool SyncWhileBusy()
    {
        Sync();
        return false;
    }

    // Waiting in its form's list of changed views: further changes need no report until it is
    // brought up to date, which matters for a control written at every step of a long run.
    bool queued = false;

protected:
    virtual void SyncEnabled(bool /*enabled*/) {}
    virtual void SyncContent() {}

private:
    TControl& control_;
    int shownEnabled_ = -1;  // what the view shows: 0, 1, or -1 before the first Sync
};

// Receives the controls whose state changed since the views were last brought up to date.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;
    virtual void ControlChanged(TControl& control) = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

enum class TColor { Default, ButtonFace, Window, WindowText, Navy, Yellow, Green, White, Red, Maroon };

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
};

// A face by name, as the design names it; the platform maps a face it does
// not have to one of the same metrics (see font_faces.h).
struct TFont {
    std::string Name;  // empty: the platform's own face
    int Height = 0;    // character height in pixels; 0: the platform's own size
    TFontStyles Style;
    TColor Color = TColor::WindowText;
};

// A picture in the XPM format, compiled into the program as C data; nullptr for none.
using TXpmData = const char* const*;

// Where a control lies in its parent: at its designed place, or along the parent's bottom edge
// across its whole width (as a status bar does), wherever the parent's size takes that edge.
enum class TAlign { alNone, alBottom };
using enum TAlign;

// A component class, as a back end's registry of views knows it: its name and the class it
// derives from, so that a class with no view of its own gets its nearest ancestor's.
struct ComponentClass {
    const char* name;
    const ComponentClass* parent;
};

// A component with a name, a parent and a place. Every control is owned by
// its parent: children are created through TWinControl::Add and destroyed
// with it.
class TControl : public TObject {
public:
    TControl(std::string name, TWinControl* parent, TRect bounds);
    ~TControl() override;

    static constexpr ComponentClass Class{"TControl", nullptr};
    virtual const ComponentClass& ClassType() const = 0;
    const char* ClassName() const { return ClassType().name; }
    // Hands the control to the visitor's function for its class: typed dispatch, without a cast.
    virtual void Accept(ControlVisitor& visitor) = 0;

    const std::string& Name() const { return name_; }
    TWinControl* Parent() const { return parent_; }
    const TRect& Bounds() const { return bounds_; }
    // The controls this one holds, in the order of their creation: none but in a container.
    virtual std::span<const std::unique_ptr<TControl>> Controls() const { return {}; }
    // The order of the work among those controls where their places do not give it (see
    // reading_order.h): the controls named come first, in this order; none: the places' order.
    virtual std::span<TControl* const> WorkOrder() const { return {}; }
    // The form at the top of the control's parents (the form itself for a form), or nullptr.
    virtual TForm* OwningForm() const;
    // Where its changes are reported; the form at the top answers for all.
    virtual ChangeSink* Sink() const;
    TAlign Align = alNone;

    int TabOrder = -1;  // -1: never reached by Tab
    // What a screen reader calls the control, where its own text does not name it.
    std::string AccessibleName;
    // A control shows its parent's font until it is given one of its own.
    void SetFont(TFont font);
    bool ParentFont() const { return parentFont_; }
    // The font shown: its own, or the nearest parent's; the platform's own at the top.
    const TFont& Font() const;
    TColor Color = TColor::Default;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Whether the user can move the focus here; static texts and group boxes never take it.
    virtual bool CanFocus() const { return false; }
    // Whether the control takes typed text, Enter and Esc itself while it has the focus (a text
    // box), so that the form's own keys leave them to it.
    virtual bool TakesTyping() const { return false; }

    void AttachView(ControlView* view) { view_ = view; }
    ControlView* View() const { return view_; }

    // Tells the view, if there is one, that this control's state changed: it shows it when the
    // views are next brought up to date.
    void Invalidate() { Changed(); }

protected:
    void Changed()
    {
        if (view_ != nullptr && !view_->queued)
            NotifyView();
    }

private:
    void NotifyView();

    std::string name_;
    TWinControl* parent_;
    TRect bounds_;
    bool enabled_ = true;
    TFont font_;
    bool parentFont_ = true;
    ControlView* view_ = nullptr;
};

// A control that holds other controls, in the order of their creation.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    static constexpr ComponentClass Class{"TWinControl", &TControl::Class};

    template <class T, class... Args>
    T* Add(Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        children_.push_back(std::move(child));
        return raw;
    }

    std::span<const std::unique_ptr<TControl>> Controls() const override { return children_; }

    std::span<TControl* const> WorkOrder() const override { return workOrder_; }
    void SetWorkOrder(std::vector<TControl*> controls) { workOrder_ = std::move(controls); }

private:
    std::vector<std::unique_ptr<TControl>> children_;
    std::vector<TControl*> workOrder_;
};

// The one walk over the controls inside a container, depth first, each container before the
// controls it holds: in the order of their creation, or as Tab visits them (each container's
// controls in their tab order, the order of creation among equals).
enum class ChildOrder { Creation, Tab };
void ForEachControl(const TControl& container, const std::function<void(TControl&)>& visit,
                    ChildOrder order = ChildOrder::Creation);

}  // namespace components
