#pragma once
// Writing to an open file descriptor, whole.

#include <QByteArray>

namespace quillet {

// Writes all size bytes, going on after interrupted calls. Returns false with
// errno set when the system refuses the rest.
bool writeToDescriptor(int fd, const char* data, qint64 size);
inline bool writeToDescriptor(int fd, const QByteArray& bytes) {
  return writeToDescriptor(fd, bytes.constData(), bytes.size());
}

}  // namespace quillet
