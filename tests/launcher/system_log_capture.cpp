// Runs a program with a system log of its own, for tests that read what the program logs:
//   system_log_capture <records-file> <program> [arguments...]
// In a private mount namespace /dev is overlaid with a writable layer, and a datagram socket bound
// at /dev/log there receives the records the C library sends; /dev's devices stay as they are and
// nothing changes outside the namespace. Each record goes to <records-file> as one line of
// lowercase hex. Exits with the program's status (128 + N when signal N ended it), or with
// kCannotCapture, the reason on standard error, when the namespace cannot be made (it needs the
// right to mount, e.g. root).
#include <errno.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCannotCapture = 125;

[[noreturn]] void cannot_capture(const std::string& step) {
    fprintf(stderr, "system_log_capture: %s: %s\n", step.c_str(), strerror(errno));
    exit(kCannotCapture);
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) text += {digits[c >> 4], digits[c & 0xf]};
    return text;
}

// Reads every record waiting on the socket.
void drain(int socket_fd, std::vector<std::string>& records) {
    char buffer[65536];
    for (;;) {
        ssize_t n = recv(socket_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) return;
        records.emplace_back(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        fprintf(stderr, "usage: system_log_capture <records-file> <program> [arguments...]\n");
        return 2;
    }
    if (unshare(CLONE_NEWNS) != 0) cannot_capture("cannot make a mount namespace");
    // Private first, or the overlay would reach the system's own mount table.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) cannot_capture("cannot make the mounts private");
    char layers_template[] = "/tmp/kestavo-system-log-XXXXXX";
    const char* layers = mkdtemp(layers_template);
    if (layers == nullptr) cannot_capture("cannot make a directory for the overlay");
    const std::filesystem::path upper = std::filesystem::path(layers) / "upper", work = std::filesystem::path(layers) / "work";
    std::filesystem::create_directory(upper);
    std::filesystem::create_directory(work);
    const std::string options = "lowerdir=/dev,upperdir=" + upper.string() + ",workdir=" + work.string();
    if (mount("overlay", "/dev", "overlay", 0, options.c_str()) != 0) cannot_capture("cannot overlay /dev");

    int socket_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    strcpy(address.sun_path, "/dev/log");
    unlink(address.sun_path);
    if (socket_fd < 0 || bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        cannot_capture("cannot listen at /dev/log");

    const pid_t child = fork();
    if (child < 0) cannot_capture("cannot start the program");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // stopped with this process, by a test's time limit say
        execvp(argv[2], argv + 2);
        fprintf(stderr, "system_log_capture: cannot run '%s': %s\n", argv[2], strerror(errno));
        _exit(127);
    }
    std::vector<std::string> records;
    int status = 0;
    for (;;) {
        struct pollfd ready = {socket_fd, POLLIN, 0};
        poll(&ready, 1, 100);
        drain(socket_fd, records);
        if (waitpid(child, &status, WNOHANG) == child) break;
    }
    drain(socket_fd, records);

    std::ofstream out(argv[1], std::ios::binary);
    for (const std::string& record : records) out << hex(record) << '\n';
    close(socket_fd);
    umount2("/dev", MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(layers, ignored);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
