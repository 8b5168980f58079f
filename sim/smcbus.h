#pragma once

// In-process interface of the controller simulator.
//
//   smcsim::VirtualClock clock;
//   smcsim::SmcBus bus(smcsim::demoBus(), clock);      // or parseBusConfig(...)
//   smcsim::BusSession link(bus);                       // one client connection
//   std::string reply = link.feed(" 1 np\r\n");         // "0.000000\r\n"
//   clock.advanceMs(500);                               // physics follows the clock
//   reply += link.takeOutput();                         // replies that were delayed
//
// SmcBus is the model of the controllers on the line; BusSession frames the
// bytes of one connection into lines, handles the stop character and applies
// the connection's delivery faults (delays, dropped connection).

#include "axisstate.h"
#include "busconfig.h"
#include "commandtable.h"
#include "simclock.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smcsim {

// Bytes one axis puts on the line for one command, and how late.
struct Emission {
    std::string bytes;
    int delayMs = 0;
};

class SmcBus {
public:
    // statePath: file that keeps the flash contents ("nsave") across restarts;
    // empty keeps them in memory only.
    SmcBus(const BusConfig &config, const Clock &clock, std::string statePath = {});
    ~SmcBus();
    SmcBus(const SmcBus &) = delete;
    SmcBus &operator=(const SmcBus &) = delete;

    // Executes one command line (without terminator) at the clock's time.
    std::vector<Emission> execute(std::string_view line);
    // The stop character: every axis brakes to rest.
    void stopAll();

    const Clock &clock() const { return m_clock; }
    const BusConfig &config() const { return m_config; }
    AxisState *axis(int number);
    // The axis that answers lines without an axis number: the lowest present one.
    AxisState *frontAxis();
    std::vector<AxisState *> deviceAxes(const AxisState &member);

    // Services for commands.
    void writeFlash(AxisState &axis); // "nsave": RAM to flash, and to the state file
    bool renumber(AxisState &axis, int newNumber);

private:
    void advanceAll();
    std::vector<AxisState *> targets(long long address, bool &group);
    void run(AxisState &axis, const SimCommand *cmd, const std::vector<std::string> &params,
             bool answer, std::vector<Emission> &out);
    void emit(const AxisState &axis, const std::string &reply, std::vector<Emission> &out);

    BusConfig m_config;
    const Clock &m_clock;
    std::string m_statePath;
    std::map<int, ParamSet> m_flashStore;
    std::vector<std::unique_ptr<AxisState>> m_axes;
    std::uint32_t m_garbageSeed = 12345;
};

class BusSession {
public:
    explicit BusSession(SmcBus &bus);

    // Takes bytes from the client; returns the replies that are due at once.
    std::string feed(std::string_view bytes);
    // Replies whose delay has run out by the clock's current time.
    std::string takeOutput();
    std::optional<std::int64_t> nextDueUs() const;
    // True once the "drop-after" fault wants the connection closed.
    bool dropRequested() const { return m_dropRequested; }

private:
    struct Pending {
        std::int64_t dueUs;
        std::string bytes;
    };
    void handleLine(std::string_view line);

    SmcBus &m_bus;
    std::string m_partial;
    std::deque<Pending> m_pending;
    int m_lines = 0;
    bool m_dropRequested = false;
};

} // namespace smcsim
