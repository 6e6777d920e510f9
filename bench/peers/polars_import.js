// The import job with polars: as duckdb_import.js.
//   node polars_import.js data.csv OUT.TXT OUT.DCT
const pl = require('nodejs-polars');
const [csv, out, dictionary] = process.argv.slice(2);
const lf = pl.scanCSV(csv, { hasHeader: true, inferSchemaLength: 0 });
const names = lf.columns;
const form = n => pl.when(pl.col(n).str.startsWith('-')).then(pl.col(n)).otherwise(pl.concatString([pl.lit(' '), pl.col(n)], '')).add(pl.lit(' '));
const parts = [pl.col(names[0])];
for (let i = 1; i < names.length; i += 2) parts.push(pl.lit(','), form(names[i + 1]), pl.lit(','), form(names[i]));

require('fs').writeFileSync(dictionary, names.filter((n, i) => i % 2 === 1).map(n => n + '\r\n').join(''));
lf.select(pl.concatString(parts, '').alias('line')).collectSync().writeCSV(out, { includeHeader: false, separator: '\t', lineTerminator: '\r\n' });
