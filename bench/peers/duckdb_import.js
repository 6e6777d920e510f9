// The import job with DuckDB: the CSV read as text, each row a record line
// (CR LF) of the code and each pair as flag, value in their blanks, the
// header's item names to the dictionary.
//   node duckdb_import.js data.csv OUT.TXT OUT.DCT
const { DuckDBInstance } = require('@duckdb/node-api');
(async () => {
  const [csv, out, dictionary] = process.argv.slice(2);
  const db = await DuckDBInstance.create(':memory:');
  const c = await db.connect();
  const source = `read_csv('${csv}', header = true, all_varchar = true)`;
  const names = (await (await c.run(`SELECT column_name FROM (DESCRIBE SELECT * FROM ${source})`)).getRows()).map(r => r[0]);
  const q = s => '"' + s.replace(/"/g, '""') + '"';
  const form = n => `CASE WHEN starts_with(${q(n)}, '-') THEN ${q(n)} ELSE ' ' || ${q(n)} END || ' '`;
  const parts = [q(names[0])];
  for (let i = 1; i < names.length; i += 2) parts.push(`',' || ${form(names[i + 1])} || ',' || ${form(names[i])}`);
  require('fs').writeFileSync(dictionary, names.filter((n, i) => i % 2 === 1).map(n => n + '\r\n').join(''));
  await c.run(`COPY (SELECT ${parts.join(' || ')} || chr(13) FROM ${source}) TO '${out}' (HEADER false, QUOTE '', ESCAPE '', DELIMITER '\t')`);
})().catch(e => { console.error(e.message); process.exit(1); });
