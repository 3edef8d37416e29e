// The phone's side of the table: join with a name, a colour and a selfie, then follow the
// game and throw the die from the pad on one's own turn. The game checks everything again.
"use strict";

const room = location.pathname.split("/").filter(Boolean)[0] || "";
const secretKey = "ombrelune-secret-" + room;
const MAX_PHOTO_SIDE = 512;
const MAX_PHOTO_BYTES = 700 * 1024;
const $ = (id) => document.getElementById(id);

let socket = null;
let words = {};
let colour = 0;
let photo = null; // the selfie, a PNG Blob once scaled
let turn = 0;
let retry = 0;
let joined = false;
let offer = null; // the last seats message: free seats, and whether a new player may join
let heard = 0; // when the game last said anything
let again = null; // the timer of the next connect
let replaced = false; // another tab of this phone took the seat: this one waits to be looked at

function word(name, fallback) {
  return words[name] || fallback;
}

function show(line) {
  $("line").textContent = line;
}

function send(message) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
}

function connect() {
  clearTimeout(again);
  const scheme = location.protocol === "https:" ? "wss://" : "ws://";
  const s = new WebSocket(scheme + location.host + "/" + room + "/ws");
  socket = s;
  s.binaryType = "arraybuffer";
  s.onopen = () => {
    retry = 0;
    replaced = false;
    joined = false; // a new connection speaks for no one until the game says whom
    const secret = localStorage.getItem(secretKey);
    if (secret) send({ type: "rejoin", secret });
  };
  s.onmessage = (event) => {
    heard = Date.now();
    let message;
    try {
      message = JSON.parse(event.data);
    } catch {
      return;
    }
    receive(message);
  };
  s.onclose = () => {
    if (socket !== s) return; // a connection already replaced
    $("pad").hidden = true;
    $("task").hidden = true;
    if (replaced) {
      show(word("elsewhere", ""));
      return; // until this tab is looked at again (check)
    }
    // Long lost: the game may have been closed and opened again, with a new code to scan.
    show(retry >= 4 ? word("scanAgain", word("lost", "…")) : word("lost", "…"));
    retry = Math.min(retry + 1, 5);
    again = setTimeout(connect, retry * 1000);
  };
}

// Back from sleep or from a moment off the Wi-Fi: a connection that may have died unseen is
// asked once, and made anew (the secret rejoins) when no answer comes; a closed one at once.
function check() {
  if (!socket || socket.readyState === WebSocket.CLOSED) {
    retry = 0;
    connect();
    return;
  }
  if (socket.readyState !== WebSocket.OPEN) return;
  const asked = Date.now();
  const s = socket;
  send({ type: "ping" });
  setTimeout(() => {
    if (heard >= asked || s !== socket || s.readyState !== WebSocket.OPEN) return;
    s.close(); // its close may take long on a dead network: a new one goes now
    retry = 0;
    connect();
  }, 3000);
}
document.addEventListener("visibilitychange", () => {
  if (!document.hidden) check();
});
window.addEventListener("online", () => {
  if (!document.hidden) check(); // the tab in hand, not one put aside
});

function receive(message) {
  switch (message.type) {
    case "hello":
      greet(message);
      break;
    case "joined":
      joined = true;
      localStorage.setItem(secretKey, message.secret);
      $("join").hidden = true;
      $("seats").hidden = true;
      if (photo) sendPhoto(photo);
      break;
    case "refused":
      show(message.why || "");
      if (!joined) {
        localStorage.removeItem(secretKey);
        choose();
      }
      break;
    case "replaced":
      replaced = true;
      break;
    case "seats":
      offer = message;
      if (!joined && !localStorage.getItem(secretKey)) choose();
      break;
    case "status":
      status(message);
      break;
  }
}

function greet(hello) {
  words = hello.words || {};
  for (const element of document.querySelectorAll("[data-word]"))
    element.textContent = word(element.dataset.word, element.textContent);
  $("title").textContent = word("title", "Ombrelune");
  const list = $("colours");
  list.textContent = "";
  (hello.colours || []).forEach((hex, index) => {
    const swatch = document.createElement("button");
    swatch.type = "button";
    swatch.style.background = hex;
    swatch.setAttribute("role", "radio");
    swatch.setAttribute("aria-label", hex);
    swatch.setAttribute("aria-checked", index === colour ? "true" : "false");
    swatch.onclick = () => {
      colour = index;
      for (const other of list.children) other.setAttribute("aria-checked", "false");
      swatch.setAttribute("aria-checked", "true");
    };
    list.appendChild(swatch);
  });
  // The seats come with the greeting; the form waits for them (a match under way has none).
  if (offer && !joined && !localStorage.getItem(secretKey)) choose();
}

// Before joining: the players of the match whom no phone speaks for, each a button, and the
// form for a new player while the setup screen takes one.
function choose() {
  const free = (offer && offer.free) || [];
  const newPlayers = !offer || offer.newPlayers !== false;
  const list = $("seatList");
  list.textContent = "";
  for (const name of free) {
    const seat = document.createElement("button");
    seat.type = "button";
    seat.className = "seat";
    seat.textContent = name;
    seat.onclick = () => send({ type: "join", name });
    list.appendChild(seat);
  }
  $("seats").hidden = free.length === 0;
  $("join").hidden = !newPlayers;
  if (!newPlayers && free.length === 0) show(word("noSeat", ""));
}

function status(message) {
  joined = true;
  $("join").hidden = true;
  $("seats").hidden = true;
  show(message.line || "");
  if (message.player) $("title").textContent = message.player;
  turn = message.turn;
  // A short buzz when the throw comes round, for a phone lying face down on the table.
  if (message.throw && $("pad").hidden && navigator.vibrate) navigator.vibrate(120);
  $("pad").hidden = !message.throw;
  $("task").hidden = !message.task;
  $("taskText").textContent = message.task || "";
  $("done").textContent = message.button || word("done", "Done!");
  // A task's clock: its start while it waits, then the seconds left, then time's up.
  const clock = message.clock || {};
  $("startClock").hidden = !(clock.offered && !clock.running && !clock.up);
  $("clock").hidden = !(clock.running || clock.up);
  $("clock").textContent = clock.up ? word("timeUp", "Time's up!") : String(clock.seconds || 0);
}

// The picture drawn into a canvas of at most side pixels across, as PNG.
function scaled(file, side) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const scale = Math.min(1, side / Math.max(image.naturalWidth, image.naturalHeight));
      const canvas = document.createElement("canvas");
      canvas.width = Math.max(1, Math.round(image.naturalWidth * scale));
      canvas.height = Math.max(1, Math.round(image.naturalHeight * scale));
      canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
      URL.revokeObjectURL(image.src);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png");
    };
    image.onerror = () => reject(new Error("not a picture"));
    image.src = URL.createObjectURL(file);
  });
}

async function takePhoto(file) {
  // Smaller until it fits what the game takes.
  for (let side = MAX_PHOTO_SIDE; side >= 128; side = Math.round(side * 0.75)) {
    const png = await scaled(file, side);
    if (png.size <= MAX_PHOTO_BYTES) return png;
  }
  return null;
}

async function sendPhoto(png) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(await png.arrayBuffer());
}

$("selfie").addEventListener("change", async () => {
  const file = $("selfie").files[0];
  if (!file) return;
  try {
    photo = await takePhoto(file);
  } catch {
    photo = null;
  }
  if (!photo) return;
  const preview = $("preview");
  preview.src = URL.createObjectURL(photo);
  preview.hidden = false;
  if (joined) sendPhoto(photo);
});

$("join").addEventListener("submit", (event) => {
  event.preventDefault();
  send({ type: "join", name: $("name").value, colour });
});

$("startClock").addEventListener("click", () => {
  send({ type: "clock", task: $("taskText").textContent });
  $("startClock").hidden = true;
});

$("done").addEventListener("click", () => {
  send({ type: "done", task: $("taskText").textContent });
  $("task").hidden = true;
});

// The pad: the swipe from where the finger went down to where it left, in pad heights, y up.
const pad = $("pad");
let start = null;
pad.addEventListener("pointerdown", (event) => {
  start = { x: event.clientX, y: event.clientY, id: event.pointerId };
  pad.setPointerCapture(event.pointerId);
  pad.classList.add("pressed");
});
pad.addEventListener("pointerup", (event) => {
  pad.classList.remove("pressed");
  if (!start || event.pointerId !== start.id) return;
  const height = pad.clientHeight || 1;
  const clamp = (v) => Math.max(-2, Math.min(2, v));
  const x = clamp((event.clientX - start.x) / height);
  const y = clamp((start.y - event.clientY) / height);
  start = null;
  send({ type: "swipe", turn, x, y });
});
pad.addEventListener("pointercancel", () => {
  start = null;
  pad.classList.remove("pressed");
});

connect();
