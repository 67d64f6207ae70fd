// The page around the game: checks for WebGL 2, downloads the game's wasm and data with a
// loading bar and plunge.json (the deployment settings; none is fine), then starts the game's
// script. window.plunge tells scripts and tests where it stands:
//   state: 'loading' | 'running' (a frame is drawn) | 'no-webgl2' | 'error'
//   firstFrameAt: performance.now() of the first drawn frame
//   progressKept: false when the browser gives the page no IndexedDB (the page says so once)
//   notices: every one-line notice the page has shown, in order
//   shared: what Share handed out: { link, copied ('clipboard' | 'fallback' | 'shown'), file }
// ?trace in the address writes each trace line of the game on the console. A #dive= fragment is a
// shared dive, handed to the game as it is (the game reads it, plays it or says why not); it
// never leaves the page, as no fragment is sent to a server.
(function () {
  'use strict';
  var noticeMilliseconds = 6000;
  var mostPixelRatio = 2;
  var plunge = (window.plunge = { state: 'loading', firstFrameAt: null, progressKept: true, notices: [], shared: null });
  var files = JSON.parse(document.getElementById('plunge-files').textContent);
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var message = document.getElementById('message');
  var notice = document.getElementById('notice');

  function show(text) {
    message.textContent = text;
    message.hidden = false;
    loading.classList.add('done');
  }

  function fail(text) {
    if (plunge.state === 'error') return;
    plunge.state = 'error';
    show('The game stopped: ' + text);
  }

  var noticeTimer = null;
  function tell(text) {
    plunge.notices.push(text);
    notice.textContent = text;
    notice.hidden = false;
    notice.classList.remove('gone');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      notice.classList.add('gone');
    }, noticeMilliseconds);
  }

  // The game's arguments: `trace` for ?trace, `dive=TEXT` for a #dive= fragment.
  function gameArguments() {
    var given = [];
    if (/[?&]trace(=|&|$)/.test(location.search)) given.push('trace');
    if (location.hash.indexOf('#dive=') === 0) given.push(location.hash.slice(1));
    return given;
  }

  // Share's link: the clipboard API, else a selected field and the copy command (older
  // browsers, a page the clipboard API refuses), else the link shown to be copied by hand.
  function copyLink(link) {
    var shared = (plunge.shared = { link: link, copied: null, file: null });
    function done(how, text) {
      shared.copied = how;
      tell(text);
    }
    function fallback() {
      var field = document.createElement('textarea');
      field.value = link;
      field.setAttribute('readonly', '');
      field.className = 'copied';
      document.body.appendChild(field);
      field.select();
      var copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (error) {
        copied = false;
      }
      document.body.removeChild(field);
      document.getElementById('canvas').focus();
      if (copied) done('fallback', 'Link to this dive copied');
      else done('shown', 'Copy this link to share the dive: ' + link);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function () {
        done('clipboard', 'Link to this dive copied');
      }, fallback);
    } else {
      fallback();
    }
  }

  // A file the game made (Share's GIF), downloaded under `name`.
  function offerFile(name, type, bytes) {
    var address = URL.createObjectURL(new Blob([bytes], { type: type }));
    var anchor = document.createElement('a');
    anchor.href = address;
    anchor.download = name;
    document.body.appendChild(anchor);
    anchor.click();
    document.body.removeChild(anchor);
    plunge.shared = plunge.shared || { link: null, copied: null, file: null };
    plunge.shared.file = { name: name, bytes: bytes.length };
    // The download has its bytes by the time a click's task is over; a minute is ample.
    setTimeout(function () {
      URL.revokeObjectURL(address);
    }, 60000);
  }

  // Asked of the game's own canvas with what SDL will ask (SdlGlContext: no alpha, a depth
  // buffer, multisampling): the context made here is the one SDL gets, so the browser makes one
  // context, not two (each can take a tenth of a second, the first most of one).
  function hasWebGl2() {
    try {
      var canvas = document.getElementById('canvas');
      return !!canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: true });
    } catch (error) {
      return false;
    }
  }

  // The game draws at most 2 device pixels a CSS pixel (SDL sizes the canvas by devicePixelRatio):
  // a 3x phone's full resolution is 2.25 times the pixels for a picture the eye barely tells apart,
  // and the phone's battery pays for them.
  function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
    if (!own || !own.get) return;
    try {
      Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        get: function () {
          return Math.min(mostPixelRatio, own.get.call(window));
        },
      });
    } catch (error) {
      // a browser that keeps it fixed draws at its full ratio
    }
  }

  // The downloads start first: the first WebGL context of a browser can take most of a second
  // (its GPU process starting), time the network can use.
  var downloads = new AbortController();
  var total = files.wasm.size + files.data.size;
  var received = 0;
  function progress(bytes) {
    received += bytes;
    var percent = Math.min(100, Math.round((100 * received) / total));
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  // The file's bytes, counted into the bar as they arrive.
  function download(file) {
    return fetch(file.name, { signal: downloads.signal }).then(function (response) {
      if (!response.ok) throw new Error(file.name + ': ' + response.status + ' ' + response.statusText);
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          length += step.value.length;
          progress(step.value.length);
          return next();
        });
      }
      return next().then(function () {
        var bytes = new Uint8Array(length);
        var offset = 0;
        chunks.forEach(function (chunk) {
          bytes.set(chunk, offset);
          offset += chunk.length;
        });
        return bytes.buffer;
      });
    });
  }

  // Served beside the page, never from a cache: a deploy may change it alone.
  function settings() {
    return fetch('plunge.json', { cache: 'no-cache' }).then(function (response) {
      if (response.status === 404) return null;
      if (!response.ok) throw new Error('plunge.json: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
  }

  var loaded = Promise.all([download(files.wasm), download(files.data), settings()]);
  if (!hasWebGl2()) {
    downloads.abort();
    loaded.catch(function () {});
    plunge.state = 'no-webgl2';
    show('This game needs WebGL 2, which this browser does not offer. ' +
      'A recent Chrome, Firefox, Safari or Edge has it.');
    return;
  }
  capPixelRatio();
  loaded
    .then(function (got) {
      window.Module = {
        canvas: document.getElementById('canvas'),
        arguments: gameArguments(),
        wasmBinary: got[0],
        getPreloadedPackage: function () {
          return got[1];
        },
        preRun: [
          function () {
            if (got[2] !== null) Module.FS_createDataFile('/', 'plunge.json', new Uint8Array(got[2]), true, false);
          },
        ],
        plungeStorage: function (kept) {
          plunge.progressKept = kept;
          if (!kept) tell("Progress won't be kept: this browser gives the game no storage.");
        },
        plungeFirstFrame: function () {
          plunge.firstFrameAt = performance.now();
          plunge.state = 'running';
          loading.classList.add('done');
        },
        plungeFailed: fail,
        // The game has written the line on the console already (its error stream).
        plungeNotice: tell,
        plungeCopy: copyLink,
        plungeOffer: offerFile,
        onAbort: function (what) {
          fail(String(what));
        },
      };
      var script = document.createElement('script');
      script.src = files.script;
      script.onerror = function () {
        fail(files.script + ' did not load');
      };
      document.body.appendChild(script);
    })
    .catch(function (error) {
      fail(error.message);
    });
})();
