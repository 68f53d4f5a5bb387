-- wrk script: POST /api/sheets with one set's lines for a one-page PDF
-- (template 3, A4), as the page's PDF button asks. The session's cookie and
-- token come from the environment (load.sh takes them from /api/session).
wrk.method = "POST"
wrk.path = "/api/sheets"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Cookie"] = os.getenv("QUILLET_COOKIE")
wrk.headers["X-Quillet-Token"] = os.getenv("QUILLET_TOKEN")
local f = assert(io.open(os.getenv("QUILLET_BODY"), "rb"))
wrk.body = f:read("*a")
f:close()

local failures = 0
response = function(status, headers, body)
  if status ~= 200 then failures = failures + 1 end
end

done = function(summary, latency, requests)
  io.write(string.format("RESULT requests/s=%.1f p50=%.1fms p99=%.1fms non200=%d errors=%d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.errors.status, summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
