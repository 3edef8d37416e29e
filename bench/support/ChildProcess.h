// Programs the benchmarks start and watch from outside: the game and its bare floors, in a
// window (re-running the benchmark under xvfb-run when there is no display), their CPU time
// from /proc, their peak memory from wait4, and the presents the present-log shim records.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs this benchmark again on a private X server when there is no display; returns only when
// a display is there.
inline void EnsureDisplay(int argc, char** argv)
{
    if (std::getenv("DISPLAY")) return;
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x720x24 -nolisten tcp")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("xvfb-run", args.data());
    std::perror("xvfb-run (scripts/install-deps installs it)");
    std::exit(2);
}

class ChildProcess {
  public:
    // Starts the program with these arguments; `environment` adds NAME=value entries, and the
    // output goes to `logPath` (or is dropped).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath = "/dev/null")
    {
        start = std::chrono::steady_clock::now();
        pid = ::fork();
        if (pid == 0) {
            for (const std::string& e : environment)
                ::putenv(::strdup(e.c_str()));
            std::FILE* log = std::fopen(logPath.c_str(), "w");
            if (log) {
                ::dup2(::fileno(log), 1);
                ::dup2(::fileno(log), 2);
            }
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // User plus system CPU seconds of all its threads so far.
    double CpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        size_t close = text.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) { // fields 14 and 15 of proc(5)
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // Waits for it to end on its own; false when it was killed or failed.
    bool Wait()
    {
        if (pid <= 0) return exitedWell;
        int status = 0;
        ::wait4(pid, &status, 0, &usage);
        pid = -1;
        exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return exitedWell;
    }
    // Ends it as closing its window would, and waits for it.
    void Stop()
    {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        Wait();
    }
    bool running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
    // Peak resident memory in bytes, once it has ended.
    double PeakRssBytes() const { return static_cast<double>(usage.ru_maxrss) * 1024; }
    std::chrono::steady_clock::time_point started() const { return start; }

  private:
    pid_t pid = -1;
    bool exitedWell = false;
    struct rusage usage {};
    std::chrono::steady_clock::time_point start;
};

// The present-log shim (bench/window/PresentLog.cpp), preloaded into a program: every
// SDL_RenderPresent appends its steady-clock time to a file, and every wait for events its
// time and timeout.
class PresentLog {
  public:
    explicit PresentLog(std::filesystem::path file) : path(std::move(file))
    {
        std::filesystem::remove(path);
    }
    // The environment that preloads the shim; exitAfterFirst ends the program at its first
    // present (a start-up measurement).
    std::vector<std::string> Environment(bool exitAfterFirst = false) const
    {
        std::vector<std::string> env{std::string("LD_PRELOAD=") + OMBRELUNE_PRESENT_LOG_SHIM,
                                     "OMBRELUNE_PRESENT_LOG=" + path.string()};
        if (exitAfterFirst) env.push_back("OMBRELUNE_PRESENT_EXIT=1");
        return env;
    }
    struct Wait {
        double time; // steady-clock seconds
        int timeoutMs;
    };
    // Present times in seconds on the steady clock, oldest first.
    std::vector<double> Times() const
    {
        std::vector<double> times;
        Read([&](double t) { times.push_back(t); }, [](Wait) {});
        return times;
    }
    std::vector<Wait> Waits() const
    {
        std::vector<Wait> waits;
        Read([](double) {}, [&](Wait w) { waits.push_back(w); });
        return waits;
    }
    // Presents inside [from, to] (steady-clock seconds).
    std::vector<double> Between(double from, double to) const
    {
        std::vector<double> inside;
        for (double t : Times())
            if (t >= from && t <= to) inside.push_back(t);
        return inside;
    }

  private:
    template <class OnPresent, class OnWait> void Read(OnPresent present, OnWait wait) const
    {
        std::ifstream in(path);
        std::string kind;
        for (long long ns; in >> kind >> ns;) {
            if (kind == "P") {
                present(static_cast<double>(ns) * 1e-9);
                continue;
            }
            int timeout = 0;
            in >> timeout;
            wait({static_cast<double>(ns) * 1e-9, timeout});
        }
    }
    std::filesystem::path path;
};

inline double SteadySeconds(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}
inline double SteadyNow()
{
    return SteadySeconds(std::chrono::steady_clock::now());
}

inline void SleepSeconds(double s)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// A fresh private folder under the temporary one, removed with the object.
class BenchFolder {
  public:
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("ombrelune-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // BENCH_KEEP=1 keeps the folder (the programs' logs) for a look afterwards.
    ~BenchFolder()
    {
        if (!std::getenv("BENCH_KEEP")) std::filesystem::remove_all(path);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    const std::filesystem::path path;
};
