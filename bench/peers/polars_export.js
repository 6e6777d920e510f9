// The export job with polars (nodejs-polars): as duckdb_export.js.
//   node polars_export.js DATA.TXT DATA.DCT out.csv
const pl = require('nodejs-polars');
const [data, dct, out] = process.argv.slice(2);
const names = require('fs').readFileSync(dct, 'latin1').split('\r\n').filter(n => n && n[0] !== '\x1a');

const lf = pl.scanCSV(data, { hasHeader: false, sep: ',', inferSchemaLength: 0, truncateRaggedLines: true });
const c = k => pl.col(`column_${k + 1}`).str.strip();
const cols = [c(0).alias('code')];
names.forEach((n, i) => cols.push(c(2 * i + 2).alias(n), c(2 * i + 1).alias(n + ' FLAG')));
lf.filter(pl.col('column_2').isNotNull()).select(...cols).collectSync().writeCSV(out);
