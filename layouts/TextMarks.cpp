#include "layouts/TextMarks.h"

#include <QList>

#include <unicode/uchar.h>

#include <string>
#include <string_view>

namespace quillet {
namespace {

constexpr std::u32string_view kSideLineOpen = U"［＃傍線］";
constexpr std::u32string_view kSideLineClose = U"［＃傍線終わり］";
constexpr char32_t kRubyOpen = U'《';
constexpr char32_t kRubyClose = U'》';

bool isRubyBar(char32_t c) { return c == U'｜' || c == U'|'; }

std::u32string toCodePoints(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

QString fromCodePoints(std::u32string_view text) {
  return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// Appends a stretch without side-line marks to out, taking out the ruby
// marks that are complete and noting them. Incomplete ones stay as typed.
// in starts at code point inOffset of the line; sources gets, for each code
// point appended, its place in the line.
void appendWithRuby(std::u32string_view in, size_t inOffset, std::u32string& out, std::vector<int>& sources,
                    std::vector<TextMark>& marks) {
  const size_t stretchStart = out.size();
  size_t unmarkedFrom = stretchStart;  // an unbarred ruby never reaches into an earlier ruby's base
  size_t i = 0;
  while (i < in.size()) {
    const char32_t c = in[i];
    if (isRubyBar(c)) {
      const size_t open = in.find(kRubyOpen, i + 1);
      const size_t close = open == std::u32string_view::npos ? open : in.find(kRubyClose, open + 1);
      const std::u32string_view base =
          open == std::u32string_view::npos ? std::u32string_view() : in.substr(i + 1, open - i - 1);
      // A later bar before the "《" takes the ruby; this one is text.
      const bool barInBase = base.find(U'｜') != base.npos || base.find(U'|') != base.npos;
      if (close != std::u32string_view::npos && !base.empty() && !barInBase &&
          base.find(kRubyClose) == base.npos) {
        const int start = int(out.size());
        out.append(base);
        for (size_t k = 0; k < base.size(); ++k) sources.push_back(int(inOffset + i + 1 + k));
        const std::u32string_view ruby = in.substr(open + 1, close - open - 1);
        if (!ruby.empty()) marks.push_back({TextMark::Ruby, start, int(out.size()), fromCodePoints(ruby)});
        unmarkedFrom = out.size();
        i = close + 1;
        continue;
      }
    } else if (c == kRubyOpen) {
      const size_t close = in.find(kRubyClose, i + 1);
      size_t baseStart = out.size();
      while (baseStart > unmarkedFrom && isRubyBaseCharacter(out[baseStart - 1])) --baseStart;
      if (close != std::u32string_view::npos && baseStart < out.size()) {
        const std::u32string_view ruby = in.substr(i + 1, close - i - 1);
        if (!ruby.empty())
          marks.push_back({TextMark::Ruby, int(baseStart), int(out.size()), fromCodePoints(ruby)});
        unmarkedFrom = out.size();
        i = close + 1;
        continue;
      }
    }
    out.push_back(c);
    sources.push_back(int(inOffset + i));
    ++i;
  }
}

}  // namespace

bool isRubyBaseCharacter(char32_t c) {
  return u_hasBinaryProperty(UChar32(c), UCHAR_IDEOGRAPHIC) || c == U'々' || c == U'〆' || c == U'ヶ';
}

MarkedText parseTextMarks(const QString& line) {
  MarkedText result;
  // Most lines have no marks at all: leave them untouched.
  if (!line.contains(QChar(kRubyOpen)) && !line.contains(QStringLiteral("［＃"))) {
    result.text = line;
    result.sourceIndex.resize(size_t(line.toUcs4().size()));
    for (size_t k = 0; k < result.sourceIndex.size(); ++k) result.sourceIndex[k] = int(k);
    return result;
  }
  const std::u32string in = toCodePoints(line);
  std::u32string out;
  size_t plainFrom = 0;
  size_t i = 0;
  while ((i = in.find(kSideLineOpen, i)) != std::u32string::npos) {
    const size_t contentStart = i + kSideLineOpen.size();
    const size_t close = in.find(kSideLineClose, contentStart);
    if (close == std::u32string::npos) break;  // never closed: the rest is text as typed
    appendWithRuby(std::u32string_view(in).substr(plainFrom, i - plainFrom), plainFrom, out, result.sourceIndex,
                   result.marks);
    const int start = int(out.size());
    appendWithRuby(std::u32string_view(in).substr(contentStart, close - contentStart), contentStart, out,
                   result.sourceIndex, result.marks);
    if (int(out.size()) > start) result.marks.push_back({TextMark::SideLine, start, int(out.size()), {}});
    i = plainFrom = close + kSideLineClose.size();
  }
  appendWithRuby(std::u32string_view(in).substr(plainFrom), plainFrom, out, result.sourceIndex, result.marks);
  result.text = fromCodePoints(out);
  return result;
}

QString textWithoutMarks(const QString& line) { return parseTextMarks(line).text; }

}  // namespace quillet
