// The page round the program: the screen (the 640x480 picture on a canvas,
// or the 80x25 text screen as text), the bar below it, the speaker and the
// data files. The web host (src/hosts/web, built to WebAssembly) calls the
// Korvel object's functions; the browser's input goes to the host directly.
'use strict';

var Korvel = (function () {
  const $ = id => document.getElementById(id);
  const screen = $('screen'), picture = $('picture'), text = $('text');
  const note = $('note'), again = $('again'), save = $('save'), full = $('full');
  const context = picture.getContext('2d', {alpha: false});
  const frameMs = 1000 / 60;

  // Bytes carried in the page itself, as base64 (the one-file page).
  function carried(id) {
    const e = $(id);
    if (!e) return null;
    const s = atob(e.textContent.trim());
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    e.remove();
    return bytes;
  }

  // The data files: a gzip-compressed tar, which the browser decompresses.
  function untar(tar) {
    const files = [];
    const field = (at, n) => String.fromCharCode(...tar.subarray(at, at + n)).replace(/\0.*$/s, '');
    for (let at = 0; at + 512 <= tar.length;) {
      const name = field(at, 100);
      if (!name) break;
      const size = parseInt(field(at + 124, 12).trim(), 8) || 0;
      const type = field(at + 156, 1);
      if (type === '' || type === '0') files.push({name, bytes: tar.slice(at + 512, at + 512 + size)});
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }
  async function loadFiles() {
    try {
      let packed = carried('korvel-data');
      if (!packed) {
        const answer = await fetch('korvel.data');
        if (!answer.ok) throw new Error('korvel.data: ' + answer.status + ' ' + answer.statusText);
        packed = new Uint8Array(await answer.arrayBuffer());
      }
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
      return untar(new Uint8Array(await new Response(stream).arrayBuffer()));
    } catch (e) {
      // The program then reports its files missing, as the PC would.
      console.error('Korvel Flightsim: the data files could not be loaded:', e);
      return [];
    }
  }

  // The speaker. Browsers let a page sound only after a key or a click:
  // the first one starts it, and a tone before that is not heard. Between
  // tones it rests, since a running audio context costs a few percent of a
  // core even in silence; once started, it may run again at any time.
  let audio = null, speaker = null, restTimer = 0;
  function startAudio() {
    if (audio) return;
    audio = new AudioContext();
    speaker = audio.createGain();
    speaker.gain.value = 0.18;  // a PC speaker's beep, not an alarm
    speaker.connect(audio.destination);
    self.audio = audio;
    self.speaker = speaker;
    audio.suspend();
  }
  for (const type of ['keydown', 'mousedown', 'pointerup', 'touchend'])
    window.addEventListener(type, startAudio, {capture: true, passive: true});

  // The width of a monospace character for each pixel of font size,
  // measured while the program is still on its way, so that laying the
  // text screen out later costs the browser no layout of its own.
  const advance = (function () {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:100px monospace';
    probe.textContent = 'M'.repeat(80);
    document.body.appendChild(probe);
    const width = probe.getBoundingClientRect().width / 80 / 100;
    probe.remove();
    return width;
  })();

  let waking = null;  // ends the host's current wait
  let due = 0;        // when the next retrace is due, on the animation frames' clock
  let runAgain = null;
  let noteTimer = 0;

  function stamp() {
    const d = new Date(), two = n => String(n).padStart(2, '0');
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
        two(d.getMinutes()) + two(d.getSeconds());
  }

  const self = {
    wasm: carried('korvel-wasm') || undefined,
    files: null,  // the data files, once they are asked for
    loadFiles() { self.files = loadFiles(); },
    loadedFiles: [],
    audio: null,
    speaker: null,

    hundredths() {
      const d = new Date();
      return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 + Math.floor(d.getMilliseconds() / 10);
    },
    showFrame(rgba) { context.putImageData(new ImageData(rgba, 640, 480), 0, 0); },
    showText(lines) { text.textContent = lines; },
    showGraphics(graphics) {
      picture.hidden = !graphics;
      text.hidden = graphics;
      screen.classList.toggle('graphics', !!graphics);
      save.disabled = !graphics;
    },
    // The screen's area, to the device pixel: the window but for the bar.
    area() {
      const r = screen.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
      return {width: Math.floor(r.width * ratio), height: Math.floor(r.height * ratio), ratio};
    },
    // The picture's place in device pixels, for sharp pixels at a whole scale.
    place(x, y, w, h, ratio) {
      for (const e of [picture, text]) {
        e.style.left = x / ratio + 'px';
        e.style.top = y / ratio + 'px';
        e.style.width = w / ratio + 'px';
        e.style.height = h / ratio + 'px';
      }
      text.style.fontSize = w / ratio / 80 / advance * 0.999 + 'px';
      text.style.lineHeight = h / ratio / 25 + 'px';
    },
    tone(hz, seconds) {
      if (!audio) return;
      clearTimeout(restTimer);
      audio.resume().then(() => {
        const oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = hz;
        oscillator.connect(speaker);
        oscillator.start();
        oscillator.stop(audio.currentTime + seconds);
        clearTimeout(restTimer);
        restTimer = setTimeout(() => audio.suspend(), (seconds + 0.5) * 1000);
      });
    },
    noFlight() {
      self.say('There is no flight engine in a web page: ACTION flies in the installed game.');
      clearTimeout(noteTimer);
      noteTimer = setTimeout(() => self.say(''), 4000);
    },
    say(line) { note.textContent = line; },
    toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(e => console.warn('No full screen:', e.message));
    },
    ended() { again.hidden = false; },
    runAgain() { return new Promise(resolve => { runAgain = resolve; }); },

    wait(seconds) {
      return new Promise(resolve => {
        const timer = setTimeout(() => self.wake(), seconds * 1000);
        waking = () => {
          clearTimeout(timer);
          waking = null;
          resolve();
        };
      });
    },
    wake() { if (waking) waking(); },
    // The next display refresh, but no more than 60 a second, so that
    // fades keep their length on faster displays.
    retrace() {
      return new Promise(resolve => {
        const frame = t => {
          if (t < due - 2) return requestAnimationFrame(frame);
          due = t - due > frameMs ? t + frameMs : due + frameMs;
          resolve();
        };
        requestAnimationFrame(frame);
      });
    },
  };

  again.addEventListener('click', () => {
    again.hidden = true;
    self.say('');
    if (runAgain) runAgain();
    runAgain = null;
  });
  save.addEventListener('click', () => picture.toBlob(blob => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'korvel-' + stamp() + '.png';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }, 'image/png'));
  full.addEventListener('click', () => self.toggleFullScreen());
  if (!document.fullscreenEnabled) full.hidden = true;
  // The bar's buttons take no focus, so that keys stay the program's.
  for (const b of [again, save, full]) b.addEventListener('mousedown', e => e.preventDefault());
  screen.addEventListener('contextmenu', e => { if (screen.classList.contains('graphics')) e.preventDefault(); });
  return self;
})();

// The program is fetched and compiled while the rest of the page loads;
// the one-file page carries it.
var Module = (function () {
  const program = Korvel.wasm ? WebAssembly.compile(Korvel.wasm) :
      WebAssembly.compileStreaming(fetch('korvel.wasm')).catch(
          // A server that does not say application/wasm gets the slower way.
          () => fetch('korvel.wasm').then(answer => answer.arrayBuffer()).then(b => WebAssembly.compile(b)));
  // The data files are needed after the first text screen: the program
  // comes first.
  program.finally(() => Korvel.loadFiles());
  return {
    instantiateWasm(imports, receive) {
      program.then(module => WebAssembly.instantiate(module, imports)).then(instance => receive(instance))
          .catch(e => {
            console.error('Korvel Flightsim: the program could not be started:', e);
            Korvel.say('This browser cannot run the program (it needs WebAssembly).');
          });
      return {};
    },
  };
})();
