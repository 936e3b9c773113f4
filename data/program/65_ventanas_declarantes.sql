-- The taxpayer detail window "F_DECLARANTE": every stored property of the taxpayer is bound to a
-- box of the text-box array txt (0 identifier, 1 name, 2-6 address and phone, 14-17 the four
-- parts of the bank account), so a save keeps what the record holds; captions in both languages.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
('F_DECLARANTE', 'DECLARANTE', 'NIF', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'NOMBRE', 'txt', 1, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'DOMICILIO', 'txt', 2, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'MUNICIPIO', 'txt', 3, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'COD_POSTAL', 'txt', 4, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'PROVINCIA', 'txt', 5, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'TELEFONO', 'txt', 6, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'ENTIDAD', 'txt', 14, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'SUCURSAL', 'txt', 15, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'DC', 'txt', 16, 'CUSTOM_TEXTBOX', 'TEXTO', ''),
('F_DECLARANTE', 'DECLARANTE', 'CUENTA', 'txt', 17, 'CUSTOM_TEXTBOX', 'TEXTO', '');

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_DECLARANTE', 'F_DECLARANTE', -1, 'Declarante', 'Aitortzailea', 'FORM'),
('F_DECLARANTE', 'lblTitulo', -1, 'Datos del declarante', 'Aitortzailearen datuak', 'LABEL'),
('F_DECLARANTE', 'lbl', 0, 'Nif', 'IFZ', 'LABEL'),
('F_DECLARANTE', 'lbl', 1, 'Apellidos y Nombre o Razón Social', 'Abizenak eta Izena edo Sozietatearen Izena', 'LABEL'),
('F_DECLARANTE', 'lbl', 2, 'Domicilio', 'Helbidea', 'LABEL'),
('F_DECLARANTE', 'lbl', 3, 'Municipio', 'Udalerria', 'LABEL'),
('F_DECLARANTE', 'lbl', 4, 'Código postal', 'Posta-kodea', 'LABEL'),
('F_DECLARANTE', 'lbl', 5, 'Provincia', 'Probintzia', 'LABEL'),
('F_DECLARANTE', 'lbl', 6, 'Teléfono', 'Telefonoa', 'LABEL'),
('F_DECLARANTE', 'lbl', 14, 'Solo se podrán domiciliar las declaraciones presentadas a través de internet',
 'Interneten bidez aurkeztutako aitorpenak bakarrik helbideratu ahal izango dira', 'LABEL'),
('F_DECLARANTE', 'lbl', 15, 'Entidad', 'Entitatea', 'LABEL'),
('F_DECLARANTE', 'lbl', 16, 'Sucursal', 'Sukurtsala', 'LABEL'),
('F_DECLARANTE', 'lbl', 17, 'D.C.', 'K.D.', 'LABEL'),
('F_DECLARANTE', 'lbl', 18, 'Número de cuenta', 'Kontu-zenbakia', 'LABEL'),
('F_DECLARANTE', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_DECLARANTE', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');

-- The taxpayer list "F_DECLARANTE_LISTA": buttons, title and the attached documents of the
-- "Otras Opciones" menu.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_DECLARANTE_LISTA', 'F_DECLARANTE_LISTA', -1, 'Declarantes', 'Aitortzaileak', 'FORM'),
('F_DECLARANTE_LISTA', 'lblTitulo', 0, 'Lista de Declarantes', 'Aitortzaileen Zerrenda', 'LABEL'),
('F_DECLARANTE_LISTA', 'cmd', 0, '&Nuevo', '&Berria', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 1, '&Modificar', '&Aldatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 2, '&Borrar', '&Ezabatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 3, '&Declaraciones', 'Aitor&penak', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 4, '&Salir', 'I&rten', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 5, 'Modificar &Nif', '&IFZ aldatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 6, '&Otras Opciones', 'Beste &aukerak', 'BOTON'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 1, 'Solicitud de rectificación', 'Zuzentzeko eskaera', 'MENU'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 2, 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'MENU'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 3, 'Recurso', 'Errekurtsoa', 'MENU');

-- The identifier change window "F_NIF".
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_NIF', 'F_NIF', -1, 'Modificar Nif', 'IFZ aldatu', 'FORM'),
('F_NIF', 'Lbl', 1, 'Introduzca el nuevo Nif', 'Sartu IFZ berria', 'LABEL'),
('F_NIF', 'Lbl', 0, 'Nif ', 'IFZ ', 'LABEL'),
('F_NIF', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_NIF', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');

-- The period choice "F_PERIODO".
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_PERIODO', 'F_PERIODO', -1, 'PERIODO DE LA DECLARACIÓN', 'AITORPENAREN ALDIA', 'FORM'),
('F_PERIODO', 'Lbl', 0, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_PERIODO', 'Lbl', 1, 'Periodo', 'Aldia', 'LABEL'),
('F_PERIODO', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_PERIODO', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
