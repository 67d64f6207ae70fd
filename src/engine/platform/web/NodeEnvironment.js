// Under node the program sees the environment node was given (HOME, XDG_DATA_HOME, PLUNGE_...),
// not emscripten's stand-in for a browser's, so it finds its data where the native one does.
Module["preRun"] = (Module["preRun"] || []).concat(function () {
  Object.assign(ENV, process.env);
});
