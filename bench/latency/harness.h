#pragma once

// What the latency benchmarks share: the program under test as a child
// that no way out leaves behind, a scratch folder removed on every end, a
// stop by a signal, the end with a message (and the end of the program's
// output), and the figures. Each benchmark is one program that includes
// this once.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace harness {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The benchmark's name, which begins its messages.
inline const char *g_tool = "latency";
// The child being measured, for the handlers that must not leave it behind.
inline volatile pid_t g_child = -1;
// The scratch folder, removed however the benchmark ends.
inline fs::path g_work;
// Where the child's output goes; a failure shows its end. None when empty.
inline fs::path g_log;

inline void killChild()
{
    const pid_t child = g_child;
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        g_child = -1;
    }
}

inline void removeWork()
{
    if (!g_work.empty()) {
        std::error_code ignored;
        fs::remove_all(g_work, ignored);
    }
}

inline std::string tail(const fs::path &file, size_t maxBytes = 2000)
{
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (text.size() > maxBytes)
        text = "..." + text.substr(text.size() - maxBytes);
    return text;
}

[[noreturn]] inline void die(const std::string &message)
{
    std::string text = message;
    if (!g_log.empty() && fs::exists(g_log)) {
        const std::string output = tail(g_log);
        if (!output.empty())
            text += "\n--- program output\n" + output;
    }
    std::fprintf(stderr, "%s: %s\n", g_tool, text.c_str());
    killChild();
    removeWork();
    std::exit(1);
}

inline volatile sig_atomic_t g_signal = 0;

inline void onSignal(int sig)
{
    // The child goes at once; the rest is cleaned up by the wait that sees
    // the flag, outside the handler.
    const pid_t child = g_child;
    if (child > 0)
        kill(child, SIGKILL);
    g_signal = sig;
}

inline void stopIfSignalled()
{
    if (const int sig = g_signal) {
        std::fprintf(stderr, "%s: stopped by signal %d\n", g_tool, sig);
        killChild();
        removeWork();
        signal(sig, SIG_DFL);
        raise(sig);
    }
}

// The p-quantile (0 to 1) by the nearest rank.
inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

} // namespace harness
