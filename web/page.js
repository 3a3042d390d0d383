// SPDX-License-Identifier: MIT
// The page around the program: the canvas at a whole scale, the keys and the pointer queued for
// the program, the tone, the text screen, the buttons that put files into the working folder
// and take them out, and the one tab at a time that works on the browser's storage.
'use strict';

const canvas = document.getElementById('canvas');
const textScreen = document.getElementById('text-screen');
const screenArea = document.getElementById('screen');
const statusLine = document.getElementById('status');
const fileList = document.getElementById('files');
const context = canvas.getContext('2d', { alpha: false });

// The event kinds of src/platform/web/web_input.cpp.
const keyDown = 1, pointerMoved = 2, buttonChanged = 3, pointerInside = 4, canvasResized = 5, focusLost = 6,
  modifierUp = 7;

// The PC's 16 text colours.
const textColours = ['#000', '#00a', '#0a0', '#0aa', '#a00', '#a0a', '#a50', '#aaa',
  '#555', '#55f', '#5f5', '#5ff', '#f55', '#f5f', '#ff5', '#fff'];

function showStatus(text, failure) {
  statusLine.textContent = text;
  statusLine.className = failure ? 'failure' : '';
}

let audio = null;
let tonesEnd = 0;
let silence = 0;

const vorpel = {
  firstFrameAt: 0,  // when the canvas first showed a frame, on the page's clock
  presents: 0,
  events: [],
  uploads: [],

  // The program takes the events at its next poll, and wakes for them if it sleeps.
  queueEvent: function (kind, fields, text) {
    vorpel.events.push({ kind: kind, fields: fields || [], text: text || '' });
    if (vorpel.wakeProgram) vorpel.wakeProgram();
  },

  // The largest whole scale at which the frame fits the room the page gives it, in the
  // screen's own pixels: each frame pixel is then a square of whole screen pixels.
  fittingScale: function () {
    const ratio = window.devicePixelRatio || 1;
    const width = screenArea.clientWidth * ratio, height = screenArea.clientHeight * ratio;
    return Math.max(1, Math.floor(Math.min(width / 320, height / 200)));
  },

  sizeCanvas: function (width, height) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    placeCanvas();
  },

  putPixels: function (bytes, width, height, x, y, w, h) {
    const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), width, height);
    context.putImageData(image, 0, 0, x, y, w, h);
    vorpel.presents++;
    if (!vorpel.firstFrameAt) vorpel.firstFrameAt = performance.now();
  },

  showCanvas: function (shown) {
    canvas.hidden = !shown;
    textScreen.hidden = shown;
    if (shown) canvas.focus();
  },

  printLine: function (text, colour) {
    const line = document.createElement('span');
    line.style.color = textColours[colour & 15];
    line.textContent = text + '\n';
    textScreen.appendChild(line);
    console.log(text);
  },

  // A square wave, one tone after another, as the PC's speaker gave them. The sound runs only
  // while tones play: a running audio context keeps a thread of the browser busy.
  tone: function (frequency, seconds) {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (!audio) return 0;
    if (audio.state === 'suspended') audio.resume();
    const start = Math.max(audio.currentTime, tonesEnd);
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    gain.gain.value = 0.12;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
    tonesEnd = start + seconds;
    clearTimeout(silence);
    silence = setTimeout(function () {
      if (audio.currentTime >= tonesEnd) audio.suspend();
    }, (tonesEnd - audio.currentTime) * 1000 + 200);
    return tonesEnd;
  },

  toggleFullScreen: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenArea.requestFullscreen().catch(function () {});
  },

  ended: function (status) {
    vorpel.showCanvas(false);
    vorpel.endStatus = status;
    document.getElementById('restart').hidden = false;
    releaseStorage();
  },

  // The kinds of file the program takes, as the file input's filter.
  acceptUploads: function (accept) {
    document.getElementById('upload').accept = accept;
  },

  uploadDone: function (name, failure) {
    if (failure) showStatus(name + ': ' + failure, true);
    else showStatus(name + ' er lagt i mappen.', false);
    refreshFiles();
  },

  storageFailure: function () {
    showStatus('Browseren gemmer ikke filerne: de er væk når fanen lukkes.', true);
  },
};

// Centred in its room, on whole screen pixels: a canvas half a pixel off would be smoothed.
function placeCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const room = screenArea.getBoundingClientRect();
  const left = Math.floor(((room.width * ratio) - canvas.width) / 2) / ratio;
  const top = Math.floor(((room.height * ratio) - canvas.height) / 2) / ratio;
  canvas.style.left = Math.max(0, left) + 'px';
  canvas.style.top = Math.max(0, top) + 'px';
}

// --- Keys and pointer

function inFormControl(target) {
  return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
    target instanceof HTMLButtonElement;
}

// The modifier keys held at a key or pointer event, as the program's events carry them.
function modifiersOf(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
    (event.getModifierState('AltGraph') ? 8 : 0);
}

window.addEventListener('keydown', function (event) {
  if (inFormControl(event.target) || event.metaKey || event.isComposing) return;
  event.preventDefault();
  vorpel.queueEvent(keyDown, [modifiersOf(event)], event.code + '\t' + event.key);
});

// Shift and Ctrl count for the pointer's readings from the moment they go down until they come up.
window.addEventListener('keyup', function (event) {
  if (event.key === 'Shift' || event.key === 'Control') vorpel.queueEvent(modifierUp, [modifiersOf(event)]);
});

// The canvas pixel under the pointer; outside the canvas, beyond its edges.
function canvasPixel(event) {
  const box = canvas.getBoundingClientRect();
  return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
    Math.floor((event.clientY - box.top) * canvas.height / box.height)];
}

let buttonsHeld = 0;
let overCanvas = false;
let lastMove = null;  // the canvas pixel the last movement queued

function queueMove(event) {
  const at = canvasPixel(event);
  if (lastMove && at[0] === lastMove[0] && at[1] === lastMove[1]) return;
  lastMove = at;
  vorpel.queueEvent(pointerMoved, [at[0], at[1], modifiersOf(event)]);
}

canvas.addEventListener('mousedown', function (event) {
  if (event.button !== 0 && event.button !== 2) return;
  event.preventDefault();
  canvas.focus();
  buttonsHeld |= 1 << event.button;
  queueMove(event);
  vorpel.queueEvent(buttonChanged, [event.button, 1, modifiersOf(event)]);
});

// A button let go anywhere, and the pointer dragged beyond the canvas, still count, as with a
// window that holds the pointer while a button is down.
window.addEventListener('mouseup', function (event) {
  if ((event.button !== 0 && event.button !== 2) || !(buttonsHeld & (1 << event.button))) return;
  buttonsHeld &= ~(1 << event.button);
  queueMove(event);
  vorpel.queueEvent(buttonChanged, [event.button, 0, modifiersOf(event)]);
});

window.addEventListener('mousemove', function (event) {
  if (!overCanvas && !buttonsHeld) return;
  queueMove(event);
});

canvas.addEventListener('mouseenter', function () {
  overCanvas = true;
  vorpel.queueEvent(pointerInside, [1]);
});
canvas.addEventListener('mouseleave', function () {
  overCanvas = false;
  vorpel.queueEvent(pointerInside, [0]);
});

window.addEventListener('blur', function () {
  buttonsHeld = 0;
  vorpel.queueEvent(focusLost);
});
window.addEventListener('resize', function () {
  placeCanvas();
  vorpel.queueEvent(canvasResized);
});

// --- The working folder's files

function refreshFiles() {
  if (!vorpel.files) return;
  const chosen = fileList.value;
  fileList.replaceChildren();
  for (const name of vorpel.files.list()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    fileList.appendChild(option);
  }
  if (chosen) fileList.value = chosen;
}

fileList.addEventListener('focus', refreshFiles);
fileList.addEventListener('mousedown', refreshFiles);

document.getElementById('download').addEventListener('click', function () {
  const name = fileList.value;
  if (!name || !vorpel.files.exists(name)) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([vorpel.files.read(name)], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  canvas.focus();
});

document.getElementById('upload').addEventListener('change', async function (event) {
  if (!vorpel.upload) return;
  for (const file of event.target.files) {
    const replace = vorpel.files.exists(file.name);
    if (replace && !window.confirm('Filen ' + file.name + ' findes allerede i mappen. Erstat den?')) continue;
    vorpel.upload(file.name, new Uint8Array(await file.arrayBuffer()), replace);
  }
  event.target.value = '';
  canvas.focus();
});

document.getElementById('restart').addEventListener('click', function () {
  location.reload();
});

// --- One tab at a time

// Two tabs would each keep their own copy of the folder, and each copy's sync would take the
// other's new files for deleted. The page holds a lock while it runs; another tab waits for it.
let releaseStorage = function () {};

function startProgram() {
  showStatus('', false);
  const script = document.createElement('script');
  script.src = 'vorpel.js';
  document.body.appendChild(script);
  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (started) started();
    refreshFiles();
  };
}

var Module = { vorpel: vorpel };

if (navigator.locks) {
  const waiting = setTimeout(function () {
    showStatus('Vorpel er åben i en anden fane. Den her fane starter når den anden lukkes.', true);
  }, 1000);
  navigator.locks.request('vorpel-storage', function () {
    clearTimeout(waiting);
    startProgram();
    return new Promise(function (resolve) { releaseStorage = resolve; });
  });
} else {
  startProgram();
}
