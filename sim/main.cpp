// smcsim: simulated stepper-motor controllers on a TCP port and a pseudo-terminal.
// Options are described in sim/README.md.

#include "busconfig.h"
#include "commandtable.h"
#include "simclock.h"
#include "simserver.h"
#include "smcbus.h"
#include "textwords.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Written only by onSignal; volatile sig_atomic_t makes the write from the handler visible to the
// loop in SimServer::run, which rereads it on each pass.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

const char *const UsageText =
    "usage: smcsim [--tcp PORT] [--pty] [--bus FILE] [--state FILE] [--axes ENTRIES]\n"
    "              [--hold-answers MS]\n"
    "       smcsim --table TYPE   (print the command table of a type)\n"
    "       smcsim --help\n";

const char *const OptionsText =
    "\nSimulated stepper-motor controllers on 127.0.0.1 and, on request, a pseudo-terminal.\n"
    "  --tcp PORT     TCP port; 0 (the default) picks a free one\n"
    "  --pty          also serve a pseudo-terminal\n"
    "  --bus FILE     bus description file\n"
    "  --axes ENTRIES bus entries separated by ';', added after the file's\n"
    "  --state FILE   flash file: parameters saved by the controllers survive a restart\n"
    "  --table TYPE   print the command table of a type and exit\n"
    "  --hold-answers MS  test aid: every answer leaves MS ms late, and a command\n"
    "                 that comes while an answer is owed (less than 175 ms after its\n"
    "                 question) is reported on stderr as \"smcsim: interleaved: ...\"\n"
    "  -h, --help     print this help and exit\n"
    "Without --bus and --axes three tarvex-nt axes 1-3 answer. On start it prints\n"
    "\"TCP 127.0.0.1:<port>\" and, with --pty, \"PTY <device>\"; it serves until\n"
    "SIGTERM or SIGINT (Ctrl+C).\n";

// Prints the reason and the usage text to stderr, and returns exit status 2 so that bad
// invocations differ from runtime failures (status 1).
int usage(const char *why) {
    std::cerr << "smcsim: " << why << "\n" << UsageText;
    return 2;
}

// Empty strings and zeros mean the option was not given; tcpPort 0 lets the server pick a free
// port.
struct Options {
    int tcpPort = 0;
    int holdAnswersMs = 0;
    bool pty = false;
    std::string busFile;
    std::string statePath;
    std::string axesEntries;
    std::string tableType;
    bool help = false;
};

// Walks argv once, so a repeated option overwrites the earlier value. Flags take no value, text
// options store the next argument verbatim, and numeric options are parsed and range-checked. It
// stops with an error message at the first problem.
bool parseOptions(int argc, char **argv, Options &o, std::string &error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") {
            o.pty = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        // Points at the string field this option fills, or is null for options that take no text.
        std::string *text = arg == "--bus"     ? &o.busFile
                            : arg == "--state" ? &o.statePath
                            : arg == "--axes"  ? &o.axesEntries
                            : arg == "--table" ? &o.tableType
                                               : nullptr;
        // Describes a numeric option: where to store it, its inclusive upper bound, and the name
        // used in the error text.
        struct Number {
            int *value;
            long long highest;
            const char *what;
        };
        const std::optional<Number> number = arg == "--tcp" ? Number{&o.tcpPort, 65535, "port"}
                                             : arg == "--hold-answers"
                                                 ? Number{&o.holdAnswersMs, 10000, "hold time"}
                                                 : std::optional<Number>();
        if (!text && !number) {
            error = "unknown option " + arg;
            return false;
        }
        // Any value-taking option given as the last argument is an error.
        if (i + 1 >= argc) {
            error = "missing value for " + arg;
            return false;
        }
        const char *v = argv[++i];
        if (text) {
            *text = v;
            continue;
        }
        const auto parsed = smcsim::parseInteger(v);
        // Accepts 0 through highest inclusive, so "--tcp 70000" fails with "bad port: 70000" while
        // "--hold-answers 10000" passes.
        if (!parsed || *parsed < 0 || *parsed > number->highest) {
            error = std::string("bad ") + number->what + ": " + v;
            return false;
        }
        *number->value = static_cast<int>(*parsed);
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error))
        return usage(error.c_str());
    // Help is checked only after all arguments parse, so a bad option still reports its error
    // instead of showing help.
    if (options.help) {
        std::cout << UsageText << OptionsText;
        return 0;
    }

    // --table prints and exits before any bus, clock or server exists.
    if (!options.tableType.empty()) {
        const auto type = smcsim::typeFromWord(options.tableType);
        if (!type)
            return usage("unknown type");
        std::cout << smcsim::commandTableText(*type);
        return 0;
    }

    // Used as it stands when neither --bus nor --axes is given.
    smcsim::BusConfig bus = smcsim::demoBus();
    if (!options.busFile.empty() || !options.axesEntries.empty()) {
        std::string text;
        if (!options.busFile.empty()) {
            std::ifstream in(options.busFile);
            if (!in)
                return usage(("cannot read " + options.busFile).c_str());
            std::ostringstream content;
            content << in.rdbuf();
            // The added newline ends the file's last line, so it cannot run together with the
            // first --axes entry.
            text = content.str() + "\n";
        }
        text += options.axesEntries; // command-line entries override the file's
        const smcsim::BusConfigResult parsed = smcsim::parseBusConfig(text);
        if (!parsed.error.empty())
            return usage(parsed.error.c_str());
        bus = parsed.config;
    }

    // Ignoring SIGPIPE keeps a write to a vanished peer from killing the process; the write
    // instead fails with an error.
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction sa {};
    sa.sa_handler = onSignal; // no SA_RESTART: poll() must return to see the flag
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    smcsim::SteadyClock clock;
    // Each object holds a reference to the one declared before it. Declaration order therefore
    // makes every dependency outlive its user.
    smcsim::SmcBus model(bus, clock, options.statePath);
    smcsim::SimServer server(model, options.holdAnswersMs);
    if (!server.listenTcp(options.tcpPort, error)) {
        std::cerr << "smcsim: cannot listen: " << error << "\n";
        return 1;
    }
    // Stdout is flushed before run blocks, so a launcher reading through a pipe sees the port and
    // pty lines at once.
    std::printf("TCP 127.0.0.1:%d\n", server.tcpPort());
    if (options.pty) {
        std::string slave;
        if (!server.openPty(slave, error)) {
            std::cerr << "smcsim: cannot open a pseudo-terminal: " << error << "\n";
            return 1;
        }
        std::printf("PTY %s\n", slave.c_str());
    }
    std::fflush(stdout);
    // Returns when a signal sets g_stop or when poll fails.
    server.run(g_stop);
    return 0;
}
