// Runs a command several times as a whole process and prints the median wall time in
// milliseconds and the median peak resident memory in kilobytes, separated by a space: the
// figures of the side-by-side benchmark (vs_remind.sh). A small launcher of its own, so that
// neither its start nor its memory blurs the figures of a command that takes a few milliseconds:
// the peak is the child's own (wait4's maxrss, as /usr/bin/time -f %M reports it), which a child
// forked from a larger process would start at that process's size. The last run's standard
// output is kept in OUT, its standard error in OUT.err.
//
//   orlenta_measure_runs RUNS OUT COMMAND [ARG...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS OUT COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string out = argv[2];
    const std::string err = out + ".err";
    std::vector<double> times;
    std::vector<long> peaks;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) != pid) return 1;
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s ended with status %d\n", argv[3], WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return 1;
        }
        times.push_back(elapsed.count());
        peaks.push_back(usage.ru_maxrss);
    }
    std::printf("%.2f %ld\n", Median(times), Median(peaks));
    return 0;
}
