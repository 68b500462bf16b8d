// A peer of dicerace-relay for its benchmark only: the same rooms of four on Node and the ws
// package, written as a ws user would write it. See the README ("The relay").
//
//   node server.js --port 0   # prints "listening on 127.0.0.1:PORT" on stderr
'use strict';

const { WebSocketServer } = require('ws');

const CREATE = 'create';
const CREATE_SEPARATOR = '#*$#@';
const ROOM_LIST = 'Users&RoomInd';
const SEATS = 4;

// A whole decimal integer in the 32-bit range, as the game's readers take it; null otherwise.
function readInt(text) {
  if (!/^-?[0-9]+$/.test(text)) return null;
  const value = Number(text);
  return value >= -2147483648 && value <= 2147483647 ? value : null;
}

// "create": fields 1 to 9, "extra", fields 10 to 12, joined by "#*$#@"; null when unreadable.
function parseCreate(text) {
  if (!text.startsWith(CREATE)) return null;
  const p = text.slice(CREATE.length).split(CREATE_SEPARATOR);
  if (p.length !== 13 || p[9] !== 'extra') return null;
  const numbers = [0, 1, 2, 4, 5, 6, 7, 10, 12].map((i) => readInt(p[i]));
  if (numbers.some((n) => n === null)) return null;
  return {
    userName: p[3],
    mainAvatar: numbers[3],
    gameAvatar: numbers[4],
    gameRing: numbers[5],
    diceNum: numbers[6],
    userId: p[8],
    friendRoomCode: p[11],
  };
}

// "Users&RoomIndN": six groups of N fields; a "#" inside a name or id is left out.
function roomList(users) {
  const clean = (s) => s.replaceAll('#', '');
  const groups = [
    users.map((u) => clean(u.userName)),
    users.map((u) => String(u.mainAvatar)),
    users.map((u) => String(u.gameAvatar)),
    users.map((u) => String(u.diceNum)),
    users.map((u) => String(u.gameRing)),
    users.map((u) => clean(u.userId)),
  ];
  return ROOM_LIST + users.length + '#' + groups.map((g) => g.join('#')).join('#');
}

const open = new Map(); // friend code -> its one open room

function roomFor(code) {
  let room = open.get(code);
  if (!room) {
    room = { code, open: true, members: [], users: [] };
    open.set(code, room);
  }
  return room;
}

function closeRoom(room) {
  if (!room.open) return;
  room.open = false;
  open.delete(room.code);
}

function join(ws, create) {
  const room = roomFor(create.friendRoomCode);
  room.members.push(ws);
  room.users.push(create);
  ws.room = room;
  if (room.members.length === 1) return ws.send('RoomCreated');
  const list = roomList(room.users);
  for (const m of room.members) m.send(list);
  if (room.members.length >= SEATS) closeRoom(room);
}

function leave(ws) {
  const room = ws.room;
  if (!room) return;
  ws.room = null;
  room.members = room.members.filter((m) => m !== ws);
  if (room.members.length > 0) return closeRoom(room);
  if (room.open) open.delete(room.code);
}

function onMessage(ws, data, isBinary) {
  if (isBinary) return ws.close(1003);
  const text = data.toString();
  if (!ws.room) {
    const create = parseCreate(text);
    if (!create) return ws.close(1008);
    return join(ws, create);
  }
  const hash = text.indexOf('#');
  const name = hash < 0 ? text : text.slice(0, hash);
  if (name === 'xfull') return closeRoom(ws.room);
  if (name === 'left') {
    leave(ws);
    return ws.close(1000);
  }
  if (text.startsWith(CREATE)) return;
  // The bytes as they came, once per member, as a text frame.
  for (const m of ws.room.members) m.send(data, { binary: false });
}

function portFrom(args) {
  const at = args.indexOf('--port');
  return at >= 0 && at + 1 < args.length ? Number(args[at + 1]) : 8050;
}

const server = new WebSocketServer({
  host: '127.0.0.1',
  port: portFrom(process.argv),
  maxPayload: 4096,
  perMessageDeflate: false,
  clientTracking: false,
});
server.on('listening', () => {
  process.stderr.write(`dicerace-node-ws-peer: listening on 127.0.0.1:${server.address().port}\n`);
});
server.on('connection', (ws) => {
  ws.room = null;
  ws.on('message', (data, isBinary) => onMessage(ws, data, isBinary));
  ws.on('close', () => leave(ws));
  ws.on('error', () => {});
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
