// Work on a row of pieces on two threads at once, with what each piece gives written in the row's order.
#pragma once

#include <cstddef>
#include <functional>

namespace nuvik::cli {

// A piece's place in the order of writing.
class Turn {
public:
    // Returns once every piece before this one is done; from then on the
    // piece's thread may write, until its work returns.
    virtual void Wait() = 0;

protected:
    ~Turn() = default;
};

// Calls work(i, lane, turn) once for every piece i in [0, count), on two
// threads at once: the calling one (lane 0) and one more (lane 1), each
// taking the next piece not yet taken, so that a lane's buffers are its own.
// The first failure on either thread stops both and is thrown here. A single
// piece runs on the calling thread alone.
void InOrderOnTwoThreads(std::size_t count, const std::function<void(std::size_t i, int lane, Turn& turn)>& work);

}  // namespace nuvik::cli
