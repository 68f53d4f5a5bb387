#pragma once
// Which existing files a PDF output may land on. The path comes from a
// keyboard or a file dialog, and one slip ("-o other-set.dat", a click on
// the wrong file) must not cost a teacher a set of exercises nor leave PDF
// bytes where the window expects its working copy. Checked for every file
// of a job before anything is written (see JobFiles.h).

#include <QByteArray>
#include <QString>

namespace quillet {

// What an output does with an existing regular file that is not a PDF.
// Refuse unless the user said, knowing, that it may go (quillet-print --force).
enum class NonPdfFiles { Refuse, Replace };

// What an output writes, and so which existing files hold only an earlier
// output of the same kind: a PDF, or a page as a PNG image.
enum class OutputKind { Pdf, Png };

// True when the last component of path is the window's working copy name,
// in any letter case (a folder from a Windows disk may hold "QUIL.DA1").
bool isWorkingCopyName(QByteArrayView path);

// True when the regular file at path starts and ends as every PDF does
// ("%PDF-" … "%%EOF", white space allowed after it). An empty file holds
// nothing to lose and counts as one; a file that cannot be read cannot be
// shown to be one.
bool holdsPdfOrNothing(const QByteArray& path);
// The same for a PNG image (its eight-byte signature, its image-end chunk).
bool holdsPngOrNothing(const QByteArray& path);

// Why the output shownPath (really written at target, links followed) may
// not be written; empty when it may. target need not exist yet. A refused
// non-PDF file's message ends with advice (how the caller's user may allow
// it), when given. For a PNG output, a file that is not a PNG image counts as
// the non-PDF file.
QString outputRefusal(const QString& shownPath, const QByteArray& target, NonPdfFiles nonPdf,
                      const QString& advice = {}, OutputKind kind = OutputKind::Pdf);

}  // namespace quillet
