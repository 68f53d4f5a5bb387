#include "serve/Server.h"

#include "data/Exercise.h"
#include "data/FileNameBytes.h"
#include "serve/ApiReply.h"
#include "serve/Catalogue.h"
#include "serve/PageFiles.h"
#include "serve/PasswordFile.h"
#include "serve/Sessions.h"
#include "serve/SetTools.h"
#include "serve/SetsFolder.h"
#include "serve/SheetService.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace quillet {
namespace {

constexpr size_t kMaxBodyBytes = 256 * 1024;
constexpr char kSessionCookie[] = "quillet_session";
constexpr char kTokenHeader[] = "X-Quillet-Token";

// What a page of this server may load: only its own files, and the PDFs and
// images it makes itself as blobs. No other site may frame it.
constexpr char kContentSecurityPolicy[] =
    "default-src 'self'; img-src 'self' blob: data:; frame-src 'self' blob:; object-src 'self' blob:; "
    "frame-ancestors 'none'; base-uri 'none'; form-action 'self'";

std::string cookieValue(const httplib::Request& request, const std::string& name) {
  const std::string cookies = request.get_header_value("Cookie");
  size_t at = 0;
  while (at < cookies.size()) {
    const size_t end = std::min(cookies.find(';', at), cookies.size());
    std::string pair = cookies.substr(at, end - at);
    pair.erase(0, pair.find_first_not_of(' '));
    if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
    at = end + 1;
  }
  return {};
}

// Compares without stopping at the first difference, so that the time a
// refusal takes tells nothing about the token.
bool sameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

void send(httplib::Response& response, const ApiReply& reply) {
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  response.set_content(reply.body.constData(), size_t(reply.body.size()), reply.contentType);
}

std::optional<QJsonObject> jsonBody(const httplib::Request& request) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(request.body.data(), qsizetype(request.body.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

QString pathPart(const httplib::Request& request, int index) {
  return QString::fromUtf8(request.matches[index].str());
}

std::string encodeForTls(const QString& path) { return encodeFileName(path).toStdString(); }

int statusOf(SetStatus status) {
  switch (status) {
    case SetStatus::Ok: return 200;
    case SetStatus::BadRequest: return 400;
    case SetStatus::NotFound: return 404;
    case SetStatus::Exists: return 409;
    case SetStatus::Conflict: return 412;
    case SetStatus::Failed: return 500;
  }
  return 500;
}

ApiReply setReply(const SetAnswer& answer, int okStatus = 200) {
  if (answer.status != SetStatus::Ok && answer.status != SetStatus::Conflict)
    return errorReply(statusOf(answer.status), answer.message);
  const QJsonObject content{{QStringLiteral("name"), answer.content.name},
                            {QStringLiteral("lines"), jsonLines(answer.content.lines)},
                            {QStringLiteral("encoding"), answer.content.encoding},
                            {QStringLiteral("etag"), answer.content.etag}};
  ApiReply reply = answer.status == SetStatus::Conflict
                       ? jsonReply(412, {{QStringLiteral("error"), answer.message},
                                         {QStringLiteral("current"), content}})
                       : jsonReply(okStatus, content);
  reply.headers.emplace_back("ETag", answer.content.etag.toStdString());
  return reply;
}

}  // namespace

struct QuilletServer::Impl {
  ServerSettings settings;
  std::unique_ptr<httplib::Server> http;
  SetsFolder folder;
  SheetService sheets;
  SetTools tools;
  Sessions sessions;
  LoginLimiter logins;
  std::mutex verifying;  // one password check at a time: each takes 64 MiB

  explicit Impl(const ServerSettings& s) : settings(s), folder(s.setsFolder), tools(folder) {}

  bool tls() const { return !settings.certFile.isEmpty(); }
  bool passwordRequired() const { return !settings.passwordHash.isEmpty(); }

  Session sessionOf(const httplib::Request& request, httplib::Response& response) {
    bool created = false;
    const Session session = sessions.find(cookieValue(request, kSessionCookie), &created);
    if (created) {
      std::string cookie = std::string(kSessionCookie) + "=" + session.id + "; Path=/; HttpOnly; SameSite=Strict";
      if (tls()) cookie += "; Secure";
      response.set_header("Set-Cookie", cookie);
    }
    return session;
  }

  enum class Access { Open, LoggedIn };

  // A route of the API: the session, then the password and the token where
  // they are needed, then the route itself.
  httplib::Server::Handler api(Access access,
                               std::function<ApiReply(const httplib::Request&, const Session&)> route) {
    return [this, access, route = std::move(route)](const httplib::Request& request, httplib::Response& response) {
      const Session session = sessionOf(request, response);
      response.set_header("Cache-Control", "no-store");
      if (access == Access::LoggedIn && passwordRequired() && !session.loggedIn)
        return send(response, errorReply(401, QStringLiteral("ログインして下さい。")));
      const bool changes = request.method == "POST" || request.method == "PUT" || request.method == "DELETE";
      if (changes && !sameSecret(request.get_header_value(kTokenHeader), session.token))
        return send(response, errorReply(403, QStringLiteral("このページからの操作と確かめられません。"
                                                             "ページを読み込み直して下さい。")));
      send(response, route(request, session));
    };
  }

  // A route that takes a JSON object.
  httplib::Server::Handler apiWithBody(std::function<ApiReply(const httplib::Request&, const QJsonObject&)> route) {
    return api(Access::LoggedIn, [route = std::move(route)](const httplib::Request& request, const Session&) {
      const std::optional<QJsonObject> body = jsonBody(request);
      if (!body) return errorReply(400, QStringLiteral("送られた内容を JSON として読めません。"));
      return route(request, *body);
    });
  }

  ApiReply login(const httplib::Request& request, const Session& session) {
    if (!passwordRequired()) return jsonReply(200, {{QStringLiteral("ok"), true}});
    const auto now = LoginLimiter::Clock::now();
    if (!logins.allowed(request.remote_addr, now))
      return errorReply(429, QStringLiteral("パスワードの間違いが続いたため、しばらくログインできません。1 分ほど待って下さい。"));
    const std::optional<QJsonObject> body = jsonBody(request);
    const QByteArray password = body ? body->value(QStringLiteral("password")).toString().toUtf8() : QByteArray();
    bool matches = false;
    {
      const std::lock_guard lock(verifying);
      matches = !password.isEmpty() && passwordMatches(settings.passwordHash, password);
    }
    if (!matches) {
      logins.failed(request.remote_addr, now);
      return errorReply(401, QStringLiteral("パスワードが違います。"));
    }
    sessions.logIn(session.id);
    return jsonReply(200, {{QStringLiteral("ok"), true}});
  }

  void routes();
};

void QuilletServer::Impl::routes() {
  httplib::Server& s = *http;
  auto page = [](const httplib::Request& request, httplib::Response& response) {
    const std::optional<PageFile> file = pageFile(QString::fromUtf8(request.path));
    if (!file) {
      response.status = 404;
      response.set_content("ページがありません。", "text/plain; charset=utf-8");
      return;
    }
    response.set_content(file->bytes.constData(), size_t(file->bytes.size()), file->contentType);
  };
  s.Get("/", page);
  s.Get("/index.html", page);
  s.Get("/assets/.*", page);

  s.Get("/api/session", api(Access::Open, [this](const httplib::Request&, const Session& session) {
    return jsonReply(200, {{QStringLiteral("loggedIn"), session.loggedIn || !passwordRequired()},
                           {QStringLiteral("passwordRequired"), passwordRequired()},
                           {QStringLiteral("token"), QString::fromStdString(session.token)}});
  }));
  s.Post("/api/login", api(Access::Open, [this](const httplib::Request& r, const Session& session) {
    return login(r, session);
  }));
  s.Get("/api/catalogue", api(Access::LoggedIn, [](const httplib::Request&, const Session&) {
    return jsonReply(200, catalogueJson());
  }));
  s.Get("/api/sets", api(Access::LoggedIn, [this](const httplib::Request&, const Session&) {
    QJsonArray sets;
    for (const SetSummary& set : folder.list())
      sets.append(QJsonObject{{QStringLiteral("name"), set.name},
                              {QStringLiteral("title"), set.title},
                              {QStringLiteral("grade"), set.grade},
                              {QStringLiteral("items"), set.items}});
    return jsonReply(200, {{QStringLiteral("sets"), sets}});
  }));
  s.Get("/api/sets/(.+)", api(Access::LoggedIn, [this](const httplib::Request& r, const Session&) {
    return setReply(folder.read(pathPart(r, 1)));
  }));
  s.Post("/api/sets", apiWithBody([this](const httplib::Request&, const QJsonObject& body) {
    QStringList lines;
    QString error;
    if (!linesOf(body, kLinesPerSheet, kLinesPerSheet, &lines, &error)) return errorReply(400, error);
    return setReply(folder.create(body.value(QStringLiteral("name")).toString(), lines), 201);
  }));
  s.Put("/api/sets/(.+)", apiWithBody([this](const httplib::Request& r, const QJsonObject& body) {
    const QString name = pathPart(r, 1);
    if (!r.has_header("If-Match"))
      return errorReply(428, QStringLiteral("「%1」を保存するには、読み込んだときの版（If-Match）が要ります。").arg(name.left(100)));
    const SetAnswer current = folder.read(name);
    if (current.status != SetStatus::Ok) return setReply(current);
    QStringList lines;
    QString error;
    const int count = int(current.content.lines.size());
    if (!linesOf(body, count, count, &lines, &error)) return errorReply(400, error);
    return setReply(folder.save(name, lines, QString::fromStdString(r.get_header_value("If-Match"))));
  }));
  s.Delete("/api/sets/(.+)", api(Access::LoggedIn, [this](const httplib::Request& r, const Session&) {
    const SetAnswer answer = folder.remove(pathPart(r, 1));
    if (answer.status != SetStatus::Ok) return setReply(answer);
    return jsonReply(200, {{QStringLiteral("trashId"), answer.trashId}, {QStringLiteral("name"), answer.content.name}});
  }));
  s.Get("/api/trash", api(Access::LoggedIn, [this](const httplib::Request&, const Session&) {
    QJsonArray items;
    for (const TrashItem& item : folder.trash())
      items.append(QJsonObject{{QStringLiteral("trashId"), item.trashId},
                               {QStringLiteral("name"), item.name},
                               {QStringLiteral("title"), item.title},
                               {QStringLiteral("deletedAt"), item.deletedAt}});
    return jsonReply(200, {{QStringLiteral("items"), items}});
  }));
  s.Post("/api/trash/([^/]+)/restore", api(Access::LoggedIn, [this](const httplib::Request& r, const Session&) {
    const SetAnswer answer = folder.restore(pathPart(r, 1));
    if (answer.status != SetStatus::Ok) return setReply(answer);
    return jsonReply(200, {{QStringLiteral("name"), answer.content.name}});
  }));
  s.Post("/api/sheets", apiWithBody([this](const httplib::Request&, const QJsonObject& body) { return sheets.sheets(body); }));
  s.Post("/api/grade-check", apiWithBody([this](const httplib::Request&, const QJsonObject& body) { return tools.gradeCheck(body); }));
  s.Post("/api/ruby", apiWithBody([this](const httplib::Request&, const QJsonObject& body) { return tools.ruby(body); }));
  s.Post("/api/make", apiWithBody([this](const httplib::Request&, const QJsonObject& body) { return tools.make(body); }));
  s.Post("/api/retest", apiWithBody([this](const httplib::Request&, const QJsonObject& body) { return tools.retest(body); }));

  // The library's own refusals (a body too large, no such route) in the
  // API's words.
  s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request,
                                                              httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    QString message;
    if (response.status == 413)
      message = QStringLiteral("送られた内容が大きすぎます（%1 KiB まで）。").arg(kMaxBodyBytes / 1024);
    else if (response.status == 404)
      message = QStringLiteral("「%1」はありません。").arg(QString::fromUtf8(request.path).left(100));
    else
      message = QStringLiteral("要求を受け付けられません（HTTP %1）。").arg(response.status);
    send(response, errorReply(response.status, message));
    return httplib::Server::HandlerResponse::Handled;
  }));
  s.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    send(response, errorReply(500, QStringLiteral("サーバーの中で問題が起きました。もう一度試して下さい。")));
  });
  s.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Content-Security-Policy", kContentSecurityPolicy);
    response.set_header("Referrer-Policy", "no-referrer");
  });
}

QuilletServer::QuilletServer(const ServerSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
  if (impl_->tls())
    impl_->http = std::make_unique<httplib::SSLServer>(encodeForTls(settings.certFile).c_str(),
                                                       encodeForTls(settings.keyFile).c_str());
  else
    impl_->http = std::make_unique<httplib::Server>();
  httplib::Server& s = *impl_->http;
  const int threads = settings.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  s.set_read_timeout(settings.timeoutSeconds);
  s.set_write_timeout(settings.timeoutSeconds);
  s.set_keep_alive_timeout(5);
  s.set_keep_alive_max_count(1000);
  s.set_payload_max_length(kMaxBodyBytes);
  // An answer goes out as headers, then body: without this, Nagle's rule holds
  // the body back until the client's delayed acknowledgement, 40 ms a request.
  s.set_tcp_nodelay(true);
  impl_->routes();
}

QuilletServer::~QuilletServer() = default;

bool QuilletServer::isValid(QString* error) const {
  if (impl_->http->is_valid()) return true;
  *error = QStringLiteral("証明書「%1」と秘密鍵「%2」を使えません（PEM 形式で、対になっているか確かめて下さい）。")
               .arg(impl_->settings.certFile, impl_->settings.keyFile);
  return false;
}

int QuilletServer::bind(const std::string& host, int port) {
  if (port == 0) return impl_->http->bind_to_any_port(host);
  return impl_->http->bind_to_port(host, port) ? port : -1;
}

bool QuilletServer::serve() { return impl_->http->listen_after_bind(); }

void QuilletServer::stop() { impl_->http->stop(); }

}  // namespace quillet
