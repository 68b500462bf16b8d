-- The request mix of bench/backend_wrk.sh: profile refreshes ("getuser.php") and coin
-- updates ("morvsetcoin.php") of players bench-1 .. bench-USERS, drawn at random, with the
-- forms the game sends. Arguments after "--": USERS WRITE_SHARE (0..1).
-- Every answer is checked: 200, and "ok" for a coin update or a profile ("u...") for a
-- refresh; the count of wrong answers is printed at the end.

local profilePath = "/pelion/db/morvalenet/getuser.php"
local coinPath = "/pelion/db/morvalenet/morvsetcoin.php"
local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }

local threads = {}
local nextSeed = 1

function setup(thread)
    thread:set("seed", nextSeed)
    nextSeed = nextSeed + 1
    table.insert(threads, thread)
end

local users, writeShare
wrong = 0

function init(args)
    users = tonumber(args[1]) or 1000
    writeShare = tonumber(args[2]) or 0.5
    math.randomseed(seed * 7919)
end

function request()
    local id = "bench-" .. math.random(users)
    local write = math.random() < writeShare
    if write then
        return wrk.format("POST", coinPath, headers,
            "id=" .. id .. "&coin=" .. math.random(0, 100000) .. "&wn=" .. math.random(0, 500) ..
            "&ls=" .. math.random(0, 500))
    end
    return wrk.format("POST", profilePath, headers, "id=" .. id)
end

function response(status, headers, body)
    if status ~= 200 or not (body == "ok" or body:sub(1, 1) == "u") then
        wrong = wrong + 1
    end
end

function done(summary, latency, requests)
    local total = 0
    for _, thread in ipairs(threads) do
        total = total + thread:get("wrong")
    end
    io.write(string.format("wrong answers: %d\n", total))
end
