-- What a backup of the working database holds, as its contents report shows it before a
-- restore: one row per taxpayer with the number of its returns and the total of their
-- instalments, the fields in the order of the report's columns (COPIASEGURIDAD_CAMPOS). A
-- restore takes only a backup whose database has this view: the design it brings in.
CREATE VIEW RESUMEN_DECLARANTES AS
SELECT P.NIF AS NIF, P.NOMBRE AS NOMBRE, COUNT(R.CONTADOR) AS DECLARACIONES,
       COALESCE(SUM(R.GP10_TOTAL), 0) AS IMPORTE
FROM PERSONAS AS P INNER JOIN DECLARANTES AS D ON D.NIF = P.NIF
LEFT JOIN [DECLARACION 130] AS R ON R.NIF = P.NIF
GROUP BY P.NIF, P.NOMBRE;

-- The design with the view; another change of the same design may have written its number.
INSERT OR IGNORE INTO T_VERSION (NUMERO, DESCRIPCION) VALUES (2, 'Resumen de declarantes de las copias de seguridad');
