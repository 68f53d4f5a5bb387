// Writes the reference rasters of RasterJobs.h from a build's quillet-print:
// each page of each job's PDFs, rasterised at 100 dpi by pdftoppm, as 1-bit
// PNG. tools/make-raster-references runs it and notes the build's commit.
//   quillet_raster_references QUILLET_PRINT
// Exits 1, naming the job, when any job fails or any page is not written.

#include "print/PdfOutput.h"
#include "print/RasterJobs.h"
#include "support/CommandLine.h"
#include "support/RasterCompare.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
  using namespace quillet::test;
  QTextStream err(stderr);
  if (argc != 2) {
    err << "usage: quillet_raster_references QUILLET_PRINT\n";
    return 2;
  }
  const QString print = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir work;
  const QString exercise = work.filePath(QStringLiteral("exercise.dat"));
  writeAll(exercise, soundSample());
  int pagesWritten = 0;
  for (const RasterJob& job : rasterJobs()) {
    const QString pdf = work.filePath(job.name() + QStringLiteral(".pdf"));
    QProcess run;
    run.start(print, job.arguments() << QStringLiteral("-o") << pdf << exercise);
    if (!run.waitForFinished(kHangGuardMs) || run.exitCode() != 0) {
      err << job.name() << ": quillet-print failed: " << run.readAllStandardError() << '\n';
      return 1;
    }
    for (int d = 0; QFile::exists(quillet::numberedPdfPath(pdf, d)); ++d) {
      const QString documentPdf = quillet::numberedPdfPath(pdf, d);
      const int pages = pdfPageCount(documentPdf);
      if (pages <= 0) {
        err << job.name() << ": pdfinfo finds no pages in " << documentPdf << '\n';
        return 1;
      }
      for (int page = 1; page <= pages; ++page) {
        const GrayImage gray = rasterisePdfPage(documentPdf, page, 100);
        // Quality 0: PNG's strongest compression.
        if (gray.width == 0 || !inkImage(gray).save(job.referencePath(d, page), "PNG", 0)) {
          err << job.name() << ": cannot write " << job.referencePath(d, page) << '\n';
          return 1;
        }
        ++pagesWritten;
      }
    }
  }
  QTextStream(stdout) << pagesWritten << " pages written to " << referenceFolder() << '\n';
  return 0;
}
