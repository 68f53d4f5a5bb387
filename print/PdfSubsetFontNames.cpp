#include "print/PdfSubsetFontNames.h"

#include <QList>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace quillet {
namespace {

struct XrefEntry {
  qint64 offset = 0;
  int generation = 0;
  bool inUse = false;
  QByteArray original;  // the 20-byte entry as written
};

struct PdfObject {
  int number = 0;
  qint64 start = 0;
  qint64 end = 0;  // the next object's start, or the cross-reference table
  qint64 dictionaryEnd = 0;  // where its stream data begins, if it has any
};

bool isDelimiter(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0' || c == '/' || c == '[' ||
         c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '%' || c == '{' || c == '}';
}

// A subset's name starts with six capital letters and "+".
bool hasSubsetTag(const QByteArray& name) {
  if (name.size() < 8 || name[6] != '+') return false;
  return std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Where the name after key ("/BaseFont /") starts and how long it is.
std::optional<std::pair<qint64, qint64>> findName(const QByteArray& pdf, const PdfObject& object,
                                                  const char* key) {
  const QByteArray needle(key);
  const qint64 at = pdf.indexOf(needle, object.start);
  if (at < 0 || at + needle.size() > object.dictionaryEnd) return std::nullopt;
  qint64 end = at + needle.size();
  while (end < object.dictionaryEnd && !isDelimiter(pdf[end])) ++end;
  return std::make_pair(at + qint64(needle.size()), end - at - qint64(needle.size()));
}

// The object number of a reference after key ("/FontDescriptor 12 0 R").
std::optional<int> findReference(const QByteArray& pdf, const PdfObject& object, const char* key) {
  const QByteArray needle(key);
  const qint64 at = pdf.indexOf(needle, object.start);
  if (at < 0 || at + needle.size() > object.dictionaryEnd) return std::nullopt;
  qint64 i = at + needle.size();
  while (i < object.dictionaryEnd && (pdf[i] == ' ' || pdf[i] == '[')) ++i;
  qint64 digits = i;
  while (digits < object.dictionaryEnd && pdf[digits] >= '0' && pdf[digits] <= '9') ++digits;
  bool ok = false;
  const int number = pdf.mid(i, digits - i).toInt(&ok);
  return ok ? std::optional<int>(number) : std::nullopt;
}

bool contains(const QByteArray& pdf, const PdfObject& object, const char* text) {
  const qint64 at = pdf.indexOf(text, object.start);
  return at >= 0 && at < object.dictionaryEnd;
}

// The classic cross-reference table Qt writes: one section "0 N".
std::optional<std::vector<XrefEntry>> readXref(const QByteArray& pdf, qint64 xrefOffset, qint64* entriesEnd) {
  if (!pdf.mid(xrefOffset, 4).startsWith("xref")) return std::nullopt;
  qint64 line = pdf.indexOf('\n', xrefOffset) + 1;
  const qint64 headerEnd = pdf.indexOf('\n', line);
  if (line <= 0 || headerEnd < 0) return std::nullopt;
  const QList<QByteArray> header = pdf.mid(line, headerEnd - line).trimmed().split(' ');
  bool okFirst = false, okCount = false;
  if (header.size() != 2 || header[0].toInt(&okFirst) != 0 || !okFirst) return std::nullopt;
  const int count = header[1].toInt(&okCount);
  if (!okCount || count <= 0 || headerEnd + 1 + qint64(count) * 20 > pdf.size()) return std::nullopt;
  std::vector<XrefEntry> entries;
  entries.reserve(size_t(count));
  qint64 at = headerEnd + 1;
  for (int i = 0; i < count; ++i, at += 20) {
    XrefEntry entry;
    entry.original = pdf.mid(at, 20);
    bool okOffset = false, okGeneration = false;
    entry.offset = entry.original.left(10).toLongLong(&okOffset);
    entry.generation = entry.original.mid(11, 5).toInt(&okGeneration);
    entry.inUse = entry.original[17] == 'n';
    if (!okOffset || !okGeneration || (!entry.inUse && entry.original[17] != 'f')) return std::nullopt;
    entries.push_back(entry);
  }
  *entriesEnd = at;
  return entries;
}

}  // namespace

QByteArray tagSubsetFontNames(const QByteArray& pdf) {
  const qint64 startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return pdf;
  bool ok = false;
  const qint64 xrefOffset = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
  if (!ok || xrefOffset <= 0 || xrefOffset >= startxref) return pdf;
  qint64 entriesEnd = 0;
  const std::optional<std::vector<XrefEntry>> entries = readXref(pdf, xrefOffset, &entriesEnd);
  if (!entries) return pdf;

  std::vector<PdfObject> objects;
  for (size_t i = 0; i < entries->size(); ++i) {
    const XrefEntry& entry = (*entries)[i];
    if (!entry.inUse) continue;
    if (entry.offset <= 0 || entry.offset >= xrefOffset) return pdf;
    if (!pdf.mid(entry.offset, 24).startsWith(QByteArray::number(qulonglong(i)) + ' ')) return pdf;
    objects.push_back(PdfObject{int(i), entry.offset, 0, 0});
  }
  std::sort(objects.begin(), objects.end(), [](const PdfObject& a, const PdfObject& b) { return a.start < b.start; });
  for (size_t i = 0; i < objects.size(); ++i) {
    PdfObject& object = objects[i];
    object.end = i + 1 < objects.size() ? objects[i + 1].start : xrefOffset;
    const qint64 stream = pdf.indexOf("stream", object.start);
    object.dictionaryEnd = stream >= 0 && stream < object.end ? stream : object.end;
  }

  // Descriptor names, then the CID fonts that use them, then the composite
  // fonts over those.
  std::map<int, QByteArray> descriptorNames;
  for (const PdfObject& object : objects) {
    if (!contains(pdf, object, "/Type /FontDescriptor")) continue;
    if (const auto name = findName(pdf, object, "/FontName /"))
      descriptorNames[object.number] = pdf.mid(name->first, name->second);
  }
  std::map<int, QByteArray> newBaseFont;  // object number -> tagged name
  std::map<int, QByteArray> oldBaseFont;
  for (const PdfObject& object : objects) {
    const auto descriptor = findReference(pdf, object, "/FontDescriptor ");
    const auto base = findName(pdf, object, "/BaseFont /");
    if (!descriptor || !base || !descriptorNames.count(*descriptor)) continue;
    const QByteArray name = pdf.mid(base->first, base->second);
    const QByteArray& tagged = descriptorNames[*descriptor];
    if (!hasSubsetTag(name) && hasSubsetTag(tagged) && tagged.mid(7) == name) {
      newBaseFont[object.number] = tagged;
      oldBaseFont[object.number] = name;
    }
  }
  for (const PdfObject& object : objects) {
    const auto descendant = findReference(pdf, object, "/DescendantFonts ");
    const auto base = findName(pdf, object, "/BaseFont /");
    if (!descendant || !base || !newBaseFont.count(*descendant)) continue;
    if (pdf.mid(base->first, base->second) == oldBaseFont[*descendant])
      newBaseFont[object.number] = newBaseFont[*descendant];
  }
  if (newBaseFont.empty()) return pdf;

  QByteArray out;
  out.reserve(pdf.size() + qsizetype(newBaseFont.size()) * 8 + 64);
  out += pdf.left(objects.front().start);
  std::map<int, qint64> newOffsets;
  for (const PdfObject& object : objects) {
    newOffsets[object.number] = out.size();
    auto renamed = newBaseFont.find(object.number);
    if (renamed == newBaseFont.end()) {
      out += pdf.mid(object.start, object.end - object.start);
      continue;
    }
    const auto base = findName(pdf, object, "/BaseFont /");
    out += pdf.mid(object.start, base->first - object.start);
    out += renamed->second;
    const qint64 after = base->first + base->second;
    out += pdf.mid(after, object.end - after);
  }
  const qint64 newXref = out.size();
  out += "xref\n0 " + QByteArray::number(qulonglong(entries->size())) + '\n';
  for (size_t i = 0; i < entries->size(); ++i) {
    const XrefEntry& entry = (*entries)[i];
    if (!entry.inUse) {
      out += entry.original;
      continue;
    }
    out += QByteArray::number(newOffsets[int(i)]).rightJustified(10, '0') + ' ' +
           QByteArray::number(entry.generation).rightJustified(5, '0') + " n \n";
  }
  out += pdf.mid(entriesEnd, startxref - entriesEnd);
  out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
  return out;
}

}  // namespace quillet
