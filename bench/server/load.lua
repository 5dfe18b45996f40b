-- wrk script: sends METHOD with BODY ("-" for none), the apikey KEY and,
-- when given, the bearer TOKEN. "{n}" in the path or body counts 1..2000 in
-- turn. Prints "rps R errors E" at the end.
-- usage: wrk ... -s load.lua URL -- METHOD BODY KEY [TOKEN]
local method, body
local headers = { ["content-type"] = "application/json" }
local n = 0

function init(args)
  method, body = args[1], args[2]
  if body == "-" then
    body = nil
  end
  headers.apikey = args[3]
  if args[4] then
    headers.authorization = "Bearer " .. args[4]
  end
end

function request()
  n = n % 2000 + 1
  local path = wrk.path:gsub("{n}", tostring(n))
  return wrk.format(method, path, headers, body and body:gsub("{n}", tostring(n)) or nil)
end

function done(summary)
  local e = summary.errors
  io.write(string.format("rps %.1f errors %d\n", summary.requests / (summary.duration / 1e6),
    e.status + e.connect + e.read + e.write + e.timeout))
end
