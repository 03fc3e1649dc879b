// Reading order by recursive cuts along the gaps between controls.
#include "components/reading_order.h"

#include <algorithm>
#include <memory>

namespace components {
namespace {

// Puts a container's controls into a linear order. ReadingOrder takes the controls named by the
// container's WorkOrder first and hands the rest to Order, which has CutsAlong look for gaps on
// both axes, splits the list at the better axis and calls itself on each part. Every level appends
// to the same output list, so the parts must be handled in sequence.
struct Span {
    int from, to;
};

Span Along(const TControl* c, bool vertical)
{
    const TRect& r = c->Bounds();
    return vertical ? Span{r.Top, r.Top + r.Height} : Span{r.Left, r.Left + r.Width};
}

// The controls sorted along one axis, and the places where a gap that no control spans falls
// before them, with the widest gap's width.
struct Cuts {
    std::vector<TControl*> sorted;
    std::vector<std::size_t> before;
    int widest = 0;
};

// Sweeps the sorted spans, keeping the furthest end so far. Spans 0-20, 5-40 and 50-60 give one
// cut, before index 2, with widest 10. The list must not be empty.
Cuts CutsAlong(std::vector<TControl*> controls, bool vertical)
{
    std::stable_sort(controls.begin(), controls.end(), [vertical](const TControl* a, const TControl* b) {
        return Along(a, vertical).from < Along(b, vertical).from;
    });
    Cuts cuts{std::move(controls), {}, 0};
    int end = Along(cuts.sorted.front(), vertical).to;
    for (std::size_t i = 1; i < cuts.sorted.size(); ++i) {
        const Span span = Along(cuts.sorted[i], vertical);
        // Controls that merely touch are cut too, with a gap of 0.
        if (span.from >= end) {
            cuts.before.push_back(i);
            cuts.widest = std::max(cuts.widest, span.from - end);
        }
        // An earlier control may reach further than this one.
        end = std::max(end, span.to);
    }
    return cuts;
}

// Each cut index lies between 1 and size - 1, so every part is non-empty and smaller than the
// whole, which ends the recursion.
void Order(std::vector<TControl*> controls, std::vector<TControl*>& out)
{
    if (controls.size() <= 1) {
        out.insert(out.end(), controls.begin(), controls.end());
        return;
    }
    Cuts rows = CutsAlong(controls, true);
    Cuts columns = CutsAlong(std::move(controls), false);
    if (rows.before.empty() && columns.before.empty()) {
        std::stable_sort(rows.sorted.begin(), rows.sorted.end(), [](const TControl* a, const TControl* b) {
            const TRect &ra = a->Bounds(), &rb = b->Bounds();
            return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
        });
        out.insert(out.end(), rows.sorted.begin(), rows.sorted.end());
        return;
    }
    // Touching columns have widest 0, as do rows without cuts; without the emptiness check that
    // tie would pick the rows and recurse on the same list forever.
    const Cuts& cut = rows.widest >= columns.widest && !rows.before.empty() ? rows : columns;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= cut.before.size(); ++i) {
        const std::size_t to = i < cut.before.size() ? cut.before[i] : cut.sorted.size();
        Order({cut.sorted.begin() + static_cast<std::ptrdiff_t>(from),
               cut.sorted.begin() + static_cast<std::ptrdiff_t>(to)},
              out);
        from = to;
    }
}

}  // namespace

std::vector<TControl*> ReadingOrder(const TControl& container)
{
    std::vector<TControl*> controls;
    for (const std::unique_ptr<TControl>& child : container.Controls())
        controls.push_back(child.get());
    std::vector<TControl*> out;
    // The work's order first, for the controls it names that the container holds (each once).
    for (TControl* named : container.WorkOrder())
        if (const auto at = std::find(controls.begin(), controls.end(), named); at != controls.end()) {
            out.push_back(named);
            controls.erase(at);
        }
    Order(std::move(controls), out);
    return out;
}

void ForEachControlInReadingOrder(const TControl& container, const std::function<void(TControl&)>& visit)
{
    // A control is visited before its own children are listed.
    for (TControl* control : ReadingOrder(container)) {
        visit(*control);
        ForEachControlInReadingOrder(*control, visit);
    }
}

}  // namespace components
