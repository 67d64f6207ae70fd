// One line a figure: what was measured against its budget.
export function report(what, figure, budget, unit, detail = '') {
  const within = figure <= budget;
  console.log(`${what}: ${figure.toFixed(unit === 'x' ? 2 : unit === 'MB' ? 3 : 0)} ${unit} (budget ${budget} ${unit}) ${within ? 'within' : 'OVER'}${detail ? `; ${detail}` : ''}`);
}
