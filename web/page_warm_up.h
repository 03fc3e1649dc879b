// The page's warm-up: the window's own work, run at idle after the start in a copy of the window
// that no one sees (components/web/warm_up.h).
#pragma once

namespace nuvikcode_web {

// Sets the page's warm-up rounds; the window must exist.
void SetUpWarmUp();

}  // namespace nuvikcode_web
