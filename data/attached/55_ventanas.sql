-- The windows of the attached documents: their captions (DEFINICIONES_PAN) and the bindings of
-- their boxes to the documents' properties (INTERFACES_PAN). The lists' item interfaces name
-- their columns to sort in the order of the list object's properties.

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_LISTA', 'F_LISTA', -1, 'Documentos guardados', 'Gordetako agiriak', 'FORM'),
('F_LISTA', 'cmd', 0, '&Imprimir listado', '&Inprimatu', 'BOTON'),
('F_LISTA', 'cmd', 1, '&Ordenar por NIF', 'IFZz &ordenatu', 'BOTON'),
('F_LISTA', 'cmd', 2, '&Modificar', '&Aldatu', 'BOTON'),
('F_LISTA', 'cmd', 3, '&Salir', 'I&rten', 'BOTON'),
('F_REQUER', 'F_REQUER', -1, 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'FORM'),
('F_REQUER', 'lbl', 0, 'Datos del requerimiento', 'Errekerimenduaren datuak', 'LABEL'),
('F_REQUER', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
('F_REQUER', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_REQUER', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL'),
('F_REQUER', 'cmd', 5, '&Salir', '&Irten', 'BOTON'),
('F_RECTIF', 'F_RECTIF', -1, 'Escrito de rectificación', 'Zuzentzeko idazkia', 'FORM'),
('F_RECTIF', 'lbl', 0, 'Datos de la rectificación', 'Zuzenketaren datuak', 'LABEL'),
('F_RECTIF', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
('F_RECTIF', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_RECTIF', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL'),
('F_RECTIF', 'cmd', 5, '&Salir', '&Irten', 'BOTON'),
('F_RECURSO', 'F_RECURSO', -1, 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'FORM'),
('F_RECURSO', 'lbl', 0, 'Recurrente y representante', 'Errekurtsogilea eta ordezkaria', 'LABEL'),
('F_RECURSO', 'lbl', 1, 'Identificación del acto recurrido', 'Errekurritutako egintzaren identifikazioa', 'LABEL'),
('F_RECURSO', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_RECURSO', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL'),
('F_RECURSO', 'lbl', 4, 'Solicitud de suspensión', 'Etetea eskatzea', 'LABEL'),
('F_RECURSO', 'cmd', 6, '&Salir', '&Irten', 'BOTON'),
('F_CAB_REQ', 'F_CAB_REQ', -1, 'Datos del requerimiento', 'Errekerimenduaren datuak', 'FORM'),
('F_CAB_REQ', 'lblCab', 0, 'Órgano', 'Organoa', 'LABEL'),
('F_CAB_REQ', 'lblCab', 1, 'Concepto impositivo', 'Zerga-kontzeptua', 'LABEL'),
('F_CAB_REQ', 'lblCab', 2, 'Nº de requerimiento', 'Errekerimendu-zk.', 'LABEL'),
('F_CAB_REQ', 'lblCab', 3, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_CAB_REQ', 'lblCab', 4, 'Período', 'Aldia', 'LABEL'),
('F_CAB_REQ', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_CAB_REQ', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_CAB_REC', 'F_CAB_REC', -1, 'Datos de la rectificación', 'Zuzenketaren datuak', 'FORM'),
('F_CAB_REC', 'lblCab', 0, 'Órgano', 'Organoa', 'LABEL'),
('F_CAB_REC', 'lblCab', 1, 'Concepto impositivo', 'Zerga-kontzeptua', 'LABEL'),
('F_CAB_REC', 'lblCab', 2, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_CAB_REC', 'lblCab', 3, 'Período', 'Aldia', 'LABEL'),
('F_CAB_REC', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_CAB_REC', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_IDENTIFICACION', 'F_IDENTIFICACION', -1, 'Identificación del acto recurrido', 'Errekurritutako egintzaren identifikazioa', 'FORM'),
('F_IDENTIFICACION', 'lbl', 0, 'Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en los artículos 156 y siguientes de la Norma Foral General Tributaria, mediante el presente escrito INTERPONE Recurso de Reposición contra el siguiente acto administrativo:', 'Behean sinatzen duenak, bere datuak adierazita eta Zergei buruzko Foru Arau Orokorraren 156. artikuluan eta hurrengoetan xedatutakoaren arabera, idazki honen bidez Berraztertzeko Errekurtsoa AURKEZTEN du ondoko egintza administratiboaren aurka:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 1, 'Descripción:', 'Azalpena:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 2, 'Órgano ante el que se presenta el acto:', 'Egintza zein organoren aurrean aurkezten den:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 3, 'Nº de liquidación/expediente:', 'Likidazio-/espediente-zk.:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 4, 'Concepto impositivo:', 'Zerga-kontzeptua:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 5, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 6, 'Importe:', 'Zenbatekoa:', 'LABEL'),
('F_IDENTIFICACION', 'lbl', 7, 'Período', 'Aldia', 'LABEL'),
('F_IDENTIFICACION', 'chk', 0, '&Liquidación a ingresar o devolver', 'Or&daindu edo itzuli beharreko likidazioa', 'CHECK'),
('F_IDENTIFICACION', 'chk', 1, '&Providencia de apremio', '&Premiamendu-probidentzia', 'CHECK'),
('F_IDENTIFICACION', 'chk', 2, '&Embargos', '&Enbargoak', 'CHECK'),
('F_IDENTIFICACION', 'chk', 3, '&Valoración', '&Balorazioa', 'CHECK'),
('F_IDENTIFICACION', 'chk', 4, 'C&ompensación', '&Konpentsazioa', 'CHECK'),
('F_IDENTIFICACION', 'chk', 5, '&Sanción', '&Zehapena', 'CHECK'),
('F_IDENTIFICACION', 'chk', 6, 'O&tros', 'Be&steak', 'CHECK'),
('F_IDENTIFICACION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_IDENTIFICACION', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_SOL_SUSPENSION', 'F_SOL_SUSPENSION', -1, 'Solicitud de suspensión', 'Etetea eskatzea', 'FORM'),
('F_SOL_SUSPENSION', 'lbl', 0, 'En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, cumplimente la siguiente información correspondiente a la GARANTÍA que se aporta:', 'Aurkaratzen den egintza administratiboaren BETEARAZPENA ETETEA eskatuz gero, bete ezazu ematen den BERMEARI buruzko informazio hau:', 'LABEL'),
('F_SOL_SUSPENSION', 'lbl', 1, 'NOTA: Debe presentar en el Registro el documento original en el que se formalice el aval o seguro de caución', 'OHARRA: Abala edo kauzio-asegurua formalizatzen duen jatorrizko agiria Erregistroan aurkeztu behar duzu', 'LABEL'),
('F_SOL_SUSPENSION', 'lbl', 3, 'NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en el artículo 11.2 del Decreto Foral 200/2002 por el que se regula el recurso de reposición previo al económico-administrativo', 'EZ da bermerik eman behar prozedura eteteko, ekonomia-administrazioko erreklamazioaren aurreko berraztertzeko errekurtsoa arautzen duen 200/2002 Foru Dekretuaren 11.2 artikuluan zehaztutako kasuetan', 'LABEL'),
('F_SOL_SUSPENSION', 'chk', 0, '&Depósito en dinero efectivo o valores públicos en la Tesorería Foral.', '&Diru-gordailua edo balore publikoak Foru Diruzaintzan.', 'CHECK'),
('F_SOL_SUSPENSION', 'chk', 1, 'A&val o fianza de carácter solidario prestado por una entidad de crédito o Sociedad de Garantía Recíproca.', '&Kreditu-erakunde batek edo Elkarrekiko Berme Sozietate batek emandako abal edo fidantza solidarioa.', 'CHECK'),
('F_SOL_SUSPENSION', 'chk', 3, '&Seguro de caución.', 'Kauzio-&asegurua.', 'CHECK'),
('F_SOL_SUSPENSION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_SOL_SUSPENSION', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');

-- The persons windows, one screen per document, with the same boxes.
WITH ventanas(pantalla, titulo_cas, titulo_eus, titular_cas, titular_eus) AS (
    VALUES ('F_REQ_PERSONAS', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'Contribuyente', 'Zergaduna'),
           ('F_REC_PERSONAS', 'Escrito de rectificación', 'Zuzentzeko idazkia', 'Contribuyente', 'Zergaduna'),
           ('F_RECU_PERSONAS', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'Recurrente', 'Errekurtsogilea')),
etiquetas(control, indice, des_cas, des_eus, tipo) AS (
    VALUES ('lbl', 0, 'NIF', 'IFZ', 'LABEL'), ('lbl', 1, 'Apellidos y nombre', 'Abizenak eta izena', 'LABEL'),
           ('lbl', 2, 'Domicilio fiscal', 'Zerga-egoitza', 'LABEL'), ('lbl', 3, 'Nº portal', 'Atari-zk.', 'LABEL'),
           ('lbl', 21, 'Escalera', 'Eskailera', 'LABEL'), ('lbl', 4, 'Piso', 'Solairua', 'LABEL'),
           ('lbl', 22, 'Puerta', 'Atea', 'LABEL'), ('lbl', 5, 'Cód. postal', 'Posta-kodea', 'LABEL'),
           ('lbl', 6, 'Municipio', 'Udalerria', 'LABEL'), ('lbl', 7, 'Provincia', 'Probintzia', 'LABEL'),
           ('lbl', 8, 'Teléfono', 'Telefonoa', 'LABEL'), ('lbl', 9, 'Correo electrónico', 'Posta elektronikoa', 'LABEL'),
           ('lbl', 20, 'Datos bancarios', 'Banku-datuak', 'LABEL'),
           ('lbl', 19, 'NIF', 'IFZ', 'LABEL'), ('lbl', 18, 'Apellidos y nombre', 'Abizenak eta izena', 'LABEL'),
           ('lbl', 17, 'Domicilio fiscal', 'Zerga-egoitza', 'LABEL'), ('lbl', 16, 'Nº portal', 'Atari-zk.', 'LABEL'),
           ('lbl', 23, 'Escalera', 'Eskailera', 'LABEL'), ('lbl', 15, 'Piso', 'Solairua', 'LABEL'),
           ('lbl', 24, 'Puerta', 'Atea', 'LABEL'), ('lbl', 14, 'Cód. postal', 'Posta-kodea', 'LABEL'),
           ('lbl', 13, 'Municipio', 'Udalerria', 'LABEL'), ('lbl', 12, 'Provincia', 'Probintzia', 'LABEL'),
           ('lbl', 11, 'Teléfono', 'Telefonoa', 'LABEL'), ('lbl', 10, 'Correo electrónico', 'Posta elektronikoa', 'LABEL'),
           ('lbl', 25, 'Representante', 'Ordezkaria', 'LABEL'),
           ('cmd', 0, '&Aceptar', '&Onartu', 'BOTON'), ('cmd', 1, '&Cancelar', '&Utzi', 'BOTON'))
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL)
SELECT pantalla, pantalla, -1, titulo_cas, titulo_eus, 'FORM' FROM ventanas
UNION ALL SELECT pantalla, 'lbl', 26, titular_cas, titular_eus, 'LABEL' FROM ventanas
UNION ALL SELECT pantalla, control, indice, des_cas, des_eus, tipo FROM ventanas, etiquetas;

-- Which box shows which person value: the taxpayer's (appellant's) boxes first, the
-- representative's ten rows further on, the staircases and doors at the end.
WITH ventanas(pantalla, objeto, titular, representante) AS (
    VALUES ('F_REQ_PERSONAS', 'CONTESTACION', 'CONT_CON_', 'CONT_REP_'),
           ('F_REC_PERSONAS', 'RECTIFICACION', 'RECT_CON_', 'RECT_REP_'),
           ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_', 'RECU_REP_')),
cajas(clave, caja_titular, caja_rep, formato) AS (
    VALUES ('NIF', 4, 14, 'TEXTO'), ('NOM', 5, 15, 'TEXTO'), ('VIA', 6, 16, 'TEXTO'), ('NUM', 7, 17, 'TEXTO'),
           ('PISO', 8, 18, 'TEXTO'), ('CPO', 9, 19, 'TEXTO'), ('MUN', 10, 20, 'TEXTO'),
           ('PRO', 11, 21, 'TEXTO'), ('TEL', 12, 22, 'TEXTO'), ('EMAIL', 13, 23, 'TEXTO'), ('ESC', 24, 26, 'TEXTO'),
           ('PTA', 25, 27, 'TEXTO'))
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION)
SELECT pantalla, objeto, titular || clave, 'txt', caja_titular, 'CUSTOM_TEXTBOX', formato, '' FROM ventanas, cajas
UNION ALL
SELECT pantalla, objeto, representante || clave, 'txt', caja_rep, 'CUSTOM_TEXTBOX', formato, '' FROM ventanas, cajas;

INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_CODENT', 'txt', 0, 'CUSTOM_TEXTBOX', 'CODIGO', ''),
('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_CODSUC', 'txt', 1, 'CUSTOM_TEXTBOX', 'CODIGO', ''),
('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_DIGCON', 'txt', 2, 'CUSTOM_TEXTBOX', 'CODIGO', ''),
('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_NUMCTA', 'txt', 3, 'CUSTOM_TEXTBOX', 'CODIGO', ''),
('F_CAB_REQ', 'CONTESTACION', 'CONT_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_CAB_REQ', 'CONTESTACION', 'CONT_NUM_REQ', 'txt', 2, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_CAB_REC', 'RECTIFICACION', 'RECT_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_LIQ_ING_DEV', 'chk', 0, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_PROV_APRE', 'chk', 1, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_EMBARGOS', 'chk', 2, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_VALORACION', 'chk', 3, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_COMPENSA', 'chk', 4, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_SANCION', 'chk', 5, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_OTROS', 'chk', 6, 'CHECK', '', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_NUM_ACTO', 'txt', 1, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_IDENTIFICACION', 'RECURSO', 'RECU_IMPORTE', 'txt', 4, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_SOL_SUSPENSION', 'RECURSO', 'RECU_DEPOSITO', 'chk', 0, 'CHECK', '', ''),
('F_SOL_SUSPENSION', 'RECURSO', 'RECU_AVAL', 'chk', 1, 'CHECK', '', ''),
('F_SOL_SUSPENSION', 'RECURSO', 'RECU_SEGURO', 'chk', 3, 'CHECK', '', '');

-- The grid rows of the three document lists.
WITH listas(pantalla) AS (VALUES ('LST_REQ'), ('LST_RECT'), ('LST_RECU')),
columnas(propiedad, control, formato, alineacion) AS (
    VALUES ('NIF', 'COL01_NIF', 'TEXTO', ''), ('NOMBRE', 'COL02_NOMBRE', 'TEXTO', ''),
           ('CONC_IMP', 'COL03_CONC_IMP', 'TEXTO', ''), ('EJERCICIO', 'COL04_EJERCICIO', 'NUMERO', 'CEN'),
           ('PER_DES_CAS', 'COL05_PER_DES_CAS', 'TEXTO', ''), ('PER_DES_EUS', 'COL06_PER_DES_EUS', 'TEXTO', ''),
           ('SECUENCIA', 'COL07_SECUENCIA', 'NUMERO', 'DER'), ('MODELO', 'COL08_MODELO', 'TEXTO', ''))
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION)
SELECT pantalla, pantalla, propiedad, control, -1, 'TEXTBOX', formato, alineacion FROM listas, columnas;
