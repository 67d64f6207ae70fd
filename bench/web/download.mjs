// What a phone downloads to play: every file of the site, each gzipped as a static host serves it.
// usage: node download.mjs SITE_DIR
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { report } from './budget.mjs';

const kBudgetMb = 1.5;
const site = process.argv[2];
if (!site) throw new Error('usage: node download.mjs SITE_DIR');

const files = (await readdir(site, { recursive: true, withFileTypes: true })).filter((entry) => entry.isFile());
let total = 0;
for (const entry of files) {
  const file = path.join(entry.parentPath ?? entry.path, entry.name);
  const bytes = await readFile(file);
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += gzipped;
  console.log(`  ${path.relative(site, file)}: ${bytes.length} bytes, ${gzipped} gzipped`);
}
// MB as 10^6 bytes, the stricter reading; MiB beside it.
report('download, gzipped', total / 1e6, kBudgetMb, 'MB', `${total} bytes = ${(total / 2 ** 20).toFixed(3)} MiB in ${files.length} files`);
