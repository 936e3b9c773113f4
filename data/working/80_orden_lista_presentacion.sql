-- The list of returns (LST03) carries the names' key NOMBRE_ORDEN, so that it orders names as the
-- taxpayer list does (Ñ between N and O): a working database whose list lacks it is upgraded.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Lista de declaraciones ordenada por la clave de los nombres' FROM T_VERSION;
