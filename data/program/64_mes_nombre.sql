-- "MES" holds the month's name, as the filing run writes it and the print module's date rule
-- reads it: as wide as the longest name of LISTA_MESES in either language ("Septiembre").
UPDATE OBJETOS SET NUM = (SELECT MAX(MAX(LENGTH(TXT_CAS)), MAX(LENGTH(TXT_EUS))) FROM LISTA_MESES)
WHERE OBJETO = 'OTROS' AND CAMPO = 'MES';
UPDATE MI_OBJETOS SET NUM = (SELECT MAX(MAX(LENGTH(TXT_CAS)), MAX(LENGTH(TXT_EUS))) FROM LISTA_MESES)
WHERE OBJETO = 'DEC130' AND CAMPO = 'MES';
UPDATE MI_FORMATO_ENTRADA SET LONGITUD = (SELECT MAX(MAX(LENGTH(TXT_CAS)), MAX(LENGTH(TXT_EUS))) FROM LISTA_MESES)
WHERE TIPO_REG = 'R04' AND NOMBRE = 'MES';

-- "IMP_FECHA" prints day, month and year joined by blanks: as wide as the three together, so
-- the longest date ("30 SEPTIEMBRE 2012") prints whole; its printed fields take that length.
UPDATE MI_OBJETOS SET NUM = (SELECT SUM(NUM) + 2 FROM MI_OBJETOS
                             WHERE OBJETO = 'DEC130' AND CAMPO IN ('DIA', 'MES', 'ANYO'))
WHERE OBJETO = 'DEC130' AND CAMPO = 'IMP_FECHA';
UPDATE MI_DEFIMP_CAMPOS SET NUM = (SELECT NUM FROM MI_OBJETOS WHERE OBJETO = 'DEC130' AND CAMPO = 'IMP_FECHA')
WHERE ID_DOCUMENTO = '130' AND CONTADORPARTIDA = (SELECT CONTADOR FROM MI_OBJETOS
                                                  WHERE OBJETO = 'DEC130' AND CAMPO = 'IMP_FECHA');
