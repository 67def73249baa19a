/*
 * Runs a program for a test. It builds the child's environment from this process's, with some
 * prefixes removed and the options layered on top, then forks. In the child it redirects output to
 * pipes and applies limits, directory and user before exec. The parent reads both pipes until they
 * close or the time limit passes, kills the child on timeout, then reaps it and reports output and
 * exit status.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace {

bool is_cleared(const std::string& entry) {
    // The "=" makes the DISPLAY match exact, while any name starting with MONO_ or
    // KESTAVO_LAUNCHER_ is dropped.
    return entry.rfind("MONO_", 0) == 0 || entry.rfind("KESTAVO_LAUNCHER_", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0;
}

std::vector<std::string> child_environment(const ProcessOptions& options) {
    std::map<std::string, std::string> variables;
    // Entries without "=" are skipped, a name repeated in environ keeps its last value, and the
    // map leaves the result sorted by name.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        size_t equals = text.find('=');
        if (equals == std::string::npos || is_cleared(text)) continue;
        variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : options.environment) {
        if (value) variables[name] = *value;
        else variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    // The pointers point into the strings' own buffers, so the strings must outlive the array and
    // stay unchanged.
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(const std::string& program, char** argv, char** envp, const ProcessOptions& options,
                             int out_fd, int err_fd) {
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
    // Limits and directory are set before the user changes, and the group before the user, since
    // after setuid the process may lack the right to do either. 126 marks a failed setup, 127 a
    // failed execve.
    if (options.open_files && setrlimit(RLIMIT_NOFILE, &*options.open_files) != 0) _exit(126);
    if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) _exit(126);
    if (options.user && (setgid(*options.user) != 0 || setuid(*options.user) != 0)) _exit(126);
    if (options.file_size_limit) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {*options.file_size_limit, *options.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    // Closing comes after the dup2 calls, so a listed 1 or 2 stays closed instead of becoming a
    // pipe.
    for (int fd : options.closed_descriptors) close(fd);
    execve(program.c_str(), argv, envp);
    _exit(127);
}

double seconds_now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

ProcessRun run_process(const std::string& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options) {
    std::vector<std::string> argument_strings{program};
    argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = child_environment(options);
    std::vector<char*> argv = pointers(argument_strings);
    std::vector<char*> envp = pointers(environment);

    int out_pipe[2], err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) exec_child(program, argv.data(), envp.data(), options, out_pipe[1], err_pipe[1]);
    // The parent drops its write ends, or its reads would never see end of file.
    close(out_pipe[1]);
    close(err_pipe[1]);

    ProcessRun run;
    struct pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_count = 2;
    const double deadline = seconds_now() + options.time_limit_seconds;
    while (open_count > 0) {
        double left = deadline - seconds_now();
        if (left <= 0) {
            run.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        // The added millisecond turns 0.4 ms left into a 1 ms wait rather than a zero timeout that
        // spins; a failed poll, such as one cut short by a signal, is retried.
        if (poll(fds, 2, static_cast<int>(left * 1000) + 1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    if (run.exited) run.exit_status = WEXITSTATUS(status);
    return run;
}
