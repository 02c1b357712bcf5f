// Reading and replacing the player's small files; see safe_file.h.
#include "base/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The one reader of the three: the whole file, or with firstOnly its first
// `limit` bytes, reading on to the end rather than trusting the size that
// fstat gave (a file may grow, and some give none).
template <typename Bytes>
FileRead readRegular(const char* path, size_t limit, bool firstOnly, Bytes& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer;
  // fstat then turns it away.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FILE_NOT_REGULAR;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return FILE_NOT_REGULAR;
  }
  if (!firstOnly && (uint64_t)info.st_size > limit) {
    close(fd);
    return FILE_TOO_LARGE;
  }
  size_t expected = (size_t)std::min<uint64_t>((uint64_t)info.st_size, limit), done = 0;
  bytes.resize(expected);
  for (;;) {
    if (done == bytes.size()) {
      if (!firstOnly || done == limit) break;
      bytes.resize(std::min(limit, done + 4096));
    }
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += (size_t)n;
  }
  close(fd);
  bytes.resize(done);
  if (!firstOnly && done < expected) {
    bytes.clear();
    return FILE_CUT_SHORT;
  }
  return FILE_READ;
}

}  // namespace

FileRead readWholeFile(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
  return readRegular(path, limit, false, bytes);
}

FileRead readWholeFile(const char* path, size_t limit, std::string& bytes) {
  return readRegular(path, limit, false, bytes);
}

bool readRegularFile(const char* path, size_t limit, std::string& text) {
  return readRegular(path, limit, true, text) == FILE_READ;
}

namespace {

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string saveTarget(const char* path) {
  std::string target = path;
  // The kernel's own limit on links followed in one lookup.
  for (int hop = 0; hop < 40; hop++) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char link[PATH_MAX];
    ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
    if (n <= 0) return target;
    link[n] = '\0';
    if (link[0] == '/')
      target = link;
    else
      target = folderOf(target) + "/" + link;
  }
  return target;
}

namespace {

// A new file beside `target` that did not exist before, never reached
// through a link; its name is returned in `name`.
int createTemporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; attempt++) {
    unsigned long stamp =
        (unsigned long)std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%u-%lx", (int)getpid(), counter++,
                  stamp & 0xffffff);
    name = target + suffix;
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

// A file system that cannot sync says EINVAL; the data is then as safe as it gets.
bool synced(int fd) { return fsync(fd) == 0 || errno == EINVAL; }

}  // namespace

const char* kindOfSpecialFile(unsigned mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

namespace {

// Null when `target` (no link left to follow) may be replaced.
const char* targetProblem(const std::string& target) {
  struct stat info;
  if (lstat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return kindOfSpecialFile(info.st_mode);
  } else if (errno != ENOENT) {
    return "not reachable";
  }
  std::string folder = folderOf(target);
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "in a folder that does not exist";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "in a folder that cannot be written";
  return nullptr;
}

}  // namespace

const char* saveTargetProblem(const char* path, bool followLinks) {
  return targetProblem(followLinks ? saveTarget(path) : std::string(path));
}

bool replaceFileSafely(const char* path, const std::string& text, std::string& error,
                       bool followLinks) {
  std::string target = followLinks ? saveTarget(path) : std::string(path);
  if (const char* problem = targetProblem(target)) {
    error = std::string(path) + " is " + problem + "; it is not replaced";
    return false;
  }
  std::string temporary;
  int fd = createTemporary(target, temporary);
  if (fd < 0) {
    error = std::string(path) + ": cannot create a temporary file: " + std::strerror(errno);
    return false;
  }
  // A write past a file-size limit fails with EFBIG (SIGXFSZ is ignored, see
  // signals.h), so the save fails and the old file stays.
  bool written = writeAll(fd, text) && synced(fd);
  int savedErrno = errno;
  written = close(fd) == 0 && written;
  // The target may have been swapped for a special file meanwhile.
  const char* problem = written ? targetProblem(target) : nullptr;
  if (!written || problem || std::rename(temporary.c_str(), target.c_str()) != 0) {
    if (written && !problem) savedErrno = errno;
    unlink(temporary.c_str());
    error = std::string(path) + (problem ? std::string(" is ") + problem + "; it is not replaced"
                                         : ": cannot be written: " + std::string(std::strerror(savedErrno)));
    return false;
  }
  int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    synced(folder);
    close(folder);
  }
  return true;
}

bool replaceFileSafely(const char* path, const std::string& text) {
  std::string error;
  return replaceFileSafely(path, text, error);
}

namespace {

// True when `text` is one or more decimal digits.
bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The pid in a temporary's name of `base` (see safe_file.h), or 0 when the
// name is not one of the game's temporaries of that file.
long temporaryOwner(const std::string& name, const std::string& base) {
  std::string rest;
  const std::string current = base + ".tmp-";
  if (name.compare(0, current.size(), current) == 0) {
    // <pid>-<count>-<hex stamp>
    rest = name.substr(current.size());
    size_t a = rest.find('-'), b = a == std::string::npos ? a : rest.find('-', a + 1);
    if (b == std::string::npos || !allDigits(rest.substr(0, a)) || !allDigits(rest.substr(a + 1, b - a - 1)))
      return 0;
    std::string stamp = rest.substr(b + 1);
    if (stamp.empty() || stamp.find_first_not_of("0123456789abcdef") != std::string::npos) return 0;
    return std::atol(rest.substr(0, a).c_str());
  }
  const std::string older = "." + base + ".";
  if (name.compare(0, older.size(), older) == 0 && name.size() > older.size() + 4 &&
      name.compare(name.size() - 4, 4, ".tmp") == 0) {
    // .<base>.<pid>.<count>.tmp
    rest = name.substr(older.size(), name.size() - older.size() - 4);
    size_t dot = rest.find('.');
    if (dot == std::string::npos || !allDigits(rest.substr(0, dot)) || !allDigits(rest.substr(dot + 1)))
      return 0;
    return std::atol(rest.substr(0, dot).c_str());
  }
  return 0;
}

// A process of that number still runs (it may be mid-save), and is not this one.
bool othersAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX || pid == (long)getpid()) return false;
  return kill((pid_t)pid, 0) == 0 || errno == EPERM;
}

}  // namespace

namespace {

// Removes from `folder` the temporaries whose owner no longer runs and whose
// target name `baseOf` gives (the name of the file the save was making, or ""
// when the entry is none of ours). Returns how many went.
template <typename BaseOf>
int removeStaleIn(const std::string& folder, BaseOf baseOf) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    std::string base = baseOf(name);
    long pid = base.empty() ? 0 : temporaryOwner(name, base);
    if (pid <= 0 || othersAlive(pid)) continue;
    std::string full = folder + "/" + name;
    struct stat info;
    // Only regular files of this user: nothing else is ever one of ours.
    if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
        unlink(full.c_str()) == 0)
      removed++;
  }
  closedir(dir);
  return removed;
}

}  // namespace

int removeStaleTemporaries(const char* path) {
  std::string target = saveTarget(path);
  size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return 0;
  return removeStaleIn(folderOf(target), [&](const std::string&) { return base; });
}

int removeStaleTemporariesIn(const char* folder, const char* extension) {
  const std::string ending = extension;
  return removeStaleIn(folder, [&](const std::string& name) -> std::string {
    size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark < ending.size()) return "";
    std::string base = name.substr(0, mark);
    bool ours = base.compare(base.size() - ending.size(), ending.size(), ending) == 0;
    return ours ? base : "";
  });
}
