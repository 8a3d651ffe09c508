// Starts the slidemaze program as a child process with its output captured, for the program's own tests.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace programtest {

// A unique empty folder, removed with everything in it when the object goes.
class Folder {
public:
    Folder();
    ~Folder();
    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// One run of the program. Start() returns at once; Wait() collects the exit and the output.
class Program {
public:
    // Extra environment entries ("NAME=value") are added to the test's own, in place of those of the same
    // names. The program is slidemaze, or the one given.
    explicit Program(std::vector<std::string> args, std::vector<std::string> env = {},
                     std::string binary = SLIDEMAZE_BIN);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Start();
    pid_t Pid() const { return _pid; }
    void Signal(int signal) const;
    // Waits for the exit (killing the program after the timeout); false when it had to be killed.
    bool Wait(std::chrono::seconds timeout = std::chrono::seconds(60));

    // The exit code; -signal when a signal ended it.
    int Code() const { return _code; }
    const std::string& Out() const { return _out; }
    const std::string& Err() const { return _err; }

    // Start, then Wait.
    static Program Run(std::vector<std::string> args, std::vector<std::string> env = {});
    Program(Program&& other) noexcept;

private:
    std::vector<std::string> _args, _env;
    std::string _binary;
    pid_t _pid = -1;
    int _outFd = -1, _errFd = -1;
    int _code = 0;
    std::string _out, _err;
};

// Polls until the condition holds or the time is up; gives the last answer.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds timeout = std::chrono::seconds(60));

}  // namespace programtest
