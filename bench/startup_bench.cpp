// Cold start to the first presented frame of the level screen: the app run as a child starts, opens the
// first screen, draws and presents the level screen (the second frame) and exits, on a fresh copy of the
// demo data. The figure is the least of 25 runs, timed from the spawn to the child's exit (which follows
// the frame by about 2 ms); the child's own CPU time is printed beside it, as other work on the machine
// moves the wall time (target: under 50 ms).
#include "BenchUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Run {
    double wall = 0, cpu = 0;
    bool ok = false;
};

Run runApp(const std::string& app, const std::string& data) {
    std::vector<std::string> args = {app, "--headless", "--frames", "2", "--data", data};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, app.c_str(), &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

void BM_ColdStart(benchmark::State& state) {
    const std::string app = PUPITRE_BINARY_DIR "/pupitre";
    fs::path dir = fs::temp_directory_path() / ("pupitre-coldstart-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(PUPITRE_BINARY_DIR "/demo/data", dir, fs::copy_options::recursive);
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) {
            Run r = runApp(app, dir.string());
            if (!r.ok) {
                state.SkipWithError("the app did not start and exit cleanly");
                break;
            }
            wall.push_back(r.wall);
            cpu.push_back(r.cpu);
        }
    }
    fs::remove_all(dir);
    if (wall.empty()) return;
    state.counters["least_ms"] = *std::min_element(wall.begin(), wall.end()) * 1e3;
    state.counters["median_ms"] = bench::median(wall) * 1e3;
    state.counters["least_cpu_ms"] = *std::min_element(cpu.begin(), cpu.end()) * 1e3;
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
