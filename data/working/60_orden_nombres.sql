-- The names' key NOMBRE_ORDEN of PERSONAS, which orders the taxpayer list: a working database
-- without it is older than the template, and the start-up upgrades it.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Clave de orden de los nombres (NOMBRE_ORDEN)' FROM T_VERSION;
-- The key gives Ñ its place between N and O: a working database of the design before is carried
-- into this one, and its keys are written again on the way.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Clave de orden de los nombres con la Ñ entre la N y la O' FROM T_VERSION;
