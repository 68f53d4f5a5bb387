#pragma once
// What the system's error numbers mean, in Japanese: the C library's own
// texts follow the locale and are English under the usual "C" locale of a
// service or terminal, which would put English inside a Japanese message.

#include <QString>

namespace quillet {

QString systemErrorText(int errorNumber);

}  // namespace quillet
