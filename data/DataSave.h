#pragma once
// Saving the data editor's text as an exercise file.

#include "data/SetOutput.h"
#include "data/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillet {

// A character of the editor's text that code page 932 has no form for.
struct UnencodableCharacter {
  QString character;  // the character itself (two UTF-16 units for one outside the BMP)
  char32_t codePoint = 0;
  int line = 0;       // 1-based line of the text
  int column = 0;     // 1-based character position within the line
};

// The bytes of an exercise file made from the editor's text: each line of
// the text followed by CR LF, in the encoding the file was read in (code page
// 932 for a new file), after that encoding's byte order mark. A text that ends with a line
// end gets no empty line after it, so a file that was loaded and is saved
// unchanged keeps its bytes. Returns nothing when a character has no code
// page 932 form; *problem (if given) then names the first one.
std::optional<QByteArray> editorTextBytes(QStringView text, UnencodableCharacter* problem = nullptr,
                                          TextEncoding encoding = TextEncoding::Cp932);

// The message that refuses a save because of that character.
QString unencodableCharacterMessage(const UnencodableCharacter& problem);

enum class SaveStatus { Saved, Unencodable, WriteFailed };

struct SaveResult {
  SaveStatus status = SaveStatus::WriteFailed;
  UnencodableCharacter unencodable;  // set for SaveStatus::Unencodable
  QString error;                     // why the write failed, for the user
};

// What a save to fileName in folder would meet (data/SetOutput.h): a file
// there is Taken, the working copy's name or a folder Refused.
SetOutputPlan dataSaveTarget(const QString& folder, const QString& fileName);

// Writes the editor's text to fileName in folder. The name is used as typed
// (no extension added, no folder part removed). The file is replaced in one
// step (a link there is replaced, not written through): when anything
// fails, an existing file keeps its old content and nothing else is
// written. Never the window's working copy, nor a folder or a device.
SaveResult saveDataFile(const QString& folder, const QString& fileName, QStringView text,
                        TextEncoding encoding = TextEncoding::Cp932);

}  // namespace quillet
