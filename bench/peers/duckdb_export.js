// The export job with DuckDB (@duckdb/node-api): the data file read as CSV text,
// each item's value and flag trimmed, written as CSV under the dictionary's names.
//   node duckdb_export.js DATA.TXT DATA.DCT out.csv
const { DuckDBInstance } = require('@duckdb/node-api');
(async () => {
  const [data, dct, out] = process.argv.slice(2);
  const names = require('fs').readFileSync(dct, 'latin1').split('\r\n').filter(n => n && n[0] !== '\x1a');
  const db = await DuckDBInstance.create(':memory:');
  const c = await db.connect();
  const cols = ['trim(column00) AS code'];
  const q = s => '"' + s.replace(/"/g, '""') + '"';
  names.forEach((n, i) => {
    const f = 'column' + String(2 * i + 1).padStart(2, '0'), v = 'column' + String(2 * i + 2).padStart(2, '0');
    cols.push(`trim(${v}) AS ${q(n)}`, `trim(${f}) AS ${q(n + ' FLAG')}`);
  });
  await c.run(`COPY (SELECT ${cols.join(', ')} FROM read_csv('${data}', header = false, all_varchar = true, columns = {${
    Array.from({length: 2 * names.length + 1}, (_, k) => `'column${String(k).padStart(2, '0')}': 'VARCHAR'`).join(', ')}}, null_padding = true, strict_mode = false) WHERE column01 IS NOT NULL) TO '${out}' (HEADER true, QUOTE '"')`);
})().catch(e => { console.error(e.message); process.exit(1); });
