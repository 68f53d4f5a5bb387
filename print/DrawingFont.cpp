#include "print/DrawingFont.h"

#include "data/CacheSeal.h"
#include "data/UserCache.h"

#include <QCryptographicHash>

#include <hb-subset.h>
#include <hb.h>

namespace quillet {
namespace {

// A font file of this size is not a font.
constexpr qint64 kMaxFontBytes = qint64(256) << 20;

constexpr char kFolder[] = "drawing-fonts";
// What the copy is: a change to how copies are made changes this, and every
// copy made before is built again.
constexpr char kFormat[] = "quillet drawing copy 1";

QByteArray shortHash(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
}

// One name per font file and face, and another part for the file's state, so
// a changed font gets a new copy and the old one can be found and removed.
QByteArray copyNamePrefix(const FontFile& file) {
  return shortHash(file.path + '\0' + QByteArray::number(file.index)) + '-';
}

QByteArray stateOf(const FileStamp& stamp) {
  return QByteArray::number(stamp.modifiedNs) + ' ' + QByteArray::number(stamp.size) + ' ' +
         QByteArray::number(stamp.inode);
}

QByteArray copyName(const FontFile& file, const FileStamp& stamp) {
  return copyNamePrefix(file) + shortHash(stateOf(stamp)) + ".ttf";
}

// The font a copy is made from, as its seal names it: a copy of another font
// or of this font as it was is not this copy, whatever its file is called.
QByteArray sourceKey(const FontFile& file, const FileStamp& stamp) {
  return file.path + '\0' + QByteArray::number(file.index) + '\0' + stateOf(stamp);
}

}  // namespace

QByteArray buildDrawingCopy(const QByteArray& fontBytes, int faceIndex) {
  hb_blob_t* blob = hb_blob_create(fontBytes.constData(), unsigned(fontBytes.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, unsigned(faceIndex));
  hb_blob_destroy(blob);
  QByteArray copy;
  const unsigned glyphCount = hb_face_get_glyph_count(face);
  if (hb_subset_input_t* input = glyphCount > 0 ? hb_subset_input_create_or_fail() : nullptr) {
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_add_range(hb_subset_input_set(input, HB_SUBSET_SETS_GLYPH_INDEX), 0, glyphCount - 1);
    // No characters: the copy's character map is empty.
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"cmap", "GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "morx", "kern", "vhea", "vmtx",
                            "VORG", "DSIG", "hdmx", "LTSH", "VDMX", "gasp"})
      hb_set_add(dropped, hb_tag_from_string(tag, -1));
    if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
      hb_blob_t* result = hb_face_reference_blob(subset);
      unsigned length = 0;
      const char* data = hb_blob_get_data(result, &length);
      if (data && length > 0) copy = QByteArray(data, qsizetype(length));
      hb_blob_destroy(result);
      hb_face_destroy(subset);
    }
    hb_subset_input_destroy(input);
  }
  hb_face_destroy(face);
  return copy;
}

std::optional<FontFile> drawingCopyOf(const FontFile& file, const DrawsAsTheFont& drawsAsTheFont) {
  const FileStamp stamp = stampOf(file.path);
  if (!stamp.exists) return std::nullopt;
  const QByteArray name = QByteArray(kFolder) + '/' + copyName(file, stamp);
  const QByteArray path = cacheFilePath(name);
  if (path.isEmpty()) return std::nullopt;
  const QByteArray source = sourceKey(file, stamp);
  if (!isSealedCacheFile(path, kFormat, source)) {
    // Missing, damaged, cut off, foreign or stale: built again. Building a
    // copy that cannot be kept would cost every start.
    if (!canWriteCacheFolder(kFolder)) return std::nullopt;
    const std::optional<QByteArray> font = readFile(file.path, kMaxFontBytes);
    const QByteArray copy = font ? buildDrawingCopy(*font, file.index) : QByteArray();
    if (copy.isEmpty() || !drawsAsTheFont(copy)) return std::nullopt;
    if (!writeCacheFile(name, sealedCacheBytes(copy, kFormat, source))) return std::nullopt;
    // Copies of the font as it was before are of no more use.
    removeCacheFiles(kFolder, copyNamePrefix(file), copyName(file, stamp));
  }
  return FontFile{path, 0, file.weight};
}

}  // namespace quillet
