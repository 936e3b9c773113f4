-- The main window "MDI": its caption and the captions of its menus in both languages.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('MDI', 'MDI', -1, 'Pago Fraccionado - Modelo 130 - 2012', 'Zatikako Ordainketa - 130 Eredua - 2012', 'FORM'),
('MDI', 'MnuDeclarante', -1, 'D&eclarante', 'Aitort&zailea', 'MENU'),
('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU'),
('MDI', 'MnuDec', 3, '&Salir', 'I&rten', 'MENU'),
('MDI', 'mnuUtil', -1, '&Utilidades', '&Tresnak', 'MENU'),
('MDI', 'MnuHacerCopia', -1, '&Hacer Copias de Seguridad', 'Segurtasun kopiak &egin', 'MENU'),
('MDI', 'MnuRecuperarCopia', -1, '&Recuperar Copia de Seguridad', 'Segurtasun kopia &berreskuratu', 'MENU'),
('MDI', 'mnuIdioma', -1, '&Idioma', '&Hizkuntza', 'MENU'),
('MDI', 'mnuIdCas', -1, '&Castellano', '&Gaztelania', 'MENU'),
('MDI', 'mnuIdEus', -1, '&Euskera', '&Euskara', 'MENU'),
('MDI', 'mnuInternet', -1, 'Im&presión/Internet', 'I&nprimatu/Internet', 'MENU'),
('MDI', 'mnuOtrasOpciones', -1, 'O&tras Opciones', 'Be&ste Aukerak', 'MENU'),
('MDI', 'mnuEscrito', -1, 'Escrito de &Rectificación', '&Zuzentzeko idazkia', 'MENU'),
('MDI', 'mnuContestacion', -1, '&Contestación a Requerimiento', '&Errekerimenduari erantzuna', 'MENU'),
('MDI', 'mnuRecurso', -1, 'Recurso de Re&posición', '&Berraztertzeko errekurtsoa', 'MENU'),
('MDI', 'mnuAyuda', -1, 'A&yuda', '&Laguntza', 'MENU'),
('MDI', 'mnuAyInd', -1, '&Instrucciones', '&Jarraibideak', 'MENU'),
('MDI', 'mnuAyCons', -1, 'Atención a &consultas', '&Kontsulten argibideak', 'MENU'),
('MDI', 'mnuBuscarActualizaciones', -1, '&Buscar actualizaciones', 'Eguneraketak &bilatu', 'MENU'),
('MDI', 'mnuConfiguracion', -1, 'C&onfiguración', 'K&onfigurazioa', 'MENU');

-- Where the contact window sends the user's questions: the telephone numbers, the help desk's
-- e-mail address and the web addresses (without a scheme), each in both languages.
CREATE TABLE ATENCION_CONSULTAS (
    CLAVE TEXT COLLATE NOCASE PRIMARY KEY,
    VALOR_CAS TEXT COLLATE NOCASE NOT NULL,
    VALOR_EUS TEXT COLLATE NOCASE NOT NULL
);
INSERT INTO ATENCION_CONSULTAS (CLAVE, VALOR_CAS, VALOR_EUS) VALUES
('TELEFONO_FISCAL', '945 100 130', '945 100 130'),
('TELEFONO_TECNICO', '945 200 130', '945 200 130'),
('EMAIL', 'laguntza@tirvala.example', 'laguntza@tirvala.example'),
('WEB_FORMULARIO', 'www.tirvala.example/ogasuna/consultas', 'www.tirvala.example/ogasuna/kontsultak'),
('WEB_FISCAL', 'www.tirvala.example/ogasuna', 'www.tirvala.example/ogasuna'),
('WEB_INFORMACION', 'www.tirvala.example/ogasuna/informacion-fiscal', 'www.tirvala.example/ogasuna/zerga-informazioa');
