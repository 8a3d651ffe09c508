// Child processes with captured output, for the program tests.
#include "tests/program/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a program as a child process, collects what it prints and how it ended, and gives tests
// temporary folders, small file helpers and a polling wait. Start makes two pipes, forks and
// executes; Wait drains the pipes, reaps the child and sets the exit code, so Code, Out and Err
// are complete only after it. The process id and the two pipe ends belong to one Program: a move
// hands them over, and the destructor kills and reaps a child still running.
extern char** environ;

namespace programtest {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart, and the counter the folders of
// one process. What an earlier process with the same id left is removed first.
Folder::Folder() {
    static std::atomic<int> counter{0};
    auto base = fs::temp_directory_path() /
                ("slidemaze-program-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(base);
    fs::create_directories(base);
    _path = base.string();
}

Folder::~Folder() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

Program::Program(std::vector<std::string> args, std::vector<std::string> env, std::string binary)
    : _args(std::move(args)), _env(std::move(env)), _binary(std::move(binary)) {}

// The source gives up its process id and pipe ends; otherwise its destructor would kill the child
// and close the pipes.
Program::Program(Program&& other) noexcept
    : _args(std::move(other._args)),
      _env(std::move(other._env)),
      _binary(std::move(other._binary)),
      _pid(other._pid),
      _outFd(other._outFd),
      _errFd(other._errFd),
      _code(other._code),
      _out(std::move(other._out)),
      _err(std::move(other._err)) {
    other._pid = -1;
    other._outFd = other._errFd = -1;
}

Program::~Program() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_outFd >= 0) ::close(_outFd);
    if (_errFd >= 0) ::close(_errFd);
}

void Program::Start() {
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of the executed program; the copies dup2 makes at
    // 1 and 2 don't carry the flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {_binary};
    argv.insert(argv.end(), _args.begin(), _args.end());
    // The extra entries take the place of the test's own of the same names.
    auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envp;
    for (char** e = environ; *e; ++e)
        if (std::none_of(_env.begin(), _env.end(), [&](const std::string& x) { return name(x) == name(*e); }))
            envp.push_back(*e);
    envp.insert(envp.end(), _env.begin(), _env.end());
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envp) e.push_back(s.data());
        e.push_back(nullptr);
        ::execve(a[0], a.data(), e.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    _outFd = out[0];
    _errFd = err[0];
}

void Program::Signal(int signal) const {
    // After Wait the id is -1, and kill with -1 would signal every process the user may signal.
    if (_pid > 0) ::kill(_pid, signal);
}

bool Program::Wait(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool killed = false;
    // Read both pipes to their end while the program runs, so that a chatty program never blocks on them.
    while (_outFd >= 0 || _errFd >= 0) {
        // poll skips a negative descriptor, so a pipe already closed drops out.
        pollfd fds[2] = {{_outFd, POLLIN, 0}, {_errFd, POLLIN, 0}};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (left <= 0 && !killed) {
            ::kill(_pid, SIGKILL);
            killed = true;
        }
        // After the kill, left can be negative, which poll takes as no time limit; 1000 ms is used
        // instead.
        if (::poll(fds, 2, killed ? 1000 : left) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? _outFd : _errFd;
            if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? _out : _err).append(buffer, static_cast<size_t>(n));
            } else {
                ::close(fd);
                fd = -1;
            }
        }
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    // An exit with 2 gives 2, a failed execve 127, and SIGKILL -9.
    _code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return !killed;
}

Program Program::Run(std::vector<std::string> args, std::vector<std::string> env) {
    Program p(std::move(args), std::move(env));
    p.Start();
    p.Wait();
    return p;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // One last look, in case the condition came true during the sleep.
        if (std::chrono::steady_clock::now() > deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace programtest
