#pragma once
// POST /api/sheets: a set's lines and the options of quillet-print, by
// their long names, made into sheets with the same request building and the
// same composeSheets as quillet-print: the whole job as one PDF, or one page
// as a PNG image, or the findings about the sheets as JSON.

#include "serve/ApiReply.h"

#include <QJsonObject>

#include <mutex>

namespace quillet {

// The resolution of a PNG page unless asked; the highest a request may ask
// (an A4 page at 300 dpi is a 35 MB raster while it is drawn).
inline constexpr int kMaxServedDpi = 300;

class SheetService {
 public:
  ApiReply sheets(const QJsonObject& request);

 private:
  // The fonts, their caches and the shaping buffers are shared by every
  // job and not made for threads: one job draws at a time.
  std::mutex drawing_;
};

}  // namespace quillet
