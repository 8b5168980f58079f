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
    // A client connected: each axis gives its late reply (if it has one) again.
    void beginConnection();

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
    void emit(AxisState &axis, const SimCommand &cmd, const std::string &reply,
              std::vector<Emission> &out);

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

    // Test aid: every answer leaves ms later, and a command line that arrives
    // while an answer is still owed, less than the client's reply timeout after
    // its question, is reported: the client spoke before it had its answer or had
    // given up on it. The stop character is no command line.
    void holdAnswers(int ms) { m_holdMs = ms; }
    static constexpr int ReplyTimeoutMs = 175;
    // The reports since the last call, one line each.
    std::vector<std::string> takeReports();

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
    int m_holdMs = 0;
    std::string m_question;        // the last line that was answered
    std::int64_t m_askedUs = 0;    // when it arrived
    std::int64_t m_answeredUs = 0; // when its answer leaves
    std::vector<std::string> m_reports;
};

} // namespace smcsim
