#include "cli/CliOutput.h"

#include "print/CupsOutput.h"
#include "print/PdfOutput.h"

namespace quillet {

struct CliOutput::Impl {
  std::unique_ptr<PdfFileOutput> pdf;
  std::unique_ptr<CupsOutput> cups;
  std::unique_ptr<PngFileOutput> png;
  QString queue;
};

CliOutput::CliOutput(const CliOptions& options) : impl_(std::make_unique<Impl>()) {
  if (options.printer) {
    impl_->cups = std::make_unique<CupsOutput>(options.printerQueue);
    impl_->queue = options.printerQueue;
  } else if (options.png) {
    impl_->png = std::make_unique<PngFileOutput>(options.outputPath, options.dpi, options.asPrinted);
  } else {
    impl_->pdf = std::make_unique<PdfFileOutput>(options.outputPath);
  }
}

CliOutput::~CliOutput() = default;

PrintOutput& CliOutput::output() {
  if (impl_->cups) return *impl_->cups;
  if (impl_->png) return *impl_->png;
  return *impl_->pdf;
}

PdfFileOutput* CliOutput::pdfOutput() { return impl_->pdf.get(); }

PngFileOutput* CliOutput::pngOutput() { return impl_->png.get(); }

QStringList CliOutput::delivered() const {
  if (impl_->pdf) return impl_->pdf->writtenFiles();
  if (impl_->png) return impl_->png->writtenFiles();
  QStringList lines;
  const QString queue = impl_->queue.isEmpty() ? QStringLiteral("（既定のプリンター）") : impl_->queue;
  for (int id : impl_->cups->jobIds()) lines << QStringLiteral("%1 ジョブ %2").arg(queue).arg(id);
  return lines;
}

}  // namespace quillet
