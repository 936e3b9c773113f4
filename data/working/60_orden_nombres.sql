-- The names' key NOMBRE_ORDEN of PERSONAS, which orders the taxpayer list: a working database
-- without it is older than the template, and the start-up upgrades it.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Clave de orden de los nombres (NOMBRE_ORDEN)' FROM T_VERSION;
