// Browsers start a page's audio suspended until the player touches it. SDL's web audio makes
// its AudioContext when the game opens the device; the first touch, click or key after that
// resumes it (a touchstart does not count as a gesture, so SDL's own listener for it is not enough).
(function () {
  var gestures = ['touchend', 'pointerup', 'click', 'keydown'];
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'running') return;
    gestures.forEach(function (name) {
      document.removeEventListener(name, resume, true);
    });
  }
  gestures.forEach(function (name) {
    document.addEventListener(name, resume, true);
  });
})();
