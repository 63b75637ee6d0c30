#pragma once

// The dev server program, started on free ports for one test; its output
// goes to a file the test reads. Stopped (and the file removed) when the
// object goes.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

class DevServerProcess {
 public:
  // The program's arguments after its path; the output file's name starts
  // with inLogName.
  DevServerProcess(const std::string& inLogName, std::vector<std::string> inArguments) {
    output_ = std::filesystem::temp_directory_path() / (inLogName + "-" + std::to_string(::getpid()) + ".log");
    std::vector<char*> argv{const_cast<char*>(DEVSERVER_PATH)};
    for (std::string& argument : inArguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      FILE* out = std::freopen(output_.c_str(), "w", stdout);
      if (!out) ::_exit(127);
      ::dup2(::fileno(stdout), STDERR_FILENO);
      ::execv(DEVSERVER_PATH, argv.data());
      ::_exit(127);
    }
  }
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;
  ~DevServerProcess() {
    using namespace std::chrono_literals;
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(10ms);
      if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
    }
    std::error_code ec;
    std::filesystem::remove(output_, ec);
  }

  // The port of a "<prefix>listening on 127.0.0.1:PORT" line, once printed;
  // -1 when none comes within the limit.
  int PortOf(const std::string& inPrefix,
             std::chrono::milliseconds inLimit = std::chrono::milliseconds(10000)) const {
    using namespace std::chrono_literals;
    const std::regex line("^" + inPrefix + "listening on 127\\.0\\.0\\.1:([0-9]+)$");
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(output_);
      std::string text;
      while (std::getline(in, text)) {
        std::smatch found;
        if (std::regex_match(text, found, line)) return std::stoi(found[1]);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  pid_t pid_ = -1;
  std::filesystem::path output_;
};
