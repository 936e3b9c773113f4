#!/usr/bin/env python3
"""Draws the page images of document 130 as SVG files, one per page and language, from the
print definitions of a built program database: a frame, the headings, and a box for every
printed field at its place, each label whole. Coordinates are twips (the viewBox is the A4 page
in twips), so a box stands where the engine prints its value. The images use only rectangles,
lines and texts in the classes of their style sheet, which the print engine paints itself.

Labels are measured with the metrics of the font they are printed in (Liberation Sans): a label
that does not fit its place on one line takes two (or three) lines, or a smaller size. The boxes
of a table (the calculation of the return: one column per kind of amount, one row per regime)
carry their box number; the table has its column headings above it and each row its heading.

    generar_paginas.py build/app/ZEPRAR11.MDB build/app/ModImp/_WMF
"""
import os
import sqlite3
import struct
import sys
import tempfile
from collections import Counter
from xml.sax.saxutils import escape

ANCHO, ALTO = 11906, 16838
MARGEN = 300       # the frame, its line 10 twips each side; nothing nearer the edge (5 mm are 283 twips)
PASO = 96          # twips per character of the 8-point fixed-pitch font
ALTO_CAJA = 240
LETRA_ETIQUETA = 110
LETRA_MINIMA = 80
LETRA_TITULO = 230
LETRA_SUBTITULO = 160
LETRA_SECCION = 120
FAMILIA = 'Liberation Sans'
FUENTES = '/usr/share/fonts/truetype/liberation/LiberationSans-{}.ttf'
# The printed values: Courier New (drawn in Liberation Mono) at 8 points, one character every
# PASO twips, the top of the letters 40 twips above the field's place.
FAMILIA_VALORES = 'Liberation Mono'
LETRA_VALOR = 160
SUBIDA_VALOR = 40
COLOR = '#34465e'

TEXTOS = {
    'C': {'documento': 'Modelo 130 - Pago fraccionado', 'hoja': 'Hoja', 'codigo': 'Código de barras',
          'identificacion': 'Identificación', 'liquidacion': 'Liquidación',
          'ingreso': 'Ingreso, aplazamiento o domiciliación', 'firma': 'Lugar y fecha',
          'codigos': 'Códigos de barras', 'fichero': 'Fichero presentado', 'declaracion': 'Declaración'},
    'E': {'documento': '130 eredua - Zatikako ordainketa', 'hoja': 'Orria', 'codigo': 'Barra-kodea',
          'identificacion': 'Identifikazioa', 'liquidacion': 'Likidazioa',
          'ingreso': 'Diru-sarrera, geroratzea edo helbideratzea', 'firma': 'Tokia eta data',
          'codigos': 'Barra-kodeak', 'fichero': 'Aurkeztutako fitxategia', 'declaracion': 'Aitorpena'},
}
# Section headings, each above the field (by its object counter) that opens the section.
SECCIONES = {1: 'identificacion', 35: 'liquidacion', 215: 'ingreso', 94: 'firma', 231: 'codigos',
             312: 'fichero', 304: 'declaracion'}


class Metrica:
    """Advance widths of a TrueType font, read from its 'cmap' (format 4) and 'hmtx' tables."""

    def __init__(self, fichero):
        with open(fichero, 'rb') as f:
            datos = f.read()
        tablas = {}
        for i in range(struct.unpack('>H', datos[4:6])[0]):
            etiqueta, _, inicio, _ = struct.unpack('>4sIII', datos[12 + 16 * i:28 + 16 * i])
            tablas[etiqueta.decode('latin-1')] = inicio
        self.unidades = struct.unpack('>H', datos[tablas['head'] + 18:tablas['head'] + 20])[0]
        self.ascendente = struct.unpack('>h', datos[tablas['hhea'] + 4:tablas['hhea'] + 6])[0]
        metricas = struct.unpack('>H', datos[tablas['hhea'] + 34:tablas['hhea'] + 36])[0]
        hmtx = tablas['hmtx']
        self.avances = [struct.unpack('>H', datos[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metricas)]
        self.glifos = self._cmap(datos, tablas['cmap'])

    @staticmethod
    def _cmap(datos, cmap):
        glifos = {}
        for i in range(struct.unpack('>H', datos[cmap + 2:cmap + 4])[0]):
            plataforma, codificacion, desp = struct.unpack('>HHI', datos[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            t = cmap + desp
            if (plataforma, codificacion) != (3, 1) or struct.unpack('>H', datos[t:t + 2])[0] != 4:
                continue
            n = struct.unpack('>H', datos[t + 6:t + 8])[0] // 2
            campo = lambda k, j: struct.unpack('>H', datos[t + 14 + k * 2 * n + (2 if k else 0) + 2 * j:][:2])[0]
            for j in range(n):
                fin, ini, delta, rango = campo(0, j), campo(1, j), campo(2, j), campo(3, j)
                for c in range(ini, min(fin, 0xFFFE) + 1):
                    if rango == 0:
                        g = (c + delta) & 0xFFFF
                    else:
                        sitio = t + 14 + 3 * 2 * n + 2 + 2 * j + rango + 2 * (c - ini)
                        g = struct.unpack('>H', datos[sitio:sitio + 2])[0]
                        g = (g + delta) & 0xFFFF if g else 0
                    glifos[c] = g
        return glifos

    def ancho(self, texto, letra):
        unidades = sum(self.avances[min(self.glifos.get(ord(c), 0), len(self.avances) - 1)] for c in texto)
        return unidades * letra / self.unidades


NORMAL = Metrica(FUENTES.format('Regular'))
NEGRITA = Metrica(FUENTES.format('Bold'))
VALORES = Metrica('/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf')


def ajustar(texto, ancho, lineas=2, letra=LETRA_ETIQUETA, metrica=NORMAL):
    """The size and lines of a label in a width: whole, in at most the lines given, as large
    as it fits (down to the smallest size, where it takes as many lines as it needs). Lines
    break between words, or after the hyphen of a compound word."""
    trozos = []
    for palabra in texto.split():
        partes = palabra.split('-')
        trozos += [(p + '-', i > 0) for i, p in enumerate(partes[:-1])] + [(partes[-1], len(partes) > 1)]
    for tam in range(letra, LETRA_MINIMA - 1, -5):
        r = partir(trozos, ancho, tam, metrica)
        if len(r) <= lineas and all(metrica.ancho(x, tam) <= ancho for x in r):
            return tam, r
    return LETRA_MINIMA, partir(trozos, ancho, LETRA_MINIMA, metrica)


def partir(trozos, ancho, tam, metrica):
    lineas = []
    for trozo, pegado in trozos:
        junto = lineas[-1] + ('' if pegado else ' ') + trozo if lineas else trozo
        if lineas and metrica.ancho(junto, tam) <= ancho:
            lineas[-1] = junto
        else:
            lineas.append(trozo)
    return lineas


class Hoja:
    """The elements of one page image, kept inside the frame."""

    def __init__(self, ancho, alto):
        self.ancho, self.alto = ancho, alto
        self.partes = []
        self.clases = {}

    def dentro(self, x0, y0, x1, y1):
        if x0 < MARGEN or y0 < MARGEN or x1 > self.ancho - MARGEN or y1 > self.alto - MARGEN:
            raise SystemExit(f'an element at ({x0:.0f}, {y0:.0f})-({x1:.0f}, {y1:.0f}) leaves the frame')

    def clase(self, tam, negrita=False):
        nombre = ('n' if negrita else 'e') + str(tam)
        self.clases[nombre] = f'font-size:{tam}px' + (';font-weight:bold' if negrita else '')
        return nombre

    def texto(self, x, y, lineas, tam, negrita=False, final=False, alto_linea=None):
        """Lines of text from base line y down; with final, ending at x."""
        metrica = NEGRITA if negrita else NORMAL
        paso = alto_linea or round(tam * 1.12)
        c = self.clase(tam, negrita)
        for i, linea in enumerate(lineas):
            w = metrica.ancho(linea, tam)
            x0 = x - w if final else x
            self.dentro(x0, y + i * paso - tam * 0.75, x0 + w, y + i * paso + tam * 0.25)
            ancla = " text-anchor='end'" if final else ''
            self.partes.append(f"<text x='{x}' y='{y + i * paso}' class='{c}'{ancla}>{escape(linea)}</text>")

    def valor(self, x, y, texto):
        """A text as the print engine prints a field's value at (x, y), one character a cell."""
        arriba = y - SUBIDA_VALOR
        self.dentro(x, arriba, x + len(texto) * PASO, arriba + LETRA_VALOR)
        self.clases['v'] = f"font-family:'{FAMILIA_VALORES}',monospace;font-size:{LETRA_VALOR}px;fill:#000"
        base = round(arriba + VALORES.ascendente * LETRA_VALOR / VALORES.unidades)
        self.partes.append(f"<text x='{x}' y='{base}' class='v'>{escape(texto)}</text>")

    def caja(self, x, y, ancho, alto=ALTO_CAJA):
        self.dentro(x, y, x + ancho, y + alto)
        self.partes.append(f"<rect x='{x}' y='{y}' width='{ancho}' height='{alto}' rx='20' "
                           f"fill='#f4f7fb' stroke='#5a6f8c' stroke-width='12'/>")

    def marco_codigo(self, x, y, ancho, alto):
        self.dentro(x, y, x + ancho, y + alto)
        self.partes.append(f"<rect x='{x}' y='{y}' width='{ancho}' height='{alto}' fill='none' "
                           f"stroke='#9a9a9a' stroke-dasharray='60 40' stroke-width='10'/>")

    def linea(self, x1, y1, x2, y2, grosor=12):
        self.dentro(min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2))
        self.partes.append(f"<line x1='{x1}' y1='{y1}' x2='{x2}' y2='{y2}' stroke='#5a6f8c' stroke-width='{grosor}'/>")

    def svg(self):
        estilos = ''.join(f'.{k}{{{v}}}' for k, v in sorted(self.clases.items()))
        cabecera = [f"<svg xmlns='http://www.w3.org/2000/svg' width='{self.ancho / 1440 * 25.4:.1f}mm' "
                    f"height='{self.alto / 1440 * 25.4:.1f}mm' viewBox='0 0 {self.ancho} {self.alto}'>",
                    f"<style>text{{font-family:'{FAMILIA}',sans-serif;fill:{COLOR}}}{estilos}</style>",
                    f"<rect x='{MARGEN}' y='{MARGEN}' width='{self.ancho - 2 * MARGEN}' "
                    f"height='{self.alto - 2 * MARGEN}' fill='none' stroke='#5a6f8c' stroke-width='20'/>"]
        return '\n'.join(cabecera + self.partes + ['</svg>']) + '\n'


class Campo:
    def __init__(self, px, py, num, tipo, etiqueta, partida, contador, codigo_ancho, codigo_alto):
        self.px, self.py, self.num, self.tipo = px, py, num, tipo.upper()
        self.etiqueta, self.partida, self.contador = etiqueta, partida, contador
        if self.tipo == 'B' and codigo_ancho is None:
            raise SystemExit(f'the barcode field {contador} has no size in MI_DEFIMP_CODIGOS')
        # A barcode picture's place: the size the printer draws it within, from the field's place.
        self.codigo = (codigo_ancho, codigo_alto)

    @property
    def ancho(self):
        return self.codigo[0] + 80 if self.tipo == 'B' else max(self.num, 2) * PASO + 80

    @property
    def abajo(self):
        """The bottom of the field's box (or its barcode's frame), with the space below it."""
        return self.py + self.codigo[1] + 60 if self.tipo == 'B' else self.py + 190

    @property
    def fin(self):
        return self.px - 40 + self.ancho


def columna_y_fila(etiqueta):
    partes = etiqueta.split(', ', 1)
    return (partes[0], partes[1]) if len(partes) == 2 else (etiqueta, '')


def tabla(campos):
    """The table of the page: the fields whose label is "<column>, <row>" with a column shared
    by fields of the same place in other rows. Returns the column headings by place and the
    rows (places down the page) the table holds."""
    cuenta = Counter((c.px, columna_y_fila(c.etiqueta)[0]) for c in campos if c.tipo != 'B' and ', ' in c.etiqueta)
    columnas = {}
    for (px, col), n in cuenta.most_common():
        if n >= 2 and px not in columnas:
            columnas[px] = col
    filas = Counter(c.py for c in campos if columnas.get(c.px) == columna_y_fila(c.etiqueta)[0])
    return columnas, sorted(py for py, n in filas.items() if n >= 3)


class Pagina:
    def __init__(self, db, fila, idioma):
        self.db, self.idioma, self.t = db, idioma, TEXTOS[idioma]
        self.id, self.num_hoja, self.des, orientacion = fila
        self.hoja = Hoja(*((ALTO, ANCHO) if orientacion.upper() == 'H' else (ANCHO, ALTO)))
        self.des_col = 'DES_CAS' if idioma == 'C' else 'DES_EUS'
        self.ocupado = []  # label areas drawn, to keep section headings off them

    def consulta(self, condicion, *args):
        return [Campo(*f) for f in self.db.execute(
            f"SELECT c.PX, c.PY, c.NUM, c.TIPO, COALESCE(o.{self.des_col}, ''), COALESCE(o.PARTIDA, 0), "
            f"c.CONTADORPARTIDA, b.ANCHO, b.ALTO FROM MI_DEFIMP_CAMPOS c "
            f"LEFT JOIN MI_OBJETOS o ON o.CONTADOR = c.CONTADORPARTIDA "
            f"LEFT JOIN MI_DEFIMP_CODIGOS b ON b.CONTADORPARTIDA = c.CONTADORPARTIDA "
            f"WHERE {condicion} ORDER BY c.PY, c.PX", args).fetchall()]

    def dibujar(self):
        h = self.hoja
        todos = self.consulta("c.ID_PAGINA = ? AND c.LST_ID = ''", self.id)
        # Copy marks and sheet stamps in the heading are values of their own, without boxes.
        sueltos = [c for c in todos if not (c.py < 1100 and c.px >= 6000)]
        listas = self.listas()
        primera = min([c.py for c in sueltos] + [f[0][0].py + f[2] for f in listas] + [h.alto])
        linea_cabecera = min(1000, primera - 500) if listas else 1000
        h.texto(600, 620, [self.t['documento']], LETRA_TITULO, negrita=True)
        if linea_cabecera < 1000:
            # Little room above the first line: the page's name beside the document's.
            h.texto(800 + round(NEGRITA.ancho(self.t['documento'], LETRA_TITULO)), 620, [self.des], LETRA_SUBTITULO)
        else:
            h.texto(600, 900, [self.des], LETRA_SUBTITULO)
        h.texto(600, h.alto - 400, [f"{self.t['hoja']} {self.num_hoja}"], LETRA_ETIQUETA)
        h.linea(MARGEN, linea_cabecera, h.ancho - MARGEN, linea_cabecera)
        columnas, filas = tabla(sueltos)
        en_tabla = [c for c in sueltos if c.py in filas]
        self.dibujar_tabla(en_tabla, columnas, filas)
        izquierda = all(c.px >= 2500 for c in sueltos if c.tipo != 'B' and c.py >= 1100)
        for c in sueltos:
            if c.py not in filas:
                self.dibujar_campo(c, sueltos, izquierda)
        for columnas_lista, dx, dy, n, salto in listas:
            self.dibujar_lista(columnas_lista, dx, dy, n, salto, linea_cabecera)
        self.secciones(sueltos, filas)
        return h.svg()

    def listas(self):
        """Rows of the lists printed on this page, and of those continued on it as their annex page."""
        r = []
        for id_lista, pag, lineas, salto, adi_px, adi_py, adi_lineas in self.db.execute(
                "SELECT ID_LISTA, ID_PAGINA, NUM_LINEAS, SALTO, ADI_PX, ADI_PY, ADI_NUM_LINEAS FROM MI_DEFIMP_LISTAS "
                "WHERE ID_PAGINA = ? OR ID_PAGINA_ADICIONAL = ?", (self.id, self.id)).fetchall():
            columnas = sorted(self.consulta("c.ID_PAGINA = ? AND c.LST_ID = ?", pag, id_lista), key=lambda c: c.px)
            if not columnas:
                continue
            dx, dy, n = 0, 0, lineas
            if pag != self.id:
                dx = adi_px - min(c.px for c in columnas)
                dy = adi_py - min(c.py for c in columnas)
                n = adi_lineas
            r.append((columnas, dx, dy, n, salto))
        return r

    def caja(self, c, dx=0, dy=0):
        self.hoja.caja(c.px - 40 + dx, c.py - 50 + dy, c.ancho)

    def etiqueta(self, x, y, lineas, tam, **k):
        self.hoja.texto(x, y, lineas, tam, **k)
        self.ocupado.append(y - tam)

    def dibujar_campo(self, c, campos, izquierda):
        """A field's box and its label above it, or on its left where the page is laid out so or
        the box above leaves no room."""
        h = self.hoja
        if c.tipo == 'B':
            # A barcode picture: painted with its top-left corner at the field's place, within
            # its size; its frame 40 twips round it and its caption above.
            ancho, alto = c.codigo
            h.marco_codigo(c.px - 40, c.py - 40, ancho + 80, alto + 80)
            tam, lineas = ajustar(c.etiqueta or self.t['codigo'], ancho, 1)
            self.etiqueta(c.px, c.py - 70, lineas, tam)
            return
        self.caja(c)
        if not c.etiqueta:
            return
        texto = f"{c.partida:02d} {c.etiqueta}" if c.partida else c.etiqueta
        antes = max([MARGEN + 100] + [o.fin + 100 for o in campos if o.py == c.py and o.px < c.px])
        cerca = any(0 < c.py - o.py < 400 and abs(o.px - c.px) < 2000 for o in campos)
        sitio = c.px - 140 - antes
        if izquierda or cerca:
            tam, lineas = ajustar(texto, sitio, 2)
            if len(lineas) == 1:
                self.etiqueta(c.px - 140, c.py + 110, lineas, tam, final=True)
            else:
                self.etiqueta(c.px - 140, c.py + 60, lineas, tam, final=True, alto_linea=tam)
            return
        despues = min([h.ancho - MARGEN - 60] + [o.px - 100 for o in campos if o.py == c.py and o.px > c.px])
        encima = max([MARGEN] + [o.abajo for o in campos if o.py < c.py and o.px < despues and o.fin > c.px - 40])
        cabe = max(1, int((c.py - 50 - encima - 20) // (LETRA_ETIQUETA * 1.05)))
        tam, lineas = ajustar(texto, despues - (c.px - 40), min(cabe, 3))
        paso = round(tam * 1.05)
        self.etiqueta(c.px - 40, c.py - 80 - (len(lineas) - 1) * paso, lineas, tam, alto_linea=paso)

    def dibujar_tabla(self, campos, columnas, filas):
        """The table: column headings above its first row, each row's heading on the line above
        the row, box numbers on the left of their boxes; a field of a table row that is not of
        a column keeps its own label on its row's line, the first row's too, so that the column
        headings keep their widths."""
        if not filas:
            return
        lugares = sorted({c.px for c in campos})
        fin_columna = {px: (lugares[i + 1] if i + 1 < len(lugares) else self.hoja.ancho - MARGEN) - 120
                       for i, px in enumerate(lugares)}
        primera = filas[0]
        cabeceras = {}
        for c in campos:
            col, fila = columna_y_fila(c.etiqueta)
            if c.py == primera and c.px not in cabeceras and columnas.get(c.px) == col:
                cabeceras[c.px] = col
        for px, texto in cabeceras.items():
            tam, lineas = ajustar(texto, fin_columna[px] - (px - 40), 3, metrica=NEGRITA)
            paso = round(tam * 1.05)
            self.etiqueta(px - 40, primera - 210 - (len(lineas) - 1) * paso, lineas, tam, negrita=True,
                          alto_linea=paso)
        for py in filas:
            self.fila_tabla([c for c in campos if c.py == py], columnas)

    def fila_tabla(self, campos, columnas):
        h = self.hoja
        x = MARGEN + 100
        nombre = ''
        for c in campos:
            self.caja(c)
            col, fila = columna_y_fila(c.etiqueta)
            if columnas.get(c.px) == col:
                nombre = nombre or fila
                if c.partida:
                    h.texto(c.px - 70, c.py + 110, [f'{c.partida:02d}'], 100, negrita=True, final=True)
            else:
                # Its own label on the row's line.
                tam, lineas = ajustar(c.etiqueta, 3000, 1)
                self.etiqueta(c.px - 40, c.py - 80, lineas, tam)
                x = max(x, c.px - 40 + NORMAL.ancho(lineas[0], tam) + 150)
        if nombre:
            inicio = max(x, min(c.px for c in campos if columnas.get(c.px) == columna_y_fila(c.etiqueta)[0]) - 40)
            tam, lineas = ajustar(nombre[0].upper() + nombre[1:], h.ancho - MARGEN - 100 - inicio, 1)
            self.etiqueta(inicio, campos[0].py - 80, lineas, tam)

    def dibujar_lista(self, columnas, dx, dy, n, salto, linea_cabecera):
        """A list: its column headings above its first line, a box for each column of each line.
        A row of the list may take more than one line: the headings then stand in as many bands,
        from the bottom up the band of each line of the row holding the headings of that line's
        columns, so that no heading stands over a box."""
        base = min(c.py for c in columnas) + dy - 80
        for py in sorted({c.py for c in columnas}, reverse=True):
            de_linea = [c for c in columnas if c.py == py]
            alto = 0
            for i, c in enumerate(de_linea):
                fin = (de_linea[i + 1].px + dx - 100) if i + 1 < len(de_linea) else self.hoja.ancho - MARGEN - 60
                tam, lineas = ajustar(c.etiqueta, fin - (c.px + dx - 40), 2, metrica=NEGRITA)
                paso = round(tam * 1.05)
                arriba = base - (len(lineas) - 1) * paso
                if arriba - 0.75 * tam < linea_cabecera + 20:
                    raise SystemExit(f'the headings of the list at {c.px}, {c.py} reach the heading line')
                self.hoja.texto(c.px + dx - 40, arriba, lineas, tam, negrita=True, alto_linea=paso)
                alto = max(alto, base - arriba + 0.75 * tam)
            base = round(base - alto - 60)
        for c in columnas:
            for fila in range(n):
                self.caja(c, dx, dy + fila * salto)

    def secciones(self, campos, filas):
        """Section headings: above the labels of the field opening the section, where there is room."""
        h = self.hoja
        for c in campos:
            clave = SECCIONES.get(c.contador)
            if not clave:
                continue
            arriba = min([y for y in self.ocupado if c.py - 650 < y <= c.py] + [c.py - 80 - LETRA_ETIQUETA])
            encima = max([MARGEN + 800] + [o.abajo for o in campos if o.py < c.py])
            y = arriba - 60
            if y - 0.75 * LETRA_SECCION < encima + 30:
                continue
            h.texto(600, y, [self.t[clave]], LETRA_SECCION, negrita=True)
            fin = 600 + NEGRITA.ancho(self.t[clave], LETRA_SECCION) + 120
            h.linea(fin, y - 40, h.ancho - MARGEN - 200, y - 40, 8)


def escribir(fichero, texto):
    """Writes the file whole: a temporary file in its folder renamed over it."""
    carpeta = os.path.dirname(fichero) or '.'
    fd, temporal = tempfile.mkstemp(dir=carpeta, suffix='.tmp')
    with os.fdopen(fd, 'w', encoding='utf-8') as f:
        f.write(texto)
    os.chmod(temporal, 0o644)
    os.replace(temporal, fichero)


def main():
    db = sqlite3.connect(sys.argv[1])
    salida = sys.argv[2]
    os.makedirs(salida, exist_ok=True)
    for idioma in ('C', 'E'):
        des, fic = ('DES_CAS', 'FIC_CAS') if idioma == 'C' else ('DES_EUS', 'FIC_EUS')
        filas = db.execute(f"SELECT ID_PAGINA, NUM_HOJA, {des}, ORIENTACION, {fic} FROM MI_DEFIMP_PAGINAS "
                           "WHERE ID_DOCUMENTO = '130' ORDER BY ORDEN").fetchall()
        for id_pagina, num_hoja, descripcion, orientacion, fichero in filas:
            svg = Pagina(db, (id_pagina, num_hoja, descripcion, orientacion), idioma).dibujar()
            escribir(f"{salida}/{fichero.upper()}.svg", svg)


if __name__ == '__main__':
    main()
