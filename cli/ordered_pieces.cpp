// Two threads over a row of pieces, one turn at a time for writing.
#include "cli/ordered_pieces.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace nuvik::cli {
namespace {

// Stops a lane whose turn will never come: the other one failed.
struct Stopped {};

class Order {
public:
    explicit Order(std::size_t count) : count_(count) {}

    void Run(int lane, const std::function<void(std::size_t, int, Turn&)>& work)
    {
        std::size_t piece = 0;
        try {
            for (std::size_t i; (i = next_.fetch_add(1)) < count_;) {
                PieceTurn turn(*this, i);
                piece = i;
                work(i, lane, turn);
                turn.Wait();
                std::lock_guard lock(mutex_);
                turn_ = i + 1;
                changed_.notify_all();
            }
        } catch (const Stopped&) {
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failed_ || piece < failedAt_) {
                failure_ = std::current_exception();
                failedAt_ = piece;
            }
            failed_ = true;
            next_ = count_;
            changed_.notify_all();
        }
    }

    void Rethrow() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    class PieceTurn final : public Turn {
    public:
        PieceTurn(Order& order, std::size_t i) : order_(order), i_(i) {}
        void Wait() override
        {
            if (held_)
                return;
            // A piece before the one that failed still gets its turn and writes: what stands in
            // front of a failure is all there, whichever thread noticed the failure first.
            std::unique_lock lock(order_.mutex_);
            const auto stopped = [&] { return order_.failed_ && order_.failedAt_ < i_; };
            order_.changed_.wait(lock, [&] { return order_.turn_ == i_ || stopped(); });
            if (order_.turn_ != i_)
                throw Stopped{};
            held_ = true;
        }

    private:
        Order& order_;
        std::size_t i_;
        bool held_ = false;
    };

    const std::size_t count_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t turn_ = 0;  // the piece that may write
    bool failed_ = false;
    std::size_t failedAt_ = 0;  // the first piece that failed
    std::exception_ptr failure_;
};

}  // namespace

void InOrderOnTwoThreads(std::size_t count, const std::function<void(std::size_t, int, Turn&)>& work)
{
    Order order(count);
    if (count <= 1) {
        order.Run(0, work);
    } else {
        std::thread second([&] { order.Run(1, work); });
        order.Run(0, work);
        second.join();
    }
    // Only after the join, since the failure is read here without the mutex.
    order.Rethrow();
}

}  // namespace nuvik::cli
