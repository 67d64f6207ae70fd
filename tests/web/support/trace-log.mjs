// The page's console trace: with ?trace every trace line is logged alone, as the headless runner
// writes it, and nothing else the page logs is a bare JSON object.
export class TraceLog {
  constructor() {
    this.lines = [];
    this.other = [];
    this.malformed = null;
    this._cursor = 0;
    this._waiters = new Set();
  }

  add(text) {
    if (!text.startsWith('{')) {
      this.other.push(text);
      return;
    }
    try {
      this.lines.push(JSON.parse(text));
    } catch {
      this.malformed ??= text.slice(0, 120);
    }
    for (const wake of this._waiters) wake();
  }

  // Waits for the first line after the last one found that `matches`, and returns it; after
  // `timeoutMs` it fails naming `what` and the last lines seen.
  next(matches, what, timeoutMs = 30_000) {
    return new Promise((resolve, reject) => {
      const look = () => {
        if (this.malformed !== null) {
          finish();
          reject(new Error(`the page logged a line that starts like a trace line and is no JSON: ${this.malformed}`));
          return;
        }
        for (; this._cursor < this.lines.length; ++this._cursor) {
          const line = this.lines[this._cursor];
          if (matches(line)) {
            ++this._cursor;
            finish();
            resolve(line);
            return;
          }
        }
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`no trace line for ${what} within ${timeoutMs / 1000} s; the last lines:\n${this.tail()}`));
      }, timeoutMs);
      const finish = () => {
        clearTimeout(timer);
        this._waiters.delete(look);
      };
      this._waiters.add(look);
      look();
    });
  }

  // The lines after `line`, one that next() returned.
  after(line) {
    return this.lines.slice(this.lines.indexOf(line) + 1);
  }

  tail(count = 8) {
    const lines = this.lines.slice(-count).map((line) => JSON.stringify(line));
    const other = this.other.slice(-3).map((text) => `(log) ${text.slice(0, 200)}`);
    return [...lines, ...other].join('\n') || '(nothing logged)';
  }
}

// Matchers for the lines the tests wait on.
export const ui = (element, shown = true) => (line) => line.ev === 'ui' && line.element === element && line.shown === shown;
export const text = (value) => (line) => line.ev === 'text' && line.text === value;
export const subState = (...values) => (line) => line.ev === 'sub_state' && values.includes(line.value);
export const stage = () => (line) => line.ev === 'stage';
export const pref = (key) => (line) => line.ev === 'pref' && line.key === key;
