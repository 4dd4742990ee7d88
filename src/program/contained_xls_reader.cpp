#include "program/contained_xls_reader.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <new>
#include <string>
#include <system_error>

#include "report/exit_status.h"

namespace failing_students {

namespace {

// The argument that asks for the hidden mode; no user types it.
constexpr std::string_view hidden_mode = "--internal-xls-reader";

// The CPU time the reader may spend: FreeXL reads the largest .xls in well
// under a second, but walks a date's days one by one, and a file of huge
// dates would keep it for minutes.
constexpr rlim_t most_seconds = 5;

// The path of this program's file, as the system knows it; empty where it
// cannot tell.
std::string own_path() {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  return path;
}

// A descriptor, closed once.
struct Descriptor {
  int fd = -1;
  ~Descriptor() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// The reading process, stopped and waited for however the reading ends.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    wait();
  }
  // How it ended, as waitpid says.
  int wait() {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return status;
  }
};

[[noreturn]] void throw_system_error() {
  if (errno == ENOMEM || errno == EAGAIN) throw std::bad_alloc();
  throw std::system_error(errno, std::generic_category());
}

std::optional<int> descriptor_of(std::string_view text) {
  int fd = -1;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), fd);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0)
    return std::nullopt;
  return fd;
}

}  // namespace

bool Contained_xls_reader::read(int workbook, const Sheet_choice& choice,
                                Sheet_cells& cells) {
  const std::string program = own_path();
  // Without the system's word for this program's file, the workbook is
  // read here.
  if (program.empty()) return read_xls_sheet(workbook, choice, cells);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw_system_error();
  Descriptor from_child{ends[0]};
  Descriptor to_parent{ends[1]};
  // All the child needs is made before it exists: between fork and exec it
  // may only call what is safe in a copy of a process.
  const std::string workbook_arg = std::to_string(workbook);
  const std::string frames_arg = std::to_string(to_parent.fd);
  std::string choice_arg = choice.value_or("");
  const char* argv[] = {program.c_str(),
                        hidden_mode.data(),
                        workbook_arg.c_str(),
                        frames_arg.c_str(),
                        choice ? choice_arg.c_str() : nullptr,
                        nullptr};
  // What the library writes as it fails (an assertion's message) is no
  // diagnostic of this program's: the reader's standard error goes nowhere.
  Descriptor nowhere{::open("/dev/null", O_WRONLY | O_CLOEXEC)};
  if (nowhere.fd < 0) throw_system_error();
  Child child;
  child.pid = ::fork();
  if (child.pid < 0) throw_system_error();
  if (child.pid == 0) {
    ::fcntl(workbook, F_SETFD, 0);
    ::fcntl(ends[1], F_SETFD, 0);
    ::dup2(nowhere.fd, STDERR_FILENO);
    ::execv(program.c_str(), const_cast<char* const*>(argv));
    ::_exit(127);
  }
  nowhere.close();
  to_parent.close();
  const std::optional<bool> read =
      receive_xls_sheet(from_child.fd, choice, cells);
  from_child.close();
  const int status = child.wait();
  if (read) return *read;
  // The hidden mode ends so only where memory ran out outside the reading,
  // as the program does.
  if (WIFEXITED(status) && WEXITSTATUS(status) == exit_failure)
    throw std::bad_alloc();
  if (WIFSIGNALED(status))
    throw Workbook_error(WTERMSIG(status) == SIGXCPU
                             ? "the .xls reader stopped after " +
                                   std::to_string(most_seconds) +
                                   " seconds, longer than any workbook takes"
                             : "the .xls reader stopped (signal " +
                                   std::to_string(WTERMSIG(status)) + ")");
  throw Workbook_error("the .xls reader stopped (status " +
                       std::to_string(WEXITSTATUS(status)) + ")");
}

std::optional<Xls_reading_request> xls_reading_request(
    const std::vector<std::string_view>& args) {
  if (args.size() < 3 || args.size() > 4 || args[0] != hidden_mode)
    return std::nullopt;
  const auto workbook = descriptor_of(args[1]);
  const auto frames = descriptor_of(args[2]);
  if (!workbook || !frames) return std::nullopt;
  Xls_reading_request request{*workbook, *frames, std::nullopt};
  if (args.size() == 4) request.choice = std::string(args[3]);
  return request;
}

int serve_xls_reading(const Xls_reading_request& request) {
  // Past the soft limit the system sends SIGXCPU, which ends the process.
  rlimit cpu{};
  if (::getrlimit(RLIMIT_CPU, &cpu) == 0 &&
      (cpu.rlim_cur == RLIM_INFINITY || cpu.rlim_cur > most_seconds)) {
    cpu.rlim_cur = most_seconds;
    if (cpu.rlim_max != RLIM_INFINITY && cpu.rlim_max < most_seconds)
      cpu.rlim_cur = cpu.rlim_max;
    ::setrlimit(RLIMIT_CPU, &cpu);
  }
  send_xls_sheet(request.workbook, request.choice, request.frames);
  return 0;
}

}  // namespace failing_students
