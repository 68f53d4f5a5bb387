#include "cli/PrinterOptions.h"

#include "print/CupsOutput.h"
#include "print/PdfOutput.h"

namespace quillet {

void takePrinterOption(const QStringList& arguments, int* at, const std::optional<QString>& inlineValue,
                       CliOptions* options) {
  options->printer = true;
  options->printerQueueIsNextArgument = false;
  if (inlineValue) {
    options->printerQueue = *inlineValue;
  } else if (*at + 1 < arguments.size() && !arguments[*at + 1].startsWith(QLatin1Char('-'))) {
    options->printerQueue = arguments[++*at];
    options->printerQueueIsNextArgument = true;
  }
}

void settlePrinterQueue(CliOptions* options, QStringList* positional) {
  if (options->printer && options->printerQueueIsNextArgument && positional->isEmpty()) {
    *positional << options->printerQueue;
    options->printerQueue.clear();
  }
  options->printerQueueIsNextArgument = false;
}

bool checkPrinterOptions(const CliOptions& options, QString* error) {
  if (options.printer && !options.outputPath.isEmpty()) {
    *error = QStringLiteral("-o と --printer は一緒に使えません。PDF に書き出すかプリンターで印刷するか、どちらかを選んでください。");
    return false;
  }
  if (!options.printer && (options.copiesGiven || options.orientationGiven)) {
    *error = QStringLiteral(
        "--copies と --orientation はプリンターで印刷するとき (--printer) だけ使えます。PDF には各ページが一度だけ入ります。");
    return false;
  }
  return true;
}

struct CliOutput::Impl {
  std::unique_ptr<PdfFileOutput> pdf;
  std::unique_ptr<CupsOutput> cups;
  QString queue;
};

CliOutput::CliOutput(const CliOptions& options) : impl_(std::make_unique<Impl>()) {
  if (options.printer) {
    impl_->cups = std::make_unique<CupsOutput>(options.printerQueue);
    impl_->queue = options.printerQueue;
  } else {
    impl_->pdf = std::make_unique<PdfFileOutput>(options.outputPath);
  }
}

CliOutput::~CliOutput() = default;

PrintOutput& CliOutput::output() {
  if (impl_->cups) return *impl_->cups;
  return *impl_->pdf;
}

PdfFileOutput* CliOutput::pdfOutput() { return impl_->pdf.get(); }

QStringList CliOutput::delivered() const {
  if (impl_->pdf) return impl_->pdf->writtenFiles();
  QStringList lines;
  const QString queue = impl_->queue.isEmpty() ? QStringLiteral("（既定のプリンター）") : impl_->queue;
  for (int id : impl_->cups->jobIds()) lines << QStringLiteral("%1 ジョブ %2").arg(queue).arg(id);
  return lines;
}

}  // namespace quillet
