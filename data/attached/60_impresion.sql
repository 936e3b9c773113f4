-- Print definitions of the attached documents: the reply "REQ", the rectification "REC" and the
-- appeal "REP", each a normal page (ANEXO "N") over its page image of the folder _DA/_WMF, the
-- box master table the fields join (one row per counter of the objects) and the engine's messages.
--@copy ../program/60_impresion.sql CREATE TABLE [PARTIDAS MAESTRO]

--@copy ../program/60_impresion.sql CREATE TABLE MI_DEFIMP_DOCUMENTOS

--@copy ../program/60_impresion.sql CREATE TABLE MI_DEFIMP_PAGINAS

--@copy ../program/60_impresion.sql CREATE TABLE MI_DEFIMP_CAMPOS

--@copy ../program/60_impresion.sql CREATE TABLE MI_DEFIMP_LISTAS

--@copy ../program/60_impresion.sql CREATE TABLE MI_MENSAJES_PROIMP

INSERT INTO [PARTIDAS MAESTRO] (CONTADOR, PARTIDA, TIPO, DES_CAS, DES_EUS)
    SELECT CONTADOR, 0, TIPO_DATO, DES_CAS, DES_EUS FROM OBJETOS
    WHERE CONTADOR <> 0 AND OBJETO IN ('CONTESTACION', 'RECTIFICACION', 'RECURSO');

INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS) VALUES
('REQ', 'Contestación a requerimiento', 'Errekerimenduari erantzuna'),
('REC', 'Escrito de rectificación', 'Zuzentzeko idazkia'),
('REP', 'Recurso de reposición', 'Berraztertzeko errekurtsoa');

INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, NUM_HOJA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, ANEXO) VALUES
('REQ', 'REQ1', 1, '1', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'DA_REQ_C', 'DA_REQ_E', 'N'),
('REC', 'REC1', 1, '1', 'Escrito de rectificación', 'Zuzentzeko idazkia', 'DA_REC_C', 'DA_REC_E', 'N'),
('REP', 'REP1', 1, '1', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'DA_REP_C', 'DA_REP_E', 'N');

--@copy ../program/60_impresion.sql INSERT INTO MI_MENSAJES_PROIMP
