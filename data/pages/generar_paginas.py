#!/usr/bin/env python3
"""Draws the page images of document 130 as SVG files, one per page and language, from the
print definitions of a built program database: a frame, the headings, and a labelled box for
every printed field at its place. Coordinates are twips (the viewBox is the A4 page in twips),
so a box stands where the engine prints its value.

    generar_paginas.py build/app/ZEPRAR11.MDB data/pages
"""
import sqlite3
import sys
from xml.sax.saxutils import escape

ANCHO, ALTO = 11906, 16838
PASO = 96          # twips per character of the 8-point fixed-pitch font
ALTO_CAJA = 240
LETRA_ETIQUETA = 110
LETRA_TITULO = 230

TEXTOS = {
    'C': {'documento': 'Modelo 130 - Pago fraccionado', 'hoja': 'Hoja', 'casilla': 'Casilla',
          'codigo': 'Código de barras'},
    'E': {'documento': '130 eredua - Zatikako ordainketa', 'hoja': 'Orria', 'casilla': 'Laukia',
          'codigo': 'Barra-kodea'},
}


def recortar(texto, ancho):
    letras = max(3, int(ancho / (LETRA_ETIQUETA * 0.62)))
    return texto if len(texto) <= letras else texto[:letras - 1] + '…'


def caja(x, y, num, tipo, etiqueta, partida, t, sitio=5000, izquierda=False):
    partes = []
    if tipo == 'B':
        # A barcode picture: painted with its top-left corner at the field's place.
        partes.append(f"<rect x='{x - 40}' y='{y - 40}' width='5080' height='760' fill='none' "
                      f"stroke='#9a9a9a' stroke-dasharray='60 40' stroke-width='10'/>")
        partes.append(f"<text x='{x}' y='{y - 70}' class='e'>{escape(recortar(etiqueta or t['codigo'], 5000))}</text>")
        return partes
    ancho = max(num, 2) * PASO + 80
    partes.append(f"<rect x='{x - 40}' y='{y - 50}' width='{ancho}' height='{ALTO_CAJA}' rx='20' "
                  f"fill='#f4f7fb' stroke='#5a6f8c' stroke-width='12'/>")
    if etiqueta is None:
        return partes
    if partida:
        etiqueta = f"[{partida:02d}] {etiqueta}"
    if izquierda:
        # Too close to the box above for a label between them: it stands on the box's left.
        etiqueta = recortar(etiqueta, 2000)
        inicio = x - 100 - int(len(etiqueta) * LETRA_ETIQUETA * 0.62)
        partes.append(f"<text x='{inicio}' y='{y + 110}' class='e'>{escape(etiqueta)}</text>")
        return partes
    partes.append(f"<text x='{x - 40}' y='{y - 80}' class='e'>{escape(recortar(etiqueta, min(max(ancho, 900), sitio)))}</text>")
    return partes


def pagina(db, fila, idioma):
    id_pagina, num_hoja, des, orientacion = fila
    t = TEXTOS[idioma]
    des_col = 'DES_CAS' if idioma == 'C' else 'DES_EUS'
    ancho, alto = (ALTO, ANCHO) if orientacion.upper() == 'H' else (ANCHO, ALTO)
    campos = db.execute(
        f"SELECT c.PX, c.PY, c.NUM, c.TIPO, COALESCE(o.{des_col}, ''), COALESCE(o.PARTIDA, 0), c.CONTADORPARTIDA, c.LST_ID "
        f"FROM MI_DEFIMP_CAMPOS c LEFT JOIN MI_OBJETOS o ON o.CONTADOR = c.CONTADORPARTIDA "
        f"WHERE c.ID_PAGINA = ? ORDER BY c.PY, c.PX", (id_pagina,)).fetchall()
    consulta = (f"SELECT c.PX, c.PY, c.NUM, c.TIPO, COALESCE(o.{des_col}, ''), COALESCE(o.PARTIDA, 0) "
                f"FROM MI_DEFIMP_CAMPOS c LEFT JOIN MI_OBJETOS o ON o.CONTADOR = c.CONTADORPARTIDA "
                f"WHERE c.ID_PAGINA = ? AND c.LST_ID = ? ORDER BY c.PX")
    # Rows of the lists printed on this page, and of those continued on it as their annex page.
    filas_lista = []
    for id_lista, pag, lineas, salto, adi_px, adi_py, adi_lineas in db.execute(
            "SELECT ID_LISTA, ID_PAGINA, NUM_LINEAS, SALTO, ADI_PX, ADI_PY, ADI_NUM_LINEAS FROM MI_DEFIMP_LISTAS "
            "WHERE ID_PAGINA = ? OR ID_PAGINA_ADICIONAL = ?", (id_pagina, id_pagina)).fetchall():
        columnas = db.execute(consulta, (pag, id_lista)).fetchall()
        if not columnas:
            continue
        dx, dy, n = 0, 0, lineas
        if pag != id_pagina:
            dx = adi_px - min(c[0] for c in columnas)
            dy = adi_py - min(c[1] for c in columnas)
            n = adi_lineas
        filas_lista.append((columnas, dx, dy, n, salto))
    partes = [f"<svg xmlns='http://www.w3.org/2000/svg' width='{ancho / 1440 * 25.4:.1f}mm' "
              f"height='{alto / 1440 * 25.4:.1f}mm' viewBox='0 0 {ancho} {alto}'>",
              "<style>text{font-family:'DejaVu Sans',sans-serif;fill:#34465e}"
              f".e{{font-size:{LETRA_ETIQUETA}px}}.t{{font-size:{LETRA_TITULO}px;font-weight:bold}}"
              ".s{font-size:160px}</style>",
              f"<rect x='0' y='0' width='{ancho}' height='{alto}' fill='white'/>",
              f"<rect x='300' y='250' width='{ancho - 600}' height='{alto - 500}' fill='none' stroke='#5a6f8c' "
              "stroke-width='20'/>",
              f"<text x='600' y='620' class='t'>{escape(t['documento'])}</text>",
              f"<text x='600' y='900' class='s'>{escape(des)}</text>",
              f"<text x='600' y='{alto - 400}' class='e'>{escape(t['hoja'])} {escape(num_hoja)}</text>",
              f"<line x1='300' y1='1000' x2='{ancho - 300}' y2='1000' stroke='#5a6f8c' stroke-width='12'/>"]
    sueltos = [c for c in campos if not ((c[1] < 1100 and c[0] >= 6000) or c[7])]
    # Copy marks and sheet stamps in the heading stand alone; list fields come below. A label
    # ends where the next box of its line begins.
    for i, (px, py, num, tipo, etiqueta, partida, contador, lst) in enumerate(sueltos):
        siguiente = next((c[0] for c in sueltos[i + 1:] if c[1] == py), ancho - 300)
        cerca = any(0 < py - c[1] < 400 and abs(c[0] - px) < 2000 for c in sueltos)
        partes += caja(px, py, num, tipo.upper(), etiqueta, partida, t, siguiente - px - 60, cerca)
    for columnas, dx, dy, n, salto in filas_lista:
        for fila_n in range(n):
            for i, (px, py, num, tipo, etiqueta, partida) in enumerate(columnas):
                siguiente = columnas[i + 1][0] if i + 1 < len(columnas) else ancho - 300
                partes += caja(px + dx, py + dy + fila_n * salto, num, tipo.upper(),
                               etiqueta if fila_n == 0 else None, 0, t, siguiente - px - 60)
    partes.append('</svg>')
    return '\n'.join(partes) + '\n'


def main():
    db = sqlite3.connect(sys.argv[1])
    salida = sys.argv[2]
    for idioma in ('C', 'E'):
        des, fic = ('DES_CAS', 'FIC_CAS') if idioma == 'C' else ('DES_EUS', 'FIC_EUS')
        filas = db.execute(f"SELECT ID_PAGINA, NUM_HOJA, {des}, ORIENTACION, {fic} FROM MI_DEFIMP_PAGINAS "
                           "WHERE ID_DOCUMENTO = '130' ORDER BY ORDEN").fetchall()
        for id_pagina, num_hoja, descripcion, orientacion, fichero in filas:
            svg = pagina(db, (id_pagina, num_hoja, descripcion, orientacion), idioma)
            with open(f"{salida}/{fichero.upper()}.svg", 'w', encoding='utf-8') as f:
                f.write(svg)


if __name__ == '__main__':
    main()
