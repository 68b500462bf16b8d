// One scene of joins, leaves and closed rooms played against a game server, to show that the
// relay's peers keep its rooms: it prints what each client received, client by client, and
// scripts/bench-relay.sh compares the three servers' transcripts before it measures them.
//
//   node bench/peers/rooms-scene.js PORT
'use strict';

const WebSocket = require('./node-ws/node_modules/ws');

const port = Number(process.argv[2]);
const SEP = '#*$#@';
const create = (name, code) =>
  `create9${SEP}4${SEP}0${SEP}${name}${SEP}3${SEP}1${SEP}2${SEP}4${SEP}id-${name}${SEP}extra` +
  `${SEP}1${SEP}${code}${SEP}0`;
const seen = new Map(); // client -> what it received, in order
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function open(name) {
  seen.set(name, []);
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(`ws://127.0.0.1:${port}/`);
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
    ws.on('message', (data) => seen.get(name).push(data.toString()));
    // Only a close the server starts is part of the scene.
    ws.on('close', (code) => ws.closing || seen.get(name).push(`closed ${code}`));
  });
}

async function step(ws, text) {
  ws.send(text);
  await pause(60);
}

(async () => {
  const a = await open('A');
  await step(a, create('A', 'X'));
  const b = await open('B');
  await step(b, create('B#b', 'X')); // a "#" in a name is left out of the room list
  await step(a, 'xfull'); // A's room takes nobody more
  const c = await open('C');
  await step(c, create('C', 'X'));
  await step(b, 'left');
  await step(a, 'after B left');
  await step(a, create('A', 'Y')); // a second create changes nothing
  const d = await open('D');
  await step(d, create('D', 'X'));
  await step(d, 'g#1#1');
  c.closing = true;
  c.close();
  await pause(60);
  await step(d, 'alone');
  const e = await open('E');
  await step(e, create('E', 'X')); // D's room lost a player: E opens another
  const f = await open('F');
  await step(f, 'hello'); // no create first
  const g = await open('G');
  await step(g, create('G', '')); // no friend code: another room again
  const h = await open('H');
  await step(h, 'create9#not#a#create');
  for (const name of ['I', 'J', 'K', 'L', 'M']) {
    // Four fill a room; the fifth opens another.
    await step(await open(name), create(name, 'Z'));
  }
  for (const [name, lines] of seen) for (const line of lines) console.log(`${name} ${line}`);
  process.exit(0);
})().catch((error) => {
  console.error(`rooms-scene: ${error.message}`);
  process.exit(1);
});
