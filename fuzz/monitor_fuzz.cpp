// The monitor's command parser against any lines, on a bare machine running
// whatever its memory holds: every line is answered (one error line when it
// is refused), nothing runs away (each run is cut after a few thousand
// steps) and no file is written.
#include <cstdlib>
#include <string>
#include <string_view>

#include "debugger/monitor.h"
#include "debugger/run.h"
#include "machine/machine.h"

namespace {

class BareTarget : public MonitorTarget {
public:
    BareTarget(LH5801* m, Debugger& d) : m_(m), d_(d) {}
    void Call(const std::function<void(LH5801*, Debugger&)>& f) override { f(m_, d_); }
    StopInfo Run(const RunRequest& request) override {
        int steps = 0;
        return d_.Run(m_, request, [&] { return ++steps > 3000; });
    }
    bool Key(const std::string&, std::string* error) override { return *error = "no keys here", false; }
    bool Type(const std::string&, std::string* error) override { return *error = "no keys here", false; }
    StopInfo Wait(uint64_t) override { return Run({RunMode::Continue}); }
    bool SavePng(const std::string&, std::string* error) override { return *error = "no files here", false; }
    bool SaveRecord(const LH5801*, const std::string&, std::string* error) override {
        return *error = "no files here", false;
    }

private:
    LH5801* m_;
    Debugger& d_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Machine> machine = NewMachine();
    LH5801* m = &machine->record;
    *m = LH5801{};
    m->FrequenceMax = 1;
    m->S = 0x7BFF;
    for (size_t i = 0; i < 64; ++i) m->ME0[0x4000 + i] = static_cast<uint8_t>(i * 37);
    m->P = 0x4000;
    Debugger d;
    d.labels().Add(0x4000, "start");
    d.Attach(m);
    BareTarget target(m, d);
    Monitor monitor(target);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Files are only read, never written: "labels load" reads what it is given.
        const MonitorReply reply = monitor.Execute(line);
        if (reply.error && reply.lines.size() != 1) std::abort();
        if (reply.quit || end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
