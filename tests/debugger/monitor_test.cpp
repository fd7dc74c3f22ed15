// zelkor-cli debug --script on the bundled firmware: breakpoints in its
// services and on display memory, stepping over inline data and out, step
// back byte for byte, conditions, hit counts, watches, expect, bad input,
// and the TCP listener's one client. The firmware's labels are its own
// symbols, which the program knows.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/cli/debug.h"
#include "cpu/record.h"
#include "tests/common/scratch_folder.h"

namespace {

// The exit status of one DebugCommand run, with its standard output and error text.
struct Result {
    int status;
    std::string out, err;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "poke 4000 BE 40 13 ..." with the test program's bytes.
std::string PokeProgram() {
    const std::string bytes = ReadAll(PROGRAM_BIN);
    std::string line = "poke 4000";
    char hex[4];
    for (unsigned char b : bytes.substr(0, 0x24)) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    return line;
}

class Monitor : public ::testing::Test {
protected:
    // The clock is fixed, so the banner's time reads 10:00:00 in every run.
    Result Script(const std::string& script) {
        folder_.Write("script", script);
        std::istringstream in;
        std::ostringstream out, err;
        const int status = DebugCommand({"--clock", "2026-01-01 10:00:00", "--script", Path("script")},
                                        in, out, err);
        return {status, out.str(), err.str()};
    }
    std::string Path(const std::string& name) const { return folder_.Path(name).string(); }

private:
    ScratchFolder folder_;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The back-reference \1 requires the stop line and the following at P= line to show the same
// address.
TEST_F(Monitor, ExecutionBreakpointInAServiceRoutine) {
    const Result r = Script("break exec PUT_CHAR\ncontinue\nexpect reg P=PUT_CHAR\nexpect reg A=5A\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(stop break 1: exec ([0-9A-F]{4}) \(PUT_CHAR\)\nat P=\1 PUT_CHAR  PSH A\n)")))
        << r.out;
}

// The written address is captured from the first run. Because runs repeat exactly, a second run
// stopping at the same write finds 06 in that byte.
TEST_F(Monitor, WriteBreakpointOnDisplayMemoryStopsWithTheValueWritten) {
    const Result r = Script("break write 7600..764F =06\ncontinue\nregs\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch stop;
    ASSERT_TRUE(std::regex_search(r.out, stop, std::regex(R"(stop break 1: write (76[0-4][0-9A-F]) =06 by ([0-9A-F]{4}) \(PUT_COLUMN\+)")))
        << r.out;
    // The byte holds the value once the run stopped.
    const Result again = Script("break write 7600..764F =06\ncontinue\nexpect mem " + stop[1].str() + " 06\n");
    EXPECT_EQ(again.status, 0) << again.out;
}

// The first 0x24 program bytes are poked at 4000 and run from there with the stack at 7BF0. next
// steps over the call with inline data to 4005, and finish returns to 400A.
TEST_F(Monitor, StepOverACallWithInlineDataAndStepOut) {
    const Result r = Script("wait 200\n" + PokeProgram() +
                            "\nset P=4000\nset S=7BF0\nnext\nexpect reg P=4005\nexpect reg S=7BF0\n"
                            "until 401A\nstep\nfinish\nexpect reg P=400A\nexpect mem 4100 01\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Contains(r.out, "at P=4005  LDI A,&77\n")) << r.out;
}

// hits 2 stops only on the second time the condition holds. breaks then lists the rule with its
// hit count.
TEST_F(Monitor, ConditionsAndHitCounts) {
    // "ZELKOR MONITOR": the second O printed.
    const Result r = Script("break exec PUT_CHAR if A==4F hits 2\ncontinue\nexpect reg A=4F\nbreaks\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\nbreak 1: exec [0-9A-F]{4} if A==4F hits 2 \(2 hits\)\n)"))) << r.out;
}

TEST_F(Monitor, WatchesLogAndDoNotStop) {
    const Result r = Script("watch exec PUT_CHAR if A==52\nwait 300\nexpect lcd \"ZELKOR MONITOR    10:00:00\"\n");
    EXPECT_EQ(r.status, 0) << r.out;
    size_t logs = 0;
    // at+22 skips "log watch 1: exec " (18 characters) and the four hex digits of the address. The
    // next 12 characters must be " (PUT_CHAR)" and the newline.
    for (size_t at = r.out.find("log watch 1: exec "); at != std::string::npos; at = r.out.find("log watch 1: exec ", at + 1))
        logs += r.out.compare(at + 22, 12, " (PUT_CHAR)\n") == 0 ? 1 : 0;
    EXPECT_EQ(logs, 2u) << r.out;  // the two R of the banner
    EXPECT_TRUE(Contains(r.out, "ok wait\n"));
}

// The record of `save` without what each run measures of its host: the
// cycle-time table, the counter's frequency and its last two readings, and
// the skin's image handles, which each binding of the library numbers anew.
std::string Comparable(std::string record) {
    // Three areas are zeroed: the skin, the cycle-time table, and the 24 bytes from liFrequency,
    // which are the frequency and the two readings at 8 bytes each.
    EXPECT_EQ(record.size(), kRecordSize);
    record.replace(offsetof(LH5801, Skin), sizeof(LH5801::Skin), sizeof(LH5801::Skin), '\0');
    record.replace(offsetof(LH5801, TempCycle), sizeof(LH5801::TempCycle), sizeof(LH5801::TempCycle), '\0');
    record.replace(offsetof(LH5801, liFrequency), 24, 24, '\0');
    return record;
}

// Running 2300 steps and going back 300 must save the same record as running 2000 steps. The
// second pair checks that back with no count undoes one step.
TEST_F(Monitor, StepBackRestoresTheRecordOfARunStoppedEarlier) {
    // Across a key press too: its snapshot is where the re-run starts.
    const Result reference = Script("wait 150\nkey M\nstep 2000\nsave " + Path("reference") + "\n");
    const Result back = Script("wait 150\nkey M\nstep 2300\nback 300\nsave " + Path("back") + "\n");
    ASSERT_EQ(reference.status, 0) << reference.out;
    ASSERT_EQ(back.status, 0) << back.out;
    EXPECT_TRUE(Comparable(ReadAll(Path("reference"))) == Comparable(ReadAll(Path("back"))));
    const Result one = Script("wait 150\nstep 2001\nback\nsave " + Path("one") + "\n");
    const Result oneReference = Script("wait 150\nstep 2000\nsave " + Path("one_reference") + "\n");
    EXPECT_TRUE(Comparable(ReadAll(Path("one"))) == Comparable(ReadAll(Path("one_reference"))));
}

// A failed expect stops the script, so the regs line after it never runs, and the status is 1.
TEST_F(Monitor, ExpectFailingEndsTheScriptWithStatusOne) {
    const Result r = Script("expect reg A=FF\nregs\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.out, "expect failed: reg A is 00, not FF\n")) << r.out;
    EXPECT_FALSE(Contains(r.out, "regs A="));
    const Result lcd = Script("wait 300\nexpect lcd \"HELLO\"\n");
    EXPECT_EQ(lcd.status, 1);
    EXPECT_TRUE(Contains(lcd.out, "expect failed: lcd reads \"ZELKOR MONITOR    10:00:00\", not \"HELLO\"\n"));
}

// Eight input lines give eight output lines. Each of the first seven gets a single error line, and
// the monitor still runs the final regs. The column 10 in the second error is just past the end of
// "(PUT_CHAR".
TEST_F(Monitor, BadInputGetsOneErrorLineAndTheMonitorGoesOn) {
    const Result r = Script("frobnicate\nbreak exec (PUT_CHAR\nmem\nstep 0\n" + std::string(5000, 'x') +
                            "\nexpect mem\ntype \"unclosed\nregs\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 8u) << r.out;
    EXPECT_EQ(all[0], "error unknown command 'frobnicate'");
    EXPECT_EQ(all[1], "error bad address '(PUT_CHAR': column 10: expected ')'");
    EXPECT_EQ(all[4], "error the line is longer than 4096 characters");
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(all[i].rfind("error ", 0), 0u) << all[i];
    EXPECT_EQ(all[7].rfind("regs A=", 0), 0u);
}

// Every bad option returns status 2, with the message on the error stream prefixed as the debug
// command, and nothing on standard output.
TEST(MonitorOptions, ABadOptionIsToldAsDebugs) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(DebugCommand({"--model", "Nothing"}, in, out, err), 2);
    EXPECT_EQ(err.str().rfind("zelkor-cli debug: ", 0), 0u) << err.str();
    EXPECT_EQ(DebugCommand({"--wait", "100"}, in, out, err), 2);
    EXPECT_EQ(DebugCommand({"--listen", "99999"}, in, out, err), 2);
    EXPECT_EQ(DebugCommand({"--script", "/nonexistent/script"}, in, out, err), 2);
    EXPECT_TRUE(out.str().empty());
}

// A line from a socket, without its newline ("" at the end).
std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (recv(fd, &c, 1, 0) == 1 && c != '\n') line += c;
    return line;
}

// A port of the local host that nothing listens on now.
uint16_t FreePort() {
    // Binding to port zero lets the system pick a free port, which getsockname reads back. The
    // socket is then closed so the monitor can bind that port.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    close(fd);
    return ntohs(a.sin_port);
}

int Connect(uint16_t port) {
    // This retries for up to 200 times 25 ms while the server thread starts listening, and returns
    // -1 if no attempt connects.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return -1;
}

TEST(MonitorListen, ServesOneLocalClientAndRefusesASecond) {
    // The connection is accepted, but the second client is only told that the monitor is busy.
    // quit ends the server with status 0. The thread is joined before status is read, because the
    // thread writes it.
    const uint16_t port = FreePort();
    int status = -1;
    std::ostringstream out, err;
    std::thread server([&] {
        std::istringstream in;
        status = DebugCommand({"--listen", std::to_string(port)}, in, out, err);
    });
    const int first = Connect(port);
    ASSERT_GE(first, 0);
    const std::string sent = "regs\n";
    ASSERT_EQ(send(first, sent.data(), sent.size(), 0), static_cast<ssize_t>(sent.size()));
    EXPECT_EQ(ReadLine(first).rfind("regs A=", 0), 0u);  // the first client is served
    const int second = Connect(port);
    ASSERT_GE(second, 0);
    EXPECT_EQ(ReadLine(second), "error busy: the monitor serves one client at a time");
    close(second);
    const std::string quit = "quit\n";
    send(first, quit.data(), quit.size(), 0);
    EXPECT_EQ(ReadLine(first), "ok quit");
    close(first);
    server.join();
    EXPECT_EQ(status, 0) << err.str();
}

}  // namespace
