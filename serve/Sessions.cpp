#include "serve/Sessions.h"

#include <sodium.h>

#include <algorithm>

namespace quillet {
namespace {

// Enough for every teacher of a board of education; a client that makes
// sessions without end pushes out only the oldest.
constexpr size_t kMaxSessions = 20000;
constexpr auto kSessionLifetime = std::chrono::hours(12);

}  // namespace

std::string randomHex() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

Session Sessions::find(const std::string& cookieId, bool* created) {
  const std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  if (auto it = sessions_.find(cookieId); it != sessions_.end()) {
    if (now - it->second.lastSeen < kSessionLifetime) {
      it->second.lastSeen = now;
      *created = false;
      return it->second.session;
    }
    sessions_.erase(it);
  }
  if (sessions_.size() >= kMaxSessions) forgetOldest();
  Session session{randomHex(), randomHex(), false};
  sessions_[session.id] = {session, now};
  *created = true;
  return session;
}

void Sessions::logIn(const std::string& id) {
  const std::lock_guard lock(mutex_);
  if (auto it = sessions_.find(id); it != sessions_.end()) it->second.session.loggedIn = true;
}

void Sessions::forgetOldest() {
  const auto oldest = std::min_element(sessions_.begin(), sessions_.end(), [](const auto& a, const auto& b) {
    return a.second.lastSeen < b.second.lastSeen;
  });
  if (oldest != sessions_.end()) sessions_.erase(oldest);
}

bool LoginLimiter::allowed(const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  auto& times = failures_[address];
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
  const bool ok = int(times.size()) < kAttempts;
  if (times.empty()) failures_.erase(address);
  return ok;
}

void LoginLimiter::failed(const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  failures_[address].push_back(now);
}

}  // namespace quillet
