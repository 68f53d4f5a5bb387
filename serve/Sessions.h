#pragma once
// Who is talking to the server: a session per browser (the cookie
// quillet_session), its token that every change must carry (so a page of
// another site cannot make the browser change sets), whether it has logged
// in, and how often an address may try a password.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <deque>

namespace quillet {

struct Session {
  std::string id;
  std::string token;
  bool loggedIn = false;
};

class Sessions {
 public:
  using Clock = std::chrono::steady_clock;
  // The session of the cookie's id, or a new one when it names none.
  Session find(const std::string& cookieId, bool* created);
  void logIn(const std::string& id);

 private:
  struct Entry {
    Session session;
    Clock::time_point lastSeen;
  };
  void forgetOldest();

  std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
};

// At most kAttempts failed passwords per address within kWindow.
class LoginLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kAttempts = 5;
  static constexpr std::chrono::seconds kWindow{60};

  bool allowed(const std::string& address, Clock::time_point now);
  void failed(const std::string& address, Clock::time_point now);

 private:
  std::mutex mutex_;
  std::map<std::string, std::deque<Clock::time_point>> failures_;
};

// 32 random bytes as hexadecimal.
std::string randomHex();

}  // namespace quillet
