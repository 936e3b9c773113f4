-- The filing manager's list of returns (list query "LST03"): each return with its taxpayer's
-- name and bank entity, its period and filed destination described in both languages, and its
-- bank account and filed marks. PER_COD and PERIODO both hold the period code; NOMBRE_ORDEN is
-- the names' key the list is ordered by name with, as the taxpayer list is.
CREATE VIEW LST03 AS
SELECT D.NIF AS NIF, P.NOMBRE AS NOMBRE, D.EJERCICIO AS EJERCICIO, CAST(D.EJERCICIO AS TEXT) AS DES_EJERCICIO, D.PERIODO AS PER_COD,
       D.PERIODO AS PERIODO, LP.TXTCAS AS DES_PERIODO_CAS, LP.TXTEUS AS DES_PERIODO_EUS,
       D.CONTADOR AS CONTADOR, D.GP10_TOTAL AS GP10_TOTAL, D.ENTIDAD AS ENTIDAD, D.SUCURSAL AS SUCURSAL,
       D.DC AS DC, D.CUENTA AS CUENTA, T.ENTIDAD AS ENT_DECLARANTE, D.FECHA AS FECHA, D.HORA AS HORA,
       D.DESTINO AS DESTINO, TD.DES_CAS AS DES_DESTINO_CAS, TD.DES_EUS AS DES_DESTINO_EUS,
       P.NOMBRE_ORDEN AS NOMBRE_ORDEN
FROM [DECLARACION 130] AS D
LEFT JOIN PERSONAS AS P ON P.NIF = D.NIF
LEFT JOIN DECLARANTES AS T ON T.NIF = D.NIF
LEFT JOIN [LISTA PERIODOS] AS LP ON LP.CODIGO = D.PERIODO
LEFT JOIN T_DESTINOS AS TD ON TD.CODIGO = D.DESTINO;

-- A working database without this list is older than the template: the start-up upgrades it.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Lista de declaraciones para presentar (LST03)' FROM T_VERSION;
