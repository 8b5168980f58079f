#pragma once

#include <chrono>
#include <cstdint>

namespace smcsim {

// Time source of the physical model, in microseconds from an arbitrary origin.
// Tests drive the model with VirtualClock; the executable uses SteadyClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowUs() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::int64_t nowUs() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

class VirtualClock final : public Clock {
public:
    std::int64_t nowUs() const override { return m_now; }
    void advanceMs(double ms) { m_now += static_cast<std::int64_t>(ms * 1000.0); }
    void advanceUs(std::int64_t us) { m_now += us; }

private:
    std::int64_t m_now = 0;
};

} // namespace smcsim
