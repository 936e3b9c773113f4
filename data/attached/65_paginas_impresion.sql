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

-- The fields printed once: number, header, taxpayer, representative, signature; each as long
-- as its property, so that every value typed prints whole (96 twips a character). A person takes
-- five lines: identifier, phone and e-mail; name; street; number, floor, stair, door, postcode
-- and municipality; province.
WITH docs(doc, pagina, base, cab, titular, firma) AS (
    VALUES ('REQ', 'REQ1', 0, 1, 20, 11), ('REC', 'REC1', 100, 1, 20, 111), ('REP', 'REP1', 200, 69, 20, 297)),
cabecera(n, px, py) AS (
    VALUES (1, 1700, 1900), (2, 3300, 1900), (3, 5000, 1900), (4, 6200, 1900), (5, 1700, 2150), (6, 1700, 2450)),
persona(n, px, py) AS (
    VALUES (1, 1700, 3100), (11, 2800, 3100), (12, 4500, 3100), (2, 1700, 3380), (3, 1700, 3660), (4, 1700, 3940),
           (5, 2800, 3940), (6, 3400, 3940), (7, 4000, 3940), (8, 4600, 3940), (9, 5200, 3940), (10, 1700, 4220)),
largo(n, num) AS (
    SELECT CONTADOR - 20, NUM FROM OBJETOS WHERE OBJETO = 'CONTESTACION' AND CONTADOR BETWEEN 21 AND 32)
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL)
SELECT doc, pagina, 9000, 1300, base + 1, 8, 'T', 'I', 'S' FROM docs
UNION ALL SELECT doc, pagina, px, py, base + cab + n, o.NUM, 'T', 'I', 'N' FROM docs, cabecera
    JOIN OBJETOS o ON o.CONTADOR = base + cab + n AND o.OBJETO IN ('CONTESTACION', 'RECTIFICACION', 'RECURSO')
UNION ALL SELECT doc, pagina, px, py, base + titular + persona.n, largo.num, 'T', 'I', 'N' FROM docs, persona
    JOIN largo ON largo.n = persona.n
UNION ALL SELECT doc, pagina, px, py + 1500, base + titular + 20 + persona.n, largo.num, 'T', 'I', 'N' FROM docs, persona
    JOIN largo ON largo.n = persona.n
UNION ALL SELECT doc, pagina, 1700, 15300, firma, 80, 'T', 'I', 'N' FROM docs;

-- The request's number beside the document's; what only the appeal holds: the contested act's
-- marks ("X" when marked), number, amount and description, the appellant's bank account and the
-- guarantee offered for the suspension.
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL) VALUES
('REQ', 'REQ1', 9000, 1600, 8, 20, 'T', 'I', 'N'),
('REP', 'REP1', 700, 12500, 280, 1, 'T', 'I', 'N'),
('REP', 'REP1', 3400, 12500, 281, 1, 'T', 'I', 'N'),
('REP', 'REP1', 6100, 12500, 282, 1, 'T', 'I', 'N'),
('REP', 'REP1', 8800, 12500, 283, 1, 'T', 'I', 'N'),
('REP', 'REP1', 700, 12800, 284, 1, 'T', 'I', 'N'),
('REP', 'REP1', 3400, 12800, 285, 1, 'T', 'I', 'N'),
('REP', 'REP1', 6100, 12800, 286, 1, 'T', 'I', 'N'),
('REP', 'REP1', 700, 13250, 287, 20, 'T', 'I', 'N'),
('REP', 'REP1', 3000, 13250, 288, 15, 'T', 'I', 'N'),
('REP', 'REP1', 5400, 13250, 261, 4, 'T', 'I', 'N'),
('REP', 'REP1', 5900, 13250, 262, 4, 'T', 'I', 'N'),
('REP', 'REP1', 6400, 13250, 263, 2, 'T', 'I', 'N'),
('REP', 'REP1', 6700, 13250, 264, 10, 'T', 'I', 'N'),
('REP', 'REP1', 700, 13700, 289, 100, 'T', 'I', 'N'),
('REP', 'REP1', 700, 14250, 290, 1, 'T', 'I', 'N'),
('REP', 'REP1', 3400, 14250, 291, 1, 'T', 'I', 'N'),
('REP', 'REP1', 6100, 14250, 293, 1, 'T', 'I', 'N');

INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, LST_ID,
                              LST_TIPO) VALUES
('REQ', 'REQ1', 900, 6450, 9, 80, 'T', 'I', 'N', 'REQ_ALEG', 'DETALLE'),
('REQ', 'REQ1', 10400, 6100, 91, 3, 'T', 'D', 'N', 'REQ_ALEG', 'TOTAL'),
('REQ', 'REQ1', 900, 9450, 10, 80, 'T', 'I', 'N', 'REQ_DOC', 'DETALLE'),
('REQ', 'REQ1', 10400, 9100, 92, 3, 'T', 'D', 'N', 'REQ_DOC', 'TOTAL'),
('REC', 'REC1', 900, 6450, 109, 80, 'T', 'I', 'N', 'REC_ALEG', 'DETALLE'),
('REC', 'REC1', 10400, 6100, 191, 3, 'T', 'D', 'N', 'REC_ALEG', 'TOTAL'),
('REC', 'REC1', 900, 9450, 110, 80, 'T', 'I', 'N', 'REC_DOC', 'DETALLE'),
('REC', 'REC1', 10400, 9100, 192, 3, 'T', 'D', 'N', 'REC_DOC', 'TOTAL'),
('REP', 'REP1', 900, 6450, 295, 80, 'T', 'I', 'N', 'REP_ALEG', 'DETALLE'),
('REP', 'REP1', 10400, 6100, 298, 3, 'T', 'D', 'N', 'REP_ALEG', 'TOTAL'),
('REP', 'REP1', 900, 9450, 296, 80, 'T', 'I', 'N', 'REP_DOC', 'DETALLE'),
('REP', 'REP1', 10400, 9100, 299, 3, 'T', 'D', 'N', 'REP_DOC', 'TOTAL');

-- Ten lines of each text on the normal page; on each annex sheet as many as its page image
-- holds, 56 from the top. Both lists continue on the annex page (the engine places them there at
-- ADI_PX, ADI_PY); the allegations' list, its first, takes every overflowing line, and the sheet
-- is repeated as the lines need.
WITH docs(doc) AS (VALUES ('REQ'), ('REC'), ('REP'))
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_LISTA, ID_PAGINA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION,
                              ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_TIPO)
SELECT doc, doc || '_ALEG', doc || '1', 0, 10, 250, 'F', doc || 'A', 900, 1900, 56, 'SIMPLE' FROM docs
UNION ALL SELECT doc, doc || '_DOC', doc || '1', 0, 10, 250, 'F', doc || 'A', 900, 1900, 56, 'SIMPLE' FROM docs;
