// A program run by node sees the process's environment, as a native one does: emscripten gives
// it only defaults of its own (HOME=/home/web_user, no PLUNGE_ADS, no XDG_DATA_HOME).
Module['preRun'] = [].concat(Module['preRun'] || [], function () { Object.assign(ENV, process.env); });
