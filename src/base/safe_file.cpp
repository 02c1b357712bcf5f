// Reading and replacing the player's small files; see safe_file.h.
#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>

bool readRegularFile(const char* path, size_t limit, std::string& text) {
  text.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return false;
  }
  char chunk[4096];
  while (text.size() < limit) {
    size_t want = std::min(sizeof chunk, limit - text.size());
    ssize_t n = read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, (size_t)n);
  }
  close(fd);
  return true;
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

bool replaceFileSafely(const char* path, const std::string& text) {
  std::string target = saveTarget(path);
  std::string temporary;
  int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  bool written = writeAll(fd, text) && synced(fd);
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    synced(folder);
    close(folder);
  }
  return true;
}
