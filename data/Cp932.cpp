#include "data/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <stdexcept>

namespace quillet::cp932 {
namespace {

// ICU's "windows-31j" is Microsoft's table (0x815F is U+FF3C, 0x8160 is
// U+FF5E, NEC and IBM rows included), unlike plain Shift_JIS.
constexpr const char* kConverterName = "windows-31j";

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(kConverterName, &status));
  if (U_FAILURE(status) || !converter)
    throw std::runtime_error("code page 932 converter is not available");
  return converter;
}

// Replaces invalid input with U+FFFD. ICU substitutes U+001A for some
// single-byte failures; the reader should always see the replacement
// character instead.
void UCNV_TO_U_CALLBACK_REPLACEMENT(const void*, UConverterToUnicodeArgs* args, const char*,
                                    int32_t, UConverterCallbackReason reason,
                                    UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  static const UChar kReplacement = 0xFFFD;
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

struct MarkingContext {
  UChar replacement;
  const UChar* outputStart;
  QList<qsizetype>* positions;
};

void markingCallback(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  const auto* marking = static_cast<const MarkingContext*>(context);
  if (marking->positions) marking->positions->append(args->target - marking->outputStart);
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &marking->replacement, 1, 0, err);
}

// Finds the first character (code point) that has no CP932 form. Only used
// after a failed conversion, so plain per-character tries are fine.
qsizetype firstUnencodableIndex(UConverter* converter, QStringView text) {
  char buffer[16];
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    ucnv_fromUChars(converter, buffer, sizeof buffer, reinterpret_cast<const UChar*>(text.data() + i),
                    int32_t(length), &status);
    if (U_FAILURE(status)) return i;
    i += length;
  }
  return text.size();
}

}  // namespace

QString decode(QByteArrayView bytes) {
  if (bytes.isEmpty()) return {};
  Converter converter = openConverter();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_REPLACEMENT, nullptr, nullptr,
                      nullptr, &status);
  QString out;
  // One CP932 byte never yields more than one UTF-16 unit.
  out.resize(bytes.size() + 1);
  status = U_ZERO_ERROR;
  const int32_t written = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                                        static_cast<int32_t>(out.size()), bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return QString(bytes.size(), QChar(0xFFFD));
  out.resize(written);
  return out;
}

QString decodeMarking(QByteArrayView bytes, QChar replacement, QList<qsizetype>* positions) {
  if (bytes.isEmpty()) return {};
  Converter converter = openConverter();
  QString out;
  // One CP932 byte never yields more than one UTF-16 unit, and each bad
  // sequence is at least one byte; the output never outgrows this buffer,
  // so every replacement lands directly in it and its index is exact.
  out.resize(bytes.size() + 1);
  UChar* const start = reinterpret_cast<UChar*>(out.data());
  MarkingContext context{replacement.unicode(), start, positions};
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), markingCallback, &context, nullptr, nullptr, &status);
  UChar* target = start;
  const char* source = bytes.data();
  ucnv_toUnicode(converter.get(), &target, start + out.size(), &source, bytes.data() + bytes.size(),
                 nullptr, true, &status);
  if (U_FAILURE(status)) return QString(bytes.size(), replacement);
  out.resize(target - start);
  return out;
}

std::optional<QString> decodeStrict(QByteArrayView bytes) {
  QList<qsizetype> bad;
  QString text = decodeMarking(bytes, QChar(0xFFFD), &bad);
  if (!bad.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QByteArray> encode(QStringView text, qsizetype* firstUnencodable) {
  if (text.isEmpty()) return QByteArray();
  Converter converter = openConverter();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
  char* target = out.data();
  const UChar* source = reinterpret_cast<const UChar*>(text.data());
  const UChar* sourceEnd = source + text.size();
  status = U_ZERO_ERROR;
  ucnv_fromUnicode(converter.get(), &target, out.data() + out.size(), &source, sourceEnd, nullptr,
                   true, &status);
  if (U_FAILURE(status)) {
    if (firstUnencodable) *firstUnencodable = firstUnencodableIndex(converter.get(), text);
    return std::nullopt;
  }
  out.resize(target - out.data());
  return out;
}

}  // namespace quillet::cp932
