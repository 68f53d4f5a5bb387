#include "data/Descriptors.h"

#include <cerrno>
#include <unistd.h>

namespace quillet {

bool writeToDescriptor(int fd, const char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size_t(size - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += n;
  }
  return true;
}

}  // namespace quillet
