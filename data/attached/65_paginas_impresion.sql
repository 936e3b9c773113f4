-- The printed pages of the attached documents: on the normal page (ANEXO "N") the document's
-- number, header, persons, the allegations and the documentation as lists of lines (the width of
-- a line is the length of the list's DETALLE field) with the annex sheets they need in their
-- total fields, and the signing place and date; the lines that do not fit go to the document's
-- annex page (ANEXO "S"), ADI_NUM_LINEAS lines a sheet.
WITH docs(doc, base, cab) AS (VALUES ('REQ', 0, 1), ('REC', 100, 1), ('REP', 200, 69))
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, NUM_HOJA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, ANEXO)
SELECT doc, doc || 'A', 2, '2', 'Anexo', 'Eranskina', 'DA_' || doc || 'A_C', 'DA_' || doc || 'A_E', 'S' FROM docs;

-- The sheet counts of the lists: counters of their own, outside the objects' ranges.
INSERT INTO [PARTIDAS MAESTRO] (CONTADOR, PARTIDA, TIPO, DES_CAS, DES_EUS) VALUES
(91, 0, 'TEXTO', 'Hojas anexas de alegaciones', 'Alegazioen orri eranskinak'),
(92, 0, 'TEXTO', 'Hojas anexas de documentación', 'Dokumentazioaren orri eranskinak'),
(191, 0, 'TEXTO', 'Hojas anexas de alegaciones', 'Alegazioen orri eranskinak'),
(192, 0, 'TEXTO', 'Hojas anexas de documentación', 'Dokumentazioaren orri eranskinak'),
(298, 0, 'TEXTO', 'Hojas anexas de alegaciones', 'Alegazioen orri eranskinak'),
(299, 0, 'TEXTO', 'Hojas anexas de documentación', 'Dokumentazioaren orri eranskinak');

-- The fields printed once: number, header, taxpayer, representative, signature.
WITH docs(doc, pagina, base, cab, titular, firma) AS (
    VALUES ('REQ', 'REQ1', 0, 1, 20, 11), ('REC', 'REC1', 100, 1, 20, 111), ('REP', 'REP1', 200, 69, 20, 297)),
cabecera(n, px, py, num) AS (
    VALUES (1, 1700, 1900, 3), (2, 3300, 1900, 4), (3, 5000, 1900, 3), (4, 6200, 1900, 40), (5, 1700, 2250, 70),
           (6, 1700, 2600, 70)),
persona(n, px, py, num) AS (
    VALUES (1, 1700, 3200, 9), (2, 3900, 3200, 60), (3, 1700, 3500, 60), (4, 8300, 3500, 10), (8, 1700, 3800, 5),
           (9, 3000, 3800, 40), (10, 7300, 3800, 30))
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL)
SELECT doc, pagina, 9000, 1300, base + 1, 8, 'T', 'I', 'S' FROM docs
UNION ALL SELECT doc, pagina, px, py, base + cab + n, num, 'T', 'I', 'N' FROM docs, cabecera
UNION ALL SELECT doc, pagina, px, py, base + titular + n, num, 'T', 'I', 'N' FROM docs, persona
UNION ALL SELECT doc, pagina, px, py + 1000, base + titular + 20 + n, num, 'T', 'I', 'N' FROM docs, persona
UNION ALL SELECT doc, pagina, 1700, 15300, firma, 80, 'T', 'I', 'N' FROM docs;

INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, LST_ID,
                              LST_TIPO) VALUES
('REQ', 'REQ1', 900, 5600, 9, 80, 'T', 'I', 'N', 'REQ_ALEG', 'DETALLE'),
('REQ', 'REQ1', 10400, 5250, 91, 3, 'T', 'D', 'N', 'REQ_ALEG', 'TOTAL'),
('REQ', 'REQ1', 900, 10100, 10, 80, 'T', 'I', 'N', 'REQ_DOC', 'DETALLE'),
('REQ', 'REQ1', 10400, 9750, 92, 3, 'T', 'D', 'N', 'REQ_DOC', 'TOTAL'),
('REC', 'REC1', 900, 5600, 109, 80, 'T', 'I', 'N', 'REC_ALEG', 'DETALLE'),
('REC', 'REC1', 10400, 5250, 191, 3, 'T', 'D', 'N', 'REC_ALEG', 'TOTAL'),
('REC', 'REC1', 900, 10100, 110, 80, 'T', 'I', 'N', 'REC_DOC', 'DETALLE'),
('REC', 'REC1', 10400, 9750, 192, 3, 'T', 'D', 'N', 'REC_DOC', 'TOTAL'),
('REP', 'REP1', 900, 5600, 295, 80, 'T', 'I', 'N', 'REP_ALEG', 'DETALLE'),
('REP', 'REP1', 10400, 5250, 298, 3, 'T', 'D', 'N', 'REP_ALEG', 'TOTAL'),
('REP', 'REP1', 900, 10100, 296, 80, 'T', 'I', 'N', 'REP_DOC', 'DETALLE'),
('REP', 'REP1', 10400, 9750, 299, 3, 'T', 'D', 'N', 'REP_DOC', 'TOTAL');

-- Ten lines of each text on the normal page and on each annex sheet. Both lists continue on the
-- annex page (the engine places them there at ADI_PX, ADI_PY); the allegations' list, its first,
-- takes every overflowing line, and the sheet is repeated as the lines need.
WITH docs(doc) AS (VALUES ('REQ'), ('REC'), ('REP'))
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_LISTA, ID_PAGINA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION,
                              ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_TIPO)
SELECT doc, doc || '_ALEG', doc || '1', 0, 10, 250, 'F', doc || 'A', 900, 1900, 10, 'SIMPLE' FROM docs
UNION ALL SELECT doc, doc || '_DOC', doc || '1', 0, 10, 250, 'F', doc || 'A', 900, 1900, 10, 'SIMPLE' FROM docs;
