-- The document viewer's messages: its title, commands, toolbar (tool tips "TLB_", captions
-- "TLB_CAP_") and the texts of its boxes.
INSERT INTO MI_MENSAJES_PROIMP VALUES
('VISOR_IMPRESOS', 'Visor de impresos', 'Inprimakien ikustailea'),
('GUARDAR', 'Guardar como...', 'Honela gorde...'),
('SELECCIONAR_PAG', 'Seleccionar página', 'Orria hautatu'),
('ERROR_CARGA', 'No se pudo cargar el archivo de impresos:', 'Ezin izan da inprimakien artxiboa kargatu:'),
('ARCHIVO_EXISTENTE', 'El archivo ya existe. ¿Desea reemplazarlo?', 'Artxiboa badago lehendik. Ordeztu nahi duzu?'),
('ERROR_GUARDAR', 'No se pudo guardar el documento en el archivo:', 'Ezin izan da dokumentua artxiboan gorde:'),
('TLB_ABRIR', 'Abrir un archivo de impresos', 'Inprimakien artxibo bat ireki'),
('TLB_GUARDAR', 'Guardar el documento con otro nombre', 'Dokumentua beste izen batekin gorde'),
('TLB_BUSCAR', 'Buscar una página en la lista', 'Orri bat zerrendan bilatu'),
('TLB_IMPRIMIR', 'Imprimir páginas del documento', 'Dokumentuaren orriak inprimatu'),
('TLB_SALIR', 'Cerrar el visor', 'Ikustailea itxi'),
('TLB_CAP_ABRIR', '&Abrir', '&Ireki'),
('TLB_CAP_GUARDAR', '&Guardar', '&Gorde'),
('TLB_CAP_BUSCAR', '&Buscar', '&Bilatu'),
('TLB_CAP_IMPRIMIR', '&Imprimir', '&Inprimatu'),
('TLB_CAP_SALIR', '&Salir', '&Irten');
