/*
 * Runs the text monitor against a machine started from the run options, with no window.
 * DebugCommand separates the monitor's own options from those passed to RunMachine::Start, loads
 * labels, attaches the Debugger, and wraps machine and debugger in CliTarget. CliTarget runs
 * emulated time on the calling thread, advances the clock chip once per emulated second, and
 * presses keys by running for fixed spans. LineReader delivers lines from standard input, a script
 * file or one TCP client, and Serve hands each to Monitor::Execute. Replies go out through the
 * same function the debugger logs with. When input is not from TCP, SIGINT sets a flag that stops
 * the current run.
 */
#include "app/cli/debug.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include "app/cli/options.h"
#include "app/cli/parse.h"
#include "app/cli/run.h"
#include "cpu/pacing.h"
#include "debugger/monitor.h"
#include "debugger/run.h"
#include "host/paths.h"
#include "machine/clock.h"
#include "machine/keyboard.h"
#include "machine/machine.h"

namespace {

const char* const kVerb = "zelkor-cli debug";
// Integer division, so a span in milliseconds becomes whole emulated cycles.
constexpr uint64_t kCyclesPerMs = kOriginalFrequency / 1000;
constexpr uint64_t kHoldMs = 100;  // a key held, then as long released

// Written only by the signal handler, hence the volatile sig_atomic_t.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

// The machine driven at maximum speed on this thread: emulated time, the
// clock chip advanced at each emulated second (a snapshot for step back
// each time), keys pressed and released between steps.
class CliTarget : public MonitorTarget {
public:
    CliTarget(RunMachine& machine, Debugger& debugger) : machine_(machine), d_(debugger), m_(machine.record()) {}

    void Call(const std::function<void(LH5801*, Debugger&)>& f) override { f(m_, d_); }

    // With no cycle limit, only the debugger's own stops or an interrupt end the run.
    StopInfo Run(const RunRequest& request) override { return RunFor(request, std::nullopt); }

    StopInfo Wait(uint64_t ms) override { return RunFor({RunMode::Continue}, ms * kCyclesPerMs); }

    bool Key(const std::string& name, std::string* error) override {
        const int index = machine_.KeyIndex(name);
        // KeyIndex gives 0 for a name it does not know.
        if (index == 0) return *error = "no key '" + name + "'", false;
        return Press(index, error);
    }

    bool Type(const std::string& text, std::string* error) override {
        const std::vector<std::string> names = machine_.KeyNames(text, error);
        if (names.empty()) {
            if (error->empty()) *error = "nothing to type";
            return false;
        }
        // The keys are pressed in order. The first failure stops typing, and the keys before it
        // have already been pressed.
        for (const std::string& name : names)
            if (!Press(machine_.KeyIndex(name), error)) return false;
        return true;
    }

    bool SavePng(const std::string& path, std::string* error) override { return machine_.SavePng(path, error); }

private:
    // A key held kHoldMs, released, then kHoldMs more; a breakpoint met
    // meanwhile ends it there (the key released).
    bool Press(int index, std::string* error) {
        uint32_t current = static_cast<uint32_t>(index);
        KeyPress(m_, current, machine_.hooks());
        // The key change happens outside a step, so the debugger is told the machine was touched.
        d_.TouchedOutsideSteps(m_);
        StopInfo stop = RunFor({RunMode::Continue}, kHoldMs * kCyclesPerMs);
        KeyRelease(current, m_);
        d_.TouchedOutsideSteps(m_);
        // The second span runs only when the first ended on time, that is, the stop came from the
        // caller's predicate. The press succeeds only if both spans ended that way.
        if (stop.reason == StopReason::Caller) stop = RunFor({RunMode::Continue}, kHoldMs * kCyclesPerMs);
        if (stop.reason == StopReason::Caller) return true;
        *error = DescribeStop(stop, d_.labels()) + " while the key was pressed";
        return false;
    }

    StopInfo RunFor(const RunRequest& request, std::optional<uint64_t> cycles) {
        // `now` is a reference, so the stop lambda sees the host cycle count advance during the
        // run.
        const uint64_t& now = HostOf(m_).cycles;
        const uint64_t until = now + cycles.value_or(0);
        // The next whole emulated second: with now at 2.5 times the frequency, it is 3 times the
        // frequency.
        uint64_t nextSecond = (now / kOriginalFrequency + 1) * kOriginalFrequency;
        // The flag is cleared so that a Ctrl-C from an earlier run does not stop this one.
        gInterrupted = 0;
        bool interrupted = false;
        const auto stop = [&] {
            if (now >= nextSecond) [[unlikely]] {
                // A loop, so one long step that crosses several second boundaries advances the
                // clock once for each.
                for (; now >= nextSecond; nextSecond += kOriginalFrequency) ClockAdvanceSecond(m_);
                d_.TouchedOutsideSteps(m_);
            }
            if (gInterrupted) [[unlikely]]
                return interrupted = true;
            // `until` is used only when a limit was given; value_or(0) just keeps it defined
            // otherwise.
            return cycles && now >= until;
        };
        StopInfo s = d_.Run(m_, request, stop);
        if (interrupted) s.text = "interrupted";
        return s;
    }

    RunMachine& machine_;
    Debugger& d_;
    LH5801* m_;
};

// Lines of at most kMonitorLineMax characters; the rest of a longer line is
// dropped and the line comes back marked too long.
class LineReader {
public:
    explicit LineReader(std::function<int()> next) : next_(std::move(next)) {}
    // False at the end of the input.
    bool Read(std::string* line, bool* tooLong) {
        line->clear();
        *tooLong = false;
        for (;;) {
            const int c = next_();
            // At the end of input, a last line with no newline is still returned. False comes only
            // when nothing was collected.
            if (c < 0) return !line->empty() || *tooLong;
            if (c == '\n') break;
            // Characters past the limit are dropped, but reading goes on to the newline so the
            // next line starts cleanly.
            if (line->size() >= kMonitorLineMax) *tooLong = true;
            else line->push_back(static_cast<char>(c));
        }
        // A CR before the LF is dropped, so CRLF input reads the same as LF input.
        if (!line->empty() && line->back() == '\r') line->pop_back();
        return true;
    }

private:
    std::function<int()> next_;
};

// Runs the commands of one input; the status: 1 after a failed expect.
int Serve(Monitor& monitor, LineReader& reader, const std::function<void(const std::string&)>& say, bool script) {
    std::string line;
    bool tooLong = false;
    while (reader.Read(&line, &tooLong)) {
        // A line that is too long is not executed; only the monitor's too-long reply is sent.
        MonitorReply reply = tooLong ? Monitor::LineTooLong() : monitor.Execute(line);
        for (const std::string& l : reply.lines) say(l);
        // Only script mode stops on a failed expect. Otherwise the session goes on and the status
        // stays 0.
        if (reply.expectFailed && script) return 1;
        if (reply.quit) break;
    }
    return 0;
}

// One client on 127.0.0.1:port; others that try meanwhile get one line and
// are closed. Ends when the client leaves or quits.
int Listen(uint16_t port, Monitor& monitor, Debugger& debugger, std::ostream& err) {
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0) return err << kVerb << ": cannot open a socket\n", 1;
    const int yes = 1;
    // SO_REUSEADDR lets the port be bound again right after an earlier session closed it.
    setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Bound to the loopback address only.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server, 4) != 0) {
        err << kVerb << ": cannot listen on 127.0.0.1:" << port << "\n";
        close(server);
        return 1;
    }
    err << kVerb << ": listening on 127.0.0.1:" << port << "\n" << std::flush;
    // Blocks until the first client connects.
    const int client = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return close(server), err << kVerb << ": accept failed\n", 1;
    const auto send = [](int fd, const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE. A
            // partial send is continued, and an error drops the rest of the text.
            const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    };
    const auto say = [&](const std::string& line) { send(client, line + "\n"); };
    // Debugger log lines go to the client too.
    debugger.SetLog(say);
    char buffer[4096];
    size_t have = 0, at = 0;
    // The client's next byte; meanwhile a second client is refused.
    LineReader reader([&]() -> int {
        while (at == have) {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            // Waits without a timeout on both the client and the listening socket, so a new
            // connection is answered even while the client is idle.
            if (poll(fds, 2, -1) < 0) return -1;
            if (fds[1].revents & POLLIN) {
                const int other = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
                if (other >= 0) {
                    send(other, "error busy: the monitor serves one client at a time\n");
                    close(other);
                }
            }
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                // recv returning 0 means the client closed the connection, which LineReader treats
                // as the end of input.
                if (n <= 0) return -1;
                have = static_cast<size_t>(n);
                at = 0;
            }
        }
        return static_cast<unsigned char>(buffer[at++]);
    });
    // Not a script, so a failed expect does not end the connection, and the result is 0.
    Serve(monitor, reader, say, false);
    close(client);
    close(server);
    return 0;
}

// The labels of the image: our firmware's symbols when it runs the bundled
// image, a symbol file beside a --rom image (same name, .sym), and for any
// other image Sifter's address table (the user's, else the installed one).
void LoadImageLabels(RunMachine& machine, Debugger& d, std::ostream& err) {
    // The image's own labels take precedence, and no file is read when it has any.
    if (AddImageLabels(d.labels(), machine.record()) > 0) return;
    std::vector<std::string> candidates;
    if (machine.romPath()) candidates.push_back(std::filesystem::path(*machine.romPath()).replace_extension(".sym"));
    const std::string user = UserDataDirectory();
    if (!user.empty()) candidates.push_back(user + "/sifter/ASMADDR.txt");
    candidates.push_back(DataDirectory() + "/sifter/ASMADDR.txt");  // installed
    candidates.push_back(DataDirectory() + "/ASMADDR.txt");         // the build tree
    for (const std::string& path : candidates) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) continue;
        std::vector<std::string> problems;
        // A .txt suffix selects the address-table format; any other name is read as a symbol file.
        const bool table = path.size() >= 4 && path.substr(path.size() - 4) == ".txt";
        const auto added = table ? d.labels().LoadAddressTable(path, &problems) : d.labels().LoadSymbolFile(path, &problems);
        for (const std::string& p : problems) err << kVerb << ": " << p << '\n';
        // The first file that adds at least one label ends the search. Problems are reported but
        // never fatal.
        if (added && *added > 0) return;
    }
}

// Every option except these three takes a value, including the run options passed on to the
// machine.
bool DebugTakesValue(const std::string& name) { return name != "--lcd" && name != "--trace" && name != "--help"; }

}  // namespace

int DebugCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // The monitor's own options; the rest are the run options.
    const auto options = ReadOptions("debug", args, DebugTakesValue, err);
    if (!options) return 2;
    std::optional<std::string> script;
    std::optional<uint16_t> port;
    std::vector<std::string> labelFiles, runArgs;
    for (const OptionWord& o : *options) {
        if (o.name == "--help") {
            out << "usage: zelkor-cli debug [the machine options of run] [--labels FILE]... [--script FILE | --listen PORT]\n"
                << "commands, one a line: " << kMonitorCommands << "\n(the README's Debugging section says what each does)\n";
            return 0;
        }
        if (o.name == "--script") {
            script = o.value;
        } else if (o.name == "--listen") {
            const auto p = ParseDecimal(o.value, 65535);
            // 0 is refused along with anything above 65535.
            if (!p || *p == 0) return ReportBadValue(err, "debug", o, "expected a TCP port, 1 to 65535"), 2;
            port = static_cast<uint16_t>(*p);
        } else if (o.name == "--labels") {
            labelFiles.push_back(o.value);
        } else {
            // Options the monitor does not use are passed, with their values, to
            // RunMachine::Start.
            runArgs.push_back(o.name);
            if (o.hasValue) runArgs.push_back(o.value);
        }
    }
    if (script && port) return err << kVerb << ": --script and --listen exclude each other\n", 2;
    std::ifstream scriptFile;
    if (script) {
        // The script is opened before the machine starts, so an unreadable path fails without
        // starting it.
        scriptFile.open(*script, std::ios::binary);
        if (!scriptFile) return err << kVerb << ": cannot read " << *script << "\n", 2;
    }
    RunMachine machine;
    if (const int status = machine.Start(runArgs, err); status != 0) return status;

    Debugger debugger;
    LoadImageLabels(machine, debugger, err);
    for (const std::string& file : labelFiles) {
        std::vector<std::string> problems;
        const bool table = file.size() >= 4 && file.substr(file.size() - 4) == ".txt";
        // Files from --labels are loaded after the image's labels and add to them. A file that
        // cannot be loaded reports its first problem and shuts the machine down before returning
        // 2.
        if (!(table ? debugger.labels().LoadAddressTable(file, &problems) : debugger.labels().LoadSymbolFile(file, &problems)))
            return err << kVerb << ": " << problems.front() << '\n', machine.Finish(err), 2;
        for (const std::string& p : problems) err << kVerb << ": " << p << '\n';
    }
    // Attached only after all labels are loaded.
    debugger.Attach(machine.record());
    CliTarget target(machine, debugger);
    Monitor monitor(target);

    int status = 0;
    if (port) {
        status = Listen(*port, monitor, debugger, err);
    } else {
        std::istream& input = script ? scriptFile : in;
        const auto say = [&](const std::string& line) { out << line << '\n' << std::flush; };
        debugger.SetLog(say);
        LineReader reader([&]() -> int { return input.get(); });
        // The handler is installed only for standard input or a script, and the previous one is
        // restored after Serve.
        void (*previous)(int) = std::signal(SIGINT, OnInterrupt);
        // Commands piped in are a script as much as --script's: a failed
        // expect ends them with status 1. At a terminal the session goes on.
        const bool interactive = !script && &in == &std::cin && isatty(STDIN_FILENO);
        status = Serve(monitor, reader, say, !interactive);
        std::signal(SIGINT, previous);
        if (status != 0) err << kVerb << ": an expect failed; the script ends there\n";
    }
    const int finished = machine.Finish(err);
    // A failed expect's status wins over the shutdown's, but the shutdown runs either way.
    return status != 0 ? status : finished;
}
