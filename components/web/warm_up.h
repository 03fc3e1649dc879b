// The page's first long runs as fast as its later ones.
#pragma once

namespace components::web {

// One round of the warm-up: a paste, a clean, a code and its groups, each written as the window's
// runs write their boxes and counts at every step and laid out as a box's view asks once it is
// over, on a text of about `length` characters in scratch controls that no form holds and no view
// shows.
// Browsers compile the program's code better once it has run a while; the page runs rounds at idle
// after its start, so that the user's first clean or generate finds the code compiled. Returns
// false where the memory left holds no round: the warm-up is then given up.
bool WarmUp(int length);

}  // namespace components::web
