#pragma once
// The routes that work on a set's lines as the window's set tools do: the
// grade marks, ruby suggestions, a set made from chosen kanji and a retest
// from sets of the folder.

#include "serve/ApiReply.h"
#include "serve/SetsFolder.h"

#include <QJsonObject>

#include <memory>
#include <mutex>

namespace quillet {

class Edict;
class ReadingSources;

class SetTools {
 public:
  explicit SetTools(const SetsFolder& folder);
  ~SetTools();

  ApiReply gradeCheck(const QJsonObject& request) const;
  ApiReply ruby(const QJsonObject& request);
  ApiReply make(const QJsonObject& request);
  ApiReply retest(const QJsonObject& request) const;

 private:
  // The dictionaries take a second to load: once, on the first request that
  // needs them. The tagger is not made for threads, so one request reads at a time.
  bool openReadings(QString* error);

  const SetsFolder& folder_;
  std::mutex reading_;
  std::unique_ptr<ReadingSources> sources_;
  std::unique_ptr<Edict> edict_;
};

}  // namespace quillet
