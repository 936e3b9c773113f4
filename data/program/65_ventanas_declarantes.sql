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
('F_DECLARANTE_LISTA', 'cmd', 5, 'Modificar N&if', '&IFZ aldatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 6, '&Otras Opciones', 'Beste au&kerak', 'BOTON'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 1, 'Escrito de &Rectificación', '&Zuzentzeko idazkia', 'MENU'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 2, '&Contestación a Requerimiento', '&Errekerimenduari erantzuna', 'MENU'),
('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 3, 'Recurso de Re&posición', '&Berraztertzeko errekurtsoa', 'MENU');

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

-- The return entry window "F_DECLARACION130": the five-box rows bound to the groups of the
-- return (general regime 1, agriculture 5, direct estimation 2, objective estimation 4, negative
-- yield 7 and wholesalers 8), the year, the total, the supplementary mark and the header labels.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
('F_DECLARACION130', 'DEC130', 'GP1_RENDIMIENTO', 'txt', 1, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP1_PORCENTAJE', 'txt', 2, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP1_IMPORTE_PF', 'txt', 3, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP1_RETENCION', 'txt', 4, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP1_CUOTA', 'txt', 5, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP5_RENDIMIENTO', 'txt', 18, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP5_PORCENTAJE', 'txt', 19, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP5_IMPORTE_PF', 'txt', 20, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP5_RETENCION', 'txt', 21, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP5_CUOTA', 'txt', 22, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP2_RENDIMIENTO', 'txt', 6, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP2_PORCENTAJE', 'txt', 7, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP2_IMPORTE_PF', 'txt', 8, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP2_RETENCION', 'txt', 9, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP2_CUOTA', 'txt', 10, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP4_RENDIMIENTO', 'txt', 15, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP4_PORCENTAJE', 'txt', 16, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP4_IMPORTE_PF', 'txt', 17, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP4_RETENCION', 'txt', 11, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP4_CUOTA', 'txt', 12, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP7_RENDIMIENTO', 'txt', 23, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP7_PORCENTAJE', 'txt', 24, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP7_IMPORTE_PF', 'txt', 25, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP7_RETENCION', 'txt', 26, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP7_CUOTA', 'txt', 27, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP8_RENDIMIENTO', 'txt', 28, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP8_PORCENTAJE', 'txt', 29, 'CUSTOM_TEXTBOX', 'NUMERO', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP8_IMPORTE_PF', 'txt', 30, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'GP1_ANIO', 'txt', 0, 'CUSTOM_TEXTBOX', 'NUMERO', 'CEN'),
('F_DECLARACION130', 'DEC130', 'GP10_TOTAL', 'txt', 36, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
('F_DECLARACION130', 'DEC130', 'COMPLEMENTARIA', 'chk', 0, 'CHECK', '', ''),
('F_DECLARACION130', 'DEC130', 'EJERCICIO', 'LblDato', 0, 'LABEL', '', ''),
('F_DECLARACION130', 'DEC130', 'DES_PERIODO', 'LblDato', 1, 'LABEL', '', ''),
('F_DECLARACION130', 'DECLARANTE', 'NIF', 'LblDato', 2, 'LABEL', '', ''),
('F_DECLARACION130', 'DECLARANTE', 'NOMBRE', 'LblDato', 3, 'LABEL', '', '');

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_DECLARACION130', 'F_DECLARACION130', -1, 'Declaración', 'Aitorpena', 'FORM'),
('F_DECLARACION130', 'lblTitulo', -1, 'Declaración - Modelo 130', 'Aitorpena - 130 eredua', 'LABEL'),
('F_DECLARACION130', 'Lbl', 0, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_DECLARACION130', 'Lbl', 1, 'Trimestre', 'Hiruhilekoa', 'LABEL'),
('F_DECLARACION130', 'chk', 0, 'C&omplementaria', 'Os&agarria', 'CHECK'),
('F_DECLARACION130', 'Lbl', 30, 'Base', 'Oinarria', 'LABEL'),
('F_DECLARACION130', 'Lbl', 31, '%', '%', 'LABEL'),
('F_DECLARACION130', 'Lbl', 32, 'Importe pago fraccionado', 'Zatikako ordainketaren zenbatekoa', 'LABEL'),
('F_DECLARACION130', 'Lbl', 33, 'Retenciones e ingresos a cuenta', 'Atxikipenak eta konturako sarrerak', 'LABEL'),
('F_DECLARACION130', 'Lbl', 34, 'Cuota a ingresar', 'Ordaindu beharreko kuota', 'LABEL'),
('F_DECLARACION130', 'Lbl', 20, 'RÉGIMEN GENERAL - Estimación directa o estimación objetiva', 'ARAUBIDE OROKORRA - Zuzeneko zenbatespena edo zeharkako zenbatespena', 'LABEL'),
('F_DECLARACION130', 'Lbl', 10, 'Total rendimiento neto anual del penúltimo año anterior', 'Aurreko azken-aurreko urteko etekin garbia guztira', 'LABEL'),
('F_DECLARACION130', 'Lbl', 11, 'Año', 'Urtea', 'LABEL'),
('F_DECLARACION130', 'Lbl', 21, 'Actividades agrícolas, ganaderas, forestales, pesqueras', 'Nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'LABEL'),
('F_DECLARACION130', 'Lbl', 12, 'Volumen de ventas o ingresos del trimestre', 'Hiruhilekoko salmenten edo sarreren bolumena', 'LABEL'),
('F_DECLARACION130', 'Lbl', 22, 'RÉGIMEN EXCEPCIONAL - Inicio actividad: actividades económicas en estimación directa', 'SALBUESPENEZKO ARAUBIDEA - Jardueraren hasiera: zuzeneko zenbatespeneko jarduera ekonomikoak', 'LABEL'),
('F_DECLARACION130', 'Lbl', 13, 'Rendimiento neto del trimestre (ingresos computables - gastos deducibles)', 'Hiruhilekoko etekin garbia (sarrera zenbagarriak - gastu kengarriak)', 'LABEL'),
('F_DECLARACION130', 'Lbl', 23, 'Actividades empresariales en estimación objetiva', 'Zeharkako zenbatespeneko enpresa-jarduerak', 'LABEL'),
('F_DECLARACION130', 'Lbl', 14, 'Rendimiento neto por aplicación de signos, índices o módulos', 'Zeinu, indize edo moduluak aplikatzearen etekin garbia', 'LABEL'),
('F_DECLARACION130', 'Lbl', 24, 'Rendimiento neto negativo en el penúltimo año - General', 'Azken-aurreko urteko etekin garbi negatiboa - Orokorra', 'LABEL'),
('F_DECLARACION130', 'Lbl', 15, 'Volumen de ventas o ingresos del penúltimo año anterior', 'Aurreko azken-aurreko urteko salmenten edo sarreren bolumena', 'LABEL'),
('F_DECLARACION130', 'Lbl', 25, 'Mayoristas', 'Handizkariak', 'LABEL'),
('F_DECLARACION130', 'Lbl', 16, 'Volumen de ventas o ingresos del penúltimo año', 'Azken-aurreko urteko salmenten edo sarreren bolumena', 'LABEL'),
('F_DECLARACION130', 'Lbl', 17, 'Total pago fraccionado', 'Zatikako ordainketa guztira', 'LABEL'),
('F_DECLARACION130', 'Lbl', 37, 'IM&PRIMIR declaración', 'Aitorpena I&NPRIMATU', 'LABEL'),
('F_DECLARACION130', 'Lbl', 38, 'Obtener fichero para presentar por I&NTERNET', 'INTERNET bidez aurkezteko &fitxategia lortu', 'LABEL'),
('F_DECLARACION130', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_DECLARACION130', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');

-- The returns list "F_DECLARACION_LISTA".
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_DECLARACION_LISTA', 'F_DECLARACION_LISTA', -1, 'Declaraciones', 'Aitorpenak', 'FORM'),
('F_DECLARACION_LISTA', 'lblTitulo', 0, 'Lista de declaraciones', 'Aitorpenen zerrenda', 'LABEL'),
('F_DECLARACION_LISTA', 'cmd', 0, '&Nueva', '&Berria', 'BOTON'),
('F_DECLARACION_LISTA', 'cmd', 1, '&Modificar', '&Aldatu', 'BOTON'),
('F_DECLARACION_LISTA', 'cmd', 2, '&Borrar', '&Ezabatu', 'BOTON'),
('F_DECLARACION_LISTA', 'cmd', 3, 'Modificar &Periodo', 'Aldia al&datu', 'BOTON'),
('F_DECLARACION_LISTA', 'cmd', 4, '&Salir', 'I&rten', 'BOTON');
